/*
 * Turns a tree of display objects into a flat list of drawing commands, then turns that list into
 * bytes for the web host and back. The builder first gathers every object that serves as a mask,
 * then walks the tree depth first, appending commands whose clips and glows nest in matching
 * pairs. Commands refer to shapes by pointer and to clips and text by range, so the shapes must
 * outlive the list. The encoder writes one frame per call and remembers between calls which paths
 * it has sent, so its buffers must reach the host in order. The decoder reads the same layout, and
 * the two must be changed together.
 */
#include "runtime/draw_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "runtime/draw_damage.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace rt {

// The second test subtracts instead of adding offset and length, so it cannot wrap. With 10 bytes
// of text, offset 8 and length 5, 5 > 2 holds and the result is empty. The view points into the
// list's text and is lost once that text grows or is cleared.
std::string_view DrawList::textOf(const DrawCommand& c) const {
    if (c.textOffset > text.size() || c.textLength > text.size() - c.textOffset) return {};
    return std::string_view(text).substr(c.textOffset, c.textLength);
}

// Width, height and background are left as they were; the stage build sets the first two itself.
void DrawList::clear() {
    commands.clear();
    clipPaths.clear();
    text.clear();
    maskScratch.clear();
}

namespace {

bool finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// These kinds are only given by their own classes' constructors, so the kind stands in for a
// dynamic_cast, which on this hot path costs a string compare per failed step.
const Container* asContainer(const DisplayObject& o) {
    switch (o.kind()) {
        case Kind::Clip:
        case Kind::Container:
            assert(dynamic_cast<const Container*>(&o));
            return static_cast<const Container*>(&o);
        case Kind::Shape:
        case Kind::Bitmap:
        case Kind::Text:
            return nullptr;
        default:
            // A kind that is not listed above may or may not be a container, so it pays for the
            // real cast and yields null when it is not one.
            return dynamic_cast<const Container*>(&o);
    }
}
const Shape* asShape(const DisplayObject& o) {
    if (o.kind() == Kind::Shape) {
        assert(dynamic_cast<const Shape*>(&o));
        return static_cast<const Shape*>(&o);
    }
    return o.kind() == Kind::MorphShape ? dynamic_cast<const Shape*>(&o) : nullptr;
}

double clamp01(double v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}  // NaN -> 0

// The one static instance gives clip paths an address that stays valid after the build, and its
// path id is drawn once, so the encoder sees the same path for every text field and need not send
// it again each frame.
const ShapeItem& unitSquare() {
    static const ShapeItem square = [] {
        ShapeItem it;
        it.path.commands = {{PathCommand::Op::Move, 0, 0},
                            {PathCommand::Op::Line, 1, 0},
                            {PathCommand::Op::Line, 1, 1},
                            {PathCommand::Op::Line, 0, 1},
                            {PathCommand::Op::Close}};
        it.fill.kind = Fill::Kind::Solid;
        it.pathId = newPathId();
        return it;
    }();
    return square;
}

class Builder {
public:
    Builder(DrawList& out, const Matrix& stageToOut) : out_(out), stageToOut_(stageToOut) {}

    // Every object that masks something in the subtree is left out of the drawing.
    void collectMasks(const DisplayObject& o) {
        // The walk ignores visibility: a hidden object's mask is still left out of the drawing.
        // The pointers are used just to compare identity.
        if (auto m = o.mask()) out_.maskScratch.push_back(m.get());
        if (const Container* c = asContainer(o))
            for (const auto& child : c->children()) collectMasks(*child);
    }
    // Must run after collectMasks and before draw, since isMask does a binary search. A mask
    // shared by two objects is collected twice and reduced to one entry here.
    void sortMasks() {
        auto& v = out_.maskScratch;
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }

