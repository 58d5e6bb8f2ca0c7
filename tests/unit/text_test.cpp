// Text measuring and layout: the pinned numbers guard that both hosts keep laying text out alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/font.h"
#include "runtime/text_field.h"

namespace rt {
namespace {

// The game's font, cut to our languages' characters (cmake/game_font.cmake), and the whole
// face it is cut from, on which the font reader's own tests run (a format-12 cmap, 6000 glyphs).
const char* const kFontPath = VANTOR_ASSET_DIR "/GameFont.ttf";
const char* const kSourceFontPath = VANTOR_FONT_SOURCE;

// An unreadable file gives an empty vector, not an error. The tests that cut or damage the bytes
// therefore assert a minimum size first, since their offsets would otherwise run past the end.
std::vector<uint8_t> fontBytes(const char* path = kSourceFontPath) {
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path, "rb")) {
        // Has to be int: fgetc returns EOF outside the range of a byte, so a 0xFF byte in the font
        // does not end the loop early.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// Walks numLines(), the whole text, so lines scrolled out of view are included; lines() holds just
// the ones in view.
std::vector<std::string> lineTexts(const TextField& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.numLines(); ++i) out.push_back(t.lineText(i));
    return out;
}

// Sets the bundled font for the scope and puts back the previous one.
class BundledFont {
public:
    // The member initializer reads the current font before the body replaces it; that order is
    // what makes the restore work. A null font is allowed and switches text to the fallback
    // metrics. Scopes must nest, since each one puts back what it found.
    explicit BundledFont(std::shared_ptr<Font> f) : saved_(Font::bundled()) {
        Font::setBundled(std::move(f));
    }
    ~BundledFont() { Font::setBundled(saved_); }

private:
    // A shared pointer, so the previous font stays alive while another one stands in for it.
    std::shared_ptr<Font> saved_;
};

// ---- Font ----

TEST(Font, AdvancesAndMetricsInFontUnits) {
    std::string error;
    auto font = Font::loadFile(kSourceFontPath, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->unitsPerEm(), 2048);
    EXPECT_EQ(font->ascentUnits(), 1901);
    EXPECT_EQ(font->descentUnits(), 483);
    EXPECT_EQ(font->lineGapUnits(), 0);
    // Pixels are units times size over units per em: 1901 * 15 / 2048 is about 13.92.
    EXPECT_DOUBLE_EQ(font->ascent(15), 1901 * 15 / 2048.0);

    // Cross-checked once with FreeType; U+1F600 comes from the format-12 cmap, U+4E00 is
    // missing and advances like .notdef.
    struct Case {
        char32_t cp;
        int units;
    } cases[] = {{'M', 1767}, {' ', 651},      {U'ñ', 1298},  {U'п', 1339},
                 {'-', 739},  {0x1F600, 2135}, {0x4E00, 1229}};
    for (const Case& c : cases) {
        EXPECT_EQ(font->advanceUnits(c.cp), c.units) << std::hex << uint32_t(c.cp);
        // Asked twice on purpose: the second answer may come from a cache and has to agree with
        // the first.
        EXPECT_EQ(font->advanceUnits(c.cp), c.units) << "cached " << std::hex << uint32_t(c.cp);
        EXPECT_DOUBLE_EQ(font->advance(c.cp, 12), c.units * 12 / 2048.0);
    }
    EXPECT_FALSE(font->hasGlyph(0x4E00));
    EXPECT_TRUE(font->hasGlyph(U'Ж'));
}

// The cut keeps every character of our seven languages with the whole face's advances and
// outlines, so text measures and draws as before; what it leaves out advances like .notdef.
TEST(Font, GameFontKeepsTheWholeFacesMeasuresForItsCharacters) {
    std::string error;
    auto game = Font::loadFile(kFontPath, &error);
    ASSERT_TRUE(game) << error;
    auto whole = Font::loadFile(kSourceFontPath, &error);
    ASSERT_TRUE(whole) << error;
    EXPECT_LT(fontBytes(kFontPath).size(), 64u * 1024);
    EXPECT_EQ(game->unitsPerEm(), whole->unitsPerEm());
    EXPECT_EQ(game->ascentUnits(), whole->ascentUnits());
    EXPECT_EQ(game->descentUnits(), whole->descentUnits());
    EXPECT_EQ(game->lineGapUnits(), whole->lineGapUnits());

    std::u32string needed = U"¡¿«»ÀÂÄÆÇÈÉÊËÎÏÔÖÙÛÜŒŸßàáâãäæçèéêëìíîïñòóôõöùúûüÿœ€–—‘’‚“”„…•№";
    for (char32_t c = 0x20; c < 0x7F; ++c) needed.push_back(c);
    // The range holds 64 letters. Ё (U+0401) and ё (U+0451) lie outside it, so they are added by
    // hand below.
    for (char32_t c = 0x410; c < 0x450; ++c) needed.push_back(c);  // А..я
    needed += U"Ёё";
    for (char32_t c : needed) EXPECT_TRUE(game->hasGlyph(c)) << std::hex << uint32_t(c);

    int kept = 0;
    std::vector<GlyphPathOp> a, b;
    // Runs through the whole 16-bit range, not just the needed list, so a character the cut keeps
    // by accident is compared as well. U+4E00 serves as the reference for a missing character,
    // which the end of the test confirms.
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        if (!game->hasGlyph(c)) {
            EXPECT_EQ(game->advanceUnits(c), game->advanceUnits(0x4E00)) << std::hex << uint32_t(c);
            continue;
        }
        ++kept;
        ASSERT_TRUE(whole->hasGlyph(c)) << std::hex << uint32_t(c);
        EXPECT_EQ(game->advanceUnits(c), whole->advanceUnits(c)) << std::hex << uint32_t(c);
        // Compares the return values first: a space has no outline in either font and must give
        // false in both. The vectors are reused from one character to the next, so the size check
        // below also relies on a call clearing old content.
        EXPECT_EQ(game->glyphOutline(c, a), whole->glyphOutline(c, b)) << std::hex << uint32_t(c);
        ASSERT_EQ(a.size(), b.size()) << std::hex << uint32_t(c);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_TRUE(a[i].type == b[i].type && a[i].x == b[i].x && a[i].y == b[i].y &&
                        a[i].cx == b[i].cx && a[i].cy == b[i].cy)
                << std::hex << uint32_t(c) << " op " << std::dec << i;
        }
    }
    // The lower bound proves that the loop really compared glyphs; the upper one catches a cut
    // that has begun to keep far more than the languages need.
    EXPECT_GT(kept, 300);
    EXPECT_LT(kept, 400);
    EXPECT_FALSE(game->hasGlyph(0x4E00));
    EXPECT_FALSE(game->hasGlyph(0x1F600));
}

