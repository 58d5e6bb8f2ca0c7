// The bank front's exchanges that need objects of rooms built later: the alarm watch (from
// outside the laboratory) dropped on the winner, and the park's string and pen dropped on the
// bag of newspapers. A stand-in for the room outside the laboratory defines those objects on
// borrowed item clips, and the game starts at the bank front, whose start kit gives the watch,
// the string and the pen.
#include <functional>
#include <string>

#include "pier_fixture.h"
#include "rooms/room_kit.h"
#include "runtime/art_library.h"
#include "tasks/flow.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

// The objects other rooms define, each on a copy of an item clip of the game's art.
void StandInObjects() {
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_AFUERA_LABORATORIO", "CuartoAfueraLaboratorio");
    const rt::Library* library = Engine::ctx().host.library;
    if (!room.scene || !room.scene->Movie || !library) return;
    const struct {
        const char* clip;
        const char* id;
        const char* borrowed;
    } objects[] = {
        {"mcReloj", "RELOJ", "mcMonedaInv"},         {"mcPitaInv", "PITA_INV", "mcSogaInv"},
        {"mcLapizInv", "LAPIZ_INV", "mcCucharaInv"}, {"mcControlInv", "CONTROL_INV", "mcAbrigoInv"},
        {"mcLibroInv", "LIBRO_INV", "mcPapelArea"},
    };
    for (const auto& o : objects) {
        auto clip = library->createClip(o.borrowed);
        if (!clip) continue;
        clip->setName(o.clip);
        clip->setX(-300);
        room.scene->Movie->addChild(clip);
        rooms::AddItem(o.clip, o.id, "W", rooms::Texts{o.id, o.id, o.id, o.id, o.id, o.id, o.id});
    }
}

}  // namespace