    // Appends the object and its subtree as one balanced group: clip, glows, content, glow pops,
    // clip pop. If the content turns out empty, the lists are cut back to their sizes on entry, so
    // a call leaves either a complete group or nothing.
    void draw(const DisplayObject& o, const Matrix& parent, double parentAlpha) {
        if (!o.visible() || isMask(&o)) return;
        // Alpha multiplies down the tree: 0.5 inside a parent at 0.5 draws at 0.25. At zero the
        // whole subtree is skipped.
        const double alpha = parentAlpha * clamp01(o.alpha());
        if (!(alpha > 0)) return;
        const Matrix m = parent * o.matrix();
        // A NaN or infinite placement drops the subtree too, as every descendant's matrix would be
        // built from it.
        if (!finite(m)) return;

        // These sizes are the rollback point. They are taken before the mask's clip is pushed, so
        // that an empty object takes its clip with it.
        const size_t commandsBefore = out_.commands.size();
        const size_t clipsBefore = out_.clipPaths.size();
        const size_t textBefore = out_.text.size();

        const auto mask = o.mask();
        if (mask) {
            // The mask's stage placement, carried into the output space of this build.
            if (!pushClip(*mask)) {
                // A mask with no filled area hides everything.
                out_.clipPaths.resize(clipsBefore);
                return;
            }
        }
        // Counts the glows really pushed, as skipped filters must not get a pop.
        int glows = 0;
        // Going backwards puts the last filter outermost: filters A, B give push B, push A,
        // content, pop, pop, so A works on the content and B on A's result.
        for (size_t i = o.filters.size(); i-- > 0;) {
            const GlowFilter& f = o.filters[i];
            // The negated comparisons also skip NaN.
            if (!(f.alpha > 0) || !(f.strength > 0)) continue;
            DrawCommand& c = push(DrawCommand::Type::PushGlow, m, alpha);
            c.glow = f;
            // The glow fades with its object: a filter alpha of 0.5 on an object drawn at 0.8
            // gives 0.4.
            c.glow.alpha = clamp01(f.alpha) * alpha;
            ++glows;
        }
        const size_t contentStart = out_.commands.size();

        drawContent(o, m, alpha);

        // Children that draw nothing have already removed their own commands, so comparing sizes
        // also detects a container whose whole subtree is empty.
        if (out_.commands.size() == contentStart) {
            // Nothing drawn: drop the clip and glows around it.
            out_.commands.resize(commandsBefore);
            out_.clipPaths.resize(clipsBefore);
            out_.text.resize(textBefore);
            return;
        }
        // The glows close before the clip, the reverse of how they were opened, so a mask cuts the
        // halo as well as the content. The decoder rejects any other nesting.
        for (int i = 0; i < glows; ++i) push(DrawCommand::Type::PopGlow, m, alpha);
        if (mask) push(DrawCommand::Type::PopClip, m, alpha);
    }

private:
    bool isMask(const DisplayObject* o) const {
        const auto& v = out_.maskScratch;
        return !v.empty() && std::binary_search(v.begin(), v.end(), o);
    }

    // The reference points into the commands vector and the next push may move it, so callers must
    // finish filling the command before pushing another.
    DrawCommand& push(DrawCommand::Type t, const Matrix& m, double alpha) {
        DrawCommand& c = out_.commands.emplace_back();
        c.type = t;
        c.matrix = m;
        c.alpha = alpha;
        return c;
    }

    // Each item's fill goes before its stroke, so the outline lies on top, and items keep their
    // order. The command stores the item's address: the graphics must not be changed or destroyed
    // while the list is in use.
    void drawGraphics(const Graphics& g, const Matrix& m, double alpha) {
        for (const ShapeItem& item : g.items()) {
            if (item.fill.kind != Fill::Kind::None)
                push(DrawCommand::Type::Fill, m, alpha).item = &item;
            if (item.stroke.enabled()) push(DrawCommand::Type::Stroke, m, alpha).item = &item;
        }
    }

    void drawContent(const DisplayObject& o, const Matrix& m, double alpha) {
        switch (o.kind()) {
            case Kind::Shape:
            case Kind::MorphShape:
                if (const Shape* s = asShape(o)) drawGraphics(s->graphics, m, alpha);
                return;
            case Kind::Bitmap:
                if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
                    if (b->bitmapWidth > 0 && b->bitmapHeight > 0) {
                        DrawCommand& c = push(DrawCommand::Type::Rect, m, alpha);
                        c.rect = Rect{0, 0, b->bitmapWidth, b->bitmapHeight};
                        // A bitmap is drawn as a plain grey rectangle of its size; its pixels are
                        // not read.
                        c.rgb = 0xBBBBBB;
                    }
                }
                return;
            case Kind::Text:
                if (const auto* t = dynamic_cast<const TextField*>(&o)) drawText(*t, m, alpha);
                return;
            default:
                break;
        }
        if (const Container* c = asContainer(o)) {
            // A container's own graphics come before its children and therefore lie beneath them.
            drawGraphics(c->graphics, m, alpha);
            for (const auto& child : c->children()) draw(*child, m, alpha);
        }
    }