TEST(Font, OutlinesAreClosedContours) {
    auto font = Font::loadFile(kFontPath, nullptr);
    ASSERT_TRUE(font);
    // 'é' is a composite of two glyphs.
    struct Case {
        char32_t cp;
        // 'O' has an outer and an inner edge. 'é' has the same two for its e, plus the accent,
        // which makes three.
        int contours;
    } cases[] = {{'O', 2}, {U'é', 3}, {U'Ж', 1}};
    for (const Case& c : cases) {
        std::vector<GlyphPathOp> ops;
        ASSERT_TRUE(font->glyphOutline(c.cp, ops)) << std::hex << uint32_t(c.cp);
        ASSERT_EQ(ops.front().type, GlyphPathOp::Type::Move);
        int contours = 0;
        std::size_t start = 0;
        // Goes one step past the last op so that the final contour is closed and counted too. With
        // moves at 0 and 12 in 20 ops, i = 12 compares op 11 with op 0, and i = 20 compares op 19
        // with op 12, giving two contours.
        for (std::size_t i = 0; i <= ops.size(); ++i) {
            if (i < ops.size() && (i == 0 || ops[i].type != GlyphPathOp::Type::Move)) continue;
            if (i > 0) {
                ++contours;
                EXPECT_EQ(ops[i - 1].x, ops[start].x);
                EXPECT_EQ(ops[i - 1].y, ops[start].y);
            }
            start = i;
        }
        EXPECT_EQ(contours, c.contours) << std::hex << uint32_t(c.cp);
        for (const GlyphPathOp& op : ops) {
            EXPECT_GT(op.y, -font->descentUnits());
            EXPECT_LT(op.y, font->ascentUnits() + 400);  // y up: accents above the cap height
        }
    }
    // Starts with a leftover op to show that a call which finds no outline still empties the list.
    std::vector<GlyphPathOp> ops{GlyphPathOp{}};
    EXPECT_FALSE(font->glyphOutline(' ', ops));
    EXPECT_TRUE(ops.empty());
}

