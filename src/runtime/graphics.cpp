// The drawing API, and hit testing of paths against their flattened outlines.
#include "runtime/graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>

namespace rt {

// The flattened form of a path that hit tests run on: one polyline per sub-path, each with its own
// box so a test can skip it cheaply. It holds points only and no fill rule, so paths that differ
// just in evenOdd can use the same outline; the rule is passed to fillHit() instead.
struct PathOutline {
    struct Poly {
        std::vector<Point> pts;
        Rect box;
    };
    std::vector<Poly> polys;
};

namespace {

using Op = PathCommand::Op;

// Measured in the path's own units, as hit points are local too.
constexpr double kHitTolerance = 0.25;

PathOutline buildOutline(const VectorPath& path) {
    PathOutline out;
    for (std::vector<Point>& line : path.flatten(kHitTolerance)) {
        BoundsBuilder bb;
        // The box must be taken before the points are moved into the outline below.
        for (const Point& p : line) bb.add(p.x, p.y);
        out.polys.push_back({std::move(line), bb.rect()});
    }
    return out;
}

// Hashes the operation and all six coordinates of each command, bit for bit, so 0.0 and -0.0 give
// different keys. evenOdd is left out because it does not change the outline.
uint64_t contentHash(const VectorPath& path) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (const PathCommand& c : path.commands) {
        mix(static_cast<uint64_t>(c.op));
        for (double d : {c.x, c.y, c.x1, c.y1, c.x2, c.y2}) {
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            mix(bits);
        }
    }
    mix(path.commands.size());
    return h;
}

// Instances of one art shape hold equal paths; they share one outline while any of them lives.
std::shared_ptr<const PathOutline> sharedOutline(const VectorPath& path) {
    using Registry = std::unordered_map<uint64_t, std::weak_ptr<const PathOutline>>;
    // Weak pointers let an outline die with its last user; the registry itself keeps none alive.
    static Registry* registry = new Registry();  // never destroyed: outlive static Graphics
    static size_t pruneAt = 256;
    const uint64_t key = contentHash(path);
    // The reference stays good through the pruning below: erasing other entries of an
    // unordered_map does not move this one, and this one is not expired while made holds it.
    std::weak_ptr<const PathOutline>& slot = (*registry)[key];
    if (auto alive = slot.lock()) return alive;
    auto made = std::make_shared<const PathOutline>(buildOutline(path));
    slot = made;
    // Sweeps out expired entries, then waits until the map doubles, so the cost stays spread over
    // many insertions. With 200 survivors the next sweep comes at 400 entries, with 100 it comes
    // at 256.
    if (registry->size() >= pruneAt) {
        for (auto it = registry->begin(); it != registry->end();)
            it = it->second.expired() ? registry->erase(it) : std::next(it);
        pruneAt = std::max<size_t>(256, registry->size() * 2);
    }
    return made;
}

// Edges count as inside. pad widens the box on all four sides, for instance by half a stroke
// width.
bool inside(const Rect& r, Point p, double pad) {
    return p.x >= r.x - pad && p.x <= r.right() + pad && p.y >= r.y - pad &&
           p.y <= r.bottom() + pad;
}

// Winding of the outline around p, every polyline closed for filling.
bool fillHit(const PathOutline& o, Point p, bool evenOdd) {
    int winding = 0, crossings = 0;
    for (const PathOutline::Poly& poly : o.polys) {
        const std::vector<Point>& v = poly.pts;
        // A ray towards +x meets nothing of a polyline entirely beside or above/below it.
        if (v.size() < 3 || p.y < poly.box.y || p.y > poly.box.bottom() || p.x > poly.box.right())
            continue;
        // Starting from the last point makes the closing edge the first one tested. If the
        // polyline already ends where it began, that edge has no length and counts nothing.
        Point a = v.back();
        for (const Point& b : v) {
            // Each edge includes its lower y and excludes its higher one, so a vertex level with p
            // is not counted twice and horizontal edges are not counted at all. The cross product
            // keeps crossings to the right of p: for the edge (10, 0) to (10, 10) and p = (5, 5)
            // it is 0 * 5 - (-5) * 10 = 50, so winding goes up by one.
            if (a.y <= p.y) {
                if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) {
                    ++winding;
                    ++crossings;
                }
            } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
                --winding;
                ++crossings;
            }
            a = b;
        }
    }
    // Two nested squares drawn in the same direction give winding 2 and 2 crossings in the middle:
    // filled under non-zero, a hole under even-odd.
    return evenOdd ? (crossings & 1) != 0 : winding != 0;
}

