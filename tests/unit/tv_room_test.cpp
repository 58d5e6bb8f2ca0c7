// The television room in a game begun there: the light of the screen that flickers on the guards'
// helmets is the set's, and goes with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

class PlayingInTheTelevisionRoom : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_TV"; }
};

// Whether any clip named `name` below `c` is drawn.
bool Shows(const rt::DisplayObject& c, const std::string& name) {
    const auto* box = c.asContainer();
    if (!box) return false;
    for (int i = 0; i < box->numChildren(); ++i) {
        const rt::DisplayObject* k = box->getChildAt(i);
        if (!k->visible()) continue;
        if (k->name() == name || Shows(*k, name)) return true;
    }
    return false;
}

// The pictures the guards rest on once the set is dark: guard 2 after it is switched off from the
// hole, guard 3 put to sleep by the dart (he sleeps on once the set is off). Each is the label a
// flow of the room stops him on.
TEST_F(PlayingInTheTelevisionRoom, GuardsAtTheDarkSetShowNoLightOfTheScreen) {
    const struct {
        const char* guard;
        const char* spot;  // the item whose flow rests him
        const char* flow;
        const char* task;
    } cases[] = {
        {"GUARDIA2", "AUX_TV", "CONTROL_TV_INV", "GUARDIA2_GSTOP_NORMAL"},
        {"GUARDIA3", "AUX_GUARDIA3", "DARDO_INV", "GUARDIA3_GSTOP_RECIBE_DARDO3"},
    };
    objScene* room = Engine::FindScene("CUARTO_TV");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guard);
        objItem* guard = room->FindItem(c.guard);
        objItem* spot = room->FindItem(c.spot);
        ASSERT_NE(guard, nullptr);
        ASSERT_NE(spot, nullptr);
        ASSERT_NE(guard->Graph(), nullptr);
        // Watching the set, the screen's light plays on his helmet.
        EXPECT_TRUE(Shows(*guard->Graph(), "mcReflejo"));
        objTask* rest = nullptr;
        for (objFriend* flow : spot->Friends)
            if (flow->Name == c.flow)
                for (objTask* t : flow->Tasks)
                    if (t->ID == c.task) rest = t;
        ASSERT_NE(rest, nullptr);
        guard->Graph()->gotoAndStop(rest->FrameLabel);
        host->tick();
        EXPECT_FALSE(Shows(*guard->Graph(), "mcReflejo")) << "on " << rest->FrameLabel;
    }
}

}  // namespace
