// The test switch: development views of walk grids, bases and paths. Switching it on uncovers
// the stage by hiding the root's covering clips.
#pragma once

#include "shell/shell_state.h"

class Monitor {
public:
    Monitor() = delete;

    static MonitorState& state();

    static bool TestMode() { return state().TestMode; }
    static void SetTestMode(bool on);
};