TEST(Font, BadBytesGiveAnError) {
    const std::vector<uint8_t> good = fontBytes();
    // The cuts below take up to 4096 bytes or half the file by iterator arithmetic, which is
    // undefined past the end, so a font that failed to load must stop the test here.
    ASSERT_GT(good.size(), 100000u);
    auto prefix = [&](std::size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + n);
    };
    std::vector<uint8_t> otto = prefix(4096);
    // Changes nothing but the four signature bytes; OTTO marks an OpenType font with CFF outlines
    // instead of glyf ones.
    otto[0] = 'O', otto[1] = 'T', otto[2] = 'T', otto[3] = 'O';
    std::vector<uint8_t> manyTables = prefix(4096);
    // Byte 4 is the high byte of the table count. With 0xFF there the count is at least 65280, and
    // at 16 bytes a record the directory would need over a megabyte, while the data has 4096
    // bytes.
    manyTables[4] = 0xFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"directory only", prefix(12)},
        {"cut in the directory", prefix(100)},
        {"cut in the tables", prefix(good.size() / 2)},
        {"cut by one byte", prefix(good.size() - 1)},
        {"CFF signature", otto},
        {"table count past the end", manyTables},
    };
    // The loop variable is not const because the bytes are moved into the font; a case can be used
    // just once.
    for (Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Font::fromBytes(std::move(c.bytes), &error)) << c.what;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // starts-with test.
        EXPECT_EQ(error.rfind("font: ", 0), 0u) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(Font::loadFile("/nonexistent/GameFont.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/GameFont.ttf"), std::string::npos) << error;
}

// Damaged tables must fail cleanly or keep working; the sanitizers catch stray reads.
TEST(Font, DamagedTablesNeverCrash) {
    const std::vector<uint8_t> good = fontBytes();
    ASSERT_GT(good.size(), 100000u);
    // TrueType numbers are stored high byte first, so they are put together by hand, whatever the
    // byte order of the host.
    auto rd32 = [&](std::size_t at) {
        return (uint32_t(good[at]) << 24) | (uint32_t(good[at + 1]) << 16) |
               (uint32_t(good[at + 2]) << 8) | good[at + 3];
    };
    struct Range {
        uint32_t begin, length;
    };
    // The first range is the header and table directory itself: 12 bytes plus 16 per table. The
    // integer division by 16 in the loop below drops the 12 and gives back the table count. A
    // record holds tag, checksum, offset at 8 and length at 12.
    std::vector<Range> tables{{0, 12 + 16u * ((good[4] << 8) | good[5])}};
    for (uint32_t i = 0; i < tables[0].length / 16; ++i) {
        const char* want[] = {"head", "hhea", "maxp", "hmtx", "cmap", "loca", "glyf"};
        for (const char* w : want)
            if (std::equal(w, w + 4, good.begin() + 12 + 16 * i))
                tables.push_back({rd32(12 + 16 * i + 8), rd32(12 + 16 * i + 12)});
    }
    // The directory plus the seven named tables. A missing table would silently leave a part of
    // the reader untested.
    ASSERT_EQ(tables.size(), 8u);

    // A fixed seed makes the same damage on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    std::u32string sample = U"Hola ñandú Жук é O-k 😀";
    for (char32_t c = 0x20; c < 0x180; ++c) sample.push_back(c);
    int loaded = 0;
    // 120 rounds over eight ranges give each one 15 turns.
    for (int round = 0; round < 120; ++round) {
        std::vector<uint8_t> bytes = good;
        const Range& r = tables[round % tables.size()];
        // In a large table a few changed bytes would seldom land in what the sample reads, so it
        // takes 3000 hits. A small one takes 1 to 4, which leaves a chance that the font still
        // loads.
        const int hits = r.length > 20000 ? 3000 : 1 + int(next() % 4);
        for (int h = 0; h < hits; ++h) bytes[r.begin + next() % r.length] = uint8_t(next() >> 24);
        std::string error;
        auto font = Font::fromBytes(std::move(bytes), &error);
        // Refusing the font is a fine outcome, provided it comes with a message; a font that loads
        // goes on to be measured and outlined.
        if (!font) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++loaded;
        std::vector<GlyphPathOp> ops;
        for (char32_t c : sample) {
            font->advanceUnits(c);
            font->glyphOutline(c, ops);
        }
        // Text fields measure with the bundled font, so the damaged one is installed for the rest
        // of this round. It is declared before the field and therefore outlives it.
        BundledFont use(font);
        TextField t;
        t.setWordWrap(true);
        t.setText("Damaged but still measured");
    }
    // If every damaged font were refused, the lookups above would never have run and the test
    // would prove little.
    EXPECT_GT(loaded, 0);
}