    // Background and border are pushed before the checks on font size and box, so a field without
    // drawable text still shows them. The text lines follow inside one clip.
    void drawText(const TextField& t, const Matrix& m, double alpha) {
        const Rect box{0, 0, t.boxWidth(), t.boxHeight()};
        if (t.background) {
            DrawCommand& c = push(DrawCommand::Type::Rect, m, alpha);
            c.rect = box;
            c.rgb = t.backgroundColor;
        }
        if (t.border) {
            DrawCommand& c = push(DrawCommand::Type::Rect, m, alpha);
            c.rect = box;
            c.outline = true;
            c.rgb = t.borderColor;
        }
        const TextFormat& f = t.format();
        if (!(f.size > 0) || box.isEmpty()) return;
        bool any = false;
        for (const TextLineLayout& line : t.lines()) {
            if (line.text.empty()) continue;
            // The clip is opened at the first line that has text, so a field of empty lines adds
            // no clip pair and can still count as having drawn nothing.
            if (!any) {
                // The last line may reach past the box: clip to it, as the unit square scaled.
                DrawCommand& c = push(DrawCommand::Type::PushClip, Matrix{}, 1);
                c.clipFirst = static_cast<uint32_t>(out_.clipPaths.size());
                c.clipCount = 1;
                // The scale maps the unit square onto the box before the field's own matrix
                // applies: for a 100 by 20 box the corner (1, 1) becomes (100, 20). The command's
                // own matrix stays the identity because the placement is kept here.
                out_.clipPaths.push_back(
                    {&unitSquare(), m * Matrix{box.width, 0, 0, box.height, 0, 0}});
                any = true;
            }
            DrawCommand& c = push(DrawCommand::Type::Text, m, alpha);
            c.x = line.x;
            c.baseline = line.baseline;
            c.size = f.size;
            c.bold = f.bold;
            c.rgb = f.color;
            // The offset has to be read before the line is appended below. It counts from the
            // start of the whole list's text, so several builds can share one list.
            c.textOffset = static_cast<uint32_t>(out_.text.size());
            c.textLength = static_cast<uint32_t>(line.text.size());
            out_.text += line.text;
        }
        if (any) push(DrawCommand::Type::PopClip, m, alpha);
    }

    // Fill paths of the mask and all its descendants, visible or not.
    void collectClip(const DisplayObject& o, const Matrix& m) {
        // A branch with an unusable matrix adds nothing to the clip, but its siblings still count.
        if (!finite(m)) return;
        const Graphics* g = nullptr;
        const Container* container = asContainer(o);
        if (container)
            g = &container->graphics;
        else if (const Shape* s = asShape(o))
            g = &s->graphics;
        // Strokes add no area to a mask: an item with a stroke and no fill is passed over.
        if (g)
            for (const ShapeItem& item : g->items())
                if (item.fill.kind != Fill::Kind::None) out_.clipPaths.push_back({&item, m});
        if (container)
            for (const auto& child : container->children())
                collectClip(*child, m * child->matrix());
    }

    // Works from the mask's own place on the stage, as the mask may sit anywhere in the tree and
    // not under the object it masks. Returns false without pushing a command when no filled path
    // was found, so the caller has no clip to close.
    bool pushClip(const DisplayObject& mask) {
        const size_t first = out_.clipPaths.size();
        collectClip(mask, stageToOut_ * mask.concatenatedMatrix());
        const size_t n = out_.clipPaths.size() - first;
        if (n == 0) return false;
        DrawCommand& c = push(DrawCommand::Type::PushClip, Matrix{}, 1);
        c.clipFirst = static_cast<uint32_t>(first);
        c.clipCount = static_cast<uint32_t>(n);
        return true;
    }

    DrawList& out_;
    Matrix stageToOut_;
};

// Here base takes the place of everything above root. Masks report their placement relative to the
// stage, so stageToOut first undoes the parent's placement and then applies base. With the parent
// shifted by (100, 50) and an identity base, a mask at stage point (130, 70) lands at (30, 20).
void buildInto(const DisplayObject& root, const Matrix& base, DrawList& out) {
    Matrix stageToOut = base;
    if (const Container* p = root.parent()) {
        const Matrix pm = p->concatenatedMatrix();
        // A parent squashed to zero size has no inverse; masks are then placed with base alone.
        if (pm.invertible()) stageToOut = base * pm.inverted();
    }
    out.maskScratch.clear();
    Builder b(out, stageToOut);
    b.collectMasks(root);
    b.sortMasks();
    b.draw(root, base, 1);
}

}  // namespace

namespace {

// The keyboard's ring: a yellow band four units wide between two dark lines, just outside the
// focused button's box, over everything; it shows on the night sky and on the light panels
// alike. Filled bands, so that they stay crisp at any scale.
void drawFrame(const Rect& r, double inner, double outer, uint32_t rgb, DrawList& out) {
    // The top and bottom bands include the corners and the side bands fill just the height between
    // them, so no two bands overlap. For a 100 by 40 box at the origin with inner 2 and outer 9,
    // the top band covers y -9 to -2 and x -9 to 109, and the left one y -2 to 42.
    const double w = outer - inner;
    const Rect bands[] = {
        {r.x - outer, r.y - outer, r.width + 2 * outer, w},         // top
        {r.x - outer, r.bottom() + inner, r.width + 2 * outer, w},  // bottom
        {r.x - outer, r.y - inner, w, r.height + 2 * inner},        // left
        {r.right() + inner, r.y - inner, w, r.height + 2 * inner},  // right
    };
    for (const Rect& b : bands) {
        DrawCommand& c = out.commands.emplace_back();
        c.type = DrawCommand::Type::Rect;
        c.rect = b;
        c.rgb = rgb;
    }
}

void drawKeyFocusRing(const Rect& r, DrawList& out) {
    drawFrame(r, 2, 9, 0x1B1F3B, out);
    drawFrame(r, 3.5, 7.5, 0xFFD23F, out);
}

}  // namespace

