// Vector content: paths with fills and strokes, as drawn by the art or by code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geom.h"

namespace rt {

struct GradientStop {
    double offset = 0;  // 0..1
    uint32_t rgb = 0;
    double alpha = 1;
};

struct Fill {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    uint32_t rgb = 0;  // Solid
    double alpha = 1;  // Solid
    std::vector<GradientStop> stops;
    // Linear: from p0 to p1. Radial: centre p0, radius `radius`, focal point p1.
    Point p0, p1;
    double radius = 0;
};

struct Stroke {
    enum class Cap { Round, Butt, Square };
    enum class Join { Round, Miter, Bevel };
    double width = 0;  // 0 = no stroke
    uint32_t rgb = 0;
    double alpha = 1;
    Cap cap = Cap::Round;
    Join join = Join::Round;
    bool enabled() const { return width > 0; }
};

struct PathCommand {
    enum class Op { Move, Line, Quad, Cubic, Close };
    Op op = Op::Move;
    double x = 0, y = 0;    // end point
    double x1 = 0, y1 = 0;  // first control point (Quad, Cubic)
    double x2 = 0, y2 = 0;  // second control point (Cubic)
};

// A path in local coordinates. Fills use the non-zero rule unless evenOdd is set.
struct VectorPath {
    std::vector<PathCommand> commands;
    bool evenOdd = false;

    // Parses SVG path data (M L H V C S Q T A Z, absolute and relative; arcs become cubics).
    // Empty data is an empty path. On failure returns nothing and says why in *error.
    static std::optional<VectorPath> parseSvg(std::string_view d, std::string* error);
    // SVG path data for this path (absolute commands), as renderers take it.
    std::string toSvg() const;
    // Polylines with curves flattened; each closed sub-path ends where it began.
    std::vector<std::vector<Point>> flatten(double tolerance = 0.25) const;
    // Box of the geometry itself (tight around curves), without any stroke.
    Rect bounds() const;
    bool fillContains(Point p) const;
    // Point within halfWidth of any segment.
    bool strokeContains(Point p, double halfWidth) const;
};

struct ShapeItem {
    VectorPath path;
    Fill fill;
    Stroke stroke;
    // Unique per distinct path content, so renderers can cache what they build from it.
    uint32_t pathId = 0;
};

// Shared vector content; the art's shapes are immutable ShapeItem lists referenced by shapes.
using ShapeItems = std::vector<ShapeItem>;

uint32_t newPathId();

struct PathOutline;  // flattened path, private to graphics.cpp

// The drawing API of shapes and containers (drawn below a container's children).
class Graphics {
public:
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    void beginGradientFill(const Fill& gradient);
    void endFill();
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);
    void lineStyleNone();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);

    // Appends finished items (from the art). Given shared, a Graphics with nothing drawn yet
    // shows the art's own list until something is drawn on it.
    void addItems(const ShapeItems& items);
    void addItems(std::shared_ptr<const ShapeItems> items);

    // Includes the open item; drawing on continues that item (a fill is never split by a read).
    const ShapeItems& items() const;
    bool isEmpty() const;
    Rect rect() const;                // without strokes; empty Rect{} when there is nothing
    Rect bounds() const;              // with strokes (half the line width around each path)
    bool hitTest(Point local) const;  // inside a fill or on a stroke
    // Bumped by every change, for renderers that cache per object.
    uint64_t version() const { return version_; }

private:
    void flush() const;
    void touch() { ++version_; }
    mutable ShapeItems items_;
    // The art's items while nothing else was drawn (items_ is then empty): shared, not copied.
    mutable std::shared_ptr<const ShapeItems> art_;
    const ShapeItems& list() const { return art_ ? *art_ : items_; }
    void own() const;  // the art's items copied into items_, before items_ changes
    mutable VectorPath open_;
    mutable bool openHasGeometry_ = false;
    // The open item is shown as the last of items_ while it is looked at; drawing more takes
    // it back, so a fill read half-way still continues as one item.
    mutable bool openShown_ = false;
    void unshow();
    void show() const;
    void invalidate() const;
    // Per item: its geometry box and flattened outline, built when first needed.
    struct ItemCache {
        bool boxed = false;
        BoundsBuilder box;
        std::shared_ptr<const PathOutline> outline;
    };
    const ItemCache& cached(size_t i, bool needOutline) const;
    mutable std::vector<ItemCache> cache_;
    mutable bool totalsValid_ = false;
    mutable Rect rect_, bounds_;
    Fill fill_;
    Stroke stroke_;
    double penX_ = 0, penY_ = 0;
    uint64_t version_ = 0;
};

}  // namespace rt