// A two-glyph font built by hand: .notdef (empty) and glyph 1 for 'A', whose data each case
// supplies. The cmap's search hints are nonsense on purpose: lookups must not trust them.
std::vector<uint8_t> tinyFont(const std::vector<uint8_t>& glyph, uint16_t idRangeOffsetA = 0) {
    // Writes the low 16 bits, high byte first, as the font format wants.
    auto put16 = [](std::vector<uint8_t>& v, uint32_t x) {
        v.push_back(uint8_t(x >> 8));
        v.push_back(uint8_t(x));
    };
    auto put32 = [&](std::vector<uint8_t>& v, uint32_t x) {
        put16(v, x >> 16);
        put16(v, x & 0xFFFF);
    };
    std::vector<uint8_t> head(54), hhea(36), maxp, hmtx, cmap, loca, glyf = glyph;
    head[18] = 1000 >> 8, head[19] = 1000 & 0xFF, head[51] = 1;  // units per em, long loca
    hhea[4] = 800 >> 8, hhea[5] = 800 & 0xFF;                    // ascender
    hhea[6] = 0xFF, hhea[7] = 0x38;                              // descender -200
    hhea[35] = 2;                                                // metrics for both glyphs
    // Version 0.5 of maxp consists of just this number and the glyph count that follows.
    put32(maxp, 0x00005000);
    put16(maxp, 2);
    // An hmtx entry is a 16-bit advance and a 16-bit side bearing, so shifting the advance up
    // leaves a bearing of zero.
    for (uint32_t adv : {500, 600}) put32(hmtx, adv << 16);
    put16(cmap, 0);
    put16(cmap, 1);
    put16(cmap, 3);
    put16(cmap, 1);
    // The subtable starts at 12: a 4-byte cmap header and one 8-byte record, for platform 3,
    // encoding 1.
    put32(cmap, 12);
    // A format 4 subtable of 16 words, which is the 32 bytes it declares, with two segments: 'A'
    // alone and the closing 0xFFFF. The delta for 'A' is 1 - 0x41, or 0xFFC0, and 0x41 + 0xFFC0
    // wraps to glyph 1. Adding a word means changing the length as well. A nonzero range offset
    // sends the lookup for 'A' through the glyph array instead.
    for (uint32_t x : {4u, 32u, 0u, 4u, 0xFFFFu, 0xFFFFu, 0xFFFFu,  // format, sizes, bad hints
                       0x41u, 0xFFFFu, 0u, 0x41u, 0xFFFFu,          // ends, pad, starts
                       (1u - 0x41u) & 0xFFFF, 1u, uint32_t(idRangeOffsetA), 0u})
        put16(cmap, x);
    // A glyph's data lies between its offset and the next, so two glyphs need three. Equal first
    // offsets make .notdef empty.
    for (uint32_t off : {0u, 0u, uint32_t(glyph.size())}) put32(loca, off);

    std::vector<std::pair<std::string, std::vector<uint8_t>>> tables = {
        {"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
    std::vector<uint8_t> out;
    put32(out, 0x00010000);
    put16(out, uint32_t(tables.size()));
    put16(out, 0), put16(out, 0), put16(out, 0);
    // With seven tables the data begins at 12 + 112 = 124.
    uint32_t at = 12 + 16 * uint32_t(tables.size());
    for (auto& [name, data] : tables) {
        out.insert(out.end(), name.begin(), name.end());
        put32(out, 0);
        put32(out, at);
        put32(out, uint32_t(data.size()));
        // The directory keeps the true length, while the next offset is rounded up to 4. The
        // padding in the loop below must follow the same rule or the offsets go wrong: a 30-byte
        // glyf at 168 ends at 198, and the next table starts at 200.
        at += (uint32_t(data.size()) + 3) & ~3u;
    }
    for (auto& [name, data] : tables) {
        out.insert(out.end(), data.begin(), data.end());
        out.resize((out.size() + 3) & ~std::size_t(3));
    }
    return out;
}

TEST(Font, CraftedGlyphDataIsRefused) {
    // A triangle: one contour, three on-curve points with 16-bit deltas.
    const std::vector<uint8_t> triangle = {0, 1, 0, 0, 0, 0,   0,    100,  0, 100, 0, 2, 0, 0,   1,
                                           1, 1, 0, 0, 0, 100, 0xFF, 0xCE, 0, 0,   0, 0, 0, 100, 0};
    // Claims 1000 points in a few bytes.
    const std::vector<uint8_t> shortPoints = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0xE7, 0, 0, 1, 1};
    // Flags for the triangle's points, but no coordinates.
    const std::vector<uint8_t> noCoordinates(triangle.begin(), triangle.begin() + 17);
    // A composite made of itself.
    const std::vector<uint8_t> selfComposite = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0,
                                                0,    0,    0, 2, 0, 1, 0, 0};
    // Bad glyph data does not stop the font from loading: 'A' keeps its index and its advance of
    // 600, and just the outline is refused. A range offset pointing outside the table loses the
    // mapping itself, so 'A' becomes glyph 0 with advance 500.
    struct Case {
        const char* what;
        std::vector<uint8_t> glyph;
        uint16_t idRangeOffset;
        int glyphOfA, advanceOfA, contours;
    } cases[] = {
        {"triangle", triangle, 0, 1, 600, 1},
        {"points past the glyph", shortPoints, 0, 1, 600, 0},
        {"coordinates past the glyph", noCoordinates, 0, 1, 600, 0},
        {"self-referencing composite", selfComposite, 0, 1, 600, 0},
        {"glyph array past the table", triangle, 0x7FF0, 0, 500, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto font = Font::fromBytes(tinyFont(c.glyph, c.idRangeOffset), &error);
        ASSERT_TRUE(font) << c.what << ": " << error;
        EXPECT_EQ(font->glyphIndex('A'), c.glyphOfA) << c.what;
        EXPECT_EQ(font->advanceUnits('A'), c.advanceOfA) << c.what;
        // 'B' falls between the two segments. The first segment end not below 0x42 is 0xFFFF, but
        // that segment also starts there, so nothing matches.
        EXPECT_EQ(font->glyphIndex('B'), 0) << c.what;
        std::vector<GlyphPathOp> ops;
        EXPECT_EQ(font->glyphOutline('A', ops), c.contours > 0) << c.what;
        int moves = 0;
        for (const GlyphPathOp& op : ops) moves += op.type == GlyphPathOp::Type::Move;
        EXPECT_EQ(moves, c.contours) << c.what;
    }
}

// ---- UTF-8 and lengths ----

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    const char32_t R = 0xFFFD;
    struct Case {
        const char* in;
        std::u32string out;
    } cases[] = {
        {"año Жук 😀", U"año Жук 😀"},
        {"\xC3", {R}},                       // cut short at the end
        {"\xC3(", {R, '('}},                 // continuation missing
        {"\x80x", {R, 'x'}},                 // stray continuation
        {"\xC0\xAF", {R, R}},                // overlong
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"\xF0\x9F\x98!", {R, '!'}},         // cut-short emoji
        {"\xFF\xFE", {R, R}},
    };
    // A valid start that breaks off becomes one mark, however many bytes it had: F0 9F 98 gives
    // one. A byte that cannot continue what came before counts by itself: after ED, A0 is not
    // allowed, so ED A0 80 gives three.
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(encodeUtf8(decodeUtf8(encodeUtf8(c.out))), encodeUtf8(c.out));
    }
    EXPECT_EQ(encodeUtf8(U"año Жук 😀"), "año Жук 😀");
}

