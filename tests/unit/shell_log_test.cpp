// The development log, the test switch, link opening and the keyboard state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/services.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "runtime_fixtures.h"
#include "shell/as2.h"
#include "shell/game_entry.h"
#include "shell/key.h"
#include "shell/log.h"
#include "shell/main.h"
#include "shell/monitor.h"
#include "shell/web.h"

namespace {

// Each test starts on frame 1 of a stopped 15-frame root with logging on, the clock at 1000, a
// fake page for opened links and a sink that keeps every line handed to it. The root's frame
// decides where a line goes: on frames 1 and 15 it joins the start log, on frame 7 the game log.
// Tests therefore pick the log by moving the root.
class ShellLog : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        lib.add("Root", 15);
        root = lib.make("Root");
        root->stop();
        // The pointer is borrowed: the fixture's root member owns the clip and has to outlive
        // every log call.
        As2::state().StandInRoot = root.get();
        Main::ctx().host.clock = &clock;
        Main::ctx().host.page = &page;
        Main::state().LogEnabled = true;
        // The sink gets a line without the \r\n that the stored logs add, so "hola" here matches
        // "hola\r\n" in StartLog.
        Log::state().LineSink = [this](const std::string& line) { sunk.push_back(line); };
    }

    // The log finds its field by the name txtLog under the root, so both the name and the parent
    // matter. The returned pointer lets a test go on reading the field after it has been taken off
    // the root.
    std::shared_ptr<rt::TextField> addLogField(bool visible) {
        auto field = std::make_shared<rt::TextField>();
        field->setName("txtLog");
        field->setVisible(visible);
        root->addChild(field);
        return field;
    }

    rt::testing::TestLibrary lib;
    std::shared_ptr<rt::Clip> root;
    rt::ManualClock clock{1000};
    rt::FakePageBridge page;
    std::vector<std::string> sunk;
};

// Logging off has to silence both entry points, on a start frame and on a game frame, even with a
// visible field on the root. LastMessage stays empty too, so a dropped line leaves no trace for a
// later repeat check.
TEST_F(ShellLog, NothingIsRecordedWithLoggingOff) {
    Main::state().LogEnabled = false;
    addLogField(true);
    Main::WriteLog("uno");
    Log::WriteLog("dos", true, false);
    root->gotoAndStop(7);
    Log::WriteLog("tres");
    EXPECT_EQ(Log::state().StartLog, "");
    EXPECT_EQ(Log::state().GameLog, "");
    EXPECT_EQ(Log::state().LastMessage, "");
    EXPECT_TRUE(sunk.empty());
}

// The third argument drops a message equal to the last one recorded. The second call therefore
// writes nothing, while the third, without the flag, writes the same text again: three calls give
// two lines in the log and in the sink.
TEST_F(ShellLog, SkipRepeatRecordsARepeatOnce) {
    Main::WriteLog("hola", false, true);
    Main::WriteLog("hola", false, true);
    EXPECT_EQ(Log::state().StartLog, "hola\r\n");
    Main::WriteLog("hola");
    EXPECT_EQ(Log::state().StartLog, "hola\r\nhola\r\n");
    EXPECT_EQ(sunk, (std::vector<std::string>{"hola", "hola"}));
}

TEST_F(ShellLog, GameFrameLinesCarryTheFrameSuffix) {
    Engine::state().NewVersion = 120;
    Main::WriteLog("antes");  // frame 1: start log, no suffix
    root->gotoAndStop(7);
    Main::WriteLog("HidePopUp desde STOPALLTASKS");
    EXPECT_EQ(Log::state().StartLog, "antes\r\n");
    EXPECT_EQ(Log::state().GameLog, "HidePopUp desde STOPALLTASKS( ENTERFRAME=120)\r\n");
    // LastMessage holds the bare text, without the suffix that the stored line carries.
    EXPECT_EQ(Log::state().LastMessage, "HidePopUp desde STOPALLTASKS");

    // Switching the monitoring on writes a line of its own, which reads 0. The clock then moves
    // 250 ms, so the next line reads 250 in front of the frame number.
    Log::SetTimeMonitoring(true);
    clock.advance(250);
    Main::WriteLog("tiempo");
    EXPECT_EQ(sunk.back(), "tiempo(250 ENTERFRAME=120)");
    EXPECT_NE(Log::state().GameLog.find("Se inicio el monitoreo de tiempo(0 ENTERFRAME=120)"),
              std::string::npos);

    root->gotoAndStop(15);  // the ending frame writes to the start log again
    Main::WriteLog("fin");
    // Time monitoring is still on here, yet "fin" is stored bare: lines of the start log get
    // neither the time nor the frame number.
    EXPECT_EQ(Log::state().StartLog, "antes\r\nfin\r\n");
}

