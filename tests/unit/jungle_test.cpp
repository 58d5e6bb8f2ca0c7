// The jungle played on the game's own art in a game begun there (its start kit): the room moves
// through the states of its table, what shows and what is hidden at each (the coats on the
// snake's tree, the hiding, the win with its prizes), and a loss from hiding puts the room back
// behind the game-over screen with the coats kept and the bow returned.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class PlayingInTheJungle : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_ANACONDA"; }

    objItem* Item(const char* id) {
        objScene* jungle = Engine::FindScene("CUARTO_ANACONDA");
        return jungle ? jungle->FindItem(id) : nullptr;
    }
    // Launches the flow of the jungle's item with that partner as a drop or a click would.
    void Start(const char* item, const char* partner) {
        objItem* target = Item(item);
        ASSERT_NE(target, nullptr) << item;
        objFriend* flow = target->FindFriend(partner);
        ASSERT_NE(flow, nullptr) << item << " has no flow " << partner;
        Engine::world().FriendToLunch = flow;
    }
    void Run(const char* item, const char* partner) {
        Start(item, partner);
        WaitForControl(4000);
    }
    void TickUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int n = 0; n < maxFrames && !done(); ++n) host->tick();
        ASSERT_TRUE(done()) << "not reached in " << maxFrames << " frames";
    }
    bool Shown(const char* id) {
        objItem* item = Item(id);
        return item && item->mc && item->mc->visible();
    }
    // A part of an item's graph (a coat on the snake's tree).
    bool PartShown(const char* id, const char* part) {
        objItem* item = Item(id);
        rt::Clip* graph = item ? item->Graph() : nullptr;
        rt::DisplayObject* child = graph ? graph->getChildByName(part) : nullptr;
        return child && child->visible();
    }
    std::string TreeLabel(const char* id) {
        objItem* item = Item(id);
        rt::Clip* graph = item ? item->Graph() : nullptr;
        return graph ? graph->currentLabel() : "";
    }
    void ExpectShown(std::initializer_list<const char*> shown,
                     std::initializer_list<const char*> hidden, const char* state) {
        for (const char* id : shown) EXPECT_TRUE(Shown(id)) << id << " in " << state;
        for (const char* id : hidden) EXPECT_FALSE(Shown(id)) << id << " in " << state;
    }
    // The game-over screen's button pressed, as the pointer would; its label before.
    std::string CloseGameOver() {
        auto* over = dynamic_cast<rt::Clip*>(Engine::ctx().rootChild("mcPerdiste"));
        if (!over || !over->visible()) return "";
        const std::string label = over->currentLabel();
        rt::DisplayObject* o = over->getChildByName("mcVolverJuego");
        o = o && o->asContainer() ? o->asContainer()->getChildByName("btnCerrarSpanish") : nullptr;
        if (!o) return "";
        const rt::Rect r = o->getBounds(&host->stage());
        press({r.x + r.width / 2, r.y + r.height / 2}, 2);
        return label;
    }
};

constexpr const char* kHero = "VANTOR_CUARTO_ANACONDA";

TEST_F(PlayingInTheJungle, TheRoomMovesThroughTheStatesOfItsTable) {
    WaitForControl();
    ASSERT_EQ(Engine::world().curScene, Engine::FindScene("CUARTO_ANACONDA"));
    ExpectShown(
        {"AUX_FLOR", "AUX_ARBOL2", "AUX_ARBOL1", "ARBOL1_ANACONDA", "ARBOL2_ANACONDA", kHero},
        {"ANACONDA", "DIRECCION_ARBOL_ANACONDA", "AUX_RECOGE_FLOR", "FLOR_ANACONDA", "METAL_BARREL",
         "BALLESTA_CARGADA", "KALVEX_CUARTO_ANACONDA"},
        "the untouched room");
    EXPECT_FALSE(PartShown("ARBOL2_ANACONDA", "mcVantorPintado"));
    EXPECT_FALSE(PartShown("ARBOL2_ANACONDA", "mcPegamento"));

    // One coat: its part shows, the tree still takes the other.
    Run("AUX_ARBOL2", "PALETA_PINTURAS_INV");
    EXPECT_TRUE(Engine::HaveAction("PINTO_VANTOR_ANACONDA"));
    EXPECT_TRUE(PartShown("ARBOL2_ANACONDA", "mcVantorPintado"));
    EXPECT_FALSE(PartShown("ARBOL2_ANACONDA", "mcPegamento"));
    EXPECT_TRUE(Shown("AUX_ARBOL2"));
    // The second: the tree takes no more drops.
    Engine::AddAction("COMBINO_BROCHA_PEGAMENTO_ANACONDA");
    Run("AUX_ARBOL2", "LATA_PEGAMENTO_INV");
    EXPECT_TRUE(PartShown("ARBOL2_ANACONDA", "mcPegamento"));
    EXPECT_FALSE(Shown("AUX_ARBOL2"));

    // Hidden behind the first tree.
    Run("AUX_ARBOL1", "MOUSECUARTOANACONDA");
    EXPECT_TRUE(Engine::HaveAction("ESCONDIO_ARBOL_1_ANACONDA"));
    ExpectShown({"DIRECCION_ARBOL_ANACONDA"}, {kHero, "AUX_ARBOL1"}, "hiding");
    EXPECT_EQ(TreeLabel("ARBOL1_ANACONDA"), "Escondido");
    // Out again, and back in.
    Run("DIRECCION_ARBOL_ANACONDA", "MOUSECUARTOANACONDA");
    EXPECT_FALSE(Engine::HaveAction("ESCONDIO_ARBOL_1_ANACONDA"));
    ExpectShown({kHero, "AUX_ARBOL1"}, {"DIRECCION_ARBOL_ANACONDA"}, "out of hiding");
    EXPECT_EQ(TreeLabel("ARBOL1_ANACONDA"), "Normal");
    Run("AUX_ARBOL1", "MOUSECUARTOANACONDA");

    // The shot from hiding with both coats: the win.
    Run("AUX_FLOR", "ARCO_INV");
    EXPECT_FALSE(Engine::HaveAction("PIERDE_ANACONDA_1"));
    EXPECT_FALSE(Engine::HaveAction("PIERDE_ANACONDA_2"));
    EXPECT_FALSE(Engine::HaveAction("PIERDE_ANACONDA_3"));
    ExpectShown(
        {kHero, "FLOR_ANACONDA", "AUX_RECOGE_FLOR", "METAL_BARREL", "BALLESTA_CARGADA"},
        {"ARBOL2_ANACONDA", "ANACONDA", "AUX_FLOR", "DIRECCION_ARBOL_ANACONDA", "AUX_ARBOL1"},
        "the win");
    EXPECT_TRUE(Engine::HaveAction("ESCONDIO_ARBOL_1_ANACONDA")) << "the hiding flag stays";

    // The prizes.
    Run("AUX_RECOGE_FLOR", "MOUSECUARTOANACONDA");
    EXPECT_TRUE(Engine::HaveAction("AGARRO_FLOR_ANACONDA"));
    ExpectShown({}, {"AUX_RECOGE_FLOR", "FLOR_ANACONDA"}, "the orchid picked");
    Run("METAL_BARREL", "MOUSECUARTOANACONDA");
    EXPECT_FALSE(Shown("METAL_BARREL"));
    Run("BALLESTA_CARGADA", "MOUSECUARTOANACONDA");
    EXPECT_TRUE(Item("BALLESTA_CARGADA")->InInventory);
    EXPECT_TRUE(logged("Finaliza la Tarea : CAMBIA_INFO_BALLESTA_CARGADA"));
}