// The greeting has 16 characters before the emoji, which takes two units as a surrogate pair: 18,
// against 17 code points and 22 bytes. An invalid byte counts as the one replacement character
// that is stored in its place.
TEST(TextField, LengthCountsUtf16Units) {
    struct Case {
        const char* text;
        std::size_t length;
    } cases[] = {{"", 0}, {"ñ", 1}, {"Ж", 1}, {"😀", 2}, {"Hola, ¿qué tal? 😀", 18}, {"a\xFF", 2}};
    for (const Case& c : cases) {
        TextField t;
        t.setText(c.text);
        EXPECT_EQ(t.length(), c.length) << c.text;
    }
    TextField t;
    t.setText("a\xFF");
    EXPECT_EQ(t.text(), "a\xEF\xBF\xBD");
}

// ---- Layout with the bundled font: pinned numbers ----

TEST(TextField, LanguagesWrapAndAutosizeAsPinned) {
    auto font = Font::loadFile(kFontPath, nullptr);
    ASSERT_TRUE(font);
    BundledFont use(font);
    struct Case {
        const char* text;
        double size, wrapBoxWidth;
        double singleWidth;  // autosized, no wrap
        std::vector<std::string> lines;
        double wrappedTextWidth;
    } cases[] = {
        {"¡Qué día tan extraño! El señor Muñoz no encontró su llave.",
         15,
         160,
         447.583984375,
         {"¡Qué día tan", "extraño! El señor", "Muñoz no encontró", "su llave."},
         144.11865234375},
        {"I can't use that with this. Maybe something else would work.",
         15,
         160,
         459.35400390625,
         {"I can't use that with", "this. Maybe", "something else", "would work."},
         149.2822265625},
        {"Não consigo alcançar isso daqui, preciso de uma escada.",
         12,
         140,
         347.40625,
         {"Não consigo alcançar", "isso daqui, preciso de", "uma escada."},
         130.423828125},
        {"Ça ne marche pas. Peut-être qu'il faut essayer autre chose.",
         12,
         140,
         362.025390625,
         {"Ça ne marche pas.", "Peut-être qu'il faut", "essayer autre chose."},
         125.26171875},
        {"Das funktioniert so nicht. Vielleicht mit dem Schraubenschlüssel?",
         15,
         160,
         495.8359375,
         {"Das funktioniert so", "nicht. Vielleicht mit", "dem", "Schraubenschlüssel", "?"},
         148.6669921875},
        {"Non posso farlo adesso. Perché non provo più tardi?",
         12,
         140,
         317.341796875,
         {"Non posso farlo", "adesso. Perché non", "provo più tardi?"},
         117.333984375},
        {"Это не работает. Может быть, попробовать что-нибудь другое?",
         15,
         160,
         513.27490234375,
         {"Это не работает.", "Может быть,", "попробовать что-", "нибудь другое?"},
         138.486328125},
    };
    for (const Case& c : cases) {
        TextFormat fmt;
        fmt.size = c.size;
        // 2384 is the font's ascent plus descent, 1901 + 483, with no line gap. At size 15 a line
        // is 17.4609375 px high; the 4 added below is a 2 px gutter on either side.
        const double lineHeight = 2384 * c.size / 2048;

        TextField single;
        single.defaultTextFormat = fmt;
        single.setAutoSize(AutoSize::Left);
        single.setText(c.text);
        EXPECT_EQ(single.width(), c.singleWidth) << c.text;
        EXPECT_EQ(single.height(), lineHeight + 4) << c.text;

        TextField wrapped;
        wrapped.defaultTextFormat = fmt;
        wrapped.setWordWrap(true);
        wrapped.setMultiline(true);
        // With word wrap on, autosize keeps this width and lets just the height follow the lines.
        // At size 15, four lines give 4 * 17.4609375 + 4 = 73.84375.
        wrapped.setWidth(c.wrapBoxWidth);
        wrapped.setAutoSize(AutoSize::Left);
        wrapped.setText(c.text);
        // The wrap width is the box less its gutters, 156 px for a box of 160. A word too long
        // even for a line of its own is split between characters, which is how the question mark
        // in the German text ends up alone.
        EXPECT_EQ(lineTexts(wrapped), c.lines) << c.text;
        EXPECT_EQ(wrapped.textWidth(), c.wrappedTextWidth) << c.text;
        EXPECT_EQ(wrapped.width(), c.wrapBoxWidth);
        EXPECT_EQ(wrapped.height(), lineHeight * double(c.lines.size()) + 4) << c.text;
    }
}

