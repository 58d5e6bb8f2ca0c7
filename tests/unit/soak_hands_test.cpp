// The soak's random hands: a seed gives the same input frame for frame (a failed run is repeated
// by its seed alone), another seed other input; the pointer stays on the stage, every press and
// key held is let go, and the keys are the ones the game answers.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/native/soak.h"
#include "runtime/events.h"
#include "runtime/stage.h"

namespace {

struct Recorded {
    std::vector<std::string> events;
    int downs = 0, ups = 0, keysDown = 0, keysUp = 0;
    bool offStage = false;
    std::set<int> keys;
};

Recorded Play(uint64_t seed, int frames) {
    rt::Stage stage;
    Recorded r;
    const auto mouse = [&](const char* type, int& count) {
        stage.addEventListener(type, "soak-test", [&, type](rt::Event& e) {
            ++count;
            if (e.stageX < 0 || e.stageY < 0 || e.stageX >= stage.stageWidth() ||
                e.stageY >= stage.stageHeight())
                r.offStage = true;
            std::ostringstream s;
            s << type << " " << e.stageX << " " << e.stageY;
            r.events.push_back(s.str());
        });
    };
    mouse(rt::event::MOUSE_DOWN, r.downs);
    mouse(rt::event::MOUSE_UP, r.ups);
    stage.addEventListener(rt::event::KEY_DOWN, "soak-test", [&](rt::Event& e) {
        ++r.keysDown;
        r.keys.insert(e.keyCode);
        r.events.push_back("key " + std::to_string(e.keyCode));
    });
    stage.addEventListener(rt::event::KEY_UP, "soak-test", [&](rt::Event&) { ++r.keysUp; });
    // One target that takes presses, as a button would.
    headless::SoakHands hands(stage, seed, [] { return std::vector<rt::Point>{{700, 550}}; });
    for (int i = 0; i < frames; ++i) {
        hands.step();
        stage.tick();
    }
    hands.letGo();
    return r;
}

TEST(SoakHands, ASeedGivesTheSameInputAndEveryPressIsLetGo) {
    const Recorded a = Play(7, 3000), b = Play(7, 3000), c = Play(8, 3000);
    ASSERT_GT(a.downs, 100);
    EXPECT_EQ(a.events, b.events);
    EXPECT_NE(a.events, c.events);
    for (const Recorded* r : {&a, &c}) {
        EXPECT_FALSE(r->offStage);
        EXPECT_EQ(r->downs, r->ups);
        EXPECT_EQ(r->keysDown, r->keysUp);
        for (int key : r->keys)
            EXPECT_TRUE(key == 27 || key == 8 || key == 46 || key == 13 ||
                        (key >= '0' && key <= '9'))
                << key;
    }
    EXPECT_TRUE(a.keys.count(27));
}

}  // namespace