TEST_F(ShellLog, DateIsAppendedDirectly) {
    // The second argument asks for the date. It follows the text with no space between, and 1000
    // is the time the fixture's clock starts at.
    Main::WriteLog("fecha", true);
    EXPECT_EQ(sunk.back(), "fecha" + rt::localTimeText(1000, 0));
}

// The log is cut only once it passes 30,001 characters, and the cut leaves 30,000. A fill of
// 29,983 plus the 18 of the new line makes 30,001 and stays whole; 29,984 plus 18 makes 30,002 and
// loses its first two.
TEST_F(ShellLog, GameLogKeepsItsLastThirtyThousandCharacters) {
    // "m( ENTERFRAME=0)\r\n" adds 18 characters.
    struct Case {
        std::string fill;  // one character
        std::size_t count;
        bool cut;
    };
    const Case cases[] = {
        {"x", 30001 - 18, false},
        {"x", 30002 - 18, true},
        {"\xC3\xB1", 30001 - 18, false},  // counted in characters, not bytes
        {"\xC3\xB1", 30002 - 18, true},
    };
    root->gotoAndStop(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The marker takes the first two of the c.count characters, which is why the fill starts
        // at 2. A cut from 30,002 to 30,000 removes exactly this marker.
        Log::state().GameLog = "AB";
        for (std::size_t i = 2; i < c.count; ++i) Log::state().GameLog += c.fill;
        Log::WriteLog("m");
        const std::size_t chars = rt::js::utf16Length(Log::state().GameLog);
        EXPECT_EQ(chars, c.cut ? 30000u : 30001u);
        EXPECT_EQ(Log::state().GameLog.substr(0, 2) == "AB", !c.cut);
        // The size is in bytes, but the last line is plain ASCII, so its 18 characters are also 18
        // bytes.
        EXPECT_EQ(Log::state().GameLog.substr(Log::state().GameLog.size() - 18),
                  "m( ENTERFRAME=0)\r\n");
    }
}

TEST_F(ShellLog, GameLogWrittenLongPastItsLimitKeepsTheLastCharacters) {
    // Lines of one-, two- and four-byte characters (the last count two) written well past the
    // limit: after each the log is the last whole characters of everything written that fit in
    // 30,000.
    const auto lastChars = [](const std::string& text) {
        // Walks back from the end one whole character at a time, so the expected text never starts
        // in the middle of a UTF-8 sequence. Bytes of the form 10xxxxxx continue a character and
        // are stepped over to reach its first byte.
        std::size_t cut = text.size(), units = 0;
        while (cut > 0) {
            std::size_t start = cut - 1;
            while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
            // A first byte of 0xF0 or more opens a four-byte character, which takes two UTF-16
            // units; shorter ones take one.
            const std::size_t u = static_cast<unsigned char>(text[start]) >= 0xF0 ? 2 : 1;
            // A two-unit character that would reach 30,001 is left out whole, so the result can be
            // 29,999 units long.
            if (units + u > 30000) break;
            units += u;
            cut = start;
        }
        return text.substr(cut);
    };
    const std::string fills[] = {"x", "\xC3\xB1", "\xF0\x9F\x98\x80"};
    root->gotoAndStop(7);
    std::string written;
    for (int i = 0; i < 3000; ++i) {
        std::string message = std::to_string(i);
        // Each line gets 20 to 26 characters that rotate through the three widths, so the cut
        // falls on different kinds of character as the log grows.
        for (int k = 0; k < 20 + i % 7; ++k) message += fills[(i + k) % 3];
        Log::WriteLog(message);
        written += message + "( ENTERFRAME=0)\r\n";
        // Comparing the whole text is slow, so it is done every 250 lines and then for each of the
        // last ten, where successive cuts are checked one after another.
        if (i % 250 != 0 && i < 2990) continue;
        SCOPED_TRACE(i);
        ASSERT_EQ(Log::state().GameLog, lastChars(written));
    }
    EXPECT_GE(rt::js::utf16Length(Log::state().GameLog), 29999u);
}

TEST_F(ShellLog, VisibleLogFieldShowsBothLogs) {
    auto field = addLogField(true);
    Main::WriteLog("inicio");
    root->gotoAndStop(7);
    Main::WriteLog("juego");
    // The field shows the start log, an empty line and then the game log: "inicio\r\n", "\r\n" and
    // "juego( ENTERFRAME=0)\r\n".
    EXPECT_EQ(field->text(), "inicio\r\n\r\njuego( ENTERFRAME=0)\r\n");

    // A hidden field is not refreshed, so it keeps the text from the last line written while it
    // was visible.
    field->setVisible(false);
    Main::WriteLog("oculto");
    EXPECT_EQ(field->text(), "inicio\r\n\r\njuego( ENTERFRAME=0)\r\n");
}

