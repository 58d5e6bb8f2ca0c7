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

namespace {

// Frames of the scene with b moving one unit right each, until the rest has stood still long
// enough to be drawn from layers.
void settle(Scene& s, uint32_t frames = DamageTracker::kStillFrames + 1) {
    for (uint32_t i = 0; i < frames; ++i) {
        s.b->setX(s.b->x() + 1);
        s.frame();
    }
}

size_t fills(const DecodedFrame& f) {
    size_t n = 0;
    for (const DecodedOp& op : f.ops) n += op.op == DrawOp::FillPath;
    return n;
}

TEST(DrawLayers, WhatStandsStillIsDrawnOnceOnALayerThenPutBack) {
    Scene s;
    DrawEncoder enc;
    s.frame();
    enc.encode(s.list, &s.damage);
    settle(s, DamageTracker::kStillFrames - 1);
    // The sky and a stood still (c, over a, is too small to be worth a layer of its own):
    // drawn from their commands onto the frame's base layer once...
    s.b->setX(s.b->x() + 1);
    s.frame();
    ASSERT_FALSE(s.damage.full);
    ASSERT_EQ(s.damage.layers.size(), 1u);
    const LayerUse first = s.damage.layers[0];
    EXPECT_TRUE(first.draw);
    EXPECT_TRUE(first.base);
    EXPECT_EQ(first.first, 0u);
    EXPECT_EQ(first.last, 1u);  // the sky and a
    DecodedFrame f;
    std::string error;
    auto buf = enc.encode(s.list, &s.damage);
    ASSERT_TRUE(decodeDrawBuffer(buf.data(), buf.size(), f, &error)) << error;
    ASSERT_GE(f.ops.size(), 1u);
    size_t at = 0;
    while (at < f.ops.size() && f.ops[at].op != DrawOp::Layer) ++at;
    ASSERT_LT(at + 3, f.ops.size());
    EXPECT_TRUE(f.ops[at].layerDraw && f.ops[at].layerBase);
    EXPECT_EQ(f.ops[at + 3].op, DrawOp::EndLayer);
    // ... then put back: only b is drawn, straight into its rectangles.
    s.b->setX(s.b->x() + 1);
    s.frame();
    ASSERT_EQ(s.damage.layers.size(), 1u);
    EXPECT_FALSE(s.damage.layers[0].draw);
    EXPECT_EQ(s.damage.layers[0].slot, first.slot);
    EXPECT_TRUE(s.damage.inPlace);
    buf = enc.encode(s.list, &s.damage);
    ASSERT_TRUE(decodeDrawBuffer(buf.data(), buf.size(), f, &error)) << error;
    EXPECT_TRUE(f.inPlace);
    EXPECT_EQ(fills(f), 1u);
    // A frame with no change names no layer and draws nothing.
    EXPECT_TRUE(s.frame().nothing());
    EXPECT_TRUE(s.damage.layers.empty());
}

TEST(DrawLayers, AChangeUnderALayerDrawsWhatIsLeftAgainAndTheOldLayerComesBack) {
    Scene s;
    s.frame();
    settle(s);
    settle(s, 1);
    ASSERT_EQ(s.damage.layers.size(), 1u);
    const uint32_t held = s.damage.layers[0].slot;
    // a changes: the sky alone is the base layer now, drawn on another slot; a is drawn as
    // commands.
    s.a->setAlpha(0.5);
    s.b->setX(s.b->x() + 1);
    s.frame();
    ASSERT_FALSE(s.damage.full);
    ASSERT_EQ(s.damage.layers.size(), 1u);
    EXPECT_TRUE(s.damage.layers[0].draw);
    EXPECT_NE(s.damage.layers[0].slot, held);
    EXPECT_EQ(s.damage.layers[0].last, 0u);
    // a looks as it did before and stands still again: the layer held since is put back.
    s.a->setAlpha(1);
    settle(s);
    bool back = false;
    for (int i = 0; i < 3 && !back; ++i) {
        settle(s, 1);
        for (const LayerUse& l : s.damage.layers) back |= l.slot == held && !l.draw && l.last == 1;
    }
    EXPECT_TRUE(back);
    // A forced frame (a resized canvas) draws every layer again.
    s.frame(true);
    EXPECT_TRUE(s.damage.full);
    ASSERT_FALSE(s.damage.layers.empty());
    for (const LayerUse& l : s.damage.layers) EXPECT_TRUE(l.draw);
}

TEST(DrawLayers, RectanglesGrowOverCommandsDrawnOutsideLayersOrTheFrameGoesOnAScratch) {
    Scene s;
    s.frame();
    // No layer yet: b's move reaches the sky, which is far bigger than the move, so the frame is
    // drawn on a scratch canvas as before.
    s.b->setX(s.b->x() + 1);
    s.frame();
    ASSERT_FALSE(s.damage.full);
    EXPECT_FALSE(s.damage.inPlace);
    settle(s);
    // c changes (so it is drawn as commands for a while), then b moves under c's corner: the
    // rectangles take c in whole.
    s.c->setAlpha(0.8);
    s.frame();
    s.b->setX(150);
    s.b->setY(140);
    s.frame();
    ASSERT_FALSE(s.damage.full);
    EXPECT_TRUE(s.damage.inPlace);
    EXPECT_TRUE(s.damaged(121, 111) && s.damaged(159, 149));  // c's corners
    size_t cFill = 0;
    for (size_t i = 0; i < s.list.commands.size(); ++i)
        if (s.list.commands[i].item == &s.c->graphics.items()[0]) cFill = i;
    ASSERT_GT(cFill, 0u);
    EXPECT_EQ(s.damage.keep[cFill], 1);
}

TEST(DrawLayers, AGlowTellsTheHostTheBoxItsHaloStaysIn) {
    Scene s;
    GlowFilter g;
    g.blurX = g.blurY = 8;
    g.strength = 20;
    s.b->filters.push_back(g);
    s.frame();
    ASSERT_EQ(s.damage.glowBoxes.size(), 1u);
    const Rect box = s.damage.glowBoxes[0].second;
    // b is 50 x 20 at (400, 300); the halo reaches half the blur out, and a little more.
    EXPECT_LE(box.x, 400 - 4);
    EXPECT_GE(box.x, 400 - 8);
    EXPECT_LE(box.right(), 450 + 8);
    EXPECT_GE(box.bottom(), 320 + 4);
    DrawEncoder enc;
    const auto& buf = enc.encode(s.list, &s.damage);
    DecodedFrame f;
    std::string error;
    ASSERT_TRUE(decodeDrawBuffer(buf.data(), buf.size(), f, &error)) << error;
    size_t boxed = 0;
    for (const DecodedOp& op : f.ops)
        if (op.op == DrawOp::PushGlowIn) {
            ++boxed;
            EXPECT_NEAR(op.rect.x, box.x, 1e-3);
            EXPECT_NEAR(op.rect.height, box.height, 1e-3);
        }
    EXPECT_EQ(boxed, 1u);
}

}  // namespace
