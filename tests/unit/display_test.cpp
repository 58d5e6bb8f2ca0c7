/*
 * Builds small trees of shapes and containers by hand and checks what the display objects answer
 * about them: bounds and hit tests, point conversion, picking, events, member lookup and child
 * order. The pointer and focus tests share a fixture whose root already hangs under a stage,
 * because input enters through the stage and travels from there to the objects. Their listeners
 * append strings to a local vector, so one comparison shows both which listeners ran and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

// The position goes into the drawn path, not into the shape's own x and y, so a test can still
// move the shape with setX and tell the two apart.
std::shared_ptr<Shape> boxShape(double x, double y, double w, double h, double stroke = 0) {
    auto s = std::make_shared<Shape>();
    s->graphics.addItems(*box(x, y, w, h, stroke));
    return s;
}

std::shared_ptr<Container> group(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

TEST(Bounds, StrokesCountInBoundsButNotInRect) {
    auto parent = group("p");
    auto s = boxShape(0, 0, 100, 50, 10);
    s->setX(20);
    parent->addChild(s);
    const Rect r = s->getRect(parent.get());
    const Rect b = s->getBounds(parent.get());
    EXPECT_DOUBLE_EQ(r.x, 20);
    EXPECT_DOUBLE_EQ(r.width, 100);
    // The stroke of 10 lies half on each side of the path: the left edge is 20 - 5 = 15, the width
    // 100 + 10 and the height 50 + 10.
    EXPECT_DOUBLE_EQ(b.x, 15);
    EXPECT_DOUBLE_EQ(b.width, 110);
    EXPECT_DOUBLE_EQ(b.height, 60);
}

TEST(Bounds, HiddenChildrenAreMeasuredAndTested) {
    auto stage = std::make_shared<Stage>();
    auto c = group("c");
    stage->addChild(c);
    auto hidden = boxShape(200, 200, 10, 10);
    hidden->setVisible(false);
    c->addChild(boxShape(0, 0, 10, 10));
    c->addChild(hidden);
    // The hidden box ends at 200 + 10, so 210 can only come out if it is measured; the visible one
    // alone would give 10.
    EXPECT_DOUBLE_EQ(c->getBounds(c.get()).width, 210);
    EXPECT_TRUE(hidden->hitTestPoint(205, 205, true));
    c->setVisible(false);
    EXPECT_TRUE(c->hitTestPoint(5, 5, true));
    EXPECT_TRUE(c->hitTestObject(*hidden));
}

TEST(Bounds, ShapeFlagTestsDrawnContentNotTheBox) {
    auto stage = std::make_shared<Stage>();
    auto c = group("c");
    stage->addChild(c);
    c->addChild(boxShape(0, 0, 10, 10));
    c->addChild(boxShape(90, 90, 10, 10));
    // Moved by 100, the two squares cover stage x 100 to 110 and 190 to 200, and the box around
    // both spans x 100 to 200 and y 0 to 100.
    c->setX(100);
    EXPECT_TRUE(c->hitTestPoint(150, 50, false));  // inside the box of both squares
    EXPECT_FALSE(c->hitTestPoint(150, 50, true));  // but on nothing drawn
    EXPECT_TRUE(c->hitTestPoint(195, 95, true));
}

TEST(Bounds, WidthSetterKeepsTheSignOfTheScale) {
    auto s = boxShape(0, 0, 40, 20);
    s->setScaleX(-1);
    // The content is 40 wide, so 80 needs a scale of size 2; the mirrored shape keeps its minus
    // sign, while width() still reads back positive.
    s->setWidth(80);
    EXPECT_DOUBLE_EQ(s->scaleX(), -2);
    EXPECT_DOUBLE_EQ(s->width(), 80);
    s->setHeight(10);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
}

TEST(Bounds, LocalAndGlobalPointsRoundTrip) {
    auto stage = std::make_shared<Stage>();
    auto outer = group("outer"), inner = group("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    outer->setX(100);
    outer->setScaleX(2);
    inner->setY(30);
    inner->setRotation(90);
    // Inner turns (10, 0) into (0, 10) and moves it to (0, 40); outer then doubles x and adds 100,
    // which gives (100, 40). The rotation goes through floating point, hence the tolerance.
    const Point g = inner->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 40, 1e-9);
    const Point l = inner->globalToLocal(g);
    EXPECT_NEAR(l.x, 10, 1e-9);
    EXPECT_NEAR(l.y, 0, 1e-9);
}

// GoogleTest makes a new fixture for each test, so no listener, focus or pointer state carries
// over.
struct PickTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> root = group("root");
    void SetUp() override { stage->addChild(root); }
};

TEST_F(PickTest, PickingHonoursVisibilityAlphaAndMouseFlags) {
    auto below = group("below");
    below->addChild(boxShape(0, 0, 100, 100));
    auto above = group("above");
    above->addChild(boxShape(0, 0, 100, 100));
    root->addChild(below);
    root->addChild(above);
    // Both boxes cover the point and the child added last wins. The answer is the container, not
    // the shape inside it that was hit.
    EXPECT_EQ(stage->pick(50, 50), above.get());

    above->setAlpha(0);  // invisible to the eye, still takes the press
    EXPECT_EQ(stage->pick(50, 50), above.get());

    above->mouseEnabled = false;
    above->mouseChildren = false;  // lets the press through to what is beneath
    EXPECT_EQ(stage->pick(50, 50), below.get());

    // Both flags go back on first, so that visibility is the only thing left that can send the
    // press to the lower group.
    above->mouseEnabled = true;
    above->mouseChildren = true;
    above->setVisible(false);
    EXPECT_EQ(stage->pick(50, 50), below.get());

    EXPECT_EQ(stage->pick(500, 500), nullptr);  // nothing but the stage
}

TEST_F(PickTest, ACaptionWithoutMouseCountsAsItsButton) {
    auto button = group("btn");
    auto caption = group("caption");
    caption->addChild(boxShape(0, 0, 50, 20));
    caption->mouseEnabled = false;
    button->addChild(boxShape(0, 0, 100, 40));
    button->addChild(caption);
    root->addChild(button);
    // The point lies on the caption as well as on the button's own box. With its mouse off, the
    // caption hands the press to its parent instead of swallowing it.
    EXPECT_EQ(stage->pick(10, 10), button.get());
    button->mouseChildren = false;
    EXPECT_EQ(stage->pick(60, 30), button.get());
}

TEST_F(PickTest, EventsBubbleAndStopPropagation) {
    auto item = group("item");
    item->addChild(boxShape(0, 0, 100, 100));
    root->addChild(item);
    std::vector<std::string> got;
    item->addEventListener(event::MOUSE_DOWN, "a",
                           [&](Event& e) { got.push_back("item:" + e.target->name()); });
    // The same key twice keeps one listener.
    item->addEventListener(event::MOUSE_DOWN, "a", [&](Event&) { got.push_back("twice"); });
    // The key is the same as on item, but keys count per object, so both listeners stay.
    root->addEventListener(event::MOUSE_DOWN, "a",
                           [&](Event& e) { got.push_back("root:" + e.currentTarget->name()); });
    stage->mouseDown(10, 10);
    EXPECT_EQ(got, (std::vector<std::string>{"item:item", "root:root"}));

    got.clear();
    // Item still gets its own entry; only the way up to root is cut.
    item->addEventListener(event::MOUSE_DOWN, "stop", [](Event& e) { e.stopPropagation(); });
    stage->mouseDown(10, 10);
    EXPECT_EQ(got, (std::vector<std::string>{"item:item"}));

    got.clear();
    // Removal goes by type and key. An object without listeners still passes the event on to its
    // parent.
    item->removeEventListener(event::MOUSE_DOWN, "stop");
    item->removeEventListener(event::MOUSE_DOWN, "a");
    stage->mouseDown(10, 10);
    EXPECT_EQ(got, (std::vector<std::string>{"root:root"}));
}

TEST_F(PickTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = group("a"), b = group("b");
    a->addChild(boxShape(0, 0, 50, 50));
    b->addChild(boxShape(100, 0, 50, 50));
    root->addChild(a);
    root->addChild(b);
    std::vector<std::string> got;
    for (auto* o : {a.get(), b.get()})
        o->addEventListener(event::CLICK, "c", [&got, o](Event&) { got.push_back(o->name()); });
    stage->mouseDown(10, 10);
    stage->mouseUp(110, 10);
    EXPECT_TRUE(got.empty());
    // Press and release are at different points of b, which still makes a click: the object has to
    // match, not the position.
    stage->mouseDown(110, 10);
    stage->mouseUp(120, 20);
    EXPECT_EQ(got, (std::vector<std::string>{"b"}));
}

TEST_F(PickTest, OverAndOutFollowThePointer) {
    auto a = group("a");
    a->addChild(boxShape(0, 0, 50, 50));
    a->buttonMode = true;
    root->addChild(a);
    std::vector<std::string> got;
    for (const char* t : {event::ROLL_OVER, event::ROLL_OUT, event::MOUSE_OVER, event::MOUSE_OUT})
        a->addEventListener(t, "h", [&got](Event& e) { got.push_back(e.type); });
    stage->mouseMove(10, 10);
    EXPECT_TRUE(stage->handCursor());
    // A move that stays within the same object adds no entry.
    stage->mouseMove(20, 20);
    stage->mouseMove(200, 200);
    EXPECT_FALSE(stage->handCursor());
    // This order differs from the order of registration above, so it comes from how the stage
    // sends the events.
    EXPECT_EQ(got, (std::vector<std::string>{"mouseOver", "rollOver", "mouseOut", "rollOut"}));
}

TEST_F(PickTest, FocusMovesKeyEventsAndTellsBothSides) {
    auto field = group("field");
    root->addChild(field);
    std::vector<std::string> got;
    field->addEventListener(event::FOCUS_IN, "f", [&](Event&) { got.push_back("in"); });
    field->addEventListener(event::FOCUS_OUT, "f", [&](Event&) { got.push_back("out"); });
    field->addEventListener(event::KEY_DOWN, "k",
                            [&](Event& e) { got.push_back("key " + std::to_string(e.keyCode)); });
    stage->addEventListener(event::KEY_DOWN, "k", [&](Event&) { got.push_back("stage"); });
    stage->setFocus(field.get());
    stage->keyDown(27);
    // Without focus the key goes to the stage alone; before, it reached the field first and then
    // bubbled up.
    stage->setFocus(nullptr);
    stage->keyDown(13);
    EXPECT_EQ(got, (std::vector<std::string>{"in", "key 27", "stage", "out", "stage"}));
}

TEST(Members, FieldsComeBeforeChildrenAndMissingIsNotEmpty) {
    auto c = group("c");
    auto child = group("mcChild");
    c->addChild(child);
    bool found = false;
    EXPECT_EQ(c->member("mcChild", &found).clip().get(), child.get());
    EXPECT_TRUE(found);
    // A field holding null counts as found, while a missing name gives undefined and clears the
    // flag.
    c->fields.set("Task", Value(nullptr));
    EXPECT_TRUE(c->member("Task", &found).isNull());
    EXPECT_TRUE(found);
    EXPECT_TRUE(c->member("Nope", &found).isUndefined());
    EXPECT_FALSE(found);
    // The field now hides the child of the same name.
    c->fields.set("mcChild", Value(3));
    EXPECT_EQ(c->member("mcChild").toNumber(), 3);
}

TEST(Tree, ChildOrderOperations) {
    auto c = group("c");
    auto a = group("a"), b = group("b"), d = group("d");
    c->addChild(a);
    c->addChild(b);
    c->addChild(d);
    // The order goes from a, b, d to b, d, a, and the swap below makes it a, d, b.
    EXPECT_TRUE(c->setChildIndex(a.get(), c->numChildren() - 1));
    EXPECT_EQ(c->getChildIndex(a.get()), 2);
    EXPECT_TRUE(c->swapChildren(a.get(), b.get()));
    EXPECT_EQ(c->getChildAt(0), a.get());
    // Re-adding moves, never duplicates; a container cannot hold its ancestor.
    auto other = group("o");
    other->addChild(a);
    EXPECT_EQ(c->numChildren(), 2);
    EXPECT_EQ(a->parent(), other.get());
    // With c inside other, adding other to c would close a loop, so the call leaves other without
    // a parent.
    other->addChild(c);
    c->addChild(other);
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_FALSE(c->removeChild(a.get()));
}

}  // namespace
