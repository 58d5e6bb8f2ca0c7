// The Area 51 hangar in a game begun there: the climb into the airship is the point of no return
// (it takes the teleporter away, and only the kid's drone beats the aliens' leader up there), so
// without the drone the arrow up answers with a line and leaves the player on the ground with his
// teleporter; with the drone back in the bar the same arrow starts the climb.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class PlayingInTheArea51Hangar : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_HANGAR51"; }

    objScene* hangar() { return Engine::FindScene("CUARTO_HANGAR51"); }

    // The middle of an item's click area on the stage.
    rt::Point Spot(const char* id) {
        objItem* item = Engine::FindItem(id);
        rt::DisplayObject* drag = item && item->mc ? item->mc->getChildByName("mcDrag") : nullptr;
        if (!drag) return {-1, -1};
        const rt::Rect r = drag->getRect(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    int BoxOf(const char* id) {
        for (size_t b = 0; b < Engine::ui().Boxes.size(); ++b)
            if (Engine::ui().Boxes[b].Item && Engine::ui().Boxes[b].Item->ID == id)
                return static_cast<int>(b);
        return -1;
    }
    bool Carries(const char* id) {
        objItem* item = Engine::FindItem(id);
        return item && item->InInventory && !item->Used;
    }
    // The ladder taken and leant on the airship, as a player does it.
    void LeanTheLadder() {
        press(Spot("LADDER_INV"));
        WaitForControl();
        ASSERT_TRUE(Carries("LADDER_INV"));
        const int box = BoxOf("LADDER_INV");
        ASSERT_GE(box, 0);
        press(boxPoint(box));
        press(Spot("AUX_LADDER"));
        WaitForControl();
        ASSERT_TRUE(Engine::HaveAction("PUT_LADDER"));
    }
};

TEST_F(PlayingInTheArea51Hangar, WithoutTheDroneTheClimbIsRefusedAndTheTeleporterKept) {
    WaitForControl();
    objItem* drone = Engine::FindItem("DRONE");
    ASSERT_NE(drone, nullptr);
    ui::DropItem(drone);
    ui::RemoveItem(drone);
    ASSERT_FALSE(Carries("DRONE"));
    LeanTheLadder();

    log.clear();
    press(Spot("FLECHA_ARRIBA_CUARTO_HANGAR51"));
    WaitForControl();
    for (int n = 0; n < 200; ++n) host->tick();
    EXPECT_FALSE(logged("Se inicia el flujo: DELAY_CLIMB_AIRSHIP"));
    EXPECT_TRUE(logged("Empieza la tarea:  TEXT"));
    EXPECT_FALSE(Engine::HaveAction("ON_DECK"));
    EXPECT_TRUE(Carries("TELEPORTER"));
    EXPECT_TRUE(Engine::FindItem("FLECHA_ARRIBA_CUARTO_HANGAR51")->mc->visible());

    // The drone fetched (the teleporter is still there to go and get it): the climb goes ahead.
    ui::AddItem(drone);
    ASSERT_TRUE(Carries("DRONE"));
    log.clear();
    press(Spot("FLECHA_ARRIBA_CUARTO_HANGAR51"));
    for (int n = 0; n < 300 && !Engine::HaveAction("ON_DECK"); ++n) host->tick();
    EXPECT_TRUE(logged("Se inicia el flujo: DELAY_CLIMB_AIRSHIP"));
    EXPECT_TRUE(Engine::HaveAction("ON_DECK"));
    EXPECT_FALSE(Carries("TELEPORTER"));
    EXPECT_TRUE(Carries("DRONE"));
}

// Each of the things the rest of the game needs held back in turn: the arrow up only says what
// is short (the drone by name, the others as the luggage) and the hero keeps his teleporter.
TEST_F(PlayingInTheArea51Hangar, AnythingTheShipNeedsMissingKeepsTheHeroOnTheGround) {
    const struct {
        const char* missing;
        const char* says;
    } cases[] = {{"DRONE", "Empieza la tarea:  TEXT de Tipo"},
                 {"POISON", "Empieza la tarea:  TEXT_2 de Tipo"},
                 {"PLUNGER", "Empieza la tarea:  TEXT_2 de Tipo"},
                 {"CAJA_LAZO_INV", "Empieza la tarea:  TEXT_2 de Tipo"}};
    WaitForControl();
    LeanTheLadder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        objItem* item = Engine::FindItem(c.missing);
        ASSERT_TRUE(Carries(c.missing));
        ui::DropItem(item);
        ui::RemoveItem(item);
        log.clear();
        press(Spot("FLECHA_ARRIBA_CUARTO_HANGAR51"));
        WaitForControl();
        EXPECT_TRUE(logged(c.says));
        EXPECT_FALSE(logged("Se inicia el flujo: DELAY_CLIMB_AIRSHIP"));
        EXPECT_FALSE(Engine::HaveAction("ON_DECK"));
        EXPECT_TRUE(Carries("TELEPORTER"));
        ui::AddItem(item);
    }
}

}  // namespace
