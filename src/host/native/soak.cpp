/*
 * Plays random mouse, touch and key input on a stage, one gesture at a time, and counts what it
 * did. A caller advances it with one step() a frame: an idle step draws and starts a gesture
 * through begin(), and later steps carry it on until its frames run out. Each draw comes from one
 * generator state set by the seed, so the same seed repeats the same input as long as the stage
 * and the targets answer alike. Adding, dropping or reordering a draw changes everything that
 * follows it. A button or key may still be down between steps, so a run that ends has to go
 * through letGo().
 */
#include "host/native/soak.h"

#include <algorithm>

#include "runtime/stage.h"

namespace headless {

namespace {

constexpr int kEscape = 27;
// Backspace and Delete clear the keypad, Enter accepts it.
constexpr int kEditKeys[] = {8, 46, 13};

}  // namespace

SoakHands::SoakHands(rt::Stage& stage, uint64_t seed,
                     std::function<std::vector<rt::Point>()> targets)
    : stage_(stage), state_(seed), targets_(std::move(targets)) {}

// splitmix64: the same numbers on every platform and library, which the standard's
// distributions do not promise.
uint64_t SoakHands::next() {
    // The state moves on by a fixed step and wraps at 64 bits; the lines below only mix a copy of
    // it.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n of 1 or less the answer is 0 and no number is drawn, so the sequence
// does not move.
int SoakHands::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

rt::Point SoakHands::anywhere() {
    const int w = std::max(1, static_cast<int>(stage_.stageWidth()));
    const int h = std::max(1, static_cast<int>(stage_.stageHeight()));
    // The half aims at the middle of a pixel. Braces evaluate left to right, so x is drawn before
    // y under every compiler.
    return {static_cast<double>(below(w)) + 0.5, static_cast<double>(below(h)) + 0.5};
}

// Half the aims go anywhere; the others pick one of the points offered at this moment, falling
// back to anywhere when there are none.
rt::Point SoakHands::aim() {
    if (below(2) == 0) return anywhere();
    const std::vector<rt::Point> points = targets_ ? targets_() : std::vector<rt::Point>();
    if (points.empty()) return anywhere();
    rt::Point p = points[static_cast<std::size_t>(below(static_cast<int>(points.size())))];
    // A hand is a few pixels off now and then.
    p.x = std::clamp(p.x + below(7) - 3, 0.0, stage_.stageWidth() - 1);
    // below(7) - 3 shifts by -3 to 3, and the clamp keeps a point near the edge on the stage.
    p.y = std::clamp(p.y + below(7) - 3, 0.0, stage_.stageHeight() - 1);
    return p;
}

void SoakHands::begin() {
    // A finger now and then instead of the mouse.
    stage_.touchInput = below(8) == 0;
    if (stage_.touchInput) ++counts_.touches;
    // The bands below are percentages: 18 to 32, for example, is a move, 15 in 100.
    const int roll = below(100);
    gesture_ = Gesture::None;
    if (roll < 18) {
        gesture_ = Gesture::Rest;
        // Mostly short rests, some long enough for a line to be said or a timer to run.
        framesLeft_ = below(4) == 0 ? 20 + below(120) : 1 + below(12);
        ++counts_.rests;
    } else if (roll < 33) {
        gesture_ = Gesture::Move;
        from_ = {stage_.mouseX(), stage_.mouseY()};
        to_ = aim();
        // The total is kept beside the countdown so that step() can work out how far along the
        // path it is.
        totalFrames_ = framesLeft_ = 1 + below(8);
        ++counts_.moves;
    } else if (roll < 63) {
        const rt::Point p = aim();
        stage_.mouseMove(p.x, p.y);
        stage_.mouseDown(p.x, p.y);
        stage_.mouseUp(p.x, p.y);
        ++counts_.clicks;
    } else if (roll < 68) {
        gesture_ = Gesture::DoubleClick;
        to_ = aim();
        stage_.mouseMove(to_.x, to_.y);
        stage_.mouseDown(to_.x, to_.y);
        stage_.mouseUp(to_.x, to_.y);
        // The second press follows 1 to 3 frames later in step(), and the pair counts as one
        // click.
        framesLeft_ = 1 + below(3);
        ++counts_.clicks;
    } else if (roll < 80) {
        gesture_ = Gesture::Drag;
        from_ = aim();
        to_ = aim();
        stage_.mouseMove(from_.x, from_.y);
        stage_.mouseDown(from_.x, from_.y);
        // Remembered so that letGo() can release a drag that is cut off midway.
        buttonDown_ = true;
        totalFrames_ = framesLeft_ = 2 + below(20);
        ++counts_.drags;
    } else if (roll < 84) {
        gesture_ = Gesture::LongPress;
        from_ = to_ = aim();
        stage_.mouseMove(from_.x, from_.y);
        stage_.mouseDown(from_.x, from_.y);
        buttonDown_ = true;
        framesLeft_ = 5 + below(40);
        ++counts_.longPresses;
    } else if (roll < 97) {
        // A key tapped: Escape (the pause menu, a dialog cut short), a digit (the keypad) or an
        // editing key.
        const int which = below(10);
        int code = kEscape;
        // Of ten values, 0 to 3 keep Escape, 4 to 7 give a digit, 8 and 9 an editing key.
        if (which >= 4 && which < 8)
            code = '0' + below(10);
        else if (which >= 8)
            code = kEditKeys[below(3)];
        const std::string key =
            code >= '0' && code <= '9' ? std::string(1, static_cast<char>(code)) : std::string();
        stage_.keyDown(code, key);
        stage_.keyUp(code, key);
        ++counts_.keys;
        if (code == kEscape) ++counts_.escapes;
    } else {
        // Escape held down for a while: the main loop reads it as it is held.
        gesture_ = Gesture::HoldKey;
        heldKey_ = kEscape;
        stage_.keyDown(kEscape);
        framesLeft_ = 2 + below(30);
        ++counts_.keys;
        ++counts_.escapes;
    }
}

void SoakHands::step() {
    ++counts_.frames;
    // Clicks and key taps finish inside begin() and leave no gesture, so the next step starts
    // another.
    if (gesture_ == Gesture::None || framesLeft_ <= 0) {
        begin();
        return;
    }
    --framesLeft_;
    switch (gesture_) {
        case Gesture::Move:
        case Gesture::Drag: {
            // The countdown has already dropped: with 4 frames in all, t runs 0.25, 0.5, 0.75, 1,
            // so the last step lands on the target, where a drag releases.
            const double t = totalFrames_ > 0
                                 ? static_cast<double>(totalFrames_ - framesLeft_) / totalFrames_
                                 : 1.0;
            const double x = from_.x + (to_.x - from_.x) * t, y = from_.y + (to_.y - from_.y) * t;
            stage_.mouseMove(x, y);
            if (gesture_ == Gesture::Drag && framesLeft_ == 0) {
                stage_.mouseUp(x, y);
                buttonDown_ = false;
            }
            break;
        }
        case Gesture::LongPress:
            if (framesLeft_ == 0) {
                stage_.mouseUp(to_.x, to_.y);
                buttonDown_ = false;
            }
            break;
        case Gesture::DoubleClick:
            if (framesLeft_ == 0) {
                stage_.mouseDown(to_.x, to_.y);
                stage_.mouseUp(to_.x, to_.y);
            }
            break;
        case Gesture::HoldKey:
            if (framesLeft_ == 0) {
                stage_.keyUp(heldKey_);
                heldKey_ = -1;
            }
            break;
        case Gesture::Rest:
        case Gesture::None:
            break;
    }
    if (framesLeft_ == 0) gesture_ = Gesture::None;
}

// The releases go out before forget() clears the flags that call for them.
void SoakHands::letGo() {
    if (buttonDown_) stage_.mouseUp(stage_.mouseX(), stage_.mouseY());
    if (heldKey_ >= 0) stage_.keyUp(heldKey_);
    forget();
}

// Clears the gesture without sending any release; the counts and the generator state stay as they
// are.
void SoakHands::forget() {
    buttonDown_ = false;
    heldKey_ = -1;
    gesture_ = Gesture::None;
    framesLeft_ = 0;
    stage_.touchInput = false;
}

}  // namespace headless
