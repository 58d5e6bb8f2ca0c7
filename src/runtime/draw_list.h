// The display tree flattened into draw commands, replayed by each host: the browser on a 2D
// canvas (through DrawEncoder's byte buffer, format in docs/draw-list.md), the native host with
// Cairo. Every command carries its full stage matrix; hosts only add their own canvas scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/geom.h"
#include "runtime/graphics.h"

namespace rt {

class Stage;
struct Damage;

struct DrawCommand {
    enum class Type : uint8_t { Fill, Stroke, Rect, Text, PushClip, PopClip, PushGlow, PopGlow };
    Type type = Type::Fill;
    Matrix matrix;
    // Effective alpha of the object (already multiplied down the tree); fill, stroke and
    // gradient-stop alphas are applied on top of it by the replayer.
    double alpha = 1;
    // Fill, Stroke: the shape item drawn (fill or stroke part). Points into the display tree,
    // so a list is replayed before the tree changes.
    const ShapeItem* item = nullptr;
    // Rect: box in local space; filled, or outlined with a 1-unit line.
    Rect rect;
    bool outline = false;
    uint32_t rgb = 0;  // Rect, Text
    // Text: one laid-out line; its UTF-8 lives in DrawList::text at [textOffset, +textLength).
    double x = 0, baseline = 0, size = 12;
    bool bold = false;
    uint32_t textOffset = 0, textLength = 0;
    // PushClip: DrawList::clipPaths[clipFirst, +clipCount).
    uint32_t clipFirst = 0, clipCount = 0;
    // PushGlow (its alpha already includes the object's alpha).
    GlowFilter glow;
};

// One path of a clip region, with its stage matrix.
struct ClipPath {
    const ShapeItem* item = nullptr;
    Matrix matrix;
};

struct DrawList {
    double width = 800, height = 600;
    uint32_t background = 0xFFFFFF;
    std::vector<DrawCommand> commands;
    std::vector<ClipPath> clipPaths;
    std::string text;  // UTF-8 of every text run, back to back

    std::string_view textOf(const DrawCommand& c) const;
    // Empties the list but keeps its storage for the next frame.
    void clear();

    // Scratch of the builder, kept here so its storage is reused too.
    std::vector<const DisplayObject*> maskScratch;
};

// Clears `out` and fills it with the stage's drawing; size from the stage.
void buildDrawList(const Stage& stage, DrawList& out);
// Appends the drawing of a subtree. `base` maps root's parent space to the output (for an object
// on the stage, its parent's concatenated matrix draws it where it stands); masks keep their
// place relative to the objects they mask.
void buildDrawList(const DisplayObject& root, const Matrix& base, DrawList& out);

// Opcodes of the byte buffer (docs/draw-list.md).
enum class DrawOp : uint8_t {
    BeginFrame = 1,
    DefinePath = 2,
    ReleasePath = 3,
    FillPath = 4,
    StrokePath = 5,
    Rect = 6,
    Text = 7,
    PushClip = 8,
    PopClip = 9,
    PushGlow = 10,
    PopGlow = 11,
    EndFrame = 12,
    Damage = 13,
    DamageInPlace = 14,
    Layer = 15,
    EndLayer = 16,
    PushGlowIn = 17,
};

constexpr uint32_t kDrawFormatVersion = 1;

// Turns draw lists into the web host's byte buffers. It remembers which paths the other side
// already holds, so keep one encoder per replayer and reset() it when the replayer starts over.
class DrawEncoder {
public:
    // Paths unused for this many frames are released on the other side.
    static constexpr uint64_t kReleaseAfterFrames = 600;

    // With damage (not full), only its rectangles are redrawn: the buffer names them right
    // after BeginFrame and holds only the commands the damage keeps. The damage's layers and
    // glow boxes go with it, full or not.
    const std::vector<uint8_t>& encode(const DrawList& list, const Damage* damage = nullptr);
    const std::vector<uint8_t>& buffer() const { return buf_; }
    void reset();
    size_t definedPathCount() const { return lastUse_.size(); }

private:
    void command(const DrawList& list, const DrawCommand& c, const Rect* glowBox);
    void usePath(const ShapeItem& item);
    void u8(uint8_t v) { buf_.push_back(v); }
    void u32(uint32_t v);
    void f32(double v);
    void matrix(const Matrix& m);
    void str(std::string_view s);
    void fill(const Fill& f, double alpha);

    std::vector<uint8_t> buf_;
    std::unordered_map<uint32_t, uint64_t> lastUse_;  // pathId -> frame of last use
    uint64_t frame_ = 0;
    std::vector<uint32_t> releaseScratch_;
};

// A buffer read back, for tests and debugging.
struct DecodedOp {
    DrawOp op = DrawOp::EndFrame;
    uint32_t id = 0;  // DefinePath, ReleasePath, FillPath, StrokePath; Layer: its slot
    bool layerDraw = false, layerBase = false;  // Layer
    std::string svg;                            // DefinePath
    bool evenOdd = false;
    Matrix matrix;
    double alpha = 1;
    Fill fill;      // FillPath (its alpha folded into `alpha` for solid fills)
    Stroke stroke;  // StrokePath
    Rect rect;      // Rect; PushGlowIn: its box
    bool outline = false;
    uint32_t rgb = 0;                      // Rect, Text, PushGlow
    double x = 0, baseline = 0, size = 0;  // Text
    bool bold = false;
    std::string text;
    std::vector<std::pair<uint32_t, Matrix>> clip;  // PushClip
    GlowFilter glow;                                // PushGlow, PushGlowIn
};

struct DecodedFrame {
    uint32_t version = 0;
    double width = 0, height = 0;
    uint32_t background = 0;
    bool partial = false;  // a Damage operation came: only `damage` is redrawn
    bool inPlace = false;  // it was DamageInPlace
    std::vector<Rect> damage;
    std::vector<DecodedOp> ops;  // between BeginFrame and EndFrame
};

// False with a message naming the fault for a truncated or malformed buffer.
bool decodeDrawBuffer(const uint8_t* data, size_t size, DecodedFrame& out, std::string* error);

}  // namespace rt
