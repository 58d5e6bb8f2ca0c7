// Keyboard state: a pressed flag per key code, kept by listeners on the stage.
#pragma once

#include <array>

#include "shell/shell_state.h"

namespace rt {
class Stage;
}

class Key {
public:
    Key() = delete;

    static constexpr int ESCAPE = 27;
    static constexpr int MaxKeyCode = KeyState::MaxKeyCode;
    static KeyState& state();

    // False for a code never pressed or out of range.
    static bool isDown(int code);
    // Clears every flag and listens to the stage's key events (once, however often called).
    static void InitKeys(rt::Stage& stage);
};
