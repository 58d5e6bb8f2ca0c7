// The second park's two people leave the way the art draws it, in a game begun there: after the
// robbery ruse the guard runs to his spot by the pond, and after the swap the kid rides off the
// stage on the unicycle. Each flow is launched as its click or drop would launch it, with the
// flags and the object the steps before it leave.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "rooms/families.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class PlayingInTheSecondPark : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_PARQUE2"; }

    objScene* park() { return Engine::FindScene("CUARTO_PARQUE2"); }

    void Launch(const char* item, const char* partner) {
        objItem* target = park()->FindItem(item);
        ASSERT_NE(target, nullptr) << item;
        objFriend* flow = rooms::FindFlow(target, partner);
        ASSERT_NE(flow, nullptr) << item << " has no flow " << partner;
        Engine::world().FriendToLunch = flow;
        WaitForControl(4000);
    }

    // The item's clip stands on the scene's guide clip.
    void ExpectOnGuide(const char* item, const char* guide) {
        objItem* it = park()->FindItem(item);
        ASSERT_NE(it, nullptr) << item;
        ASSERT_NE(it->mc, nullptr) << item;
        rt::DisplayObject* mark = park()->Movie->getChildByName(guide);
        ASSERT_NE(mark, nullptr) << guide;
        const rt::Point at = it->mc->localToGlobal({0, 0});
        const rt::Point want = mark->localToGlobal({0, 0});
        EXPECT_NEAR(at.x, want.x, 0.5) << item << " is not at " << guide;
        EXPECT_NEAR(at.y, want.y, 0.5) << item << " is not at " << guide;
    }
};

TEST_F(PlayingInTheSecondPark, TheGuardRunsToHisSpotAfterTheRuse) {
    WaitForControl();
    Engine::AddAction("AGARRO_BATERIA_PARQUE");
    Launch("GUARDIA_PARQUE_CUARTO_PARQUE2", "MOUSE");
    ASSERT_TRUE(Engine::HaveAction("DERROTO_GUARDIA_PARQUE"));
    EXPECT_TRUE(logged("Finaliza la Tarea : MUEVE_GUARDIA_SALE"));
    ExpectOnGuide("GUARDIA_PARQUE_CUARTO_PARQUE2", "mcGuiaSaleGuardia");
}

TEST_F(PlayingInTheSecondPark, TheKidRidesOffAfterTheSwap) {
    WaitForControl();
    Engine::AddAction("HABLO_NINO_PARQUE");
    Engine::AddAction("PUSO_BATERIA_MONOCICLO");
    ASSERT_TRUE(game::GiveForTest("MONOCICLO_INV"));
    Launch("AUX_NINO_DRON", "MONOCICLO_INV");
    ASSERT_TRUE(Engine::HaveAction("DA_DRON_PARQUE"));
    EXPECT_TRUE(logged("Finaliza la Tarea : MUEVE_NINO_SALE2"));
    ExpectOnGuide("NINO_DRON_CUARTO_PARQUE2", "mcGuiaSaleNino2");
}

}  // namespace