bool strokeHit(const PathOutline& o, Point p, double halfWidth) {
    // Written as a negation so that NaN is turned away too.
    if (!(halfWidth > 0)) return false;
    const double r2 = halfWidth * halfWidth;
    for (const PathOutline::Poly& poly : o.polys) {
        if (!inside(poly.box, p, halfWidth)) continue;
        const std::vector<Point>& v = poly.pts;
        for (size_t i = 0; i < v.size(); ++i) {
            // The last point is paired with itself, which also lets a polyline of a single point
            // be hit. No closing edge is added, unlike in fillHit().
            const Point a = v[i], b = v[i + 1 < v.size() ? i + 1 : i];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
            // Clamping keeps the nearest point on the segment; without it the endless line through
            // a and b would be tested. Ends and corners therefore come out round.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
            if (ex * ex + ey * ey <= r2) return true;
        }
    }
    return false;
}

// The open path as an item; moves after the last drawing go nowhere.
ShapeItem finished(const VectorPath& open, const Fill& fill, const Stroke& stroke) {
    // Takes a copy and leaves open intact, so drawing can go on after a read. Each call uses a new
    // path id, because the path may have grown since it was last shown.
    ShapeItem item{open, fill, stroke, newPathId()};
    auto& cmds = item.path.commands;
    while (!cmds.empty() && cmds.back().op == Op::Move) cmds.pop_back();
    return item;
}

double halfStroke(const ShapeItem& item) {
    return item.stroke.enabled() ? item.stroke.width / 2 : 0;
}

}  // namespace

bool VectorPath::fillContains(Point p) const {
    const Rect box = bounds();
    // The box test spares flattening the path for points clearly outside. The outline is built
    // anew on each call here, whereas Graphics::hitTest() keeps its outlines.
    if (!inside(box, p, 0)) return false;
    return fillHit(buildOutline(*this), p, evenOdd);
}

bool VectorPath::strokeContains(Point p, double halfWidth) const {
    if (!(halfWidth > 0)) return false;
    return strokeHit(buildOutline(*this), p, halfWidth);
}

uint32_t newPathId() {
    // Counting starts at 1, apart from the default pathId of 0. The atomic lets several threads
    // draw ids without getting the same one.
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1);
}

// ---- Graphics ----

void Graphics::invalidate() const {
    // Drops only the totals over all items; the boxes and outlines of single items stay. The
    // version is left alone, since const reads come through here too.
    totalsValid_ = false;
}

void Graphics::own() const {
    if (!art_) return;
    // Must run before items_ is changed, because list() prefers art_ while it is set. cache_
    // already has one entry per art item, so it still matches after the copy.
    items_ = *art_;
    art_.reset();
}

// Ends the open item with the fill and stroke it was drawn under, so callers must flush before
// they change either. Geometry with neither a fill nor a stroke is dropped. The pen stays where it
// is.
void Graphics::flush() const {
    if (openShown_) {
        openShown_ = false;  // already the last item
    } else if (openHasGeometry_ && (fill_.kind != Fill::Kind::None || stroke_.enabled())) {
        own();
        items_.push_back(finished(open_, fill_, stroke_));
        // cache_ and list() are parallel, index by index, so every push or pop on the items needs
        // its twin here.
        cache_.emplace_back();
        invalidate();
    }
    open_.commands.clear();
    openHasGeometry_ = false;
}

// Puts a copy of the open item last in the list so that reads see it, while open_ keeps its
// commands. A second read without drawing in between does nothing.
void Graphics::show() const {
    if (openShown_ || !openHasGeometry_) return;
    if (fill_.kind == Fill::Kind::None && !stroke_.enabled()) return;
    own();
    items_.push_back(finished(open_, fill_, stroke_));
    cache_.emplace_back();
    openShown_ = true;
    invalidate();
}

void Graphics::unshow() {
    if (!openShown_) return;
    // The shown copy is the last item, and show() has already called own(), so this never touches
    // the art's shared list.
    items_.pop_back();
    cache_.pop_back();
    openShown_ = false;
    invalidate();
}

void Graphics::clear() {
    items_.clear();
    art_.reset();
    cache_.clear();
    open_.commands.clear();
    openHasGeometry_ = false;
    openShown_ = false;
    fill_ = Fill{};
    stroke_ = Stroke{};
    penX_ = penY_ = 0;
    invalidate();
    touch();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    Fill f;
    f.kind = Fill::Kind::Solid;
    f.rgb = rgb & 0xFFFFFF;
    f.alpha = alpha;
    // Solid fills take the same way as gradients, which flushes before the fill changes.
    beginGradientFill(f);
}

