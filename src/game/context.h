// What the engine and the saved-game code need of the shell: the host's services, the stage,
// the main timeline and its configuration, and the development log. They reach it through
// `Engine::ctx()`, never through the document class.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/configuration.h"
#include "runtime/clip.h"
#include "runtime/host.h"
#include "runtime/stage.h"
#include "shell/shell_state.h"

namespace game {

struct Context {
    rt::HostServices host;
    rt::Stage* stage = nullptr;       // set when the main timeline reaches the stage
    rt::Clip* root = nullptr;         // the main timeline
    Configuration* config = nullptr;  // the main timeline's configuration
    ShellState* shell = nullptr;      // the shell's switches
    // The development server of the walk-grid export: a GET of path with the query, answered
    // with its text, or nothing when the request failed. Unset: there is no server.
    std::function<std::optional<std::string>(const std::string& path, const std::string& query)>
        devServer;

    // A named child of the main timeline, or nullptr.
    rt::DisplayObject* rootChild(const std::string& name) const;
    // The current time of the host's clock in milliseconds; kNoNumber without a clock.
    double nowMs() const;
};

// A line in the development log, when the build keeps one.
void WriteLog(const std::string& message, bool addDate = false, bool skipRepeat = false);
// Whether the development log is on: callers on hot paths test it before building a line.
bool LogOn();

}  // namespace game