// ---- Layout rules, on the fallback metrics: at size 10 every character is 6 px wide and a
// line 10 px high, so the numbers read off directly. ----

class FallbackText : public ::testing::Test {
protected:
    // No bundled font means the fallback metrics. The member puts the old font back when the
    // fixture is destroyed, so other tests are not affected.
    FallbackText() : use_(nullptr) {}
    static TextField& make(TextField& t, double boxWidth, bool wrap, bool multiline) {
        TextFormat fmt;
        fmt.size = 10;
        // Set before any text, because new text takes its format from here.
        t.defaultTextFormat = fmt;
        t.setWordWrap(wrap);
        t.setMultiline(multiline);
        t.setWidth(boxWidth);
        return t;
    }
    BundledFont use_;
};

TEST_F(FallbackText, LineBreaks) {
    struct Case {
        const char* text;
        // Multiline decides about line ends in the text, wrap about long lines. Without multiline
        // a line end turns into a space, and "\r\n" counts as one, so the four letters become "a b
        // c d", 7 * 6 = 42 px.
        bool wrap, multiline;
        double boxWidth;  // wraps at boxWidth - 4
        std::vector<std::string> lines;
        std::vector<double> widths;
    } cases[] = {
        {"aaa bbb ccc", true, false, 46, {"aaa bbb", "ccc"}, {42, 18}},
        {"aaa    bbb", true, false, 34, {"aaa", "bbb"}, {18, 18}},  // spaces at the break drop
        {"well-known", true, false, 46, {"well-", "known"}, {30, 30}},
        {"x -yyyy", true, false, 34, {"x", "-yyyy"}, {6, 30}},  // a '-' after a space holds
        {"abcdefghij", true, false, 28, {"abcd", "efgh", "ij"}, {24, 24, 12}},
        {"aaa bbb ccc", false, true, 46, {"aaa bbb ccc"}, {66}},
        {"a\nb\r\nc\rd", false, true, 100, {"a", "b", "c", "d"}, {6, 6, 6, 6}},
        {"a\nb\r\nc\rd", true, false, 100, {"a b c d"}, {42}},
        {"a\n\nb\tc", false, true, 100, {"a", "", "b c"}, {6, 0, 18}},
    };
    // In the first case 46 - 4 leaves 42 px, exactly seven characters, so "aaa bbb" still fits: a
    // line may fill the width completely.
    for (const Case& c : cases) {
        TextField t;
        make(t, c.boxWidth, c.wrap, c.multiline).setText(c.text);
        EXPECT_EQ(lineTexts(t), c.lines) << c.text;
        std::vector<double> widths;
        // Indexes the lines in view by the count of all lines, so the lines of a case must fit the
        // field's height.
        for (int i = 0; i < t.numLines(); ++i) widths.push_back(t.lines()[i].width);
        EXPECT_EQ(widths, c.widths) << c.text;
    }
}