TEST_F(ShellLog, ToggleLogViewShowsThenHidesAndEmpties) {
    // The focus belongs to the stage, so the root has to be on one for the toggle to give the
    // field the focus.
    auto stage = std::make_shared<rt::Stage>();
    stage->addChild(root);
    auto field = addLogField(false);
    root->gotoAndStop(7);
    Main::WriteLog("linea");

    Log::ToggleLogView();
    EXPECT_TRUE(field->visible());
    EXPECT_EQ(field->text(), Log::state().GameLog);
    EXPECT_EQ(field->x(), 10);
    EXPECT_EQ(field->y(), 30);
    EXPECT_EQ(stage->focus(), field.get());
    // The selection ends at the end of the text, at the newest line.
    EXPECT_EQ(field->selectionEnd(), static_cast<int>(field->length()));

    Log::ToggleLogView();
    EXPECT_FALSE(field->visible());
    EXPECT_EQ(field->text(), "");

    root->removeChild(field.get());
    Log::ToggleLogView();  // no field: nothing happens
    Main::WriteLog("sin campo");
}

TEST_F(ShellLog, TestModeHidesAndShowsTheCoveringClips) {
    auto fondo = std::make_shared<rt::Clip>();
    fondo->setName("mcFondoNegro");
    auto cortina = std::make_shared<rt::Clip>();
    cortina->setName("mcCortina");
    root->addChild(fondo);
    root->addChild(cortina);

    // The covering clips are found by name under the root. The switch itself must change even when
    // the clips, or the root, are absent, as the later steps check.
    Monitor::SetTestMode(true);
    EXPECT_TRUE(Monitor::TestMode());
    EXPECT_FALSE(fondo->visible());
    EXPECT_FALSE(cortina->visible());
    Monitor::SetTestMode(false);
    EXPECT_FALSE(Monitor::TestMode());
    EXPECT_TRUE(fondo->visible());
    EXPECT_TRUE(cortina->visible());

    root->removeChild(fondo.get());
    root->removeChild(cortina.get());
    Monitor::SetTestMode(true);  // a root without them
    EXPECT_TRUE(Monitor::TestMode());
    As2::state().StandInRoot = nullptr;  // no root at all
    Monitor::SetTestMode(false);
    EXPECT_FALSE(Monitor::TestMode());
}

TEST_F(ShellLog, GetUrlOpensOnlyWebAddressesAndTheGamesOwn) {
    page.setLoadedFrom("file:///juego/index.html");
    struct Case {
        std::string url, window;
        bool opened;
        std::string openedIn;
    };
    const Case cases[] = {
        {"", "_blank", false, ""},
        {"javascript:alert(1)", "_blank", false, ""},
        {"ftp://example.org/x", "_blank", false, ""},
        {"https://", "_blank", false, ""},
        {"https://example.org/juego", "_blank", true, "_blank"},
        {"http://example.org", "", true, "_blank"},
        {"https://example.org/en", "_parent", true, "_parent"},
        {"file:///juego/index.html", "_level0", true, "_level0"},
        {"file:///juego/index.html", "_blank", false, ""},
        {"file:///otro/index.html", "_level0", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + c.window);
        // The page and the sink keep growing over the cases, so each case is measured against the
        // counts taken just before its call.
        const std::size_t before = page.opened().size();
        const std::size_t logged = sunk.size();
        Web::getURL(c.url, c.window);
        ASSERT_EQ(page.opened().size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(page.opened().back().url, c.url);
            EXPECT_EQ(page.opened().back().window, c.openedIn);
        } else {
            EXPECT_EQ(sunk.size(), logged + 1);  // a refusal is logged
        }
    }
    Web::getURL("https://example.org");
    EXPECT_EQ(page.opened().back().window, "_blank");
    Main::ctx().host.page = nullptr;
    Web::getURL("https://example.org");  // no page: nothing to open
}

TEST_F(ShellLog, KeyStateFollowsTheStage) {
    auto stage = std::make_shared<rt::Stage>();
    Key::InitKeys(*stage);
    // A second call on the same stage is allowed and leaves the keys working as before.
    Key::InitKeys(*stage);
    EXPECT_FALSE(Key::isDown(Key::ESCAPE));
    stage->keyDown(Key::ESCAPE);
    EXPECT_TRUE(Key::isDown(27));
    // Code 256 is still tracked, while 300 is dropped on the way in and reads as up when asked
    // for, as does -1.
    stage->keyDown(256);
    stage->keyDown(300);  // out of range: ignored
    EXPECT_TRUE(Key::isDown(256));
    stage->keyUp(Key::ESCAPE);
    EXPECT_FALSE(Key::isDown(27));
    EXPECT_FALSE(Key::isDown(-1));
    EXPECT_FALSE(Key::isDown(300));
    // Key 256 was never let go on the stage, so only this call can have cleared it.
    Key::InitKeys(*stage);  // starts with every key up
    EXPECT_FALSE(Key::isDown(256));
}

}  // namespace
