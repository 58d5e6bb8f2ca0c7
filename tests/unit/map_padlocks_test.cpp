// The world map in a game begun there: the line a closed region's padlock says stands whole on
// the stage, also for the padlock near the map's top edge, whose balloon would reach above it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class OnTheMap : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_MAPA"; }
};

TEST_F(OnTheMap, APadlocksLineStandsWholeOnTheStage) {
    WaitForControl();
    for (const char* padlock : {"AREA51_BLOCK", "MURKEL_BLOCK"}) {
        SCOPED_TRACE(padlock);
        objItem* item = Engine::FindItem(padlock);
        ASSERT_NE(item, nullptr);
        item->mc->setVisible(true);
        objFriend* flow = item->FindFriend("MOUSE");
        if (!flow) flow = item->FindFriend("MOUSECUARTOMAPA");
        ASSERT_NE(flow, nullptr);
        Engine::world().FriendToLunch = flow;
        rt::DisplayObject* balloon = Engine::ctx().rootChild("mcPopUp");
        for (int n = 0; n < 200 && !(balloon && balloon->visible()); ++n) host->tick();
        ASSERT_TRUE(balloon && balloon->visible());
        const rt::Rect b = balloon->getBounds(Engine::ctx().stage);
        EXPECT_GE(b.y, 0);
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.right(), 800);
        WaitForControl();
    }
}

}  // namespace