void buildDrawList(const Stage& stage, DrawList& out) {
    out.clear();
    out.width = stage.stageWidth();
    out.height = stage.stageHeight();
    // The stage itself stands at the origin; only its content is drawn.
    buildInto(stage, Matrix{}, out);
    // Added after the tree, so it is drawn over everything and no object's clip or alpha touches
    // it.
    if (auto ring = stage.keyFocusRing()) drawKeyFocusRing(*ring, out);
}

// Appends to the list without clearing it or setting its size, so those are up to the caller. Clip
// and text ranges are counted from the current ends, which keeps earlier commands valid.
void buildDrawList(const DisplayObject& root, const Matrix& base, DrawList& out) {
    buildInto(root, base, out);
}

// ---- Byte buffer for the web host ----

namespace {

// Six 32-bit floats.
constexpr size_t kMatrixBytes = 24;

// The limits matter for the cast as well: converting a double that is out of float range is
// undefined behaviour in C++.
float toF32(double v) {
    if (!std::isfinite(v)) return 0.0f;
    // Beyond float range the canvas would see infinities; nothing sensible is that far out.
    if (v > 3.0e38) return 3.0e38f;
    if (v < -3.0e38) return -3.0e38f;
    return static_cast<float>(v);
}

// The numbers are part of the format: the decoder uses them as indexes into its own tables of caps
// and joins, which must keep the same order.
uint8_t capCode(Stroke::Cap c) {
    switch (c) {
        case Stroke::Cap::Round:
            return 0;
        case Stroke::Cap::Butt:
            return 1;
        case Stroke::Cap::Square:
            return 2;
    }
    return 0;
}
uint8_t joinCode(Stroke::Join j) {
    switch (j) {
        case Stroke::Join::Round:
            return 0;
        case Stroke::Join::Miter:
            return 1;
        case Stroke::Join::Bevel:
            return 2;
    }
    return 0;
}

}  // namespace

// Writes the low byte first whatever the machine's own byte order: 0x01020304 becomes 04 03 02 01.
void DrawEncoder::u32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    buf_.insert(buf_.end(), b, b + 4);
}

void DrawEncoder::f32(double v) {
    const float f = toF32(v);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    u32(bits);
}

void DrawEncoder::matrix(const Matrix& m) {
    f32(m.a);
    f32(m.b);
    f32(m.c);
    f32(m.d);
    f32(m.tx);
    f32(m.ty);
}

// The length prefix counts bytes, not characters, and no terminator follows.
void DrawEncoder::str(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    buf_.insert(buf_.end(), s.begin(), s.end());
}

// Forgets which paths were sent, so each is defined again at its next use. This suits a host that
// starts with no paths. Clearing the uses together with the frame counter keeps the age computed
// in encode from going below zero.
void DrawEncoder::reset() {
    buf_.clear();
    lastUse_.clear();
    frame_ = 0;
}

// Sends a path's outline the first time it is used and afterwards just notes the frame. It writes
// an operation of its own, so it must be called before the caller writes the opcode that refers to
// the path. A known id is not compared with its content: a changed path needs a new id.
void DrawEncoder::usePath(const ShapeItem& item) {
    // Id 0 is no id at all: such a path is sent before every use and never kept.
    if (item.pathId != 0) {
        auto [it, fresh] = lastUse_.try_emplace(item.pathId, frame_);
        it->second = frame_;
        if (!fresh) return;
    }
    u8(static_cast<uint8_t>(DrawOp::DefinePath));
    u32(item.pathId);
    u8(item.path.evenOdd ? 1 : 0);
    str(item.path.toSvg());
}

void DrawEncoder::fill(const Fill& f, double alpha) {
    if (f.kind == Fill::Kind::Solid) {
        // A solid colour folds its own alpha into the command's. Gradients send the command's
        // alpha alone, as each stop carries its own.
        f32(alpha * clamp01(f.alpha));
        u8(1);
        u32(f.rgb & 0xFFFFFF);
        return;
    }
    f32(alpha);
    if (f.kind == Fill::Kind::Linear) {
        u8(2);
        f32(f.p0.x);
        f32(f.p0.y);
        f32(f.p1.x);
        f32(f.p1.y);
    } else {
        u8(3);
        f32(f.p0.x);
        f32(f.p0.y);
        f32(f.radius > 0 ? f.radius : 0);
        f32(f.p1.x);
        f32(f.p1.y);
    }
    // The canvas refuses offsets outside 0..1; keep them there and in order.
    u32(static_cast<uint32_t>(f.stops.size()));
    // Carrying the largest offset so far keeps the stops in order: 0.5, 0.2, 1.4 are sent as 0.5,
    // 0.5, 1.
    double last = 0;
    for (const GradientStop& s : f.stops) {
        last = std::max(last, clamp01(s.offset));
        f32(last);
        u32(s.rgb & 0xFFFFFF);
        f32(clamp01(s.alpha));
    }
}

