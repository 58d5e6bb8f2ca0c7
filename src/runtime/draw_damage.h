// What changed between two frames' draw lists, so a host that keeps its last picture redraws
// only there. The tracker compares this frame's list with the last one it was handed: the
// commands that appeared, went or changed (their content, their matrix, their alpha, their
// clips, their place in the drawing order) mark their stage boxes as damaged, the boxes are
// merged into a few rectangles, and every command that reaches into a rectangle is kept. A host
// that fills the rectangles with the background and replays the kept commands over them gets the
// same pixels there as a full redraw. A glow is one unit with everything it holds (its halo
// depends on all of it). No damage at all means the picture stands: nothing to draw.
//
// Still layers: a run of the list that has not changed for a while (the room's sky, hills and
// deck under the clouds and the hero that move) is drawn once on a layer the host keeps, and
// later frames put that layer's pixels back instead of drawing its commands again. The tracker
// names the runs and the host's layer slots; a run whose content changes is a new run (its slot
// is drawn again when it is needed).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/geom.h"

namespace rt {

// A run of the list drawn from a layer the host keeps: commands [first, last] (whole clip
// groups and glows, never part of one).
struct LayerUse {
    uint32_t slot = 0;
    uint32_t first = 0, last = 0;
    // The layer is drawn from the run's commands this frame (they are all kept); else the host's
    // layer is put back as it holds it.
    bool draw = false;
    // The run starts the list: its layer is filled with the background first and is opaque.
    bool base = false;
};

struct Damage {
    // Redraw everything (the first frame, a new size or background, damage over most of it).
    bool full = true;
    // Stage rectangles to redraw when not full; none: nothing changed.
    std::vector<Rect> rects;
    // Every kept command lies within the rectangles: the host may draw them straight on its
    // canvas (else on a scratch canvas whose rectangles it copies).
    bool inPlace = false;
    // Per command of the list: 1 when it is replayed.
    std::vector<uint8_t> keep;
    // Layers used this frame, in drawing order (a layer that reaches no rectangle is left out).
    std::vector<LayerUse> layers;
    // Per glow (its PushGlow's command index, in order): the stage box its drawing and halo
    // stay within, so the host works only there.
    std::vector<std::pair<uint32_t, Rect>> glowBoxes;

    bool nothing() const { return !full && rects.empty(); }
};

class DamageTracker {
public:
    // At most this many rectangles; more are merged.
    static constexpr size_t kMaxRects = 16;
    // Damage over more than this part of the stage redraws it all.
    static constexpr double kFullShare = 0.6;
    // Layers the host keeps at most (each a canvas of its size).
    static constexpr size_t kMaxLayers = 4;
    // Frames a command must stand unchanged before it joins a still layer.
    static constexpr uint32_t kStillFrames = 12;
    // A run of still commands is worth a layer when its boxes cover this part of the stage.
    static constexpr double kLayerShare = 0.05;

    // Compares `list` with the list of the last call and fills `out`. `pixel` is the size of the
    // host's device pixel in stage units (1 / its scale): boxes grow by it for antialiasing,
    // and the host may round the rectangles out to whole pixels. `force` redraws everything.
    void update(const DrawList& list, double pixel, bool force, Damage& out);
    // The next update redraws everything, and the host's layers are drawn again.
    void reset() {
        havePrevious_ = false;
        dropLayers();
    }

private:
    struct Unit {
        uint64_t hash = 0;
        Rect box;
        uint32_t first = 0, last = 0;  // command range, inclusive
        uint32_t age = 0;              // frames it has stood unchanged
    };
    // A run of still units that may be drawn from a layer.
    struct Run {
        uint32_t first = 0, last = 0;         // command range, inclusive
        uint32_t unitBegin = 0, unitEnd = 0;  // its units
        uint64_t hash = 0;
        double value = 0;  // area of its boxes
        Rect box;
        bool base = false;
        int slot = -1;  // a layer that holds it already, or -1
    };
    struct Slot {
        bool held = false;
        uint64_t hash = 0;
        uint64_t lastUse = 0;
    };
    void buildUnits(const DrawList& list, double pixel);
    Rect pathBox(const ShapeItem& item);
    void addDamage(const Rect& r);
    void mergeRects(std::vector<Rect>& rects) const;
    void findStillRuns(const DrawList& list);
    bool growInPlace(std::vector<Rect>& rects, double stageArea) const;
    void markKept(const DrawList& list, Damage& out);
    int slotFor(const Run& run);
    void dropLayers() {
        for (Slot& s : slots_) s = Slot{};
    }

    std::vector<Unit> previous_, current_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> previousAt_, currentAt_;
    std::unordered_map<uint32_t, Rect> pathBoxes_;  // by path id (ids name one content)
    std::vector<Rect> damage_;
    std::vector<Run> runs_;         // this frame's still runs worth a layer
    std::vector<int32_t> unitRun_;  // per unit of this frame: its run, or -1
    std::vector<std::pair<uint32_t, Rect>> glowBoxes_;
    std::array<Slot, kMaxLayers> slots_{};
    uint64_t frames_ = 0;
    bool havePrevious_ = false;
    double width_ = 0, height_ = 0, pixel_ = 0;
    uint32_t background_ = 0;
};

}  // namespace rt
