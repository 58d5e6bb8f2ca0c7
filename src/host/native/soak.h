// Random play for the headless driver: a player's hands drawn from a seed, frame by frame.
//
// What a player can do on the page and nothing more: the pointer on the stage (moves, clicks,
// double clicks, long presses, drags, now and then by finger instead of mouse), the keys the
// game answers (Escape, tapped or held; the digits; Backspace, Delete and Enter) and pauses
// with the hands off. Half of the points aimed at are somewhere on the stage, half a point that
// takes presses (a button, an item of the room, an inventory box), so that the input reaches
// what a player would try.
//
// The same seed and the same game give the same input, frame for frame: a run is repeated by
// its seed alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/geom.h"

namespace rt {
class Stage;
}  // namespace rt

namespace headless {

// What a run has done, for its report.
struct SoakCounts {
    long frames = 0;
    long clicks = 0;
    long drags = 0;
    long longPresses = 0;
    long moves = 0;
    long keys = 0;
    long escapes = 0;
    long rests = 0;
    long touches = 0;  // gestures made by finger
};

class SoakHands {
public:
    // targets: the points that take presses right now (asked at the start of each gesture).
    SoakHands(rt::Stage& stage, uint64_t seed, std::function<std::vector<rt::Point>()> targets);

    // The input of one frame, given before the frame is played.
    void step();
    // Lets go of whatever is held (the pointer's button, a key), as hands taken off the page do.
    void letGo();
    // Begins the next gesture afresh: what was held was let go by someone else (a page reload).
    void forget();

    const SoakCounts& counts() const { return counts_; }

private:
    uint64_t next();
    // A whole number in [0, n).
    int below(int n);
    rt::Point anywhere();
    rt::Point aim();
    void begin();

    enum class Gesture { None, Rest, Move, Drag, LongPress, HoldKey, DoubleClick };

    rt::Stage& stage_;
    uint64_t state_;
    std::function<std::vector<rt::Point>()> targets_;
    SoakCounts counts_;

    Gesture gesture_ = Gesture::None;
    int framesLeft_ = 0;  // of the current gesture
    int totalFrames_ = 0;
    rt::Point from_, to_;
    bool buttonDown_ = false;
    int heldKey_ = -1;
};

}  // namespace headless
