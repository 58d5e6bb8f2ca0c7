// The development log: lines kept in memory and shown in the root's text field `txtLog`.
// It records only while the document's `LogEnabled` switch is on (off in release builds).
#pragma once

#include <cmath>
#include <functional>
#include <string>

class Log {
public:
    Log() = delete;

    static inline std::string StartLog;     // lines written off the game frame, never cut
    static inline std::string GameLog;      // lines written on the game frame (frame 7)
    static inline std::string LastMessage;  // the last message, before any suffix
    static inline bool AddFrameInfo = true;
    static inline bool AddStackInfo = false;
    static inline double MonitorStartTime = NAN;  // none until monitoring starts
    static inline bool ReportErrors = true;
    static inline std::string LogLineBreak = "\r\n";

    // The game log keeps about its last 30,000 characters.
    static constexpr std::size_t GameLogLimit = 30001;
    static constexpr std::size_t GameLogKeep = 30000;

    // Receives every recorded line as written, without the line break (the headless host
    // prints them with --log).
    static inline std::function<void(const std::string&)> LineSink;

    static void WriteLog(const std::string& message, bool addDate = false, bool skipRepeat = false);
    static void ToggleLogView();

    static bool TimeMonitoring() { return timeMonitoring_; }
    // Switching it on starts the clock.
    static void SetTimeMonitoring(bool on);

    static void Reset();

private:
    static inline bool timeMonitoring_ = false;
};
