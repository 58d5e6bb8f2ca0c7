// The headless driver's script language: parsing, the runtime-level commands and the answers
// for commands the game cannot give yet.
#include <gtest/gtest.h>

#include <sstream>

#include "host/native/script.h"
#include "runtime_fixtures.h"

using namespace rt;
using namespace rt::testing;

namespace {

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
    std::vector<headless::ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(
        headless::parseScript("expect-log  Se cambia FPS de 25 \r\nkey 27 # escape", out, &error));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].args, (std::vector<std::string>{"Se cambia FPS de 25"}));
    EXPECT_EQ(out[1].args, (std::vector<std::string>{"27"}));
}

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

    headless::ExitCode run(const std::string& source, headless::GameProbe* probe = nullptr) {
        std::vector<headless::ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(headless::parseScript(source, commands, &error)) << error;
        headless::ScriptRunner runner(
            *stage, [this] { ++ticks; }, probe, out);
        return runner.run(commands);
    }
};

TEST_F(ScriptRun, ClickClipAndLabels) {
    EXPECT_EQ(run("wait 3\nexpect-label Start\nclick-clip btnGo\nexpect-label Done"),
              headless::ExitCode::Ok);
    EXPECT_EQ(ticks, 3);
}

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
        std::optional<bool> logContains(const std::string& t) override { return t == "hola"; }
    } probe;
    EXPECT_EQ(run("expect-log hola", &probe), headless::ExitCode::Ok);
    EXPECT_EQ(run("expect-log adios", &probe), headless::ExitCode::ExpectationFailed);
    EXPECT_EQ(run("expect-scene X", &probe), headless::ExitCode::Unavailable);
}

}  // namespace