// The losses, each from its own state; the screen chosen before the loss flags go; behind it
// the room put back, the coats kept, the bow in the bar, the hero at his start.
TEST_F(PlayingInTheJungle, EachLossShowsItsScreenAndPutsTheRoomBack) {
    WaitForControl();
    const struct {
        const char* name;
        bool paint, glue, hide;
        const char* screen;
        const char* label;
    } cases[] = {
        {"in the open", false, false, false, "SCREEN_PERDISTE_1", "anaconda1"},
        {"no coat", false, false, true, "SCREEN_PERDISTE_2", "anaconda2"},
        {"the portrait alone", true, false, true, "SCREEN_PERDISTE_3", "anaconda3"},
        {"both coats in the open", true, true, false, "SCREEN_PERDISTE_1", "anaconda1"},
    };
    for (const auto& c : cases) {
        if (c.paint && !Engine::HaveAction("PINTO_VANTOR_ANACONDA"))
            Run("AUX_ARBOL2", "PALETA_PINTURAS_INV");
        if (c.glue && !Engine::HaveAction("PUSO_PEGAMENTO_ANACONDA")) {
            Engine::AddAction("COMBINO_BROCHA_PEGAMENTO_ANACONDA");
            Run("AUX_ARBOL2", "LATA_PEGAMENTO_INV");
        }
        if (c.hide) Run("AUX_ARBOL1", "MOUSECUARTOANACONDA");
        const std::string opened = std::string("Empieza la tarea:  ") + c.screen;
        log.clear();
        Start("AUX_FLOR", "ARCO_INV");
        TickUntil([&] { return logged(opened); });
        for (int n = 0; n < 5; ++n) host->tick();
        for (const char* other : {"SCREEN_PERDISTE_1", "SCREEN_PERDISTE_2", "SCREEN_PERDISTE_3"}) {
            if (std::string(other) != c.screen) {
                EXPECT_FALSE(logged(std::string("Empieza la tarea:  ") + other)) << c.name;
            }
        }
        for (const char* flag : {"PIERDE_ANACONDA_1", "PIERDE_ANACONDA_2", "PIERDE_ANACONDA_3",
                                 "ESCONDIO_ARBOL_1_ANACONDA"})
            EXPECT_FALSE(Engine::HaveAction(flag)) << flag << " after " << c.name;
        ExpectShown({kHero, "AUX_FLOR", "AUX_ARBOL1", "ARBOL2_ANACONDA"},
                    {"ANACONDA", "DIRECCION_ARBOL_ANACONDA", "METAL_BARREL"}, c.name);
        EXPECT_EQ(TreeLabel("ARBOL1_ANACONDA"), "Normal") << c.name;
        EXPECT_TRUE(Engine::FindItem("ARCO_INV")->InInventory) << c.name;
        EXPECT_EQ(Engine::HaveAction("PINTO_VANTOR_ANACONDA"), c.paint) << c.name;
        EXPECT_EQ(PartShown("ARBOL2_ANACONDA", "mcVantorPintado"), c.paint) << c.name;
        // The screen's button gives play back.
        EXPECT_EQ(CloseGameOver(), c.label) << c.name;
        WaitForControl();
    }
}

}  // namespace
