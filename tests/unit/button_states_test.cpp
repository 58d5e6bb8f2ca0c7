// Button states: pointer sequences against a clip with the labels _up, _over and _down.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/button_states.h"
#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

struct ButtonStatesTest : ::testing::Test {
    TestLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    int clicks = 0;

    // A 100 x 40 button at (0, 0) whose frames draw the same box; a 30 x 20 caption clip
    // inside it at its top left, the same instance on every frame.
    std::shared_ptr<Clip> addButton(bool withLabels, bool armed = true) {
        lib.add("mcCaption", 1).keyframes = {{1, {placeShape(1, box(0, 0, 30, 20))}}};
        SymbolDef& d = lib.add("mcButton", 3);
        if (withLabels) d.labels = {{"_up", 1}, {"_over", 2}, {"_down", 3}};
        for (int f = 1; f <= 3; ++f)
            d.keyframes.push_back({f,
                                   {placeShape(1, box(0, f == 3 ? 2 : 0, 100, 40)),
                                    placeSymbol(2, "mcCaption", "mcTexto", 0, f == 3 ? 2 : 0)}});
        auto button = lib.make("mcButton");
        button->setName("btn");
        button->buttonMode = armed;
        button->addEventListener(event::CLICK, "count", [this](Event&) { ++clicks; });
        stage->addChild(button);
        return button;
    }

    // Steps: "m X Y" move, "d X Y" press, "u X Y" release, "l" the pointer leaves, "t" a tick.
    // Returns the label after each step.
    std::string run(const std::string& steps, const Clip& button) {
        std::istringstream in(steps);
        std::string op, out;
        while (in >> op) {
            double x = 0, y = 0;
            if (op == "m" || op == "d" || op == "u") in >> x >> y;
            if (op == "m") stage->mouseMove(x, y);
            if (op == "d") stage->mouseDown(x, y);
            if (op == "u") stage->mouseUp(x, y);
            if (op == "l") stage->mouseLeave();
            if (op == "t") stage->tick();
            if (!out.empty()) out += ' ';
            out += button.currentLabel();
        }
        return out;
    }
};

TEST_F(ButtonStatesTest, PointerSequencesShowTheirStatesAndClickOnlyOnARelease) {
    struct Case {
        const char* what;
        const char* steps;
        const char* labels;
        int clicks;
    };
    const Case cases[] = {
        {"hover and leave", "m 50 20 m 60 30 m 300 300", "_over _over _up", 0},
        {"over the caption inside it", "m 10 10 m 50 30", "_over _over", 0},
        {"press and release on it", "m 50 20 d 50 20 u 50 20", "_over _down _over", 1},
        {"a press with no move before it", "d 50 20 u 50 20 m 300 300", "_down _over _up", 1},
        {"dragged off and back while held", "d 50 20 m 300 300 m 60 25 u 60 25",
         "_down _up _down _over", 1},
        {"released outside", "d 50 20 m 300 300 u 300 300 m 50 20", "_down _up _up _over", 0},
        {"a press that began elsewhere", "d 300 300 m 50 20 u 50 20", "_up _up _over", 0},
        {"a touch tap", "m 50 20 d 50 20 u 50 20 l", "_over _down _over _up", 1},
        {"a touch held and slid off", "m 50 20 d 50 20 m 300 300 u 300 300 l",
         "_over _down _up _up _up", 0},
        {"ticks keep the state", "t m 50 20 t t d 50 20 t", "_up _over _over _over _down _down", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage = std::make_shared<Stage>();
        clicks = 0;
        auto button = addButton(true);
        EXPECT_EQ(run(c.steps, *button), c.labels);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isPlaying());
    }
}

TEST_F(ButtonStatesTest, TheCaptionInsideContinuesThroughEveryState) {
    auto button = addButton(true);
    DisplayObject* caption = button->getChildByName("mcTexto");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(run("m 50 20 d 50 20", *button), "_over _down");
    EXPECT_EQ(button->getChildByName("mcTexto"), caption);
    EXPECT_EQ(caption->y(), 2);
    EXPECT_EQ(run("u 50 20 l", *button), "_over _up");
    EXPECT_EQ(button->getChildByName("mcTexto"), caption);
    EXPECT_EQ(caption->y(), 0);
}

TEST_F(ButtonStatesTest, UnderAStillPointerTheStateFollowsAtTheTick) {
    auto button = addButton(true);
    EXPECT_EQ(run("m 150 20", *button), "_up");
    button->setX(100);  // the button slides under the pointer
    EXPECT_EQ(run("t", *button), "_over");
    button->setVisible(false);
    EXPECT_EQ(run("t", *button), "_up");
}

TEST_F(ButtonStatesTest, WithoutTheLabelsOrButtonModeNothingChanges) {
    // Art without the labels plays its frames and clicks as before.
    auto plain = addButton(false);
    EXPECT_TRUE(plain->isPlaying());
    stage->mouseMove(50, 20);
    stage->mouseDown(50, 20);
    EXPECT_EQ(plain->currentFrame(), 1);
    stage->tick();  // its first frame shows
    stage->tick();
    EXPECT_EQ(plain->currentFrame(), 2);
    stage->mouseUp(50, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(plain->isPlaying());

    // Button art out of button mode rests on its first frame and ignores the pointer.
    stage = std::make_shared<Stage>();
    auto idle = addButton(true, false);
    EXPECT_EQ(run("t m 50 20 d 50 20 t", *idle), "_up _up _up _up");
    // Switched into button mode, it follows the pointer from the next input or tick.
    idle->buttonMode = true;
    EXPECT_EQ(run("t u 50 20", *idle), "_down _over");
}

// The stage tells of a press on whatever shows the hand: the button itself when its caption is
// under the pointer, before the button hears the press; a button whose hand cursor is off, or
// a press beside it, is no button's press.
TEST_F(ButtonStatesTest, APressOnAButtonReachesThePressHookFirst) {
    auto button = addButton(true);
    std::vector<std::string> heard;
    stage->onButtonPress = [&](DisplayObject& b) { heard.push_back("hook " + b.name()); };
    button->addEventListener(event::MOUSE_DOWN, "down", [&](Event&) { heard.push_back("down"); });
    stage->mouseDown(10, 10);  // on the caption inside
    stage->mouseUp(10, 10);
    stage->mouseDown(300, 300);
    stage->mouseUp(300, 300);
    button->useHandCursor = false;
    stage->mouseDown(50, 30);
    EXPECT_EQ(heard, (std::vector<std::string>{"hook btn", "down", "down"}));
    EXPECT_EQ(stage->buttonAt(50, 30), nullptr);
    button->useHandCursor = true;
    EXPECT_EQ(stage->buttonAt(50, 30), button.get());
}

TEST(ButtonStateLabels, AllThreeLabelsMakeAButton) {
    SymbolDef d;
    d.totalFrames = 3;
    EXPECT_FALSE(hasButtonStates(&d));
    d.labels = {{"_up", 1}, {"_over", 2}};
    EXPECT_FALSE(hasButtonStates(&d));
    d.labels.push_back({"_down", 3});
    EXPECT_TRUE(hasButtonStates(&d));
    EXPECT_FALSE(hasButtonStates(nullptr));
}

}  // namespace
