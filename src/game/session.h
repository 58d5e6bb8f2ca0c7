// The game session: the whole state of one run of the game, owned in one place. Loading the
// game anew (a test's fresh start, the headless host's reload, a restart) replaces the session,
// which puts every subsystem back to the defaults of its state struct. The static classes reach
// their state through it (`Engine::state()`, `Engine::world()`, `Main::state()`, ...).
#pragma once

#include "engine/engine_state.h"
#include "game/context.h"
#include "save/save_state.h"
#include "shell/shell_state.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "world/world_state.h"

namespace game {

struct Session {
    Session() { context.shell = &shell; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Context context;
    ShellState shell;
    LogState log;
    MonitorState monitor;
    KeyState keys;
    As2State as2;

    EngineState engine;
    WorldState world;
    TasksState tasks;
    InterfaceState ui;
    SaveState saves;
};

// The running session (one is made on first use).
Session& CurrentSession();
// The running session, or nullptr while none is made (for destructors that may run after it).
Session* ExistingSession();
// Ends the running session and starts a fresh one.
void NewSession();

}  // namespace game
