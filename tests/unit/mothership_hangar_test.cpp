// The mothership's hangar in a game begun there, once the guard is tied and the partner has
// climbed out: a click on the partner hands him the controls in this room only (the office's
// and the laboratory's partners keep their mouse off and their rooms' state), the bar then shows
// only what he carries, and the hero clicked back shows the whole bar again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "game/state_summary.h"
#include "pier_fixture.h"
#include "rooms/families.h"
#include "tasks/character_moves.h"
#include "tasks/scheduler.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

constexpr const char* kHangar = "CUARTO_NAVE_NODRIZA";

class PlayingInTheHangar : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = kHangar; }

    objScene* hangar() { return Engine::FindScene(kHangar); }
    objItem* item(const char* scene, const char* id) {
        objScene* s = Engine::FindScene(scene);
        return s ? s->FindItem(id) : nullptr;
    }
    bool InTheBar(const std::string& id) {
        const auto boxes = game::StateSummary()["inventory"]["boxes"];
        return std::find(boxes.begin(), boxes.end(), id) != boxes.end();
    }
    // Ticks until no main flow runs.
    void UntilIdle(int maxFrames = 3000) {
        for (int n = 0; n < maxFrames; ++n) {
            const auto st = game::StateSummary();
            if (st["mainFlow"] == "" && st["pendingFlow"] == "") return;
            host->tick();
        }
    }
    void Click(const char* id) {
        objItem* it = hangar()->FindItem(id);
        ASSERT_NE(it, nullptr) << id;
        objFriend* flow = rooms::FindFlow(it, "MOUSE");
        ASSERT_NE(flow, nullptr) << id;
        tasks::InitTasks(flow);
        host->tick();
        UntilIdle();
    }
};

TEST_F(PlayingInTheHangar, ThePartnerTakesTheControlsHereWithHisOwnPockets) {
    // Where the magnet's flow leaves the room: the partner's record brought here and shown, the
    // alien gun in the hero's bar.
    UntilIdle();
    // The gift's countdown stopped, as the box thrown in time stops it.
    Engine::AddAction("DESACTIVA_TIMER_REGALO");
    host->tick();
    tasks::MoveCharacterToScene("mcMurkelSala", kHangar, true, true);
    objItem* murkel = item(kHangar, "MURKEL_SALA_CUARTO_NAVE_NODRIZA");
    ASSERT_NE(murkel, nullptr);
    murkel->mc->setVisible(true);
    ui::AddItem(Engine::FindItem("PISTOLA_ALIENIGENA_INV"), true, "");
    host->tick();
    ASSERT_TRUE(InTheBar("PISTOLA_ALIENIGENA_INV"));

    objItem* officePartner = item("CUARTO_OVAL", "MURKEL_SALA_CUARTO_OVAL");
    ASSERT_NE(officePartner, nullptr);
    const bool officeMouse = officePartner->HasMouseEvents;

    Click("MURKEL_SALA_CUARTO_NAVE_NODRIZA");
    EXPECT_EQ(hangar()->CurCharacter, "MURKEL_SALA_CUARTO_NAVE_NODRIZA");
    EXPECT_EQ(hangar()->Personaje->name(), "mcMurkelSala");
    EXPECT_TRUE(Engine::HaveAction("ACTIVO_MURKEL_NAVE_NODRIZA"));
    EXPECT_NE(Engine::FindScene("CUARTO_OVAL")->CurCharacter, "MURKEL_SALA_CUARTO_OVAL");
    EXPECT_EQ(officePartner->HasMouseEvents, officeMouse);
    // His pockets: the hero's things are not his.
    EXPECT_FALSE(InTheBar("PISTOLA_ALIENIGENA_INV"));
    EXPECT_FALSE(InTheBar("MAGNET"));

    Click("VANTOR_CUARTO_NAVE_NODRIZA");
    EXPECT_EQ(hangar()->CurCharacter, "VANTOR_CUARTO_NAVE_NODRIZA");
    EXPECT_FALSE(Engine::HaveAction("ACTIVO_MURKEL_NAVE_NODRIZA"));
    EXPECT_TRUE(InTheBar("PISTOLA_ALIENIGENA_INV"));
    EXPECT_TRUE(InTheBar("MAGNET"));
    // Every other room steers the hero again.
    for (const char* scene : {"CUARTO_MUELLE", "CUARTO_OVAL", "CUARTO_LABORATORIO"})
        EXPECT_EQ(Engine::FindScene(scene)->CurCharacter.rfind("VANTOR_", 0), 0u) << scene;
}

}  // namespace