// A list item ("• " first) wraps its later lines under its text, a bullet and a space in, and
// wraps them that much sooner; a paragraph without the bullet, or a field that does not wrap,
// keeps every line at the gutter.
TEST_F(FallbackText, ListItemsHangUnderTheirText) {
    TextField t;
    // The box leaves 36 px, six characters. The bullet and space take 12, so later lines start at
    // 2 + 12 = 14 and have 24 px. "bb cc" is 30 px wide: it would fit a full line but not a
    // hanging one, hence the break.
    make(t, 40, true, true).setText("\u2022 aa bb cc\nplain words here");
    EXPECT_EQ(lineTexts(t),
              (std::vector<std::string>{"\u2022 aa", "bb", "cc", "plain", "words", "here"}));
    std::vector<double> xs;
    for (const auto& line : t.lines()) xs.push_back(line.x);
    EXPECT_EQ(xs, (std::vector<double>{2, 14, 14, 2, 2, 2}));
    TextField one;
    make(one, 40, false, true).setText("\u2022 aa bb cc");
    ASSERT_EQ(one.lines().size(), 1u);
    EXPECT_EQ(one.lines()[0].x, 2);
}

TEST_F(FallbackText, AutosizeMovesTheBoxByAnchor) {
    struct Case {
        AutoSize mode;
        bool wrap;
        double scaleX;
        double x, width, height;
    } cases[] = {
        {AutoSize::None, false, 1, 100, 100, 50},  {AutoSize::Left, false, 1, 100, 34, 14},
        {AutoSize::Center, false, 1, 133, 34, 14}, {AutoSize::Right, false, 1, 166, 34, 14},
        {AutoSize::Right, false, 2, 232, 68, 14},  {AutoSize::Left, true, 1, 100, 100, 14},
        {AutoSize::Center, true, 1, 100, 100, 14},
    };
    // "abcde" is 30 px, so the box shrinks from 100 to 34. Left keeps x at 100, Center moves it by
    // half of the lost 66 to 133, Right by all of it to 166. At scale 2 the outer width goes from
    // 200 to 68, and Right ends at 232. A wrapping field keeps its width and so does not move.
    for (const Case& c : cases) {
        TextField t;
        make(t, 100, c.wrap, false);
        t.setHeight(50);
        t.setX(100);
        t.setScaleX(c.scaleX);
        // Width is measured outside the scale, so it is set again after the scale to keep the
        // inner box at 100. It changes the box and leaves the scale alone, as checked below.
        t.setWidth(100 * c.scaleX);
        t.setAutoSize(c.mode);
        t.setText("abcde");
        EXPECT_EQ(t.x(), c.x) << int(c.mode) << " wrap " << c.wrap << " scale " << c.scaleX;
        EXPECT_EQ(t.width(), c.width) << int(c.mode) << " wrap " << c.wrap;
        EXPECT_EQ(t.height(), c.height) << int(c.mode) << " wrap " << c.wrap;
        EXPECT_EQ(t.scaleX(), c.scaleX);
        EXPECT_EQ(t.textWidth(), 30);
    }

    // Wrapped autosize follows the line count; an empty text keeps one line's height.
    TextField w;
    make(w, 28, true, true).setAutoSize(AutoSize::Left);
    w.setText("abcdefghij");
    // 24 px hold four letters, so ten letters make three lines: 30 + 4.
    EXPECT_EQ(w.height(), 34);
    w.setText("");
    EXPECT_EQ(w.numLines(), 1);
    EXPECT_EQ(w.textHeight(), 10);
    EXPECT_EQ(w.height(), 14);
}

