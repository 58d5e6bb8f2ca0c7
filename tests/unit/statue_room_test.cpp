// The statue room in a game begun there: the hero whose feet are in front of the statue's plinth
// or of the piece of display wall beside it is drawn in front of them; hidden behind the statue,
// he is drawn behind it.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class PlayingInTheStatueRoom : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_ESTATUA"; }

    rt::DisplayObject* hero() {
        return Engine::FindScene("CUARTO_ESTATUA")->FindItem("VANTOR_CUARTO_ESTATUA")->mc.get();
    }
    static int depth(const rt::DisplayObject* c) { return c->parent()->getChildIndex(c); }
    static rt::DisplayObject* prop(const char* id) { return Engine::FindItem(id)->mc.get(); }
};

TEST_F(PlayingInTheStatueRoom, TheHeroInFrontOfThePlinthAndTheWallIsDrawnInFrontOfThem) {
    WaitForControl();
    const struct {
        const char* name;
        double x, y;
    } cases[] = {
        {"before the statue's plinth", 330, 470},
        {"before the display wall", 222, 462},
        {"at the plinth's right corner", 400, 452},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.x, c.y);
        WaitForControl();
        for (int n = 0; n < 30; ++n) host->tick();
        ASSERT_NEAR(hero()->x(), c.x, 2);
        ASSERT_NEAR(hero()->y(), c.y, 2);
        EXPECT_GT(depth(hero()), depth(prop("ESTATUA")));
        EXPECT_GT(depth(hero()), depth(prop("PARED_ESTATUA")));
    }
}

TEST_F(PlayingInTheStatueRoom, HiddenBehindTheStatueHeIsDrawnBehindIt) {
    WaitForControl();
    // The flow the arrow round the statue launches.
    objItem* delay = Engine::FindScene("CUARTO_ESTATUA")->FindItem("DELAY_CUARTO_ESTATUA");
    ASSERT_NE(delay, nullptr);
    objFriend* flow = delay->FindFriend("DELAY_CUARTO_ESTATUA_ESCONDE_ESTATUA");
    ASSERT_NE(flow, nullptr);
    Engine::world().FriendToLunch = flow;
    WaitForControl(4000);
    for (int n = 0; n < 30; ++n) host->tick();
    ASSERT_TRUE(Engine::HaveAction("ESCONDIO_ESTATUA"));
    ASSERT_NEAR(hero()->y(), 404, 2);
    EXPECT_LT(depth(hero()), depth(prop("ESTATUA")));
}

}  // namespace
