// Buttons reached by the keyboard. Where the game names a part of the tree as the keyboard's
// scope (Stage::keyNavigationScope), Tab and the arrow keys move a visible focus through the
// buttons in it, and Enter or Space presses the focused one:
//   - a button is an object in button mode with the hand cursor, shown (it and every parent),
//     taking the mouse, with a point of its box on the stage where a press reaches it (nothing
//     drawn over it there); a button inside a button counts as the outer one;
//   - the order is reading order: rows from the top (centres within 16 units are one row), left
//     to right in a row; Tab, Right and Down go forward, Shift+Tab, Left and Up back, wrapping;
//   - a press is the pointer's own: moved to that point, pressed and released there, so the
//     game hears the same events as from a click;
//   - the focused button shows `_over` where it has button states, and a ring is drawn round it;
//     a press of the mouse, a button gone or a scope without it drops the focus.
#pragma once

#include <optional>
#include <vector>

#include "runtime/geom.h"

namespace rt {

class DisplayObject;
class Stage;

struct KeyTarget {
    DisplayObject* object = nullptr;
    Point at;   // where a press reaches it, in stage coordinates
    Rect rect;  // its box on the stage
};

// o is ancestor itself or inside it.
bool isWithin(const DisplayObject* o, const DisplayObject& ancestor);

// The buttons of scope, in reading order.
std::vector<KeyTarget> keyTargets(const Stage& stage, DisplayObject& scope);

// obj as a button of scope, when it is one now.
std::optional<KeyTarget> keyTargetOf(const Stage& stage, DisplayObject& scope, DisplayObject& obj);

}  // namespace rt
