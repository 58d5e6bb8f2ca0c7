// What changed between two frames' draw lists, so a host that keeps its last picture redraws
// only there. The tracker compares this frame's list with the last one it was handed: the
// commands that appeared, went or changed (their content, their matrix, their alpha, their
// clips, their place in the drawing order) mark their stage boxes as damaged, the boxes are
// merged into a few rectangles, and every command that reaches into a rectangle is kept. A host
// that fills the rectangles with the background and replays the kept commands clipped to them
// gets the same pixels as a full redraw. A glow is one unit with everything it holds (its halo
// depends on all of it). No damage at all means the picture stands: nothing to draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/geom.h"

namespace rt {

struct Damage {
    // Redraw everything (the first frame, a new size or background, damage over most of it).
    bool full = true;
    // Stage rectangles to redraw when not full; none: nothing changed.
    std::vector<Rect> rects;
    // Per command of the list: 1 when it is replayed.
    std::vector<uint8_t> keep;

    bool nothing() const { return !full && rects.empty(); }
};

class DamageTracker {
public:
    // At most this many rectangles; more are merged.
    static constexpr size_t kMaxRects = 16;
    // Damage over more than this part of the stage redraws it all.
    static constexpr double kFullShare = 0.6;

    // Compares `list` with the list of the last call and fills `out`. `pixel` is the size of the
    // host's device pixel in stage units (1 / its scale): boxes grow by it for antialiasing,
    // and the host may round the rectangles out to whole pixels. `force` redraws everything.
    void update(const DrawList& list, double pixel, bool force, Damage& out);
    // The next update redraws everything.
    void reset() { havePrevious_ = false; }

private:
    struct Unit {
        uint64_t hash = 0;
        Rect box;
        uint32_t first = 0, last = 0;  // command range, inclusive
    };
    void buildUnits(const DrawList& list, double pixel);
    Rect pathBox(const ShapeItem& item);
    void addDamage(const Rect& r);
    void mergeRects(std::vector<Rect>& rects) const;

    std::vector<Unit> previous_, current_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> previousAt_, currentAt_;
    std::unordered_map<uint32_t, Rect> pathBoxes_;  // by path id (ids name one content)
    std::vector<Rect> damage_;
    bool havePrevious_ = false;
    double width_ = 0, height_ = 0, pixel_ = 0;
    uint32_t background_ = 0;
};

}  // namespace rt
