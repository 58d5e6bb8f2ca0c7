// The development log: lines kept in memory and shown in the root's text field `txtLog`.
// It records only while the document's `LogEnabled` switch is on (off in release builds).
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "shell/shell_state.h"

class Log {
public:
    Log() = delete;

    // The log's lines and options, kept in the session.
    static LogState& state();

    // The game log keeps about its last 30,000 characters.
    static constexpr std::size_t GameLogLimit = 30001;
    static constexpr std::size_t GameLogKeep = 30000;

    static void WriteLog(const std::string& message, bool addDate = false, bool skipRepeat = false);
    static void ToggleLogView();

    static bool TimeMonitoring() { return state().TimeMonitoring; }
    // Switching it on starts the clock.
    static void SetTimeMonitoring(bool on);
};