class BankFrontExchanges : public PlayingOnThePier {
protected:
    void BeforeStart() override {
        Engine::world().StartSceneName = "CUARTO_FACHADA_BANCO";
        Engine::world().RoomScripts["CUARTO_AFUERA_LABORATORIO"] = StandInObjects;
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
    }
    static objItem* Item(const char* id) { return Engine::FindItem(id); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }
    // Frames until no main flow runs (at most `max`).
    void Settle(int max = 4000) {
        for (int n = 0; n < max && (Engine::tasks().curFlowFriend || Engine::world().FriendToLunch);
             ++n)
            host->tick();
    }
    rt::Point Centre(const rt::DisplayObject* clip) const {
        const rt::Rect r = clip->getRect(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    rt::Point BoxOf(const objItem* item) const {
        const int box = ui::FindBox(item);
        EXPECT_GE(box, 0) << item->ID << " is not in the bar";
        rt::DisplayObject* back =
            Engine::ui().Boxes[static_cast<size_t>(box)].Movie->getChildByName("mcFondo");
        return Centre(back);
    }
    // Picks the carried object up from its box and puts it down on the target (a carried
    // object's box, or an item's picture in the room).
    void Drop(const char* id, const char* target) {
        const rt::Point from = BoxOf(Item(id));
        press(from.x, from.y);
        Ticks(3);
        objItem* on = Item(target);
        rt::Point to = ui::Carries(on) ? BoxOf(on) : Centre(on->mc->getChildByName("mcGraph"));
        host->stage().mouseMove(to.x, to.y);
        Ticks(2);
        press(to.x, to.y);
        Ticks(3);
    }
    static bool Has(const char* flag) { return Engine::HaveAction(flag); }
};

// Offered before he has told his trouble, the watch stays with the hero; after the talk it
// buys the drone and the book, the watch shows on the winner's wrist and he walks off for good.
TEST_F(BankFrontExchanges, TheWatchIsRefusedBeforeTheTalkAndBuysTheDroneAfterIt) {
    ASSERT_TRUE(Item("RELOJ") && ui::Carries(Item("RELOJ")));
    objItem* winner = Item("GANADOR_CUARTO_FACHADA_BANCO");
    ASSERT_TRUE(winner && winner->mc);
    Drop("RELOJ", "GANADOR_CUARTO_FACHADA_BANCO");
    Settle();
    EXPECT_TRUE(logged("Empieza la tarea:  TEXT"));
    EXPECT_TRUE(ui::Carries(Item("RELOJ")));
    EXPECT_FALSE(Has("PUSO_RELOJ"));

    const rt::Point him = Centre(winner->mc->getChildByName("mcGraph"));
    press(him.x, him.y);
    Settle();
    ASSERT_TRUE(Has("CUENTA_UNIVERSIDAD"));

    // The watch on his wrist, a part of each of his views (found anew: a new view places its own).
    const auto watch = [winner] { return winner->mc->getChildByName("mcDisfrazReloj"); };
    ASSERT_NE(watch(), nullptr);
    EXPECT_FALSE(watch()->visible());
    Drop("RELOJ", "GANADOR_CUARTO_FACHADA_BANCO");
    // The watch leaves the bar once the hero has held it out; the drone and the book arrive
    // with the winner's gift line; the flags as the exchange goes.
    bool watchGoneBeforeGifts = false;
    for (int n = 0; n < 4000 && !ui::Carries(Item("CONTROL_INV")); ++n) {
        if (!ui::Carries(Item("RELOJ")) && !ui::Carries(Item("LIBRO_INV")))
            watchGoneBeforeGifts = true;
        host->tick();
    }
    EXPECT_TRUE(watchGoneBeforeGifts);
    EXPECT_TRUE(ui::Carries(Item("CONTROL_INV")));
    EXPECT_TRUE(ui::Carries(Item("LIBRO_INV")));
    EXPECT_TRUE(Has("PUSO_RELOJ"));
    ASSERT_NE(watch(), nullptr);
    EXPECT_TRUE(watch()->visible());
    // Still in sight until the talk is over; then he walks off and is gone.
    EXPECT_TRUE(winner->mc->visible());
    Settle();
    EXPECT_FALSE(ui::Carries(Item("RELOJ")));
    EXPECT_FALSE(winner->mc->visible());
    EXPECT_TRUE(logged("Termino el flujo: RELOJ"));
}

// The string and the pen on the full bag in the bar, in either order: the bag ends tied and
// marked, with the fake money bag's caption, and the flags the alley's trap asks for.
TEST_F(BankFrontExchanges, StringAndPenInEitherOrderMakeTheFakeMoneyBag) {
    objItem* bag = Item("BOLSA_DINERO_LLENA_INV");
    ASSERT_TRUE(bag && Item("PITA_INV") && Item("LAPIZ_INV"));
    ui::AddItem(bag);
    Ticks(2);
    // The first one on it gives the bag its own look and caption.
    Drop("LAPIZ_INV", "BOLSA_DINERO_LLENA_INV");
    Settle();
    EXPECT_TRUE(Has("ESCRIBIO_SIMBOLO_BOLSA"));
    EXPECT_FALSE(Has("PREPARO_BOLSA_DINERO_FALSA"));
    EXPECT_FALSE(ui::Carries(Item("LAPIZ_INV")));
    EXPECT_EQ(bag->curGraphFrame, "ConDibujo");
    EXPECT_EQ(bag->Messages[1], "una bolsa llena con el signo del dólar");
    Drop("PITA_INV", "BOLSA_DINERO_LLENA_INV");
    Settle();
    EXPECT_TRUE(Has("PUSO_PITA_BOLSA"));
    EXPECT_TRUE(Has("PREPARO_BOLSA_DINERO_FALSA"));
    EXPECT_FALSE(ui::Carries(Item("PITA_INV")));
    EXPECT_EQ(bag->curGraphFrame, "ConPitaYDibujo");
    EXPECT_EQ(bag->Messages[1], "una bolsa falsa de dinero");
}

TEST_F(BankFrontExchanges, StringThenPenMakeTheSameBag) {
    objItem* bag = Item("BOLSA_DINERO_LLENA_INV");
    ASSERT_TRUE(bag);
    ui::AddItem(bag);
    Ticks(2);
    Drop("PITA_INV", "BOLSA_DINERO_LLENA_INV");
    Settle();
    EXPECT_TRUE(Has("PUSO_PITA_BOLSA"));
    EXPECT_FALSE(Has("PREPARO_BOLSA_DINERO_FALSA"));
    EXPECT_EQ(bag->curGraphFrame, "ConPita");
    EXPECT_EQ(bag->Messages[1], "una bolsa llena y bien amarrada");
    Drop("LAPIZ_INV", "BOLSA_DINERO_LLENA_INV");
    Settle();
    EXPECT_TRUE(Has("PREPARO_BOLSA_DINERO_FALSA"));
    EXPECT_EQ(bag->curGraphFrame, "ConPitaYDibujo");
    EXPECT_EQ(bag->Messages[1], "una bolsa falsa de dinero");
}

// An item clip that stands on its inventory picture when the room makes it an item (a clip of
// the room that played on while the rooms were built) is put back on its scene picture, and the
// item takes the scene's graph, not the inventory's one that the go-to removed.
TEST_F(BankFrontExchanges, AnItemClipOnItsInventoryPictureIsMadeAnItemOnItsScenePicture) {
    const rt::Library* library = Engine::ctx().host.library;
    objScene* bank = Engine::FindScene("CUARTO_FACHADA_BANCO");
    ASSERT_TRUE(library && bank && bank->Movie);
    auto clip = library->createClip("mcSogaInv");
    ASSERT_TRUE(clip);
    clip->setName("mcSogaPrueba");
    bank->Movie->addChild(clip);
    clip->gotoAndStop("Inventory");
    const auto classOf = [](const rt::DisplayObject* o) {
        const auto* c = dynamic_cast<const rt::Clip*>(o);
        return c && c->symbol() ? c->symbol()->className : std::string();
    };
    ASSERT_EQ(classOf(clip->getChildByName("mcGraph")), "mcSogaInv_Inventory");
    objScene* current = Engine::world().curScene;
    Engine::world().curScene = bank;
    objItem* item = Engine::AddItem(clip, "SOGA_PRUEBA", "W");
    Engine::world().curScene = current;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(clip->currentLabel(), "Escenary");
    auto* graph = dynamic_cast<rt::Clip*>(clip->getChildByName("mcGraph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(classOf(graph), "mcSogaInv_Graph");
    EXPECT_EQ(graph->currentLabel(), "Normal");
}