void Graphics::beginGradientFill(const Fill& gradient) {
    flush();
    fill_ = gradient;
    touch();
}

void Graphics::endFill() {
    flush();
    fill_ = Fill{};
    touch();
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    flush();
    stroke_ = Stroke{};
    // Zero, negative, infinite and NaN thickness all become 0, which means no stroke.
    stroke_.width = thickness > 0 && std::isfinite(thickness) ? thickness : 0;
    stroke_.rgb = rgb & 0xFFFFFF;
    stroke_.alpha = alpha;
    touch();
}

void Graphics::lineStyleNone() {
    flush();
    stroke_ = Stroke{};
    touch();
}

void Graphics::moveTo(double x, double y) {
    unshow();
    // The classic API fills overlapping sub-paths of one fill even-odd.
    open_.evenOdd = true;
    // Moves in a row collapse into the last one: moveTo(1, 1) then moveTo(5, 5) leaves a single
    // Move to (5, 5).
    if (!open_.commands.empty() && open_.commands.back().op == Op::Move)
        open_.commands.back() = PathCommand{Op::Move, x, y};
    else
        open_.commands.push_back(PathCommand{Op::Move, x, y});
    penX_ = x;
    penY_ = y;
    touch();
}

void Graphics::lineTo(double x, double y) {
    // After a flush the open path is empty but the pen is not reset, so a line drawn after a style
    // change starts where the last one ended.
    if (open_.commands.empty()) moveTo(penX_, penY_);
    // Any shown copy must go before the path grows, or the next flush would take the outdated copy
    // for the finished item.
    unshow();
    open_.commands.push_back(PathCommand{Op::Line, x, y});
    openHasGeometry_ = true;
    penX_ = x;
    penY_ = y;
    touch();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    if (open_.commands.empty()) moveTo(penX_, penY_);
    unshow();
    open_.commands.push_back(PathCommand{Op::Quad, x, y, cx, cy});
    openHasGeometry_ = true;
    penX_ = x;
    penY_ = y;
    touch();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    // moveTo() also takes back a shown item, bumps the version and sets the pen. Closing returns
    // to this corner, so the pen needs no further update.
    moveTo(x, y);
    open_.commands.push_back(PathCommand{Op::Line, x + w, y});
    open_.commands.push_back(PathCommand{Op::Line, x + w, y + h});
    open_.commands.push_back(PathCommand{Op::Line, x, y + h});
    open_.commands.push_back(PathCommand{Op::Close, x, y});
    openHasGeometry_ = true;
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW,
                             double ellipseH) {
    // Radii are half the ellipse size, at most half the box. With w = 100, ellipseW = 40 gives 20,
    // and ellipseW = 300 gives 50, which leaves no straight part along the top.
    double rx = std::min(std::abs(ellipseW) / 2, std::abs(w) / 2);
    double ry = std::min(std::abs(ellipseH) / 2, std::abs(h) / 2);
    // Without a radius on both axes there is no corner to round; NaN ends up here as well.
    if (!(rx > 0) || !(ry > 0)) {
        drawRect(x, y, w, h);
        return;
    }
    // Keep the corners inside the box whichever way w and h point.
    if (w < 0) rx = -rx;
    // With x = 100, w = -60 and a radius of 10, the outline starts at 90 and the far corner begins
    // at 50, both between 40 and 100.
    if (h < 0) ry = -ry;
    constexpr double k = 0.5522847498307936;  // cubic handle of a quarter ellipse
    const double r = x + w, b = y + h;
    auto C = [this](double x1, double y1, double x2, double y2, double ex, double ey) {
        open_.commands.push_back(PathCommand{Op::Cubic, ex, ey, x1, y1, x2, y2});
    };
    auto L = [this](double ex, double ey) {
        open_.commands.push_back(PathCommand{Op::Line, ex, ey});
    };
    moveTo(x + rx, y);
    L(r - rx, y);
    C(r - rx + k * rx, y, r, y + ry - k * ry, r, y + ry);
    L(r, b - ry);
    C(r, b - ry + k * ry, r - rx + k * rx, b, r - rx, b);
    L(x + rx, b);
    C(x + rx - k * rx, b, x, b - ry + k * ry, x, b - ry);
    L(x, y + ry);
    C(x, y + ry - k * ry, x + rx - k * rx, y, x + rx, y);
    open_.commands.push_back(PathCommand{Op::Close, x + rx, y});
    openHasGeometry_ = true;
}

