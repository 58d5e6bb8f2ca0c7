/*
 * Turns what the pointer does into a timeline frame of a button clip. buttonStateFor picks a
 * state, buttonStateLabel gives its label, and showButtonState finds that label in the clip's
 * symbol and stops there.
 */
#include "runtime/button_states.h"

#include "runtime/clip.h"

namespace rt {

namespace {

// The first label of that name wins; 0 can stand for "absent" because frames count from 1.
int labelFrame(const SymbolDef& def, const char* label) {
    for (const auto& l : def.labels)
        if (l.name == label) return l.frame;
    return 0;
}

}  // namespace

const char* buttonStateLabel(ButtonState s) {
    switch (s) {
        case ButtonState::Over:
            return "_over";
        case ButtonState::Down:
            return "_down";
        case ButtonState::Up:
            break;
    }
    return "_up";
}

bool hasButtonStates(const SymbolDef* def) {
    if (!def) return false;
    for (ButtonState s : {ButtonState::Up, ButtonState::Over, ButtonState::Down})
        if (labelFrame(*def, buttonStateLabel(s)) == 0) return false;
    return true;
}

bool showsButtonStates(const Clip& clip) {
    return clip.buttonMode && clip.hasButtonArt();
}

// pressedOnIt is tested first, so pressHeld only matters for a press that began elsewhere.
ButtonState buttonStateFor(bool pointerOver, bool pressedOnIt, bool pressHeld) {
    if (pressedOnIt) return pointerOver ? ButtonState::Down : ButtonState::Up;
    if (pressHeld || !pointerOver) return ButtonState::Up;
    return ButtonState::Over;
}

void showButtonState(Clip& clip, ButtonState s) {
    const SymbolDef* def = clip.symbol();
    if (!def) return;
    const int frame = labelFrame(*def, buttonStateLabel(s));
    if (frame == 0) return;
    // A clip playing through this frame must still be stopped, so the frame number alone is not
    // enough.
    if (clip.currentFrame() == frame && !clip.isPlaying()) return;
    clip.gotoAndStop(frame);
}

}  // namespace rt
