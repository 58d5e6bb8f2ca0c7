// The keyboard working buttons: reading order, wrapping, what counts as a button, Enter and Space
// as the pointer's press, the _over state and the ring, and the scope the game names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/key_navigation.h"
#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

constexpr int kTab = 9, kEnter = 13, kShift = 16, kSpace = 32, kLeft = 37, kDown = 40;

struct KeyNavigationTest : ::testing::Test {
    TestLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> menu = std::make_shared<Container>();
    std::vector<std::string> clicked;

    KeyNavigationTest() {
        SymbolDef& d = lib.add("mcButton", 3);
        d.labels = {{"_up", 1}, {"_over", 2}, {"_down", 3}};
        for (int f = 1; f <= 3; ++f)
            d.keyframes.push_back({f, {placeShape(1, box(0, 0, 100, 40))}});
        lib.add("mcPlain", 1).keyframes = {{1, {placeShape(1, box(0, 0, 100, 40))}}};
        stage->addChild(menu);
        stage->keyNavigationScope = [this]() -> DisplayObject* { return menu.get(); };
    }

    std::shared_ptr<Clip> add(const char* name, double x, double y, const char* cls = "mcButton") {
        auto b = lib.make(cls);
        b->setName(name);
        b->buttonMode = true;
        b->setX(x);
        b->setY(y);
        b->addEventListener(event::CLICK, "count",
                            [this, name](Event&) { clicked.push_back(name); });
        menu->addChild(b);
        return b;
    }

    std::string focused() const {
        DisplayObject* f = stage->keyFocus();
        return f ? f->name() : "-";
    }

    // The focus after each key of the list.
    std::string keys(std::initializer_list<int> codes) {
        std::string out;
        for (int c : codes) {
            stage->keyDown(c);
            stage->keyUp(c);
            if (!out.empty()) out += ' ';
            out += focused();
        }
        return out;
    }
};

TEST_F(KeyNavigationTest, TabAndArrowsGoInReadingOrderAndWrap) {
    add("below", 50, 300);
    add("right", 400, 105);  // the same row as "left": centres 6 units apart
    add("left", 50, 100);
    add("hidden", 50, 200)->setVisible(false);
    add("noHand", 200, 200)->useHandCursor = false;
    add("offStage", 900, 100);
    // A button under a cover that takes the mouse: nothing reaches it.
    add("covered", 600, 400);
    auto cover = lib.make("mcPlain");
    cover->setX(580);
    cover->setY(380);
    cover->setScaleX(2);
    cover->setScaleY(2);
    menu->addChild(cover);

    EXPECT_EQ(keys({kTab, kTab, kTab, kTab}), "left right below left");
    EXPECT_EQ(keys({kLeft, kLeft, kDown}), "below right below");
    stage->keyDown(kShift);
    EXPECT_EQ(keys({kTab, kTab}), "right left");
    stage->keyUp(kShift);
    EXPECT_EQ(keys({kTab}), "right");
    EXPECT_TRUE(clicked.empty());
}

TEST_F(KeyNavigationTest, EnterAndSpacePressTheFocusedButtonAsThePointerWould) {
    auto a = add("a", 50, 100);
    auto b = add("b", 50, 300);
    int downs = 0;
    menu->addEventListener(event::MOUSE_DOWN, "downs", [&](Event&) { ++downs; });
    stage->keyDown(kEnter);  // nothing focused: nothing pressed
    EXPECT_TRUE(clicked.empty());
    keys({kTab});
    EXPECT_EQ(a->currentLabel(), "_over");
    EXPECT_EQ(b->currentLabel(), "_up");
    keys({kEnter, kTab, kSpace});
    EXPECT_EQ(clicked, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(focused(), "b");
    EXPECT_EQ(b->currentLabel(), "_over");
    EXPECT_EQ(a->currentLabel(), "_up");

    // The ring stands round the focused button, over everything.
    DrawList list;
    buildDrawList(*stage, list);
    ASSERT_FALSE(list.commands.empty());
    // Its last band, the light one on the right, stands beside the button's right edge.
    const DrawCommand& last = list.commands.back();
    EXPECT_EQ(last.type, DrawCommand::Type::Rect);
    EXPECT_NEAR(last.rect.x, 153.5, 1e-9);
    EXPECT_NEAR(last.rect.y, 296.5, 1e-9);
    EXPECT_NEAR(last.rect.height, 47, 1e-9);

    // The mouse takes over: its press drops the keyboard's focus and ring.
    stage->mouseDown(700, 500);
    stage->mouseUp(700, 500);
    EXPECT_EQ(focused(), "-");
    buildDrawList(*stage, list);
    EXPECT_TRUE(list.commands.empty() || list.commands.back().type != DrawCommand::Type::Rect);
}

TEST_F(KeyNavigationTest, TheFocusLeavesWithItsButtonAndOutsideTheScope) {
    auto a = add("a", 50, 100);
    add("b", 50, 300);
    keys({kTab});
    a->setVisible(false);
    stage->tick();
    EXPECT_EQ(focused(), "-");
    EXPECT_EQ(keys({kTab}), "b");
    // No scope (play, with the menu closed): the keys reach no button and the focus goes.
    stage->keyNavigationScope = []() -> DisplayObject* { return nullptr; };
    stage->tick();
    EXPECT_EQ(keys({kTab, kEnter}), "- -");
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
