// The Area 51 yard in a game begun there: the hero put somewhere at once by a flow (out of the
// hole at the camera's foot, back in the desert after a loss) is drawn at the size and in the
// depth of his new place from that frame on, as a walk there would leave him: in front of the
// hangar's wall and of the fence, which runs from the front of the picture back to the wall.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"
#include "world/world_state.h"

namespace {

class PlayingInTheArea51Yard : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_AREA51"; }

    objItem* hero() { return Engine::FindScene("CUARTO_AREA51")->FindItem("VANTOR_CUARTO_AREA51"); }

    // Launches the flow of the yard's item as a click or a drop would, and runs frames until it
    // has ended.
    void Launch(const char* item, const char* partner) {
        objItem* owner = Engine::FindScene("CUARTO_AREA51")->FindItem(item);
        ASSERT_NE(owner, nullptr) << item;
        objFriend* flow = owner->FindFriend(partner);
        if (!flow) flow = owner->FindFriend("MOUSECUARTOAREA51");
        ASSERT_NE(flow, nullptr) << item << " has no flow " << partner;
        Engine::world().FriendToLunch = flow;
        WaitForControl(4000);
    }
};

// Where each flow puts him at once, the hero stands in front of the hangar's wall (its doors,
// keypad and camera) and of the fence that runs from the front of the picture back to it; at the
// camera's foot he is drawn as a walk back to the same spot leaves him.
TEST_F(PlayingInTheArea51Yard, TheHeroPutSomewhereAtOnceStandsInFrontOfTheWallAndTheFence) {
    WaitForControl();
    const struct {
        const char* name;
        std::vector<const char*> flags;
        const char* owner;  // the item whose flow puts him there
        const char* flow;
        double x, y;  // where he ends
    } cases[] = {
        {"climbed out at the camera",
         {"RIGHT_SPOT", "PUTPHOTO"},
         "FLECHA_ARRIBA_CAMERA",
         "MOUSE",
         392,
         414},
        {"caught at the camera, back in the desert",
         {"SURRENDER_CAMERA"},
         "DELAY_CUARTO_AREA51",
         "DELAY_GAME_OVER",
         470,
         440},
    };
    const char* behind[] = {"HANGAR", "DOORS_HANGAR", "KEYBOARD_AREA51", "CAMERA51", "FENCE"};
    rt::DisplayObject* clip = hero()->mc.get();
    auto depth = [](const rt::DisplayObject* c) { return c->parent()->getChildIndex(c); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* flag : c.flags) Engine::AddAction(flag);
        objItem* owner = Engine::FindScene("CUARTO_AREA51")->FindItem(c.owner);
        ASSERT_NE(owner, nullptr);
        objFriend* flow = owner->FindFriend(c.flow);
        if (!flow) flow = owner->FindFriend("MOUSECUARTOAREA51");
        ASSERT_NE(flow, nullptr);
        Engine::world().FriendToLunch = flow;
        // The loss waits behind its screen: the hero has been put back long before.
        for (int n = 0; n < 200; ++n) host->tick();
        EXPECT_NEAR(clip->x(), c.x, 1);
        EXPECT_NEAR(clip->y(), c.y, 1);
        ASSERT_TRUE(clip->visible());
        for (const char* id : behind)
            EXPECT_GT(depth(clip), depth(Engine::FindItem(id)->mc.get())) << id;
        for (const char* flag : c.flags) Engine::RemoveAction(flag);
    }
}

TEST_F(PlayingInTheArea51Yard, ClimbedOutHeIsDrawnAsAWalkToTheSameSpotLeavesHim) {
    WaitForControl();
    Engine::AddAction("RIGHT_SPOT");
    Engine::AddAction("PUTPHOTO");
    Launch("FLECHA_ARRIBA_CAMERA", "MOUSE");
    rt::DisplayObject* clip = hero()->mc.get();
    ASSERT_NEAR(clip->x(), 392, 1);
    const double scale = clip->scaleY();
    const int depth = clip->parent()->getChildIndex(clip);
    press(300, 420);
    WaitForControl();
    press(392, 414);
    WaitForControl();
    for (int n = 0; n < 30; ++n) host->tick();
    ASSERT_NEAR(clip->x(), 392, 1);
    ASSERT_NEAR(clip->y(), 414, 1);
    EXPECT_DOUBLE_EQ(clip->scaleY(), scale);
    EXPECT_EQ(clip->parent()->getChildIndex(clip), depth);
}

}  // namespace