// Writes one frame: header, damage, path releases, then the commands. Without damage, all commands
// are written. With it, just the kept ones are, and runs held in layers are replaced by a
// reference. The returned buffer belongs to the encoder and is overwritten by the next call.
const std::vector<uint8_t>& DrawEncoder::encode(const DrawList& list, const Damage* damage) {
    // Damage worked out for a list of another length cannot be matched by index, so it is dropped
    // together with its layers and the frame is sent as a full redraw.
    if (damage && damage->keep.size() != list.commands.size()) damage = nullptr;
    buf_.clear();
    ++frame_;
    u8(static_cast<uint8_t>(DrawOp::BeginFrame));
    u32(kDrawFormatVersion);
    f32(list.width);
    f32(list.height);
    u32(list.background & 0xFFFFFF);
    // A full redraw gets no damage operation, yet its keep flags, layers and glow boxes are still
    // used below.
    if (damage && !damage->full) {
        u8(static_cast<uint8_t>(damage->inPlace ? DrawOp::DamageInPlace : DrawOp::Damage));
        u32(static_cast<uint32_t>(damage->rects.size()));
        for (const Rect& r : damage->rects) {
            f32(r.x);
            f32(r.y);
            f32(r.width);
            f32(r.height);
        }
    }

    // Old paths are dropped before any command is written, so one that is needed again in this
    // very frame is simply defined anew. Commands that are not written do not refresh their paths,
    // so a path used just inside a layer that is put back ages as well.
    if (frame_ % 60 == 0) {
        releaseScratch_.clear();
        for (const auto& [id, last] : lastUse_)
            if (frame_ - last > kReleaseAfterFrames) releaseScratch_.push_back(id);
        // The map has no fixed order; sorting makes the same history give the same bytes. The ids
        // are gathered first because erasing during the loop would invalidate its iterator.
        std::sort(releaseScratch_.begin(), releaseScratch_.end());
        for (uint32_t id : releaseScratch_) {
            lastUse_.erase(id);
            u8(static_cast<uint8_t>(DrawOp::ReleasePath));
            u32(id);
        }
    }

    // Layers and glow boxes are met in command order.
    size_t layer = 0, glow = 0;
    // Keeps a second layer from being opened before the first is closed, which the decoder would
    // reject.
    bool inLayer = false;
    const size_t n = list.commands.size();
    for (size_t index = 0; index < n; ++index) {
        if (damage) {
            const auto& layers = damage->layers;
            while (!inLayer && layer < layers.size() && layers[layer].first < index) ++layer;
            // A layer whose range runs past the list or ends before it starts is ignored, and its
            // commands are then written like the others.
            if (!inLayer && layer < layers.size() && layers[layer].first == index &&
                layers[layer].last < n && layers[layer].last >= index) {
                const LayerUse& use = layers[layer];
                u8(static_cast<uint8_t>(DrawOp::Layer));
                u32(use.slot);
                u8(static_cast<uint8_t>((use.draw ? 1 : 0) | (use.base ? 2 : 0)));
                if (!use.draw) {
                    // Jumps over a run the host already holds: for commands 3 to 7 the index
                    // becomes 7 and the loop's increment goes on to 8. No EndLayer is written for
                    // it.
                    index = use.last;
                    ++layer;
                    continue;
                }
                inLayer = true;
            }
        }
        // The flags are taken as they are, so a push and its pop must be kept or left out together
        // for the stream to stay balanced.
        if (!damage || damage->keep[index]) {
            const Rect* box = nullptr;
            if (damage) {
                const auto& boxes = damage->glowBoxes;
                while (glow < boxes.size() && boxes[glow].first < index) ++glow;
                // The box is given when its index is exactly this command's. Entries for commands
                // that were skipped have been stepped over by the loop above.
                if (glow < boxes.size() && boxes[glow].first == index) box = &boxes[glow].second;
            }
            command(list, list.commands[index], box);
        }
        // Stands outside the keep test, so the layer is closed even when its last command is not
        // written.
        if (inLayer && index == damage->layers[layer].last) {
            u8(static_cast<uint8_t>(DrawOp::EndLayer));
            inLayer = false;
            ++layer;
        }
    }
    u8(static_cast<uint8_t>(DrawOp::EndFrame));
    return buf_;
}

