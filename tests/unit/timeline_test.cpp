/*
 * Builds small clips from symbol definitions made in memory and checks how the playhead, frame
 * scripts, labels, sounds and placed children behave. A fixture test registers a symbol in the
 * library, makes a clip of it, then moves that clip either directly with a go-to or by ticking the
 * stage it was added to. Scripts, listeners and the sound hook append to one shared log, so
 * comparing the log checks order as well as occurrence. Definitions are filled in before the clip
 * is made. The last test needs no fixture: it loads symbols from JSON that contain each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

// GoogleTest constructs the fixture anew for each test, so the library, stage and log start fresh.
// Callbacks that capture `this` write into the log of their own test only.
struct TimelineTest : ::testing::Test {
    TestLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::string> log;

    // A four-frame clip with labels, a script on every frame that logs "name:frame".
    std::shared_ptr<Clip> makeLogged(const std::string& cls = "mcAnim") {
        SymbolDef& d = lib.add(cls, 4);
        d.labels = {{"One", 1}, {"Three", 3}};
        // The only keyframe is on frame 1, so the shape placed there serves all four frames.
        d.keyframes = {{1, {placeShape(1, box(0, 0, 10, 10))}}};
        auto c = lib.make(cls);
        // `f` and `cls` are captured by value because the scripts run after this function has
        // returned, when references to either would dangle.
        for (int f = 1; f <= 4; ++f)
            c->addFrameScript(f, [this, f, cls] { log.push_back(cls + ":" + std::to_string(f)); });
        return c;
    }
};

TEST_F(TimelineTest, GotoRunsTheTargetScriptBeforeReturning) {
    auto c = makeLogged();
    stage->addChild(c);
    EXPECT_TRUE(c->gotoAndStop("Three"));
    // Frame 3 alone is logged: making the clip and adding it to the stage ran no script, and the
    // jump passes over frame 2. No tick has happened yet either, so the script ran inside the
    // go-to.
    ASSERT_EQ(log, (std::vector<std::string>{"mcAnim:3"}));
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->currentLabel(), "Three");

    // The frame already showing does not run again.
    c->gotoAndStop(3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TimelineTest, MissingLabelFailsAndLeavesThePlayhead) {
    auto c = makeLogged();
    c->gotoAndStop(2);
    // The go-to above logged frame 2, though this clip is on no stage. Clearing it leaves the log
    // to the failed calls.
    log.clear();
    EXPECT_FALSE(c->gotoAndStop("Nope"));
    EXPECT_FALSE(c->gotoAndPlay("three"));  // labels are case-sensitive
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_TRUE(log.empty());
    // Frame numbers are held within the timeline.
    c->gotoAndStop(99);
    EXPECT_EQ(c->currentFrame(), 4);
}

TEST_F(TimelineTest, PlayAdvancesOneFramePerTickAndWraps) {
    auto c = makeLogged();
    stage->addChild(c);
    stage->tick();  // frame 1 shows its script on the first tick
    // These four ticks show frames 2, 3, 4 and then 1 again, which with the first tick makes five
    // log entries.
    for (int i = 0; i < 4; ++i) stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"mcAnim:1", "mcAnim:2", "mcAnim:3", "mcAnim:4",
                                             "mcAnim:1"}));
    c->stop();
    stage->tick();
    EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(TimelineTest, ScriptOfAPlayedFrameRunsBetweenEnterAndExitFrame) {
    auto c = makeLogged();
    stage->addChild(c);
    stage->tick();
    // The first tick spent itself on frame 1's script; the next one is a real advance to frame 2.
    log.clear();
    c->addEventListener(event::ENTER_FRAME, "t", [this](Event&) { log.push_back("enter"); });
    c->addEventListener(event::EXIT_FRAME, "t", [this](Event&) { log.push_back("exit"); });
    stage->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "mcAnim:2", "exit"}));
    // A go-to never dispatches enter- or exit-frame.
    log.clear();
    c->gotoAndStop(4);
    EXPECT_EQ(log, (std::vector<std::string>{"mcAnim:4"}));
}

TEST_F(TimelineTest, GotoFromInsideItsOwnScriptWaitsForTheScriptToReturn) {
    auto c = makeLogged();
    // This replaces the script makeLogged set on frame 2, so "mcAnim:2" is not expected below.
    // Capturing `c` by reference keeps the clip's own script from holding a shared_ptr to the
    // clip, which would be an ownership cycle.
    c->addFrameScript(2, [&] {
        log.push_back("2:before");
        c->gotoAndStop(4);
        log.push_back("2:after");
    });
    // The outer call returns only after the deferred jump is done too: frame 4's script is already
    // in the log at the next line.
    c->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"2:before", "2:after", "mcAnim:4"}));
}

TEST_F(TimelineTest, ScriptsThatJumpForeverAreCutOff) {
    auto c = makeLogged();
    c->addFrameScript(2, [&] { c->gotoAndStop(3); });
    c->addFrameScript(3, [&] { c->gotoAndStop(2); });
    c->gotoAndStop(2);  // must return
    // Getting here is the whole check. The frame the clip ends on is left open, as it depends on
    // where the chain of jumps is cut.
    SUCCEED();
}

TEST_F(TimelineTest, ChildrenPersistWhileTheirPlacementContinues) {
    lib.add("mcPart", 1).keyframes = {{1, {placeShape(1, box(0, 0, 5, 5))}}};
    SymbolDef& d = lib.add("mcHolder", 4);
    // Frames 1-2: part A at depth 1. Frame 3: the same placement moved. Frame 4: a new one.
    d.keyframes = {{1, {placeSymbol(1, "mcPart", "mcA", 10, 10)}},
                   {3, {placeSymbol(1, "mcPart", "mcA", 50, 10)}},
                   {4, {placeSymbol(1, "mcPart", "mcA", 90, 10, "second")}}};
    auto holder = lib.make("mcHolder");
    auto* a = holder->getChildByName("mcA");
    ASSERT_NE(a, nullptr);
    // The field and the alpha are marks set by code; they show later whether the same instance is
    // still there or a new one took its place.
    a->fields.set("padre", Value("kept"));
    a->setAlpha(0.5);

    holder->gotoAndStop(3);
    EXPECT_EQ(holder->getChildByName("mcA"), a);
    EXPECT_EQ(a->fields.get("padre").toText(), "kept");
    EXPECT_DOUBLE_EQ(a->x(), 50);       // the timeline still moves it
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);  // but not what code set

    // The first one is gone (its address may be reused, so it is told apart by its handle).
    const std::weak_ptr<DisplayObject> first = a->weak_from_this();
    // Frame 4 repeats the symbol, name and depth. The changed position alone would only move the
    // child, as on frame 3; the differing last argument, "second", makes it a new placement. From
    // here on `a` dangles and must not be used.
    holder->gotoAndStop(4);
    auto* fresh = holder->getChildByName("mcA");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(first.expired());
    EXPECT_NE(fresh, first.lock().get());
    EXPECT_FALSE(fresh->fields.has("padre"));
    EXPECT_DOUBLE_EQ(fresh->alpha(), 1);

    // Back to frame 1: the first placement again, as a fresh instance.
    holder->gotoAndStop(1);
    EXPECT_DOUBLE_EQ(holder->getChildByName("mcA")->x(), 10);
    // The "second" instance was taken away on the jump back, not left beside the new one.
    EXPECT_EQ(holder->numChildren(), 1);
}

TEST_F(TimelineTest, MotionTweenInterpolatesAndCodeStopsIt) {
    lib.add("mcDot", 1).keyframes = {{1, {placeShape(1, box(0, 0, 2, 2))}}};
    SymbolDef& d = lib.add("mcPath", 5);
    PlacementDef from = placeSymbol(1, "mcDot", "mcDot", 0, 0);
    // The flag sits on the starting placement, and the next keyframe supplies the end position.
    from.tween = true;
    d.keyframes = {{1, {from}}, {5, {placeSymbol(1, "mcDot", "mcDot", 100, 40)}}};
    auto c = lib.make("mcPath");
    c->gotoAndStop(3);
    auto* dot = c->getChildByName("mcDot");
    // Frame 3 is two of the four steps from frame 1 to frame 5: 100 * 2/4 = 50 across and 40 * 2/4
    // = 20 down.
    EXPECT_DOUBLE_EQ(dot->x(), 50);
    EXPECT_DOUBLE_EQ(dot->y(), 20);
    // Setting the position from code takes it away from the tween, which would give x = 75 on
    // frame 4. In the persistence test only alpha was set, so there the timeline went on moving
    // the child.
    dot->setX(7);
    c->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(dot->x(), 7);
}

TEST_F(TimelineTest, NewChildrenRunTheirFirstFrameBeforeTheParentFrame) {
    lib.add("mcInner", 2).keyframes = {{1, {placeShape(1, box(0, 0, 4, 4))}}};
    // The setup must be registered before the clips are made. `c` may be captured by reference
    // because the script belongs to that same clip.
    lib.classSetup["mcInner"] = [this](Clip& c) {
        c.addFrameScript(1, [this, &c] {
            c.stop();
            log.push_back("inner:1");
        });
    };
    SymbolDef& d = lib.add("mcOuter", 2);
    // Frame 1 is an empty keyframe, so the inner clip first comes into being during the go-to to
    // frame 2.
    d.keyframes = {{1, {}}, {2, {placeSymbol(1, "mcInner", "mcInner")}}};
    lib.classSetup["mcOuter"] = [this](Clip& c) {
        c.addFrameScript(2, [this, &c] {
            log.push_back(c.getChildByName("mcInner") ? "outer:2 sees inner" : "outer:2 alone");
        });
    };
    auto outer = lib.make("mcOuter");
    outer->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:1", "outer:2 sees inner"}));
    auto* inner = as<Clip>(outer->getChildByName("mcInner"));
    // The inner clip has two frames and would play on; its own script stopped it during the
    // parent's go-to.
    EXPECT_FALSE(inner->isPlaying());
}

TEST_F(TimelineTest, TimelineScenesScopeLabels) {
    SymbolDef& d = lib.add("mcRoot", 6);
    // Each scene is a name with its first and last frame, both included.
    d.scenes = {{"Scene1", 1, 4}, {"Scene2", 5, 6}};
    d.labels = {{"Start", 1}, {"End", 4}, {"Ganaste", 5}, {"End", 6}};
    auto root = lib.make("mcRoot");
    // Scene names must match exactly: the space in "Scene 2" makes it unknown.
    EXPECT_FALSE(root->gotoAndStop("Ganaste", "Scene 2"));
    // "Start" exists, but on frame 1, outside the scene asked for.
    EXPECT_FALSE(root->gotoAndStop("Start", "Scene2"));
    EXPECT_TRUE(root->gotoAndStop("Ganaste", "Scene2"));
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(root->currentSceneName(), "Scene2");
    EXPECT_TRUE(root->gotoAndStop("End"));  // the current scene's own "End"
    EXPECT_EQ(root->currentFrame(), 6);
    // Of the four labels only those on frames 5 and 6 count while Scene2 is current.
    ASSERT_EQ(root->currentLabels().size(), 2u);
    EXPECT_FALSE(root->hasLabel("Start"));
}

TEST_F(TimelineTest, UnknownSymbolBecomesAnEmptyClip) {
    SymbolDef& d = lib.add("mcBroken", 1);
    d.keyframes = {{1, {placeSymbol(1, "mcMissing", "mcGone")}}};
    std::string problem;
    setProblemSink([&](const std::string& m) { problem = m; });
    auto c = lib.make("mcBroken");
    // The sink refers to a local string, so it is taken down before that string goes out of scope.
    setProblemSink(nullptr);
    // The empty clip still carries the instance name, so code that looks the child up by name
    // finds something.
    EXPECT_NE(c->getChildByName("mcGone"), nullptr);
    EXPECT_NE(problem.find("mcMissing"), std::string::npos);
}

}  // namespace

#include "runtime/art_library.h"
#include "runtime/text_field.h"

namespace {

TEST_F(TimelineTest, ChildrenThatCodeRemovedOrMovedStayWhereCodePutThem) {
    lib.add("mcPart", 1).keyframes = {{1, {placeShape(1, box(0, 0, 5, 5))}}};
    SymbolDef& d = lib.add("mcLoop", 3);
    d.keyframes = {{1, {placeSymbol(1, "mcPart", "mcA"), placeSymbol(2, "mcPart", "mcB")}}};
    auto c = lib.make("mcLoop");
    auto other = lib.make("mcLoop");
    stage->addChild(c);
    stage->addChild(other);
    stage->tick();
    c->removeChild(c->getChildByName("mcA"));
    stage->tick();  // frame 2: the same keyframe, nothing is placed anew
    EXPECT_EQ(c->getChildByName("mcA"), nullptr);

    // A child moved into another clip belongs to that clip's code, not to a timeline.
    DisplayObjectPtr moved = c->childAt(c->getChildIndex(c->getChildByName("mcB")));
    // The child leaves `c` by this call, and now shares the name mcB with the child that the
    // timeline of `other` placed.
    other->addChild(moved);
    stage->tick();
    EXPECT_EQ(moved->parent(), other.get());
    EXPECT_FALSE(moved->placement.fromTimeline);

    stage->tick();  // wraps to frame 1: the keyframe places its children again
    EXPECT_NE(c->getChildByName("mcA"), nullptr);
    EXPECT_NE(c->getChildByName("mcB"), nullptr);
}

TEST_F(TimelineTest, CentredTextKeepsItsAnchorUnderAPlayingTimeline) {
    auto text = std::make_shared<TextDef>();
    text->text = "ab";
    text->width = 100;
    text->autoSize = AutoSize::Center;
    PlacementDef p;
    p.depth = 1;
    p.id = "t";
    p.name = "txtCentre";
    p.source = PlacementDef::Source::Text;
    p.text = text;
    p.x = 200;
    lib.add("mcCaption", 3).keyframes = {{1, {p}}};
    auto c = lib.make("mcCaption");
    stage->addChild(c);
    auto* field = as<TextField>(c->getChildByName("txtCentre"));
    ASSERT_NE(field, nullptr);
    // The box is 100 wide at x = 200, so its centre is 200 + 100 / 2 = 250. Centred auto-size
    // moves x as the width changes; if a tick put x back to 200, the centre would drift.
    const double centre = field->x() + field->boxWidth() / 2;
    EXPECT_NEAR(centre, 250, 1e-9);
    field->setText("a much longer caption");
    // Three ticks show frames 1 to 3, so the clip does not wrap and place the field anew.
    for (int i = 0; i < 3; ++i) stage->tick();
    EXPECT_NEAR(field->x() + field->boxWidth() / 2, 250, 1e-9);
}

// A frame's sounds go to the stage each time the frame shows, as its script runs: on a go-to
// (before its script), when play reaches it, again on the next lap; never for a frame already
// showing, and not at all from a clip that is on no stage.
TEST_F(TimelineTest, FrameSoundsStartWhenTheirFrameShows) {
    SymbolDef& d = lib.add("mcSonoro", 4);
    d.keyframes = {{1, {placeShape(1, box(0, 0, 10, 10))}}};
    d.sounds = {{1, "uno"}, {3, "tres"}, {3, "otra"}};
    auto c = lib.make("mcSonoro");
    c->addFrameScript(3, [this] { log.push_back("script 3"); });
    stage->onFrameSound = [this](Clip& clip, const std::string& s) {
        log.push_back(s + "@" + std::to_string(clip.currentFrame()));
    };
    c->gotoAndStop(3);  // off the stage: silent
    EXPECT_EQ(log, (std::vector<std::string>{"script 3"}));
    log.clear();
    // Frame 3 must stop showing first, or the go-to on the stage would count as a repeat and start
    // nothing.
    c->gotoAndStop(1);
    stage->addChild(c);
    c->gotoAndStop(3);
    c->gotoAndStop(3);
    EXPECT_EQ(log, (std::vector<std::string>{"tres@3", "otra@3", "script 3"}));
    log.clear();
    c->play();
    for (int i = 0; i < 4; ++i) stage->tick();  // 4, 1, 2, 3
    EXPECT_EQ(log, (std::vector<std::string>{"uno@1", "tres@3", "otra@3", "script 3"}));
    // Without a hook the frames show in silence.
    log.clear();
    stage->onFrameSound = nullptr;
    // Frame 1 has a sound, so with the hook still set this go-to would have logged "uno@1".
    c->gotoAndStop(1);
    EXPECT_TRUE(log.empty());
}

TEST(ArtRings, ASymbolThatContainsItselfDoesNotBuildForever) {
    Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText("ring.json", R"({"symbols": [
        {"class": "mcA", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "mcB"}]}]},
        {"class": "mcB", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "mcA"}]}]}
    ]})",
                             &error))
        << error;
    // Loading accepts the ring; the separate reference check is what refuses it.
    EXPECT_FALSE(lib.validateReferences(&error));
    std::string problem;
    setProblemSink([&](const std::string& m) { problem = m; });
    // Creation works even after the failed check: it cuts the nesting short, reports it to the
    // sink and still returns a clip.
    EXPECT_NE(lib.create("mcA"), nullptr);
    setProblemSink(nullptr);
    EXPECT_NE(problem.find("nest"), std::string::npos) << problem;
}

}  // namespace
