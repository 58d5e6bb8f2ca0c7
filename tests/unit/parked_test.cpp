// Parked containers sit the stage's tick out; hidden ones play on. Frame listeners are heard in
// the order of the tree, wherever they were added from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

struct ParkedTest : ::testing::Test {
    TestLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::string> log;

    // A room holding a four-frame clip whose scripts log "name:frame".
    std::shared_ptr<Clip> room(const std::string& name) {
        SymbolDef& d = lib.add("mcAnim" + name, 4);
        d.keyframes = {{1, {placeShape(1, box(0, 0, 10, 10))}}};
        auto anim = lib.make("mcAnim" + name);
        for (int f = 1; f <= 4; ++f)
            anim->addFrameScript(
                f, [this, f, name] { log.push_back(name + ":" + std::to_string(f)); });
        anim->setName("mcAnim");
        auto r = std::make_shared<Clip>();
        r->setName(name);
        r->addChild(anim);
        stage->addChild(r);
        return r;
    }
    static Clip* anim(const std::shared_ptr<Clip>& r) {
        return static_cast<Clip*>(r->getChildByName("mcAnim"));
    }
};

TEST_F(ParkedTest, AHiddenClipPlaysOnAndAParkedOneStandsStillUntilItIsBack) {
    auto hidden = room("hidden"), parked = room("parked");
    stage->tick();  // the first frames' scripts
    hidden->setVisible(false);
    parked->setVisible(false);
    parked->setParked(true);
    parked->addEventListener(event::ENTER_FRAME, "t", [this](Event&) { log.push_back("enter"); });
    anim(parked)->addEventListener(event::EXIT_FRAME, "t",
                                   [this](Event&) { log.push_back("exit"); });
    log.clear();
    stage->tick();
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"hidden:2", "hidden:3"}));
    EXPECT_EQ(anim(hidden)->currentFrame(), 3);
    EXPECT_EQ(anim(parked)->currentFrame(), 1);

    // Code still moves a parked clip, and its script runs with the go-to as ever.
    anim(parked)->gotoAndPlay(2);
    EXPECT_EQ(log.back(), "parked:2");

    // Back: it goes on from where it stood, its listeners heard again.
    log.clear();
    parked->setParked(false);
    stage->tick();
    EXPECT_EQ(anim(parked)->currentFrame(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "hidden:4", "parked:3", "exit"}));
}

TEST_F(ParkedTest, FrameListenersAreHeardInTheOrderOfTheTree) {
    auto first = room("first"), second = room("second");
    // Added from the last to the first, one before it is on the stage.
    auto late = std::make_shared<Clip>();
    late->addEventListener(event::ENTER_FRAME, "t", [this](Event&) { log.push_back("late"); });
    anim(second)->addEventListener(event::ENTER_FRAME, "t",
                                   [this](Event&) { log.push_back("second.anim"); });
    second->addEventListener(event::ENTER_FRAME, "t", [this](Event&) { log.push_back("second"); });
    first->addEventListener(event::ENTER_FRAME, "t", [this](Event&) { log.push_back("first"); });
    stage->addEventListener(event::ENTER_FRAME, "t", [this](Event&) { log.push_back("stage"); });
    first->addChild(late);
    stage->tick();
    log.clear();
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "first", "late", "second", "second.anim",
                                             "first:2", "second:2"}));

    // Off the stage it hears nothing; back on, it is heard again (once); a moved child where
    // it now stands in the tree.
    first->removeChild(late.get());
    stage->setChildIndex(second.get(), 0);
    log.clear();
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "second", "second.anim", "first", "second:3",
                                             "first:3"}));
    first->addChild(late);
    first->addChild(late);
    log.clear();
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "second", "second.anim", "first", "late",
                                             "second:4", "first:4"}));
}

// A frame script that puts a new clip on the stage: the new clip's first frame shows its script
// in the same tick, and so on down a chain of clips that each add the next.
TEST_F(ParkedTest, ClipsThatScriptsAddRunTheirFirstFramesInTheSameTick) {
    SymbolDef& d = lib.add("mcLink", 2);
    d.keyframes = {{1, {placeShape(1, box(0, 0, 4, 4))}}};
    int made = 0;
    lib.classSetup["mcLink"] = [this, &made](Clip& c) {
        const int n = ++made;
        c.addFrameScript(1, [this, &c, n] {
            log.push_back("link" + std::to_string(n));
            c.stop();
            if (n < 3) stage->addChild(lib.make("mcLink"));
        });
    };
    auto first = room("first");
    stage->tick();
    log.clear();
    anim(first)->addFrameScript(2, [this] {
        log.push_back("first:2");
        stage->addChild(lib.make("mcLink"));
    });
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first:2", "link1", "link2", "link3"}));
}

// The tick keeps its lists of clips between frames and makes them anew when containers change:
// each kind of change shows in the next tick's order of scripts at once.
TEST_F(ParkedTest, TheTicksOrderFollowsEveryChangeOfTheContainers) {
    auto a = room("a"), b = room("b"), c = room("c");
    stage->tick();
    auto order = [this] {
        log.clear();
        stage->tick();
        std::string all;
        for (const std::string& line : log) all += line.substr(0, line.find(':'));
        return all;
    };
    EXPECT_EQ(order(), "abc");
    stage->setChildIndex(c.get(), 0);
    EXPECT_EQ(order(), "cab");
    stage->swapChildren(a.get(), b.get());
    EXPECT_EQ(order(), "cba");
    b->setParked(true);
    EXPECT_EQ(order(), "ca");
    b->setParked(false);
    EXPECT_EQ(order(), "cba");
    stage->removeChild(c.get());
    EXPECT_EQ(order(), "ba");
    // A clip moved deep into another room, and a room brought back inside a room.
    a->addChild(anim(b)->shared_from_this());
    EXPECT_EQ(order(), "ab");  // b's clip now runs after a's, inside room a
    a->addChild(c);
    EXPECT_EQ(order(), "abc");
    // Shapes coming and going change nothing of the order.
    a->addChild(std::make_shared<Shape>());
    EXPECT_EQ(order(), "abc");
}

}  // namespace
