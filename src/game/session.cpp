/*
 * Owns the one Session and hands out its parts: the static classes' state functions each return a
 * reference into it. CurrentSession makes the session on first use, ExistingSession only looks,
 * and NewSession replaces it. References and pointers got from here die with the session, so they
 * must be fetched again after NewSession.
 */
#include "game/session.h"

#include <memory>

#include "runtime/services.h"

#include "engine/engine.h"
#include "shell/as2.h"
#include "shell/key.h"
#include "shell/log.h"
#include "shell/main.h"
#include "shell/monitor.h"

namespace game {

namespace {

// A static inside the function is built on the first call, so code that runs during static
// initialisation can already use it.
std::unique_ptr<Session>& current() {
    static std::unique_ptr<Session> session;
    return session;
}

}  // namespace

Session& CurrentSession() {
    auto& s = current();
    if (!s) s = std::make_unique<Session>();
    return *s;
}

// reset() empties the pointer before it destroys the session, so a destructor running at that time
// gets nullptr here, where CurrentSession would make a new session in the middle of the teardown.
Session* ExistingSession() {
    return current().get();
}

void NewSession() {
    // The old session goes first, so nothing of it can be seen while the new one is made.
    current().reset();
    current() = std::make_unique<Session>();
}

rt::DisplayObject* Context::rootChild(const std::string& name) const {
    return root ? root->getChildByName(name) : nullptr;
}

double Context::nowMs() const {
    return host.clock ? host.clock->nowMs() : kNoNumber;
}

bool LogOn() {
    return CurrentSession().shell.LogEnabled;
}

void WriteLog(const std::string& message, bool addDate, bool skipRepeat) {
    if (CurrentSession().shell.LogEnabled) Log::WriteLog(message, addDate, skipRepeat);
}

}  // namespace game

// ---- Where the static classes find their state ----

EngineState& Engine::state() {
    return game::CurrentSession().engine;
}
WorldState& Engine::world() {
    return game::CurrentSession().world;
}
TasksState& Engine::tasks() {
    return game::CurrentSession().tasks;
}
InterfaceState& Engine::ui() {
    return game::CurrentSession().ui;
}
SaveState& Engine::saves() {
    return game::CurrentSession().saves;
}
game::Context& Engine::ctx() {
    return game::CurrentSession().context;
}
ShellState& Main::state() {
    return game::CurrentSession().shell;
}
game::Context& Main::ctx() {
    return game::CurrentSession().context;
}
LogState& Log::state() {
    return game::CurrentSession().log;
}
MonitorState& Monitor::state() {
    return game::CurrentSession().monitor;
}
KeyState& Key::state() {
    return game::CurrentSession().keys;
}
As2State& As2::state() {
    return game::CurrentSession().as2;
}
