/*
 * Follows a frame from display objects to pixels: buildDrawList flattens a stage into a list of
 * commands, DrawEncoder packs a list into bytes, decodeDrawBuffer reads them back, and the PNG
 * renderer draws a list directly. Commands point at shape items instead of owning them, so the
 * shapes have to outlive the list, while text and clip paths sit in storage shared by the whole
 * list. The encoder remembers between frames which paths it has sent, so its results depend on
 * earlier calls. The encoder and decoder tests use a handmade list, which keeps them independent
 * of the stage.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/native/png_renderer.h"
#include "runtime/draw_list.h"
#include "runtime/font.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

using namespace rt;

namespace {

ShapeItem rectItem(double x, double y, double w, double h, uint32_t rgb) {
    ShapeItem it;
    it.path.commands = {{PathCommand::Op::Move, x, y},
                        {PathCommand::Op::Line, x + w, y},
                        {PathCommand::Op::Line, x + w, y + h},
                        {PathCommand::Op::Line, x, y + h},
                        {PathCommand::Op::Close}};
    it.fill.kind = Fill::Kind::Solid;
    it.fill.rgb = rgb;
    // The encoder recognises a path by this id, so every item needs a fresh one; two items sharing
    // an id would be taken for the same path.
    it.pathId = newPathId();
    return it;
}

std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics.addItems({rectItem(x, y, w, h, rgb)});
    return s;
}

// The tests compare addresses to prove which item a command draws. The shape must have at least
// one item, and the pointer holds only while its item list is left unchanged.
const ShapeItem* firstItem(const Shape& s) {
    return &s.graphics.items().front();
}

using T = DrawCommand::Type;

std::vector<T> types(const DrawList& l) {
    std::vector<T> v;
    for (const DrawCommand& c : l.commands) v.push_back(c.type);
    return v;
}

TEST(DrawList, OrderAlphaVisibilityAndGlow) {
    Stage stage;
    auto group = std::make_shared<Container>();
    group->graphics.addItems({rectItem(0, 0, 10, 10, 0x111111)});
    // Position and alpha build up on the way down: a lands at 100 + 10 = 110 with alpha 0.5 * 0.5
    // = 0.25.
    group->setX(100);
    group->setAlpha(0.5);
    auto a = rectShape(0, 0, 5, 5, 0xAA0000);
    a->setX(10);
    a->setAlpha(0.5);
    auto hidden = std::make_shared<Container>();
    hidden->setVisible(false);
    hidden->addChild(rectShape(0, 0, 5, 5, 0x00AA00));
    auto clear = rectShape(0, 0, 5, 5, 0x00AA00);
    clear->setAlpha(0);
    auto glowing = rectShape(0, 0, 5, 5, 0x0000AA);
    glowing->filters.push_back(GlowFilter{0x000000, 1, 8, 8, 20});
    auto emptyGlow = std::make_shared<Container>();  // nothing to glow around
    emptyGlow->filters.push_back(GlowFilter{});
    group->addChild(a);
    group->addChild(hidden);
    group->addChild(clear);
    group->addChild(glowing);
    group->addChild(emptyGlow);
    stage.addChild(group);

    DrawList list;
    buildDrawList(stage, list);
    // The group's own graphics, a, and the glowing shape between its push and pop make five
    // commands. The hidden branch, the shape with alpha 0 and the glow with no content add none,
    // not even an empty push and pop.
    ASSERT_EQ(types(list), (std::vector<T>{T::Fill, T::Fill, T::PushGlow, T::Fill, T::PopGlow}));
    const auto& c = list.commands;
    EXPECT_EQ(c[0].item, &group->graphics.items().front());  // container graphics below children
    EXPECT_DOUBLE_EQ(c[0].alpha, 0.5);
    EXPECT_EQ(c[1].item, firstItem(*a));
    EXPECT_DOUBLE_EQ(c[1].alpha, 0.25);
    EXPECT_DOUBLE_EQ(c[1].matrix.tx, 110);
    EXPECT_EQ(c[3].item, firstItem(*glowing));
    EXPECT_DOUBLE_EQ(c[2].glow.strength, 20);
    EXPECT_DOUBLE_EQ(c[2].glow.alpha, 0.5);  // the object's alpha reaches the glow

    // Rebuilding into the same list gives the same frame, not an appended one.
    buildDrawList(stage, list);
    // The stage overload starts the list afresh; appending would give 10 commands here.
    EXPECT_EQ(list.commands.size(), 5u);
}

TEST(DrawList, MaskClipsItsTargetAndIsNotDrawn) {
    Stage stage;
    auto room = std::make_shared<Container>();
    room->setX(50);
    auto mask = std::make_shared<Container>();
    auto maskPart = rectShape(0, 0, 20, 20, 0xFFFFFF);
    maskPart->setY(7);
    mask->addChild(maskPart);
    mask->setVisible(false);  // a mask works whatever its visibility
    auto target = rectShape(0, 0, 40, 40, 0x123456);
    target->setMask(mask);
    // The mask comes after its target in child order, yet its clip has to be pushed before the
    // target's fill.
    room->addChild(target);
    room->addChild(mask);
    stage.addChild(room);

    DrawList list;
    buildDrawList(stage, list);
    ASSERT_EQ(types(list), (std::vector<T>{T::PushClip, T::Fill, T::PopClip}));
    ASSERT_EQ(list.commands[0].clipCount, 1u);
    // A clip command holds only a range, clipFirst and clipCount, into the list's clipPaths. The
    // entry is the shape inside the mask container, placed by the room's 50 and its own 7.
    const ClipPath& p = list.clipPaths[list.commands[0].clipFirst];
    EXPECT_EQ(p.item, firstItem(*maskPart));
    EXPECT_DOUBLE_EQ(p.matrix.tx, 50);
    EXPECT_DOUBLE_EQ(p.matrix.ty, 7);
    EXPECT_EQ(list.commands[1].item, firstItem(*target));

    // Visible, the mask is still not drawn while it masks; unmasked, it is drawn again.
    mask->setVisible(true);
    buildDrawList(stage, list);
    EXPECT_EQ(types(list), (std::vector<T>{T::PushClip, T::Fill, T::PopClip}));
    target->setMask(nullptr);
    buildDrawList(stage, list);
    EXPECT_EQ(types(list), (std::vector<T>{T::Fill, T::Fill}));

    // A drawn subtree keeps the mask in place relative to what it masks.
    target->setMask(mask);
    list.clear();
    // The given matrix is applied on top of the room's own position, so the clip goes from (50, 7)
    // to (100, 14) and doubles in size along with its target. The list is cleared by hand first so
    // that the clip path can be read at index 0.
    buildDrawList(*room, Matrix{2, 0, 0, 2, 0, 0}, list);
    ASSERT_EQ(types(list), (std::vector<T>{T::PushClip, T::Fill, T::PopClip}));
    EXPECT_DOUBLE_EQ(list.clipPaths[0].matrix.tx, 100);
    EXPECT_DOUBLE_EQ(list.clipPaths[0].matrix.ty, 14);
    EXPECT_DOUBLE_EQ(list.clipPaths[0].matrix.a, 2);
}

TEST(DrawList, TextFieldDrawsBoxThenClippedLines) {
    Stage stage;
    auto field = std::make_shared<TextField>();
    field->setMultiline(true);
    TextFormat fmt;
    fmt.size = 20;
    fmt.color = 0x334455;
    fmt.bold = true;
    field->defaultTextFormat = fmt;
    field->setText("one\n\nthree");
    field->background = true;
    field->backgroundColor = 0xFFFFCC;
    field->border = true;
    field->setX(10);
    field->setAlpha(0.5);
    stage.addChild(field);

    DrawList list;
    buildDrawList(stage, list);
    // The empty middle line draws nothing.
    ASSERT_EQ(types(list),
              (std::vector<T>{T::Rect, T::Rect, T::PushClip, T::Text, T::Text, T::PopClip}));
    // Background and border are drawn outside the clip, which encloses only the text lines. The
    // fill comes first, so that the outline stays visible on top of it.
    const auto& c = list.commands;
    EXPECT_FALSE(c[0].outline);
    EXPECT_EQ(c[0].rgb, 0xFFFFCCu);
    EXPECT_TRUE(c[1].outline);
    // The box clip: a unit square scaled to the box, where the field stands.
    ASSERT_EQ(c[2].clipCount, 1u);
    const ClipPath& box = list.clipPaths[c[2].clipFirst];
    EXPECT_EQ(box.item->path.bounds().width, 1);
    EXPECT_DOUBLE_EQ(box.matrix.a, field->boxWidth());
    EXPECT_DOUBLE_EQ(box.matrix.d, field->boxHeight());
    EXPECT_DOUBLE_EQ(box.matrix.tx, 10);
    ASSERT_EQ(field->lines().size(), 3u);
    EXPECT_EQ(list.textOf(c[3]), "one");
    EXPECT_EQ(list.textOf(c[4]), "three");
    // The second text command belongs to the third line: the empty line produces no command but
    // keeps its place in lines() and its share of the height.
    EXPECT_DOUBLE_EQ(c[4].baseline, field->lines()[2].baseline);
    EXPECT_DOUBLE_EQ(c[4].x, field->lines()[2].x);
    EXPECT_DOUBLE_EQ(c[4].size, 20);
    EXPECT_TRUE(c[4].bold);
    EXPECT_EQ(c[4].rgb, 0x334455u);
    EXPECT_DOUBLE_EQ(c[4].alpha, 0.5);
    EXPECT_DOUBLE_EQ(c[4].matrix.tx, 10);
}

// A list with one of every command, built by hand.
struct SampleList {
    // The commands below keep pointers to these three items, so they live beside the list in the
    // same object. A copy of SampleList would still point at the items of the original.
    ShapeItem solid = rectItem(0, 0, 10, 10, 0xFF0000);
    ShapeItem gradient = rectItem(0, 0, 10, 10, 0);
    ShapeItem clipPath = rectItem(1, 1, 5, 5, 0);
    DrawList list;

    SampleList() {
        solid.stroke = Stroke{2.5, 0x00FF00, 0.5, Stroke::Cap::Butt, Stroke::Join::Bevel};
        solid.path.evenOdd = true;
        gradient.fill.kind = Fill::Kind::Radial;
        gradient.fill.p0 = {5, 5};
        gradient.fill.p1 = {4, 4};
        gradient.fill.radius = 5;
        gradient.fill.stops = {{0, 0xFFFFFF, 1}, {1, 0x0000FF, 0.25}};
        list.width = 400;
        list.height = 300;
        list.background = 0x102030;
        const Matrix m{1, 0.5, -0.5, 2, 30, 40};
        // Clip and glow are closed in reverse order at the end, as the decoder demands; it refuses
        // crossed pairs.
        add(T::PushClip, m).clipCount = 1;
        list.clipPaths.push_back({&clipPath, Matrix{1, 0, 0, 1, 3, 4}});
        add(T::PushGlow, m).glow = GlowFilter{0x00FF00, 0.75, 8, 4, 20};
        add(T::Fill, m, 0.5).item = &solid;
        add(T::Stroke, m, 0.5).item = &solid;
        add(T::Fill, m, 0.5).item = &gradient;
        DrawCommand& r = add(T::Rect, m);
        r.rect = Rect{1, 2, 3, 4};
        r.outline = true;
        r.rgb = 0x010203;
        DrawCommand& t = add(T::Text, m);
        t.x = 2;
        t.baseline = 12;
        t.size = 15;
        t.bold = true;
        t.rgb = 0x445566;
        list.text = "Привет";
        // The length counts bytes, not letters: these six Cyrillic letters take 12 bytes in UTF-8.
        t.textLength = static_cast<uint32_t>(list.text.size());
        add(T::PopGlow, m);
        add(T::PopClip, m);
    }
    // The returned reference is good only until the next add, since growing the vector may move
    // the commands. Each command is therefore filled in completely before another is added.
    DrawCommand& add(T type, const Matrix& m, double alpha = 1) {
        DrawCommand& c = list.commands.emplace_back();
        c.type = type;
        c.matrix = m;
        c.alpha = alpha;
        return c;
    }
};

DecodedFrame decode(const std::vector<uint8_t>& buf) {
    DecodedFrame f;
    std::string error;
    // The ASSERT macros need a function that returns void, so a failure here is recorded and the
    // caller still goes on with whatever was decoded.
    EXPECT_TRUE(decodeDrawBuffer(buf.data(), buf.size(), f, &error)) << error;
    return f;
}

TEST(DrawEncoder, RoundTripsEveryOperation) {
    SampleList s;
    DrawEncoder enc;
    const DecodedFrame f = decode(enc.encode(s.list));
    EXPECT_EQ(f.version, kDrawFormatVersion);
    EXPECT_EQ(f.width, 400);
    EXPECT_EQ(f.background, 0x102030u);

    std::vector<DrawOp> ops;
    for (const DecodedOp& op : f.ops) ops.push_back(op.op);
    using O = DrawOp;
    // Each path is defined just before its first use, which turns nine commands into twelve
    // operations. The stroke needs no definition of its own because it shares its path with the
    // fill before it.
    ASSERT_EQ(ops, (std::vector<O>{O::DefinePath, O::PushClip, O::PushGlow, O::DefinePath,
                                   O::FillPath, O::StrokePath, O::DefinePath, O::FillPath, O::Rect,
                                   O::Text, O::PopGlow, O::PopClip}));
    const auto& o = f.ops;
    EXPECT_EQ(o[0].id, s.clipPath.pathId);
    EXPECT_EQ(o[0].svg, s.clipPath.path.toSvg());
    ASSERT_EQ(o[1].clip.size(), 1u);
    EXPECT_EQ(o[1].clip[0].first, s.clipPath.pathId);
    EXPECT_EQ(o[1].clip[0].second.ty, 4);
    EXPECT_EQ(o[2].glow.color, 0x00FF00u);
    EXPECT_EQ(o[2].glow.blurY, 4);
    // The fill rule travels with the path definition, not with the fill that uses it.
    EXPECT_TRUE(o[3].evenOdd);
    // Solid: the fill's alpha folds into the command's.
    EXPECT_EQ(o[4].fill.kind, Fill::Kind::Solid);
    EXPECT_EQ(o[4].fill.rgb, 0xFF0000u);
    EXPECT_EQ(o[4].alpha, 0.5);
    EXPECT_FLOAT_EQ(o[4].matrix.b, 0.5);
    EXPECT_FLOAT_EQ(o[4].matrix.c, -0.5);
    EXPECT_FLOAT_EQ(o[4].matrix.ty, 40);
    EXPECT_EQ(o[5].stroke.width, 2.5);
    // The stroke's own alpha of 0.5 is multiplied by the command's 0.5. The values are powers of
    // two, so they survive storage exactly and can be compared without tolerance.
    EXPECT_EQ(o[5].alpha, 0.25);
    EXPECT_EQ(o[5].stroke.cap, Stroke::Cap::Butt);
    EXPECT_EQ(o[5].stroke.join, Stroke::Join::Bevel);
    EXPECT_EQ(o[7].fill.kind, Fill::Kind::Radial);
    EXPECT_EQ(o[7].fill.p1.x, 4);
    EXPECT_EQ(o[7].fill.radius, 5);
    ASSERT_EQ(o[7].fill.stops.size(), 2u);
    // Unlike a solid colour, a gradient stop keeps its alpha apart from the command's.
    EXPECT_EQ(o[7].fill.stops[1].alpha, 0.25);
    EXPECT_TRUE(o[8].outline);
    EXPECT_EQ(o[8].rect.height, 4);
    EXPECT_EQ(o[9].text, "Привет");
    EXPECT_TRUE(o[9].bold);
    EXPECT_EQ(o[9].baseline, 12);
}

TEST(DrawEncoder, SendsEachPathOncePerEncoder) {
    SampleList s;
    auto defines = [](const DecodedFrame& f) {
        int n = 0;
        for (const DecodedOp& op : f.ops) n += op.op == DrawOp::DefinePath;
        return n;
    };
    DrawEncoder enc;
    EXPECT_EQ(defines(decode(enc.encode(s.list))), 3);
    EXPECT_EQ(defines(decode(enc.encode(s.list))), 0);
    // A path drawn twice in one frame is still defined once.
    s.list.commands.insert(s.list.commands.begin() + 3, s.list.commands[2]);
    // All three paths were already sent by the earlier calls, so the added fill costs no
    // definition either.
    EXPECT_EQ(defines(decode(enc.encode(s.list))), 0);
    // Resetting makes the encoder forget what it has sent. The list still holds the repeated fill,
    // so three definitions instead of four also show that a path is sent once within a single
    // frame.
    enc.reset();
    EXPECT_EQ(defines(decode(enc.encode(s.list))), 3);
}

TEST(DrawDecoder, RejectsDamagedBuffers) {
    SampleList s;
    DrawEncoder enc;
    const std::vector<uint8_t> good = enc.encode(s.list);
    DecodedFrame f;
    std::string error;
    // Every shorter piece, from no bytes at all to one byte short, has to be refused, so a cut
    // buffer can't pass for a smaller frame.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(decodeDrawBuffer(good.data(), n, f, &error)) << "length " << n;
        EXPECT_NE(error.find("draw buffer:"), std::string::npos);
    }

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // A valid frame start shared by the cases, so that each body gets as far as the check it is
    // meant for.
    const std::vector<uint8_t> begin = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The start is copied for each case and stays unchanged. The body brings its own ending, since
    // several cases are about how a frame ends.
    auto frame = [&](std::vector<uint8_t> body) {
        std::vector<uint8_t> b = begin;
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    // The first case skips the helper because it has to lack the frame start. The huge count and
    // the huge string claim far more than the buffer holds, and are expected to be reported as
    // truncated.
    const std::vector<Case> cases = {
        {"no BeginFrame", {12}, "BeginFrame"},
        {"unknown opcode", frame({99, 12}), "unknown opcode 99"},
        {"pop without push", frame({9, 12}), "PopClip without its push"},
        {"crossed pops",
         frame({10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 11, 12}),
         "PopClip without its push"},
        {"unclosed push", frame({8, 0, 0, 0, 0, 12}), "open clip"},
        {"huge clip count", frame({8, 0xFF, 0xFF, 0xFF, 0x7F, 12}), "truncated PushClip"},
        {"huge string", frame({3, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
         "truncated DefinePath"},
        {"bytes after EndFrame", frame({12, 0}), "after EndFrame"},
        {"layer end without its layer", frame({16, 12}), "EndLayer without its layer"},
        {"layer inside a clip", frame({8, 0, 0, 0, 0, 15, 0, 0, 0, 0, 1, 16, 9, 12}),
         "Layer inside a clip"},
        {"layer left open", frame({15, 0, 0, 0, 0, 1, 12}), "open clip, glow or layer"},
        {"damage in place late", frame({3, 0, 0, 0, 0, 14, 0, 0, 0, 0, 12}),
         "Damage after the first operation"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(decodeDrawBuffer(c.bytes.data(), c.bytes.size(), f, &error)) << c.name;
        // Checking for part of the message makes sure that the buffer was refused for the intended
        // reason and not by some other check.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

// Rows are stored one after another, so (90, 30) in an image 200 wide is entry 30 * 200 + 90 =
// 6090. The top byte is masked off to allow comparison with plain RGB values. The point must lie
// inside the image.
uint32_t pixel(const std::vector<uint32_t>& img, int w, int x, int y) {
    return img[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
}

// Each colour channel may differ by up to 16, which leaves room for soft edges: 0x101010 is near
// black, 0x110000 is not. Comparing whole numbers would weigh red far more than blue.
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 16 || d < -16) return false;
    }
    return true;
}

TEST(PngRenderer, DrawsFillsClipsGlowAndText) {
    std::string error;
    // Leave the process's font as it was for the tests that follow.
    struct Restore {
        // The current font is taken before it is replaced, and the destructor puts it back even
        // when an ASSERT leaves the test early.
        std::shared_ptr<Font> font = Font::bundled();
        ~Restore() { Font::setBundled(font); }
    } restore;
    Font::setBundled(Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error));
    ASSERT_TRUE(Font::bundled()) << error;

    Stage stage(100, 50);
    auto red = rectShape(0, 0, 20, 20, 0xFF0000);
    red->setX(5);
    red->setY(5);
    // The mask covers stage x 40 to 50 and blue covers 30 to 50, so blue can appear only from 40
    // to 50.
    auto mask = rectShape(0, 0, 10, 50, 0);
    mask->setX(40);
    auto blue = rectShape(0, 0, 20, 20, 0x0000FF);  // only its left half shows through the mask
    blue->setX(30);
    blue->setY(5);
    blue->setMask(mask);
    auto green = rectShape(0, 0, 10, 10, 0x00FF00);
    green->setX(70);
    green->setY(10);
    green->filters.push_back(GlowFilter{0x000000, 1, 8, 8, 20});
    stage.addChild(red);
    stage.addChild(blue);
    stage.addChild(mask);
    stage.addChild(green);

    DrawList list;
    buildDrawList(stage, list);
    // Text, as a text field's line would come.
    DrawCommand& t = list.commands.emplace_back();
    // This command has to be added after the build, which would otherwise drop it when it starts
    // the list afresh.
    t.type = DrawCommand::Type::Text;
    t.x = 5;
    t.baseline = 45;
    t.size = 16;
    t.rgb = 0x000000;
    list.text = "WWW";
    t.textLength = 3;

    std::vector<uint32_t> img;
    // Image coordinates below are stage coordinates times two: (90, 30) is stage (45, 15), within
    // the mask, and (70, 30) is stage (35, 15), left of it.
    ASSERT_TRUE(renderToImage(list, 200, 100, img));  // twice the stage size
    ASSERT_EQ(img.size(), 200u * 100u);
    const int w = 200;
    EXPECT_EQ(pixel(img, w, 2, 2), 0xFFFFFFu);            // background
    EXPECT_EQ(pixel(img, w, 30, 30), 0xFF0000u);          // red at stage (15, 15)
    EXPECT_EQ(pixel(img, w, 90, 30), 0x0000FFu);          // blue inside the mask
    EXPECT_EQ(pixel(img, w, 70, 30), 0xFFFFFFu);          // blue outside the mask
    EXPECT_EQ(pixel(img, w, 110, 30), 0xFFFFFFu);         // nor is the mask drawn
    EXPECT_EQ(pixel(img, w, 150, 30), 0x00FF00u);         // green itself
    EXPECT_TRUE(near(pixel(img, w, 137, 30), 0x000000));  // its glow, 1.5 stage px out
    // This is stage x 65, 5 away from the green square, while a blur of 8 reaches about half that
    // size, 4, outwards.
    EXPECT_EQ(pixel(img, w, 130, 30), 0xFFFFFFu);         // nothing far beyond
    int dark = 0;
    // The area is stage x 5 to 40 and y 30 to 46, around the baseline at 45 and clear of the other
    // shapes. Counting dark pixels avoids depending on the exact form of the glyphs.
    for (int y = 60; y < 92; ++y)
        for (int x = 10; x < 80; ++x) dark += near(pixel(img, w, x, y), 0x000000);
    EXPECT_GT(dark, 100);  // the glyphs left ink

    const std::string out = ::testing::TempDir() + "draw_list_test.png";
    EXPECT_TRUE(renderToPng(list, 100, 50, out, &error)) << error;
    // A width of zero makes the call fail with a message instead of writing an empty picture.
    EXPECT_FALSE(renderToPng(list, 0, 50, out, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
}

}  // namespace
