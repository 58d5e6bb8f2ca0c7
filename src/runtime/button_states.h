// Button states drawn by a clip's own timeline. A clip whose timeline has the labels `_up`,
// `_over` and `_down` is a button's art: it rests stopped from its first frame, and while it is
// in button mode the stage shows the label that fits the pointer:
//   - at rest, or while a press that began elsewhere is held: `_up`;
//   - the pointer over it (on it or on anything inside it): `_over`;
//   - pressed on it and still over it: `_down`; dragged off while held: `_up`, and `_down`
//     again when the pointer comes back before the release.
// A touch is a pointer that arrives with the press and leaves with the release. A clip that lacks
// any of the three labels is no button's art and is left alone.
#pragma once

#include "runtime/timeline_def.h"

namespace rt {

class Clip;

enum class ButtonState { Up, Over, Down };

const char* buttonStateLabel(ButtonState s);

// The timeline has all three labels.
bool hasButtonStates(const SymbolDef* def);
// In button mode with all three labels: the stage drives its frame.
bool showsButtonStates(const Clip& clip);

// The state from what the pointer does: over the clip, pressed on the clip, any press held.
ButtonState buttonStateFor(bool pointerOver, bool pressedOnIt, bool pressHeld);

// Stops the clip on the state's label; a clip already stopped there is not touched.
void showButtonState(Clip& clip, ButtonState s);

}  // namespace rt
