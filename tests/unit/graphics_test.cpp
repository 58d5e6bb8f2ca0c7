// Vector paths (SVG data, flattening, containment) and the drawing API.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/graphics.h"

namespace rt {
namespace {

// Checks vector paths and the drawing API built on them, mostly by comparing normalised SVG text,
// bounding boxes and point containment. Path tests feed SVG data through parse(), which records a
// failure with the parser's message and carries on with an empty path if the data is rejected; the
// invalid-data test calls the parser directly instead. Drawing tests make pen and style calls on a
// Graphics, then read back its items, boxes and hit tests.
VectorPath parse(const char* d) {
    std::string error;
    auto p = VectorPath::parseSvg(d, &error);
    EXPECT_TRUE(p.has_value()) << d << ": " << error;
    return p ? *p : VectorPath{};
}

// The tolerance is absolute and applies to each of the four values. The arc cases pass a wider
// 0.01, since cubics only approximate an ellipse.
void expectRect(const Rect& r, double x, double y, double w, double h, double eps = 1e-6) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

// ---- SVG path data ----

TEST(VectorPathParse, ValidDataRoundTripsToAbsoluteCommands) {
    struct Case {
        const char* d;
        const char* svg;
    };
    // In the output H and V have become L, S has become C and T has become Q. A smooth command
    // mirrors the previous control point about the pen: after a cubic with control 20,10 ending at
    // 20,20, S starts with control 20,30. Chained T commands mirror the mirrored point in turn, so
    // 10,10 leads to 30,-10 and then 50,10.
    const Case cases[] = {
        {"", ""},
        {"  \n ", ""},
        {"M10 20 L30 40", "M10 20L30 40"},
        {"m10 20 l5 5 l-5 0z", "M10 20L15 25L10 25Z"},
        {"M0 0 10 0 10 10", "M0 0L10 0L10 10"},  // pairs after M are line-tos
        {"m1 1 2 2", "M1 1L3 3"},
        {"M0 0L1 1 2 2", "M0 0L1 1L2 2"},
        {"M10-5.5.5.5", "M10-5.5L0.5 0.5"},
        {"M1e1,2E-1 L-.5e+1 0", "M10 0.2L-5 0"},
        {"M0 0H10V5h-3v2", "M0 0L10 0L10 5L7 5L7 7"},
        {"M0 0C10 0 20 10 20 20S30 40 40 40", "M0 0C10 0 20 10 20 20C20 30 30 40 40 40"},
        {"M0 0S10 10 20 0", "M0 0C0 0 10 10 20 0"},                          // nothing to reflect
        {"M0 0Q5 20 10 10S20 20 30 0", "M0 0Q5 20 10 10C10 10 20 20 30 0"},  // S skips a Q
        {"M0 0C0 10 10 10 10 0T20 0", "M0 0C0 10 10 10 10 0Q10 0 20 0"},     // T skips a C
        {"M10 10c0 10 10 10 10 0s10-10 10 0", "M10 10C10 20 20 20 20 10C20 0 30 0 30 10"},
        {"M0 0Q10 10 20 0T40 0T60 0", "M0 0Q10 10 20 0Q30-10 40 0Q50 10 60 0"},
        {"M0 0L5 5T10 0", "M0 0L5 5Q5 5 10 0"},
        {"M5 5l10 0zl0 10", "M5 5L15 5ZM5 5L5 15"},  // after Z the pen is back at the start
        {"M0.123456 1.00001 L-0.00001 3", "M0.1235 1L0 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.d).toSvg(), c.svg) << c.d;
}

TEST(VectorPathParse, ArcsBecomeCubicsOnTheEllipse) {
    const VectorPath half = parse("M0 0A10 10 0 0 1 20 0");
    for (const PathCommand& c : half.commands) {
        EXPECT_TRUE(c.op == PathCommand::Op::Move || c.op == PathCommand::Op::Cubic);
    }
    // The end point must be the one given in the data, free of rounding from the arc conversion,
    // so that the next command starts exactly there.
    EXPECT_DOUBLE_EQ(half.commands.back().x, 20);
    EXPECT_DOUBLE_EQ(half.commands.back().y, 0);
    // The half circle has its centre at (10, 0), so each flattened point must lie 10 away from it.
    for (const auto& line : half.flatten(0.1))
        for (const Point& p : line) EXPECT_NEAR(std::hypot(p.x - 10, p.y), 10, 0.05);

    struct Case {
        const char* d;
        Rect box;
    };
    // In the compact row, 0120 splits into flag 0, flag 1 and the number 20. The radius 1 row must
    // span a chord of 20, so its radius grows to 10 and the box equals the first one. The two rows
    // ending at 10,10 differ only in the large-arc flag: the short arc runs round (0, 10), the
    // long one round (10, 0).
    const Case cases[] = {
        {"M0 0A10 10 0 0 1 20 0", {0, -10, 20, 10}},  // sweep 1 turns towards -y first
        {"M0 0a10 10 0 0120 0", {0, -10, 20, 10}},    // flags run into the next number
        {"M0 0A1 1 0 0 1 20 0", {0, -10, 20, 10}},    // radii too small grow to fit
        {"M0 0A10 10 0 0 1 10 10", {0, 0, 10, 10}},  {"M0 0A10 10 0 1 1 10 10", {0, -10, 20, 20}},
        {"M0 0A20 10 90 0 1 0 40", {0, 0, 10, 40}},  // rotated: the long axis is vertical
        {"M0 0A0 10 0 0 1 20 0", {0, 0, 20, 0}},     // zero radius is a straight line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const Rect r = parse(c.d).bounds();
        expectRect(r, c.box.x, c.box.y, c.box.width, c.box.height, 0.01);
    }
}

TEST(VectorPathParse, InvalidDataNamesPositionAndProblem) {
    struct Case {
        const char* d;
        const char* error;
    };
    // Positions count from zero. Running out of coordinates is reported at the command letter,
    // even when the shortfall is in a repeated set, as with the seventh number after C. A foreign
    // character, a bad flag or an oversized number is reported where it stands itself.
    const Case cases[] = {
        {"L10 10", "path must start with M, found 'L' at 0"},
        {" 10 10", "path must start with M, found '1' at 1"},
        {"M0 0 L", "missing coordinates after 'L' at 5"},
        {"M0 0 L10", "missing coordinates after 'L' at 5"},
        {"M0 0 L,1 1", "missing coordinates after 'L' at 5"},
        {"M0 0 C1 2 3 4 5 6 7", "missing coordinates after 'C' at 5"},
        {"M0 0 L10 10 X5", "unexpected 'X' at 12"},
        {"M0 0 L10 x", "unexpected 'x' at 9"},
        {"M0 0Z5", "unexpected '5' at 5"},
        {"M0 0 A5 5 0 2 1 10 0", "arc flag must be 0 or 1 at 12"},
        {"M0 0 L1e999 0", "number out of range at 6"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(VectorPath::parseSvg(c.d, &error).has_value()) << c.d;
        EXPECT_EQ(error, c.error) << c.d;
    }
    EXPECT_FALSE(VectorPath::parseSvg("M", nullptr).has_value());  // no error string wanted
}

// ---- Geometry ----

TEST(VectorPathGeometry, FlattenClosesOnlyClosedSubPaths) {
    const auto lines = parse("M0 0L10 0L10 10Z M20 0L30 0 M40 40").flatten();
    ASSERT_EQ(lines.size(), 2u);  // a lone move draws nothing
    // Three corners plus the repeated start point make four; the open line keeps just its two
    // ends.
    ASSERT_EQ(lines[0].size(), 4u);
    EXPECT_DOUBLE_EQ(lines[0].back().x, 0);
    EXPECT_DOUBLE_EQ(lines[0].back().y, 0);
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_DOUBLE_EQ(lines[1].back().x, 30);

    // Curves stay within the tolerance of their chords.
    const auto curve = parse("M0 0Q50 -100 100 0").flatten(0.1);
    ASSERT_EQ(curve.size(), 1u);
    // Eight equal chords, each 12.5 wide, would sag about 0.78 from this curve, so a tolerance of
    // 0.1 needs more pieces than that.
    EXPECT_GT(curve[0].size(), 8u);
    for (size_t i = 0; i + 1 < curve[0].size(); ++i) {
        const Point a = curve[0][i], b = curve[0][i + 1];
        // The curve is y = -2x(1 - x/100); the chord's middle sits near it.
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // A parabola is vertically furthest from a chord at the chord's middle, so this one sample
        // bounds the whole piece. The limit is the tolerance plus a little slack.
        EXPECT_NEAR(my, -2 * mx * (1 - mx / 100), 0.11);
    }
}

TEST(VectorPathGeometry, BoundsAreTightAroundCurves) {
    // The control points reach y = -40, the curve only -30.
    expectRect(parse("M0 0C0 -40 100 -40 100 0").bounds(), 0, -30, 100, 30);
    // Halfway along, a quadratic gives its control point a weight of one half, so a control at y =
    // -100 lifts the curve to -50.
    expectRect(parse("M0 0Q50 -100 100 0").bounds(), 0, -50, 100, 50);
    // The lone move to 5,5 draws nothing and must not stretch the box.
    expectRect(parse("M5 5 M10 10L20 30").bounds(), 10, 10, 10, 20);
    expectRect(parse("").bounds(), 0, 0, 0, 0);
}

TEST(VectorPathGeometry, FillRuleDecidesOverlaps) {
    // Two squares drawn the same way round, and the inner one reversed.
    VectorPath same = parse("M0 0H100V100H0Z M25 25H75V75H25Z");
    VectorPath reversed = parse("M0 0H100V100H0Z M25 25V75H75V25Z");
    const Point centre{50, 50}, band{10, 50}, outside{150, 50};
    EXPECT_TRUE(same.fillContains(centre));
    EXPECT_TRUE(same.fillContains(band));
    EXPECT_FALSE(same.fillContains(outside));
    // By default the winding directions are summed: the centre counts 1 + 1 = 2 in the first path
    // and is filled, but 1 - 1 = 0 in the reversed one, which leaves a hole.
    EXPECT_FALSE(reversed.fillContains(centre));
    EXPECT_TRUE(reversed.fillContains(band));
    // The rule can change after the path has been queried. The centre now lies inside two
    // outlines, an even number, and is empty, while the band lies inside one.
    same.evenOdd = true;
    EXPECT_FALSE(same.fillContains(centre));
    EXPECT_TRUE(same.fillContains(band));
}

TEST(VectorPathGeometry, FillFollowsTheCurveNotItsControlPoints) {
    const VectorPath bump = parse("M0 0Q50 -100 100 0Z");  // peak at (50, -50)
    EXPECT_TRUE(bump.fillContains({50, -49}));
    EXPECT_FALSE(bump.fillContains({50, -51}));
    // This point is inside the triangle formed with the control point but well above the curve, so
    // a test against the control polygon would wrongly hit.
    EXPECT_FALSE(bump.fillContains({50, -90}));
    // Open sub-paths are filled as if closed.
    EXPECT_TRUE(parse("M0 0L100 0L100 100").fillContains({90, 10}));

    Graphics g;
    g.beginFill(0);
    g.drawCircle(0, 0, 50);
    const double d = 50 / std::sqrt(2.0);  // between the curve's ends, where a polygon cuts in
    // Moving 0.4 on both axes shifts the point about 0.57 along the radius, so the two probes sit
    // roughly 49.43 and 50.57 from the centre.
    EXPECT_TRUE(g.hitTest({(d - 0.4), (d - 0.4)}));
    EXPECT_FALSE(g.hitTest({d + 0.4, d + 0.4}));
}

TEST(VectorPathGeometry, StrokeCoversSegmentsJoinsAndOnlyRealClosings) {
    const VectorPath open = parse("M0 0L100 0L100 100");
    // The second argument is the reach to either side of the line, not the full stroke width: with
    // 2, a point 1.5 away hits and one 2.5 away misses.
    EXPECT_TRUE(open.strokeContains({50, 1.5}, 2));
    EXPECT_FALSE(open.strokeContains({50, 2.5}, 2));
    EXPECT_TRUE(open.strokeContains({101.2, -1.2}, 2));  // round join
    EXPECT_TRUE(open.strokeContains({100, 101.5}, 2));   // round cap
    EXPECT_FALSE(open.strokeContains({50, 50}, 2));      // no closing line
    // The closing line runs from (100, 100) back to the origin, straight through this point.
    EXPECT_TRUE(parse("M0 0L100 0L100 100Z").strokeContains({50, 50}, 2));
    // Zero reach hits nothing, even exactly on the line.
    EXPECT_FALSE(open.strokeContains({50, 0}, 0));
}

// ---- Drawing API ----

TEST(GraphicsDrawing, StyleChangesSplitItemsAtThePen) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    // Setting a line style ends the current item but not the fill, and endFill likewise leaves the
    // stroke on. Each new item starts with a move to the pen, here 10,0, though the caller made no
    // such move.
    g.lineStyle(2, 0x0000FF);
    g.lineTo(10, 10);
    g.endFill();
    g.lineTo(0, 10);
    g.moveTo(50, 50);  // a trailing move adds nothing
    const ShapeItems& items = g.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].path.toSvg(), "M0 0L10 0");
    EXPECT_EQ(items[0].fill.kind, Fill::Kind::Solid);
    EXPECT_EQ(items[0].fill.rgb, 0xFF0000u);
    EXPECT_FALSE(items[0].stroke.enabled());
    EXPECT_EQ(items[1].path.toSvg(), "M10 0L10 10");
    EXPECT_EQ(items[1].fill.kind, Fill::Kind::Solid);
    EXPECT_EQ(items[1].stroke.width, 2);
    EXPECT_EQ(items[1].stroke.rgb, 0x0000FFu);
    EXPECT_EQ(items[2].path.toSvg(), "M10 10L0 10");
    EXPECT_EQ(items[2].fill.kind, Fill::Kind::None);
    EXPECT_EQ(items[2].stroke.width, 2);
    EXPECT_NE(items[0].pathId, items[1].pathId);
}

TEST(GraphicsDrawing, UnstyledDrawingAndClearLeaveNothing) {
    Graphics g;
    // The line leaves no item but still moves the pen to 5,5, where the next one begins.
    g.lineTo(5, 5);  // neither fill nor stroke
    EXPECT_TRUE(g.isEmpty());
    g.lineStyle(1);
    g.lineTo(10, 0);  // starts at the pen
    ASSERT_EQ(g.items().size(), 1u);
    EXPECT_EQ(g.items()[0].path.toSvg(), "M5 5L10 0");

    // The fill is opened just before clearing so that the rectangle below would show up if any
    // style survived.
    g.beginFill(0);
    g.clear();  // also forgets fill and line style
    EXPECT_TRUE(g.isEmpty());
    g.drawRect(0, 0, 10, 10);
    g.lineTo(20, 20);
    EXPECT_TRUE(g.isEmpty());
    expectRect(g.rect(), 0, 0, 0, 0);
    expectRect(g.bounds(), 0, 0, 0, 0);
    EXPECT_FALSE(g.hitTest({5, 5}));
}

TEST(GraphicsDrawing, ReadingMidwayDoesNotSplitAFill) {
    Graphics g;
    g.beginFill(0);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    // Reading the items must show the open fill without ending it. Otherwise the next line would
    // start a second item, and the triangle hit at the end would be lost.
    EXPECT_EQ(g.items().size(), 1u);
    const uint64_t before = g.version();
    g.lineTo(100, 100);
    EXPECT_GT(g.version(), before);
    g.endFill();
    ASSERT_EQ(g.items().size(), 1u);
    EXPECT_EQ(g.items()[0].path.toSvg(), "M0 0L100 0L100 100");
    EXPECT_TRUE(g.hitTest({90, 10}));
}

TEST(GraphicsDrawing, ShapesAreClosedSubPaths) {
    Graphics g;
    g.beginFill(0x00FF00, 0);  // invisible fills still hit
    g.drawRoundRect(0, 0, 100, 50, 40, 20);
    expectRect(g.rect(), 0, 0, 100, 50);
    EXPECT_TRUE(g.hitTest({50, 25}));
    // The last two arguments are the full width and height of the corner ellipse, so 40 and 20
    // mean radii of 20 and 10. Taken as radii, they would cut this point off.
    EXPECT_TRUE(g.hitTest({20, 1}));
    EXPECT_FALSE(g.hitTest({1, 1}));  // cut off by the corner
    // The ellipse is given by its box, so its centre is (220, 10). The point (202, 2) is in the
    // box but outside the curve, as 0.9² + 0.8² = 1.45 exceeds 1.
    g.drawEllipse(200, 0, 40, 20);
    expectRect(g.rect(), 0, 0, 240, 50);
    EXPECT_TRUE(g.hitTest({220, 10}));
    EXPECT_FALSE(g.hitTest({202, 2}));
    ASSERT_EQ(g.items().size(), 1u);
    EXPECT_EQ(g.items()[0].path.commands.back().op, PathCommand::Op::Close);

    // Overlapping shapes of one fill cut holes, as the classic API does.
    Graphics ring;
    ring.beginFill(0);
    ring.drawCircle(0, 0, 20);
    ring.drawCircle(0, 0, 10);
    ring.endFill();
    // The centre lies inside both circles and counts as empty, unlike the parsed squares above,
    // whose default rule fills the doubly covered middle.
    EXPECT_FALSE(ring.hitTest({0, 0}));
    EXPECT_TRUE(ring.hitTest({15, 0}));
}

TEST(GraphicsDrawing, RectLeavesStrokesOutBoundsTakesHalfTheirWidth) {
    Graphics g;
    g.lineStyle(4, 0);
    g.beginFill(0xFFFFFF);
    g.drawRect(10, 10, 100, 50);
    expectRect(g.rect(), 10, 10, 100, 50);
    // A stroke of 4 reaches 2 beyond each edge, so 10 becomes 8 and the width grows from 100 to
    // 104.
    expectRect(g.bounds(), 8, 8, 104, 54);
    EXPECT_TRUE(g.hitTest({9, 30}));  // on the stroke, outside the fill
    EXPECT_FALSE(g.hitTest({7.5, 30}));

    Graphics line;
    line.lineStyle(2);
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    expectRect(line.rect(), 0, 0, 100, 0);
    // The stroke's half width also extends past both ends of the line, which is why the width is
    // 102 and not 100.
    expectRect(line.bounds(), -1, -1, 102, 2);
    EXPECT_TRUE(line.hitTest({50, 0.9}));
    EXPECT_FALSE(line.hitTest({50, 1.1}));
}

TEST(GraphicsDrawing, ArtItemsAreKeptAsTheyAre) {
    ShapeItem art;
    art.path = parse("M0 0H10V10H0Z");
    art.fill.kind = Fill::Kind::Solid;
    art.pathId = 777;
    Graphics a, b;
    a.addItems({art});
    b.addItems({art});  // instances share what they build from the same path
    ASSERT_EQ(a.items().size(), 1u);
    // The preset id must survive being added, since it is what identifies the shared path across
    // instances.
    EXPECT_EQ(a.items()[0].pathId, 777u);
    EXPECT_TRUE(a.hitTest({5, 5}));
    EXPECT_TRUE(b.hitTest({5, 5}));
    EXPECT_FALSE(b.hitTest({15, 5}));

    const uint32_t first = newPathId(), second = newPathId();
    EXPECT_GT(first, 0u);
    EXPECT_GT(second, first);
}

}  // namespace
}  // namespace rt