void Graphics::drawCircle(double x, double y, double r) {
    // Turns centre and radius into a box: centre (50, 50) with radius 10 becomes (40, 40, 20, 20).
    drawEllipse(x - r, y - r, 2 * r, 2 * r);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    constexpr double k = 0.5522847498307936;
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    auto C = [this](double x1, double y1, double x2, double y2, double ex, double ey) {
        open_.commands.push_back(PathCommand{Op::Cubic, ex, ey, x1, y1, x2, y2});
    };
    // Starts at the right-most point and runs through bottom, left and top back to it, one cubic
    // per quarter. The pen is left at that starting point.
    moveTo(cx + rx, cy);
    C(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    C(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    C(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    C(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    open_.commands.push_back(PathCommand{Op::Close, cx + rx, cy});
    openHasGeometry_ = true;
}

void Graphics::addItems(const ShapeItems& items) {
    flush();
    own();
    items_.insert(items_.end(), items.begin(), items.end());
    // Adds blank entries for the new items and keeps what is already worked out for the earlier
    // ones.
    cache_.resize(items_.size());
    invalidate();
    touch();
}

void Graphics::addItems(std::shared_ptr<const ShapeItems> items) {
    if (!items) return;
    // Has to come before the check below, since flushing may itself add an item and so rule out
    // sharing.
    flush();
    if (!items_.empty() || art_) {
        addItems(*items);
        return;
    }
    art_ = std::move(items);
    // The cache belongs to this object even while the item list is shared.
    cache_.resize(art_->size());
    invalidate();
    touch();
}

const ShapeItems& Graphics::items() const {
    show();
    return list();
}

bool Graphics::isEmpty() const {
    return items().empty();
}

// Fills in the box and the outline separately, so measuring never flattens a curve. The index must
// be below list().size(), and the reference lasts only until cache_ changes size.
const Graphics::ItemCache& Graphics::cached(size_t i, bool needOutline) const {
    ItemCache& c = cache_[i];
    if (!c.boxed) {
        const VectorPath& path = list()[i].path;
        // A path of moves alone has no box at all, not one at the origin.
        const bool draws =
            std::any_of(path.commands.begin(), path.commands.end(), [](const PathCommand& pc) {
                return pc.op == Op::Line || pc.op == Op::Quad || pc.op == Op::Cubic;
            });
        if (draws) c.box.add(path.bounds());
        c.boxed = true;
    }
    if (needOutline && !c.outline) c.outline = sharedOutline(list()[i].path);
    return c;
}

Rect Graphics::rect() const {
    show();
    if (!totalsValid_) {
        BoundsBuilder geometry, stroked;
        for (size_t i = 0; i < list().size(); ++i) {
            const ItemCache& c = cached(i, false);
            // Tests for points, not for area: a horizontal line has a box of height 0 but still
            // counts.
            if (!c.box.any) continue;
            const Rect r = c.box.rect();
            // Half the line lies on each side of the path: a 10 by 10 square at the origin with
            // width 4 has bounds {-2, -2, 14, 14}.
            const double pad = halfStroke(list()[i]);
            geometry.add(r);
            stroked.add(r.x - pad, r.y - pad);
            stroked.add(r.right() + pad, r.bottom() + pad);
        }
        rect_ = geometry.rect();
        bounds_ = stroked.rect();
        totalsValid_ = true;
    }
    return rect_;
}

Rect Graphics::bounds() const {
    // Called for its side effect of showing the open item and bringing bounds_ up to date.
    rect();
    return bounds_;
}

bool Graphics::hitTest(Point local) const {
    rect();
    // The list is checked as well because bounds_ is then Rect{}, and the point (0, 0) would pass
    // as inside it.
    if (list().empty() || !inside(bounds_, local, 0)) return false;
    for (size_t i = 0; i < list().size(); ++i) {
        const ShapeItem& item = list()[i];
        const double pad = halfStroke(item);
        // Cheap box tests come first, so outlines are built only for items the point could touch.
        if (!cached(i, false).box.any || !inside(cache_[i].box.rect(), local, pad)) continue;
        const ItemCache& c = cached(i, true);
        if (item.fill.kind != Fill::Kind::None && fillHit(*c.outline, local, item.path.evenOdd))
            return true;
        // pad is 0 without a stroke, so such an item can be hit through its fill alone.
        if (pad > 0 && strokeHit(*c.outline, local, pad)) return true;
    }
    return false;
}

}  // namespace rt
