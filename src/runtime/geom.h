// Points, rectangles and affine matrices in the display list's coordinate system (y grows down).
#pragma once

#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

// Width and height may be negative; right() and bottom() are then the smaller edges and isEmpty()
// is true.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // Edges count as inside here, but intersects() is strict. For x ranges 0..10 and 10..20, x
        // = 10 lies in both rectangles, yet the two do not intersect.
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
};

// Accumulates points into a bounding box; empty until the first point.
struct BoundsBuilder {
    // Tells "no points yet" apart from a real box at the origin, which rect() alone cannot show.
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void add(double px, double py) {
        if (!any) {
            // The first point replaces the zeros instead of merging with them: (5, 5) then (7, 9)
            // gives {5, 5, 2, 4}, not a box reaching back to (0, 0).
            minX = maxX = px;
            minY = maxY = py;
            any = true;
            return;
        }
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    void add(const Rect& r) {
        // Two opposite corners suffice, even with a negative size. An empty rectangle still adds
        // its points.
        add(r.x, r.y);
        add(r.right(), r.bottom());
    }
    Rect rect() const { return any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{}; }
};

// | a c tx |
// | b d ty |
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix fromTransform(double x, double y, double scaleX, double scaleY,
                                double rotationDeg) {
        // Without rotation the zeros stay exact and no trigonometry is needed.
        if (rotationDeg == 0) return Matrix{scaleX, 0, 0, scaleY, x, y};
        const double r = rotationDeg * M_PI / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then moves. With scaleX 2 and 90 degrees, (1, 0) lands at
        // about (x, y + 2), which is clockwise on screen.
        return Matrix{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * m: apply m first, then this.
    Matrix operator*(const Matrix& m) const {
        // Order matters: a move by 10 times a scale by 2 takes x = 3 to 16, the reverse order to
        // 26.
        return Matrix{a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                      b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    bool invertible() const { return std::abs(a * d - b * c) > 1e-12; }
    Matrix inverted() const {
        const double det = a * d - b * c;
        // A matrix that cannot be inverted gives all zeros, which sends every point to the origin,
        // so ask invertible() first where that matters.
        if (std::abs(det) <= 1e-12) return Matrix{0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted linear part: scale 2 with tx 10 inverts
        // to scale 0.5 with tx -5.
        return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Bounding box of a rectangle after this transform.
    Rect transformRect(const Rect& r) const {
        // All four corners are needed, since under rotation or skew any of them can be the extreme
        // one. A 10 by 10 square turned 45 degrees gets a box about 14.14 wide.
        BoundsBuilder bb;
        const Point p1 = apply({r.x, r.y});
        bb.add(p1.x, p1.y);
        const Point p2 = apply({r.right(), r.y}), p3 = apply({r.x, r.bottom()}),
                    p4 = apply({r.right(), r.bottom()});
        bb.add(p2.x, p2.y);
        bb.add(p3.x, p3.y);
        bb.add(p4.x, p4.y);
        return bb.rect();
    }
};

}  // namespace rt
