// The park's trades saved and continued. A game saved by a build before the Area 51 yard held
// its objects (the yard and the rooms after it in the table standing in with their first tables
// only, as they were then: the earmuffs and the gum did not exist, and the trades gave nothing)
// continues with the earmuffs and the gum in the bar, as a new game has them after the trades; a
// game saved now keeps what it saved: the earmuffs put on the soldier, the gum stuck on the
// photo, stay there.
#include <gtest/gtest.h>

#include <utility>

#include "engine/engine.h"
#include "rooms/room_kit.h"
#include "saved_pier_fixture.h"
#include "tasks/flow.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

// The rooms from the yard on as a build before the yard had them: their own first items only.
void YardAsItWas() {
    rooms::BeginRoom("CUARTO_AREA51", "CuartoArea51");
}
void HangarAsItWas() {
    rooms::BeginRoom("CUARTO_HANGAR51", "CuartoHangar51");
}
void VentilationAsItWas() {
    rooms::BeginRoom("CUARTO_VENTILACION", "CuartoVentilacion");
}
void CockpitAsItWas() {
    rooms::BeginRoom("CUARTO_PILOT", "CuartoPilot");
}
void LandingAsItWas() {
    rooms::BeginRoom("CUARTO_LANDING", "CuartoLanding");
}
void ReturnAsItWas() {
    rooms::BeginRoom("CUARTO_RETURN_EARTH", "CuartoReturnEarth");
}

class SavingTheParkTrades : public SavingOnThePier {
protected:
    bool beforeTheYard = false;

    void BeforeStart() override {
        SavingOnThePier::BeforeStart();
        startScene = "CUARTO_PARQUE";
        if (!beforeTheYard) return;
        Engine::world().RoomScripts["CUARTO_AREA51"] = YardAsItWas;
        Engine::world().RoomScripts["CUARTO_HANGAR51"] = HangarAsItWas;
        Engine::world().RoomScripts["CUARTO_VENTILACION"] = VentilationAsItWas;
        Engine::world().RoomScripts["CUARTO_PILOT"] = CockpitAsItWas;
        Engine::world().RoomScripts["CUARTO_LANDING"] = LandingAsItWas;
        Engine::world().RoomScripts["CUARTO_RETURN_EARTH"] = ReturnAsItWas;
    }

    // Both trades, each launched as its drop launches it, once its talk is done.
    void Trade() {
        WaitForControl();
        Engine::AddAction("HABLO_FRIOLENTO_PARQUE");
        Engine::AddAction("HABLO_SENORA_PARQUE");
        objScene* park = Engine::FindScene("CUARTO_PARQUE");
        for (const auto& [item, partner] : {std::pair{"FRIOLENTO_CUARTO_PARQUE", "ABRIGO_INV"},
                                            std::pair{"AUX_SENORA_KIOSKO", "MONEDA_INV"}}) {
            objFriend* flow = park->FindItem(item)->FindFriend(partner);
            ASSERT_NE(flow, nullptr) << item;
            Engine::world().FriendToLunch = flow;
            WaitForControl(4000);
        }
        ASSERT_TRUE(Engine::HaveAction("DIO_ABRIGO_PARQUE"));
        ASSERT_TRUE(Engine::HaveAction("AGARRO_CHICLE_PARQUE"));
    }

    static bool Carried(const char* id) {
        const objItem* item = Engine::FindItem(id);
        return item && item->InInventory && !item->Used;
    }
};

TEST_F(SavingTheParkTrades, AGameSavedBeforeTheYardFindsWhatItTradedForInTheBar) {
    TearDown();
    beforeTheYard = true;
    SetUp();
    Trade();
    ASSERT_EQ(Engine::FindItem("HEADPHONE"), nullptr) << "the yard stood in";
    ASSERT_TRUE(SaveFromMenu());
    const std::string older = Stored(kSlot).value_or("");

    beforeTheYard = false;
    log.clear();
    ContinueInAFreshGame(older);
    ASSERT_FALSE(Engine::state().GameOver) << "the load was refused";
    for (const char* id : {"HEADPHONE", "GUM"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Carried(id));
        // Not lying in the yard's desert as well.
        EXPECT_FALSE(Engine::FindItem(id)->mc->visible());
    }
    EXPECT_TRUE(logged("Juego grabado antes del patio de Area 51: HEADPHONE"));
}

TEST_F(SavingTheParkTrades, AGameSavedNowKeepsWhatItSaved) {
    const struct {
        const char* name;
        const char* spent;  // the yard's flag, "" for none
        const char* item;
        bool carried;
    } cases[] = {
        {"earmuffs in the bar", "", "HEADPHONE", true},
        {"earmuffs on the soldier", "PUT_PHONE", "HEADPHONE", false},
        {"gum stuck on the photo", "PHOTO_GUM", "GUM", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        storedBundle.reset();
        storedVersion.reset();
        SetUp();
        Trade();
        objItem* item = Engine::FindItem(c.item);
        ASSERT_TRUE(Carried(c.item));
        if (*c.spent) {
            // Spent in the yard as its flow spends it: the flag, and the item out of the bar.
            Engine::AddAction(c.spent);
            ui::DropItem(item);
            ui::RemoveItem(item);
        }
        ASSERT_TRUE(SaveFromMenu());
        log.clear();
        ContinueInAFreshGame();
        ASSERT_FALSE(Engine::state().GameOver) << "the load was refused";
        EXPECT_EQ(Carried(c.item), c.carried);
        EXPECT_FALSE(logged("Juego grabado antes del patio de Area 51"));
    }
}

// Saved half way through the coat's trade (its flag set, the earmuffs not given yet): the
// continued game does not hand them over early; the trade gives them at its end, once.
TEST_F(SavingTheParkTrades, AGameSavedInTheMiddleOfATradeGetsItFromTheTrade) {
    WaitForControl();
    Engine::AddAction("HABLO_FRIOLENTO_PARQUE");
    objScene* park = Engine::FindScene("CUARTO_PARQUE");
    Engine::world().FriendToLunch =
        park->FindItem("FRIOLENTO_CUARTO_PARQUE")->FindFriend("ABRIGO_INV");
    for (int n = 0; n < 600 && !Engine::HaveAction("DIO_ABRIGO_PARQUE"); ++n) host->tick();
    ASSERT_TRUE(Engine::HaveAction("DIO_ABRIGO_PARQUE"));
    ASSERT_FALSE(Carried("HEADPHONE")) << "the trade gives them at its end";
    ASSERT_TRUE(SaveFromMenu());
    log.clear();
    ContinueInAFreshGame();
    ASSERT_FALSE(Engine::state().GameOver) << "the load was refused";
    EXPECT_FALSE(Carried("HEADPHONE"));
    EXPECT_FALSE(logged("Juego grabado antes del patio de Area 51"));
    WaitForControl(4000);
    EXPECT_TRUE(Carried("HEADPHONE"));
    int boxes = 0;
    for (const InventoryBox& box : Engine::ui().Boxes)
        if (box.Item && box.Item->ID == "HEADPHONE") ++boxes;
    EXPECT_EQ(boxes, 1);
}

}  // namespace
