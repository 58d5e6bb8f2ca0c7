// The headless driver's script language: parsing, the runtime-level commands and the answers
// for commands the game cannot give yet.
#include <gtest/gtest.h>

#include <sstream>

#include "host/native/script.h"
#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

// Checks the script language in two stages: parseScript turns text into commands or an error with
// its line, and ScriptRunner carries the commands out against a stage, a tick callback and an
// optional GameProbe. The probes here are small fakes, each answering just the questions its test
// needs. Results come back as an exit code and as text in the output stream: Ok, ExpectationFailed
// when an answer is wrong, Unavailable when nobody can answer. Most tables also check the number
// of ticks, since waiting commands must stop at the right frame.
TEST(Script, ParseErrorsNameTheirLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"wait 1\nfly 2 3", "line 2: unknown command 'fly'"},
        {"click 1", "line 1: 'click' takes 2 argument(s)"},
        {"# ok\n\nwait-idle 1 2", "line 3: 'wait-idle' takes 0-1 argument(s)"},
    };
    for (const auto& c : cases) {
        std::vector<headless::ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(headless::parseScript(c.source, out, &error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
    // expect-log takes the rest of its line as one argument, inner spaces included, with the outer
    // spaces and the carriage return cut off. A # after the arguments of key starts a comment, so
    // 27 stays the only argument.
    std::vector<headless::ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(
        headless::parseScript("expect-log  Se cambia FPS de 25 \r\nkey 27 # escape", out, &error));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].args, (std::vector<std::string>{"Se cambia FPS de 25"}));
    EXPECT_EQ(out[1].args, (std::vector<std::string>{"27"}));
}

// A stage with a root of two labelled frames and one button. The root is stopped on Start, and the
// click listener moves it to Done. Since the tick callback only counts and never advances the
// stage, a label changes here through a click and not through waiting.
struct ScriptRun : ::testing::Test {
    TestLibrary lib;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::ostringstream out;
    int ticks = 0;

    void SetUp() override {
        lib.add("mcButton", 1).keyframes = {{1, {placeShape(1, box(0, 0, 100, 40))}}};
        SymbolDef& root = lib.add("mcRoot", 2);
        root.labels = {{"Start", 1}, {"Done", 2}};
        root.keyframes = {{1, {placeSymbol(1, "mcButton", "btnGo", 200, 300)}}};
        auto r = lib.make("mcRoot");
        r->stop();
        stage->addChild(r);
        Clip* top = r.get();  // the button lives inside the root: no owning capture
        top->getChildByName("btnGo")->addEventListener(event::CLICK, "go",
                                                       [top](Event&) { top->gotoAndStop("Done"); });
    }

    // Each call makes a new runner but keeps the stage, the tick count and the output of earlier
    // calls, so tests that run several scripts reset ticks and out themselves when they check
    // them.
    headless::ExitCode run(const std::string& source, headless::GameProbe* probe = nullptr) {
        std::vector<headless::ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(headless::parseScript(source, commands, &error)) << error;
        headless::ScriptRunner runner(
            *stage, [this] { ++ticks; }, probe, out);
        return runner.run(commands);
    }
};

// Only the wait spends frames: the two label checks and the click add nothing to the 3 ticks.
TEST_F(ScriptRun, ClickClipAndLabels) {
    EXPECT_EQ(run("wait 3\nexpect-label Start\nclick-clip btnGo\nexpect-label Done"),
              headless::ExitCode::Ok);
    EXPECT_EQ(ticks, 3);
}