TEST_F(FallbackText, LinePositionsFollowAlignAndLeading) {
    struct Case {
        TextFormat::Align align;
        double leading;
        double x, secondBaseline, textHeight;
    } cases[] = {
        {TextFormat::Align::Left, 0, 2, 20, 20},
        {TextFormat::Align::Center, 0, 35, 20, 20},
        {TextFormat::Align::Right, 3, 68, 23, 26},
    };
    for (const Case& c : cases) {
        TextField t;
        make(t, 100, false, true);
        TextFormat fmt = t.defaultTextFormat;
        fmt.align = c.align;
        fmt.leading = c.leading;
        t.setText("abcde\nabcde");
        // Has to come after setText, which would put the default format back.
        t.setTextFormat(fmt);
        ASSERT_EQ(t.lines().size(), 2u);
        EXPECT_EQ(t.lines()[0].x, c.x);
        EXPECT_EQ(t.lines()[0].baseline, 10);  // gutter 2 + ascent 8
        EXPECT_EQ(t.lines()[1].baseline, c.secondBaseline);
        EXPECT_EQ(t.textHeight(), c.textHeight);
    }
}

TEST_F(FallbackText, NewTextTakesTheDefaultFormat) {
    TextField t;
    make(t, 100, false, false);
    TextFormat big = t.defaultTextFormat;
    big.size = 20;
    t.setText("abc");
    t.setTextFormat(big);
    EXPECT_EQ(t.lines()[0].width, 36);
    t.setText("abc");
    EXPECT_EQ(t.format().size, 10);
    EXPECT_EQ(t.lines()[0].width, 18);
    // Unlike setTextFormat, a colour set this way survives new text.
    t.setTextColor(0x666666);
    t.setText("abc");
    EXPECT_EQ(t.format().color, 0x666666u);
}

TEST_F(FallbackText, ScrolledToTheLastLineShowsTheLastLines) {
    TextField log;
    make(log, 200, false, true);
    log.setHeight(34);  // three lines
    std::string text;
    for (int i = 0; i < 10; ++i) text += "line" + std::to_string(i) + (i < 9 ? "\n" : "");
    // The last line gets no line end, which would add an empty eleventh line.
    log.setText(text);
    EXPECT_EQ(log.numLines(), 10);
    EXPECT_EQ(log.maxScrollV(), 8);
    EXPECT_EQ(log.scrollV(), 1);
    EXPECT_EQ(log.lines().front().text, "line0");

    log.setScrollV(log.maxScrollV());
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "line7");
    EXPECT_EQ(log.lines()[2].text, "line9");
    // Baselines are measured from the top of the view, so the first line shown sits at 10 wherever
    // the text is scrolled to.
    EXPECT_EQ(log.lines()[0].baseline, 10);

    // Positions out of range are clamped to 1 and the maximum, not refused.
    log.setScrollV(100);
    EXPECT_EQ(log.scrollV(), 8);
    log.setScrollV(0);
    EXPECT_EQ(log.scrollV(), 1);
    // A box lower than one line still shows one.
    log.setHeight(6);
    // 6 - 4 leaves 2 px, less than a line, but the count in view does not drop below one: 10 - 1 +
    // 1.
    EXPECT_EQ(log.maxScrollV(), 10);
    log.setScrollV(10);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "line9");
    // Text that fits again pulls the scroll back.
    log.setHeight(34);
    log.setText("short");
    EXPECT_EQ(log.maxScrollV(), 1);
    EXPECT_EQ(log.scrollV(), 1);
}

TEST_F(FallbackText, BoundsAndHitsCoverTheBox) {
    TextField t;
    make(t, 50, false, false);
    t.setHeight(30);
    BoundsBuilder b;
    // The field has no text, so the bounds come from the box alone: 50 by 30, doubled in x by the
    // matrix and moved to (10, 20).
    t.collectBounds(Matrix::fromTransform(10, 20, 2, 1, 0), false, b);
    const Rect r = b.rect();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(r.height, 30);
    // Hits are tested in the field's own coordinates, without the matrix above, so 49 is inside
    // the 50 px box and 51 is not.
    EXPECT_TRUE(t.hitContent({49, 29}));
    EXPECT_FALSE(t.hitContent({51, 10}));
    EXPECT_FALSE(t.hitContent({10, -1}));
}

}  // namespace
}  // namespace rt