void DrawEncoder::command(const DrawList& list, const DrawCommand& c, const Rect* glowBox) {
    switch (c.type) {
        case DrawCommand::Type::Fill: {
            if (!c.item) break;
            const Fill& f = c.item->fill;
            if (f.kind == Fill::Kind::None) break;
            // A gradient without stops has no colour to paint, so nothing is written, not even its
            // path.
            if (f.kind != Fill::Kind::Solid && f.stops.empty()) break;
            usePath(*c.item);
            u8(static_cast<uint8_t>(DrawOp::FillPath));
            u32(c.item->pathId);
            matrix(c.matrix);
            fill(f, c.alpha);
            break;
        }
        case DrawCommand::Type::Stroke: {
            if (!c.item || !c.item->stroke.enabled()) break;
            const Stroke& s = c.item->stroke;
            usePath(*c.item);
            u8(static_cast<uint8_t>(DrawOp::StrokePath));
            u32(c.item->pathId);
            matrix(c.matrix);
            f32(s.width);
            u32(s.rgb & 0xFFFFFF);
            f32(c.alpha * clamp01(s.alpha));
            u8(capCode(s.cap));
            u8(joinCode(s.join));
            break;
        }
        case DrawCommand::Type::Rect:
            u8(static_cast<uint8_t>(DrawOp::Rect));
            matrix(c.matrix);
            f32(c.rect.x);
            f32(c.rect.y);
            f32(c.rect.width);
            f32(c.rect.height);
            u8(c.outline ? 1 : 0);
            u32(c.rgb & 0xFFFFFF);
            f32(c.alpha);
            break;
        case DrawCommand::Type::Text:
            u8(static_cast<uint8_t>(DrawOp::Text));
            matrix(c.matrix);
            f32(c.x);
            f32(c.baseline);
            f32(c.size);
            u8(c.bold ? 1 : 0);
            u32(c.rgb & 0xFFFFFF);
            f32(c.alpha);
            str(list.textOf(c));
            break;
        case DrawCommand::Type::PushClip: {
            // Clamps the range to the clip paths that exist: first 5 and count 4 in a list of 7
            // leaves paths 5 and 6.
            const size_t first = std::min<size_t>(c.clipFirst, list.clipPaths.size());
            const size_t n = std::min<size_t>(c.clipCount, list.clipPaths.size() - first);
            // All paths are defined before the PushClip opcode, as a DefinePath cannot stand
            // between the clip's records.
            for (size_t i = first; i < first + n; ++i)
                if (list.clipPaths[i].item) usePath(*list.clipPaths[i].item);
            u8(static_cast<uint8_t>(DrawOp::PushClip));
            // The count is written ahead of the records, so entries without an item are left out
            // of it first. A count of zero is still written, because the matching PopClip will
            // follow.
            size_t valid = 0;
            for (size_t i = first; i < first + n; ++i) valid += list.clipPaths[i].item ? 1 : 0;
            u32(static_cast<uint32_t>(valid));
            for (size_t i = first; i < first + n; ++i) {
                const ClipPath& p = list.clipPaths[i];
                if (!p.item) continue;
                u32(p.item->pathId);
                matrix(p.matrix);
            }
            break;
        }
        case DrawCommand::Type::PopClip:
            u8(static_cast<uint8_t>(DrawOp::PopClip));
            break;
        case DrawCommand::Type::PushGlow:
            // The opcode tells the reader whether four more floats for the box come after the
            // glow's fields.
            u8(static_cast<uint8_t>(glowBox ? DrawOp::PushGlowIn : DrawOp::PushGlow));
            u32(c.glow.color & 0xFFFFFF);
            f32(clamp01(c.glow.alpha));
            f32(c.glow.blurX > 0 ? c.glow.blurX : 0);
            f32(c.glow.blurY > 0 ? c.glow.blurY : 0);
            f32(c.glow.strength > 0 ? c.glow.strength : 0);
            if (glowBox) {
                f32(glowBox->x);
                f32(glowBox->y);
                f32(glowBox->width);
                f32(glowBox->height);
            }
            break;
        case DrawCommand::Type::PopGlow:
            u8(static_cast<uint8_t>(DrawOp::PopGlow));
            break;
    }
}

// ---- Decoder ----

namespace {

// Reads the encoder's layout with a failure that sticks: once a read runs past the end, ok stays
// false and later reads give zeros. Callers can thus read a row of fields and test ok once. pos
// does not pass size, so size - pos cannot wrap.
struct Reader {
    const uint8_t* p;
    size_t size;
    size_t pos = 0;
    bool ok = true;