// The message gives the script's line and the label really showing. A clip path that leads nowhere
// is a failed expectation too, not an unavailable command.
TEST_F(ScriptRun, AFailedExpectationReportsLineAndState) {
    EXPECT_EQ(run("wait 1\nexpect-label Done"), headless::ExitCode::ExpectationFailed);
    EXPECT_NE(out.str().find("line 2: expect-label Done"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("root label is \"Start\""), std::string::npos) << out.str();
    EXPECT_EQ(run("click-clip btnGo.nothing"), headless::ExitCode::ExpectationFailed);
}

TEST_F(ScriptRun, GameCommandsWithoutAnAnswerAreNotAvailableYet) {
    for (const char* line : {"wait-idle", "click-item DOOR", "click-box 3", "expect-scene X",
                             "expect-action A", "expect-inventory KEY", "expect-log hello"}) {
        out.str("");
        EXPECT_EQ(run(line), headless::ExitCode::Unavailable) << line;
        EXPECT_NE(out.str().find("not available yet"), std::string::npos) << line;
    }
    // A probe that answers only the log still leaves the others unavailable.
    struct LogOnly : headless::GameProbe {
        // The optional keeps "no" apart from "no answer": "hola" gives true and Ok, "adios" gives
        // false and ExpectationFailed, and the scene question, which this probe does not override,
        // ends as Unavailable.
        std::optional<bool> logContains(const std::string& t) override { return t == "hola"; }
    } probe;
    EXPECT_EQ(run("expect-log hola", &probe), headless::ExitCode::Ok);
    EXPECT_EQ(run("expect-log adios", &probe), headless::ExitCode::ExpectationFailed);
    EXPECT_EQ(run("expect-scene X", &probe), headless::ExitCode::Unavailable);
}

// A probe whose hero walks until a given tick, then stands.
struct Walker : headless::GameProbe {
    // Points at the fixture's tick counter and must be set before the probe is asked anything, as
    // walking reads through it. With stopsAt at 37 the hero walks at ticks 0 to 36 and stands at
    // 37.
    const int* ticks = nullptr;
    int stopsAt = 0;
    headless::CharacterPose standing{true, false, "Stand_Front", {150, 420}};
    std::optional<bool> walking() override { return *ticks < stopsAt; }
    std::optional<headless::CharacterPose> pose(const std::string& id) override {
        // An unknown id gets a default pose rather than an empty optional, so the runner reports a
        // missing character clip and not an unavailable command.
        if (id != "VANTOR") return headless::CharacterPose{};
        return standing;
    }
};

// The walk is checked before a frame is run, so a hero already standing costs 0 ticks. A limit of
// 40 still passes when he stops at tick 40 and fails when he would stop at 41, after 40 frames.
// Without an argument the limit is 500, and a limit that is no number fails before any frame.
TEST_F(ScriptRun, WaitWalkRunsFramesUntilNobodyWalks) {
    const struct {
        const char* line;
        int stopsAt;
        headless::ExitCode code;
        int ticks;
        const char* message;
    } cases[] = {
        {"wait-walk", 0, headless::ExitCode::Ok, 0, ""},
        {"wait-walk", 37, headless::ExitCode::Ok, 37, ""},
        {"wait-walk 40", 40, headless::ExitCode::Ok, 40, ""},
        {"wait-walk 40", 41, headless::ExitCode::ExpectationFailed, 40,
         "a character still walks after 40 frames"},
        {"wait-walk", 1000, headless::ExitCode::ExpectationFailed, 500,
         "a character still walks after 500 frames"},
        {"wait-walk soon", 1, headless::ExitCode::ExpectationFailed, 0,
         "the frame limit must be a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ticks = 0;
        out.str("");
        Walker probe;
        probe.ticks = &ticks;
        probe.stopsAt = c.stopsAt;
        EXPECT_EQ(run(c.line, &probe), c.code);
        EXPECT_EQ(ticks, c.ticks);
        // An empty message is found in any text, so rows with "" check only the code and the
        // ticks.
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
    EXPECT_EQ(run("wait-walk"), headless::ExitCode::Unavailable);
}

// The point has some tolerance: 150.4 419.6 passes for a hero at 150 420, while 150 421 fails.
// Both Stand_Front and Stand_Lateral count as standing, and a walking hero fails even on the right
// point with a stand label.
TEST_F(ScriptRun, ExpectStandingChecksTheWalkTheLabelAndThePoint) {
    const struct {
        const char* line;
        bool walking;
        const char* label;
        const char* message;  // "" when it holds
    } cases[] = {
        {"expect-standing VANTOR 150 420", false, "Stand_Front", ""},
        {"expect-standing VANTOR 150.4 419.6", false, "Stand_Lateral", ""},
        {"expect-standing VANTOR 150 421", false, "Stand_Front", "VANTOR stands at 150 420"},
        {"expect-standing VANTOR 150 420", true, "Stand_Front", "VANTOR is walking"},
        {"expect-standing VANTOR 150 420", false, "Walk_Front",
         "VANTOR shows \"Walk_Front\", not a stand label"},
        {"expect-standing NADIE 150 420", false, "Stand_Front", "no character clip for NADIE"},
        {"expect-standing VANTOR here 420", false, "Stand_Front", "needs an item id and two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        out.str("");
        Walker probe;
        probe.ticks = &ticks;
        probe.standing.walking = c.walking;
        probe.standing.label = c.label;
        const bool holds = *c.message == 0;
        EXPECT_EQ(run(c.line, &probe),
                  holds ? headless::ExitCode::Ok : headless::ExitCode::ExpectationFailed);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

}  // namespace

namespace {

// A probe whose game settles behind the menu, or back in play, a few frames after a request.
struct Pausable : headless::GameProbe {
    const int* ticks = nullptr;
    bool paused = false;
    int settlesAfter = 4;
    int requestedAt = -1;
    // Between a request and its settling the view is neither paused nor running. The flip happens
    // here, at the first look after enough ticks: a request at tick 0 with settlesAfter 4 shows
    // neither state up to tick 3 and the new one at tick 4. Setting requestedAt back to -1 keeps
    // later looks from flipping it again.
    std::optional<headless::PauseView> pauseView() override {
        const bool settled = requestedAt < 0 || *ticks - requestedAt >= settlesAfter;
        if (settled && requestedAt >= 0) {
            paused = !paused;
            requestedAt = -1;
        }
        headless::PauseView v;
        v.paused = settled && paused;
        v.running = settled && !paused;
        return v;
    }
    bool requestBack() override {
        requestedAt = *ticks;
        return true;
    }
};

}  // namespace

// In the first row pause settles at tick 4 and resume, asked for at 4, settles at 8. Asking for
// the state the game is already in fails without a frame. "pause 2" gives up after 3 ticks, one
// more than its limit, because the game needs 4.
TEST_F(ScriptRun, PauseAndResumeWaitForTheMenuToSettle) {
    const struct {
        const char* script;
        bool startsPaused;
        int settlesAfter;
        headless::ExitCode code;
        int ticks;
        const char* message;
    } cases[] = {
        {"pause\nresume", false, 4, headless::ExitCode::Ok, 8, ""},
        {"resume", true, 1, headless::ExitCode::Ok, 1, ""},
        {"pause", true, 4, headless::ExitCode::ExpectationFailed, 0, "the game is not running"},
        {"resume", false, 4, headless::ExitCode::ExpectationFailed, 0, "the game is not paused"},
        {"pause 2", false, 4, headless::ExitCode::ExpectationFailed, 3,
         "not paused after 2 frames"},
        {"pause soon", false, 4, headless::ExitCode::ExpectationFailed, 0,
         "the frame limit must be a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ticks = 0;
        out.str("");
        Pausable probe;
        probe.ticks = &ticks;
        probe.paused = c.startsPaused;
        probe.settlesAfter = c.settlesAfter;
        EXPECT_EQ(run(c.script, &probe), c.code);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
    EXPECT_EQ(run("pause"), headless::ExitCode::Unavailable);
}

// expect-score holds the win screen's number to the frames the game counted: 300,000,000 over
// the score's frames, 100,000 and 20,000 (3000 frames make 220,000; one frame, the most).
TEST_F(ScriptRun, ExpectScoreHoldsTheShownScoreToTheFramesCounted) {
    struct Finished : headless::GameProbe {
        headless::ScoreView view;
        std::optional<headless::ScoreView> score() override { return view; }
    };
    // A view holds the text shown, the frames of the score's clock and the frames of play. Dots,
    // commas and spaces between digits are ignored. For 26313 frames the division gives 11401 and
    // a fraction, which is dropped: 11401 + 100000 + 20000 = 131401. Zero frames must fail with a
    // message, as nothing can be divided by them, and the score's clock may not exceed the frames
    // played.
    const struct {
        const char* script;
        headless::ScoreView view;
        headless::ExitCode code;
        const char* message;
    } cases[] = {
        {"expect-score",
         {"220.000", 3000, 3600},
         headless::ExitCode::Ok,
         "score 220000 for 3000 frames of the score's clock, 3600 frames of play"},
        {"expect-score 300120000", {"300 120 000", 1, 1}, headless::ExitCode::Ok, ""},
        {"expect-score", {"131,401", 26313, 31732}, headless::ExitCode::Ok, ""},
        {"expect-score",
         {"220.001", 3000, 3600},
         headless::ExitCode::ExpectationFailed,
         "the score shown is 220001, the frames give 220000"},
        {"expect-score 220001",
         {"220.000", 3000, 3600},
         headless::ExitCode::ExpectationFailed,
         "the score is 220000, not 220001"},
        {"expect-score", {"", 3000, 3600}, headless::ExitCode::ExpectationFailed, "no score shows"},
        {"expect-score",
         {"¡bravo!", 3000, 3600},
         headless::ExitCode::ExpectationFailed,
         "is no whole number"},
        {"expect-score",
         {"220.000", 3000, 2999},
         headless::ExitCode::ExpectationFailed,
         "the score's clock counted 3000 frames of 2999 played"},
        {"expect-score",
         {"120.000", 0, 10},
         headless::ExitCode::ExpectationFailed,
         "counted 0 frames"},
    };
    for (const auto& c : cases) {
        // Several rows run the same script, so the shown text is added to tell them apart when one
        // fails.
        SCOPED_TRACE(c.script + std::string(" / ") + c.view.shown);
        out.str("");
        Finished probe;
        probe.view = c.view;
        EXPECT_EQ(run(c.script, &probe), c.code);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
    EXPECT_EQ(run("expect-score"), headless::ExitCode::Unavailable);
}
