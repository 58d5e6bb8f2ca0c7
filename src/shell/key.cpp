/*
 * Key events from the stage, hooked by InitKeys, reach the flag table through setKey, and isDown
 * reads it back.
 */
#include "shell/key.h"

#include "runtime/events.h"
#include "runtime/stage.h"

namespace {

void setKey(int code, bool down) {
    // Codes outside 0 to MaxKeyCode are dropped, as they would index past KeyStates.
    if (code >= 0 && code <= Key::MaxKeyCode) Key::state().KeyStates[code] = down;
}

}  // namespace

bool Key::isDown(int code) {
    return code >= 0 && code <= MaxKeyCode && state().KeyStates[code];
}

void Key::InitKeys(rt::Stage& stage) {
    state().KeyStates.fill(false);
    stage.addEventListener(rt::event::KEY_DOWN, "Key.onKeyDown",
                           [](rt::Event& e) { setKey(e.keyCode, true); });
    stage.addEventListener(rt::event::KEY_UP, "Key.onKeyUp",
                           [](rt::Event& e) { setKey(e.keyCode, false); });
}
