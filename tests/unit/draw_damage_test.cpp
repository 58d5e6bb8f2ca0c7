#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/draw_damage.h"
#include "runtime/draw_list.h"
#include "runtime/stage.h"

using namespace rt;

namespace {

ShapeItem rectItem(double w, double h, uint32_t rgb) {
    ShapeItem it;
    it.path.commands = {{PathCommand::Op::Move, 0, 0},
                        {PathCommand::Op::Line, w, 0},
                        {PathCommand::Op::Line, w, h},
                        {PathCommand::Op::Line, 0, h},
                        {PathCommand::Op::Close}};
    it.fill.kind = Fill::Kind::Solid;
    it.fill.rgb = rgb;
    it.pathId = newPathId();
    return it;
}

std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics.addItems({rectItem(w, h, rgb)});
    s->setX(x);
    s->setY(y);
    return s;
}

// A stage with a sky over all of it and a few boxes, drawn and tracked frame by frame.
struct Scene {
    Stage stage;
    std::shared_ptr<Shape> sky = box(0, 0, 800, 600, 0x88AAFF);
    std::shared_ptr<Shape> a = box(100, 100, 40, 40, 0xAA0000);
    std::shared_ptr<Shape> b = box(400, 300, 50, 20, 0x00AA00);
    std::shared_ptr<Shape> c = box(120, 110, 40, 40, 0x0000AA);  // over a
    DamageTracker tracker;
    DrawList list;
    Damage damage;

    Scene() {
        for (auto& s : {sky, a, b, c}) stage.addChild(s);
    }
    const Damage& frame(bool force = false) {
        buildDrawList(stage, list);
        tracker.update(list, 1, force, damage);
        return damage;
    }
    // Whether a stage point lies in the damage.
    bool damaged(double x, double y) const {
        for (const Rect& r : damage.rects)
            if (r.contains(x, y)) return true;
        return false;
    }
    size_t kept() const {
        size_t n = 0;
        for (uint8_t k : damage.keep) n += k;
        return n;
    }
};

TEST(DrawDamage, FirstFrameIsFullAndAStillFrameIsNothing) {
    Scene s;
    EXPECT_TRUE(s.frame().full);
    EXPECT_EQ(s.kept(), s.list.commands.size());
    EXPECT_TRUE(s.frame().nothing());
    EXPECT_EQ(s.kept(), 0u);
    // Forced (a new canvas): all of it again.
    EXPECT_TRUE(s.frame(true).full);
    EXPECT_TRUE(s.frame().nothing());
}

TEST(DrawDamage, AMoveDamagesWhereItWasAndWhereItIs) {
    Scene s;
    s.frame();
    s.b->setX(600);
    const Damage& d = s.frame();
    ASSERT_FALSE(d.full);
    EXPECT_TRUE(s.damaged(425, 310));  // the old place
    EXPECT_TRUE(s.damaged(625, 310));  // the new one
    EXPECT_FALSE(s.damaged(120, 120));
    EXPECT_FALSE(s.damaged(700, 550));
    // The sky under it is drawn again there, a and c are left alone.
    ASSERT_EQ(s.list.commands.size(), 4u);
    EXPECT_EQ(s.damage.keep, (std::vector<uint8_t>{1, 0, 1, 0}));
}

TEST(DrawDamage, ChangesOfLookOrderAndVisibilityAreDamage) {
    struct Case {
        const char* what;
        void (*change)(Scene&);
    };
    const Case cases[] = {
        {"alpha", [](Scene& s) { s.a->setAlpha(0.5); }},
        {"hidden", [](Scene& s) { s.a->setVisible(false); }},
        {"scale", [](Scene& s) { s.a->setScaleX(1.5); }},
        {"order", [](Scene& s) { s.stage.setChildIndex(s.c.get(), 1); }},
        {"glow",
         [](Scene& s) {
             GlowFilter g;
             g.blurX = g.blurY = 8;
             g.strength = 2;
             s.a->filters.push_back(g);
         }},
    };
    for (const Case& c : cases) {
        Scene s;
        s.frame();
        c.change(s);
        const Damage& d = s.frame();
        ASSERT_FALSE(d.full) << c.what;
        EXPECT_TRUE(s.damaged(130, 130)) << c.what;  // where a and c overlap
        EXPECT_FALSE(s.damaged(425, 310)) << c.what;
        EXPECT_TRUE(s.frame().nothing()) << c.what;
    }
}

TEST(DrawDamage, AGlowReachesOutByHalfItsBlurAndIsKeptWhole) {
    Scene s;
    GlowFilter g;
    g.blurX = g.blurY = 40;
    g.strength = 1;
    s.b->filters.push_back(g);
    s.frame();
    s.b->setAlpha(0.5);
    s.frame();
    ASSERT_FALSE(s.damage.full);
    EXPECT_TRUE(s.damaged(400 - 15, 300 - 15));  // inside the halo
    EXPECT_FALSE(s.damaged(400 - 30, 300 - 30));
    // PushGlow, the fill, PopGlow: all kept.
    size_t glowCommands = 0;
    for (size_t i = 0; i < s.list.commands.size(); ++i) {
        const auto t = s.list.commands[i].type;
        if (t == DrawCommand::Type::PushGlow || t == DrawCommand::Type::PopGlow) {
            ++glowCommands;
            EXPECT_EQ(s.damage.keep[i], 1);
        }
    }
    EXPECT_EQ(glowCommands, 2u);
}

TEST(DrawDamage, ManyScatteredChangesBecomeFewRectanglesOrAFullRedraw) {
    Scene s;
    std::vector<std::shared_ptr<Shape>> dots;
    for (int i = 0; i < 40; ++i) {
        dots.push_back(box(10 + (i % 8) * 95, 10 + (i / 8) * 110, 6, 6, 0x222222));
        s.stage.addChild(dots.back());
    }
    s.frame();
    for (auto& d : dots) d->setY(d->y() + 1);
    const Damage& d = s.frame();
    ASSERT_FALSE(d.full);
    EXPECT_LE(d.rects.size(), DamageTracker::kMaxRects);
    for (auto& dot : dots) EXPECT_TRUE(s.damaged(dot->x() + 3, dot->y() + 3));
    // The background changes: all of it.
    buildDrawList(s.stage, s.list);
    s.list.background = 0x000000;
    s.tracker.update(s.list, 1, false, s.damage);
    EXPECT_TRUE(s.damage.full);
    s.sky->setAlpha(0.5);
    EXPECT_TRUE(s.frame().full);  // most of the stage
}

TEST(DrawDamage, TheEncoderSendsTheDamageAndOnlyTheKeptCommands) {
    Scene s;
    DrawEncoder enc;
    s.frame();
    enc.encode(s.list, &s.damage);
    s.b->setX(600);
    s.frame();
    const auto& buf = enc.encode(s.list, &s.damage);
    DecodedFrame f;
    std::string error;
    ASSERT_TRUE(decodeDrawBuffer(buf.data(), buf.size(), f, &error)) << error;
    EXPECT_TRUE(f.partial);
    EXPECT_EQ(f.damage.size(), s.damage.rects.size());
    size_t fills = 0;
    for (const DecodedOp& op : f.ops) fills += op.op == DrawOp::FillPath;
    EXPECT_EQ(fills, 2u);  // the sky and b
}

}  // namespace