    bool need(size_t n) {
        if (!ok || n > size - pos) ok = false;
        return ok;
    }
    // Room for count records of a given size, without the product overflowing a 32-bit size.
    bool needRecords(uint32_t count, size_t each) {
        // With 16-byte records, a count of 0x10000000 would multiply to 0 in 32 bits and seem to
        // fit; dividing the remaining bytes avoids that. Since callers check before they resize, a
        // wrong count cannot ask for more records than the buffer has bytes for.
        if (!ok || count > (size - pos) / each) ok = false;
        return ok;
    }
    uint8_t u8() { return need(1) ? p[pos++] : 0; }
    uint32_t u32() {
        if (!need(4)) return 0;
        const uint32_t v = static_cast<uint32_t>(p[pos]) | static_cast<uint32_t>(p[pos + 1]) << 8 |
                           static_cast<uint32_t>(p[pos + 2]) << 16 |
                           static_cast<uint32_t>(p[pos + 3]) << 24;
        pos += 4;
        return v;
    }
    double f32() {
        const uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    Matrix matrix() {
        Matrix m;
        m.a = f32();
        m.b = f32();
        m.c = f32();
        m.d = f32();
        m.tx = f32();
        m.ty = f32();
        return m;
    }
    std::string str() {
        const uint32_t n = u32();
        if (!need(n)) return {};
        std::string s(reinterpret_cast<const char*>(p + pos), n);
        pos += n;
        return s;
    }
};

// Indexed by opcode, so the table must follow the order of DrawOp's values.
const char* opName(uint8_t op) {
    static const char* const names[] = {
        "?",        "BeginFrame", "DefinePath",    "ReleasePath", "FillPath", "StrokePath",
        "Rect",     "Text",       "PushClip",      "PopClip",     "PushGlow", "PopGlow",
        "EndFrame", "Damage",     "DamageInPlace", "Layer",       "EndLayer", "PushGlowIn"};
    return op < sizeof(names) / sizeof(names[0]) ? names[op] : "?";
}

// Returns false so that a caller can report and leave in one statement; error may be null.
bool fail(std::string* error, const std::string& what, size_t at) {
    if (error) *error = "draw buffer: " + what + " at byte " + std::to_string(at);
    return false;
}

}  // namespace

// Succeeds when an EndFrame with nothing left open is the buffer's last byte. On failure, out
// keeps what was read up to that point, so it should be used just when the result is true.
bool decodeDrawBuffer(const uint8_t* data, size_t size, DecodedFrame& out, std::string* error) {
    out = DecodedFrame{};
    if (!data || size == 0) return fail(error, "empty buffer", 0);
    Reader r{data, size};
    if (r.u8() != static_cast<uint8_t>(DrawOp::BeginFrame))
        return fail(error, "does not start with BeginFrame", 0);
    out.version = r.u32();
    out.width = r.f32();
    out.height = r.f32();
    out.background = r.u32();
    if (!r.ok) return fail(error, "truncated BeginFrame", 0);
    // Tested before any operation is read, since another version may lay them out differently.
    if (out.version != kDrawFormatVersion)
        return fail(error, "unknown format version " + std::to_string(out.version), 1);

    // Layers that are drawn are kept here too, so one stack checks the nesting of all three kinds.
    std::vector<DrawOp> open;  // PushClip / PushGlow not yet popped
    while (true) {
        const size_t at = r.pos;
        if (at >= size) return fail(error, "truncated: no EndFrame", at);
        const uint8_t code = r.u8();
        if (code == static_cast<uint8_t>(DrawOp::EndFrame)) {
            if (!open.empty()) return fail(error, "EndFrame with an open clip, glow or layer", at);
            if (r.pos != size) return fail(error, "bytes after EndFrame", r.pos);
            return true;
        }
        if (code == static_cast<uint8_t>(DrawOp::Damage) ||
            code == static_cast<uint8_t>(DrawOp::DamageInPlace)) {
            // Damage describes the whole frame, so it may appear once and ahead of everything
            // else. It goes into out's own fields and not into ops.
            if (out.partial || !out.ops.empty())
                return fail(error, "Damage after the first operation", at);
            const uint32_t n = r.u32();
            // Four floats per rectangle. Zero rectangles are valid and mean a partial frame in
            // which nothing changed.
            if (!r.needRecords(n, 16)) return fail(error, "truncated Damage", at);
            out.partial = true;
            out.inPlace = code == static_cast<uint8_t>(DrawOp::DamageInPlace);
            for (uint32_t k = 0; k < n; ++k) {
                Rect d;
                d.x = r.f32();
                d.y = r.f32();
                d.width = r.f32();
                d.height = r.f32();
                out.damage.push_back(d);
            }
            continue;
        }
        if (code < static_cast<uint8_t>(DrawOp::DefinePath) ||
            code > static_cast<uint8_t>(DrawOp::PushGlowIn) ||
            code == static_cast<uint8_t>(DrawOp::DamageInPlace))
            return fail(error, "unknown opcode " + std::to_string(code), at);
        DecodedOp op;
        op.op = static_cast<DrawOp>(code);
        switch (op.op) {
            case DrawOp::DefinePath:
                op.id = r.u32();
                op.evenOdd = r.u8() != 0;
                op.svg = r.str();
                break;
            case DrawOp::ReleasePath:
                op.id = r.u32();
                break;
            case DrawOp::FillPath: {
                op.id = r.u32();
                op.matrix = r.matrix();
                op.alpha = r.f32();
                const uint8_t kind = r.u8();
                // Without this test, a buffer cut short here would read kind as 0 and be reported
                // as an unknown fill instead of a truncated one.
                if (!r.ok) break;
                if (kind == 1) {
                    op.fill.kind = Fill::Kind::Solid;
                    op.fill.rgb = r.u32();
                    break;
                }
                if (kind == 2) {
                    op.fill.kind = Fill::Kind::Linear;
                    // Braces guarantee evaluation from left to right, so x is read before y;
                    // ordinary function arguments would not promise that.
                    op.fill.p0 = {r.f32(), r.f32()};
                    op.fill.p1 = {r.f32(), r.f32()};
                } else if (kind == 3) {
                    op.fill.kind = Fill::Kind::Radial;
                    op.fill.p0 = {r.f32(), r.f32()};
                    op.fill.radius = r.f32();
                    op.fill.p1 = {r.f32(), r.f32()};
                } else {
                    return fail(error, "unknown fill kind " + std::to_string(kind), at);
                }
                const uint32_t n = r.u32();
                // A stop takes 12 bytes: offset, colour and alpha. The break leaves ok false, and
                // the check after the switch reports it.
                if (!r.needRecords(n, 12)) break;
                op.fill.stops.resize(n);
                for (GradientStop& s : op.fill.stops) {
                    s.offset = r.f32();
                    s.rgb = r.u32();
                    s.alpha = r.f32();
                }
                break;
            }
            case DrawOp::StrokePath: {
                op.id = r.u32();
                op.matrix = r.matrix();
                op.stroke.width = r.f32();
                op.stroke.rgb = r.u32();
                op.alpha = r.f32();
                const uint8_t cap = r.u8(), join = r.u8();
                if (!r.ok) break;
                // Guards the table lookups below, which have three entries each.
                if (cap > 2 || join > 2) return fail(error, "bad line cap or join", at);
                static const Stroke::Cap caps[] = {Stroke::Cap::Round, Stroke::Cap::Butt,
                                                   Stroke::Cap::Square};
                static const Stroke::Join joins[] = {Stroke::Join::Round, Stroke::Join::Miter,
                                                     Stroke::Join::Bevel};
                op.stroke.cap = caps[cap];
                op.stroke.join = joins[join];
                break;
            }
            case DrawOp::Rect:
                op.matrix = r.matrix();
                op.rect.x = r.f32();
                op.rect.y = r.f32();
                op.rect.width = r.f32();
                op.rect.height = r.f32();
                op.outline = r.u8() != 0;
                op.rgb = r.u32();
                op.alpha = r.f32();
                break;
            case DrawOp::Text:
                op.matrix = r.matrix();
                op.x = r.f32();
                op.baseline = r.f32();
                op.size = r.f32();
                op.bold = r.u8() != 0;
                op.rgb = r.u32();
                op.alpha = r.f32();
                op.text = r.str();
                break;
            case DrawOp::PushClip: {
                const uint32_t n = r.u32();
                // 28 bytes per record: the path id and its matrix.
                if (!r.needRecords(n, 4 + kMatrixBytes)) break;
                op.clip.resize(n);
                for (auto& [id, m] : op.clip) {
                    id = r.u32();
                    m = r.matrix();
                }
                open.push_back(DrawOp::PushClip);
                break;
            }
            case DrawOp::PushGlow:
            case DrawOp::PushGlowIn:
                op.glow.color = r.u32();
                op.glow.alpha = r.f32();
                op.glow.blurX = r.f32();
                op.glow.blurY = r.f32();
                op.glow.strength = r.f32();
                op.rgb = op.glow.color;
                if (op.op == DrawOp::PushGlowIn) {
                    op.rect.x = r.f32();
                    op.rect.y = r.f32();
                    op.rect.width = r.f32();
                    op.rect.height = r.f32();
                }
                // Both forms of the push are noted as PushGlow, because a single PopGlow closes
                // either.
                open.push_back(DrawOp::PushGlow);
                break;
            case DrawOp::Layer: {
                op.id = r.u32();
                const uint8_t flags = r.u8();
                if (!r.ok) break;
                // Layers stand at the top level alone, so the commands of a layer form a run with
                // its clips and glows complete.
                if (!open.empty()) return fail(error, "Layer inside a clip, glow or layer", at);
                op.layerDraw = (flags & 1) != 0;
                op.layerBase = (flags & 2) != 0;
                // A layer that is put back has no commands and no EndLayer, so it must not stay
                // open.
                if (op.layerDraw) open.push_back(DrawOp::Layer);
                break;
            }
            case DrawOp::EndLayer:
                if (open.empty() || open.back() != DrawOp::Layer)
                    return fail(error, "EndLayer without its layer", at);
                open.pop_back();
                break;
            case DrawOp::PopClip:
            case DrawOp::PopGlow: {
                const DrawOp want = op.op == DrawOp::PopClip ? DrawOp::PushClip : DrawOp::PushGlow;
                // The pop must match the innermost open entry: PushClip, PushGlow, PopClip fails
                // here, although a clip is open.
                if (open.empty() || open.back() != want)
                    return fail(error, std::string(opName(code)) + " without its push", at);
                open.pop_back();
                break;
            }
            default:
                break;
        }
        // Checked before the operation is stored, so ops holds no half-read entry.
        if (!r.ok) return fail(error, std::string("truncated ") + opName(code), at);
        out.ops.push_back(std::move(op));
    }
}

}  // namespace rt
