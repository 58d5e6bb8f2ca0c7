// The shell's state: what the document class, the log, the test switch, the keyboard and the
// path evaluator keep between frames. One instance of each lives in the game session; their
// defaults are written here once.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "game/none.h"

namespace rt {
class Clip;
}
class MyAds;

struct ShellState {
    bool EngineClass = false;  // the engine was looked up (frame 2)
    double InitialFrameRate = 25;
    bool AddedToStage = false;
    bool IsWindows = false;
    std::string DeviceLanguage;
    bool CanLeavePreloader = false;
    bool GameLoaded = false;
    std::string LogLineBreak = "\r\n";
    bool ExactBounds = false;

    // ---- Release switches: fixed per build, all off in this one ----
    bool TestVersion = false;
    bool LogEnabled = false;
    bool ShowAds = false;
    bool SaveLogToFile = false;
    bool InstalledApp = false;
    std::string StartMusic = "fondo_suspenso";

    // ---- The advertisement wrapper: made on frame 1, only in an installed build ----
    std::shared_ptr<MyAds> AdsManager;
    std::string AdsLibraryInUse;
    double AdBackgroundShownAt = game::kNoNumber;
};

struct LogState {
    std::string StartLog;     // lines written off the game frame, never cut
    std::string GameLog;      // lines written on the game frame (frame 7)
    std::string LastMessage;  // the last message, before any suffix
    // The game log's length in 16-bit units as the last line left it, and its byte size then:
    // a log of another size was replaced from outside and is counted again.
    std::size_t GameLogUnits = 0;
    std::size_t GameLogCountedBytes = 0;
    std::size_t GameLogCutBytes = 0;  // bytes cut from the game log's front so far
    bool AddFrameInfo = true;
    bool AddStackInfo = false;
    double MonitorStartTime = game::kNoNumber;  // set when monitoring starts
    bool ReportErrors = true;
    std::string LogLineBreak = "\r\n";
    bool TimeMonitoring = false;
    // Receives every recorded line as written, without the line break (the headless host
    // prints them with --log).
    std::function<void(const std::string&)> LineSink;
};

struct MonitorState {
    bool ShowMapAtFlowEnd = false;
    bool TestMode = false;
};

struct KeyState {
    static constexpr int MaxKeyCode = 256;
    std::array<bool, MaxKeyCode + 1> KeyStates{};
};

struct As2State {
    // The root clip paths start from when tests drive the services without the document.
    rt::Clip* StandInRoot = nullptr;
};
