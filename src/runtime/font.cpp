/*
 * Converts between UTF-8 and code points, and answers a TrueType font's character lookup, advances
 * and outlines in font units. fromBytes checks the table directory and table sizes once and
 * records the offsets that later lookups rely on. A character becomes a glyph number in
 * glyphIndex; advanceUnits reads the metrics of that glyph, and glyphOutline reads its shape after
 * glyphUsable has walked its data. Advances are cached on first use, so even a const call may
 * write to the Font, and threads sharing one need a lock around it.
 */
#include "runtime/font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// stb_truetype trusts its input: everything it reads is checked here first (table directory,
// table sizes, the glyph data of each outline). The cmap lookup is our own, since stb's format-4
// search follows the table's own search hints without bounds.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// With stb's own asserts compiled out, a broken expectation inside it stops nothing; the checks
// have to come before the call.
#define STBTT_assert(x) ((void)0)
#pragma GCC diagnostic push
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace rt {

// ---- UTF-8 ----

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    int needed = 0, seen = 0;
    char32_t cp = 0;
    // Range allowed for the next continuation byte. Some lead bytes narrow it for one byte, which
    // refuses overlong forms, surrogates and values past the Unicode limit. E0 80 80 gives three
    // U+FFFD: 80 is below A0, so E0 fails alone, then each 80 is read again as a lead and fails
    // too.
    unsigned lower = 0x80, upper = 0xBF;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned b = static_cast<unsigned char>(s[i]);
        if (needed == 0) {
            if (b <= 0x7F) {
                out.push_back(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
                cp = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                if (b == 0xE0) lower = 0xA0;
                if (b == 0xED) upper = 0x9F;  // no surrogates
                needed = 2;
                cp = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                if (b == 0xF0) lower = 0x90;
                if (b == 0xF4) upper = 0x8F;  // nothing past U+10FFFF
                needed = 3;
                cp = b & 0x07;
            } else {
                out.push_back(0xFFFD);
            }
            continue;
        }
        if (b < lower || b > upper) {
            // The bad byte may start the next sequence: read it again.
            needed = seen = 0;
            cp = 0;
            lower = 0x80;
            upper = 0xBF;
            out.push_back(0xFFFD);
            // A lead byte came before, so i is at least 1 and cannot wrap. With needed back at 0
            // the second reading always consumes the byte, so the loop moves on.
            --i;
            continue;
        }
        lower = 0x80;
        upper = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        if (++seen == needed) {
            out.push_back(cp);
            needed = seen = 0;
            cp = 0;
        }
    }
    // Text that ends inside a sequence gives one U+FFFD for the whole cut-off part.
    if (needed != 0) out.push_back(0xFFFD);
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past the limit have no UTF-8 form; replacing them keeps the output
    // valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

// ---- Font ----

namespace {

// Big-endian reads with no bounds check: the caller must already know that every byte read lies
// inside d.
uint16_t rd16(const std::vector<uint8_t>& d, uint64_t at) {
    return static_cast<uint16_t>((d[at] << 8) | d[at + 1]);
}
int16_t rds16(const std::vector<uint8_t>& d, uint64_t at) {
    return static_cast<int16_t>(rd16(d, at));
}
uint32_t rd32(const std::vector<uint8_t>& d, uint64_t at) {
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) |
           uint32_t(d[at + 3]);
}

struct Table {
    uint32_t offset = 0, length = 0;
    bool found = false;
};

// Packs four characters in the byte order rd32 uses, so a tag compares directly with a value read
// from the file. The array size of 5 is the four characters and the closing zero.
constexpr uint32_t tag(const char (&t)[5]) {
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
           (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]));
}

// Components a composite glyph may pull in, so crafted data cannot make outline checks explode.
constexpr int kMaxComponents = 256;
// Ends a composite that includes itself, directly or through others. The outermost glyph is at
// depth 0; a composite met at depth 8 is refused, a simple glyph there still passes.
constexpr int kMaxCompositeDepth = 8;

}  // namespace

Font::~Font() = default;

// Returns null on failure and puts the reason in *error if error is given. The order of the checks
// matters: each one makes the reads after it stay inside the data.
std::shared_ptr<Font> Font::fromBytes(std::vector<uint8_t> bytes, std::string* error) {
    auto fail = [error](const std::string& why) -> std::shared_ptr<Font> {
        if (error) *error = "font: " + why;
        return nullptr;
    };
    const std::vector<uint8_t>& d = bytes;
    const uint64_t n = d.size();
    if (n < 12)
        return fail("data too short for a table directory (" + std::to_string(n) + " bytes)");
    const uint32_t version = rd32(d, 0);
    if (version == tag("OTTO")) return fail("CFF outlines are not supported, only TrueType");
    if (version == tag("ttcf")) return fail("font collections are not supported");
    if (version != 0x00010000 && version != tag("true")) return fail("not a TrueType font");
    const uint32_t numTables = rd16(d, 4);
    if (numTables == 0) return fail("no tables");
    // A 12-byte header, then 16 bytes per table: 10 tables need 172 bytes.
    if (12 + 16ull * numTables > n) return fail("table directory runs past the end of the data");

    auto find = [&](uint32_t want) {
        for (uint32_t i = 0; i < numTables; ++i) {
            const uint64_t rec = 12 + 16ull * i;
            if (rd32(d, rec) == want) return Table{rd32(d, rec + 8), rd32(d, rec + 12), true};
        }
        return Table{};
    };
    // Covers every record, not only the tables needed below, because stb looks tables up in this
    // directory by itself. The sum is 64-bit, so a huge offset plus length cannot wrap around and
    // pass.
    for (uint32_t i = 0; i < numTables; ++i) {
        const uint64_t rec = 12 + 16ull * i;
        if (uint64_t(rd32(d, rec + 8)) + rd32(d, rec + 12) > n) {
            std::string name;
            for (int k = 0; k < 4; ++k) name.push_back(static_cast<char>(d[rec + k]));
            return fail("table '" + name + "' runs past the end of the data");
        }
    }
    // The minimum lengths cover the fixed fields read below, such as hhea's 16-bit value at offset
    // 34, which ends at 36. The order of the entries is fixed too: the tables are picked out by
    // index afterwards.
    struct Need {
        const char* name;
        uint32_t minLength;
        Table t;
    } need[] = {{"head", 54, {}}, {"hhea", 36, {}}, {"maxp", 6, {}}, {"hmtx", 4, {}},
                {"cmap", 4, {}},  {"loca", 2, {}},  {"glyf", 0, {}}};
    for (Need& k : need) {
        char name[5] = {k.name[0], k.name[1], k.name[2], k.name[3], 0};
        k.t = find(tag(name));
        if (!k.t.found) {
            if (std::string(k.name) == "glyf")
                return fail("no 'glyf' table (only TrueType outlines are supported)");
            return fail(std::string("missing table '") + k.name + "'");
        }
        if (k.t.length < k.minLength)
            return fail(std::string("table '") + k.name + "' is too short");
    }
    const Table head = need[0].t, hhea = need[1].t, maxp = need[2].t, hmtx = need[3].t,
                cmap = need[4].t, loca = need[5].t, glyf = need[6].t;

    std::shared_ptr<Font> f(new Font());
    f->unitsPerEm_ = rd16(d, head.offset + 18);
    if (f->unitsPerEm_ < 16 || f->unitsPerEm_ > 16384)
        return fail("bad units per em (" + std::to_string(f->unitsPerEm_) + ")");
    const int locFormat = rds16(d, head.offset + 50);
    if (locFormat != 0 && locFormat != 1) return fail("bad 'loca' format");
    f->longLoca_ = locFormat == 1;
    f->numGlyphs_ = rd16(d, maxp.offset + 4);
    if (f->numGlyphs_ == 0) return fail("no glyphs");
    const int numLong = rd16(d, hhea.offset + 34);
    if (numLong == 0) return fail("no horizontal metrics");
    // The first numLong glyphs have 4 bytes each, an advance and a bearing; the rest have only a
    // 2-byte bearing. With 3 long records and 10 glyphs that is 12 + 14 = 26 bytes.
    const uint64_t hmtxNeed =
        4ull * numLong + 2ull * (f->numGlyphs_ > numLong ? f->numGlyphs_ - numLong : 0);
    if (hmtx.length < hmtxNeed) return fail("table 'hmtx' is too short");
    // One entry more than there are glyphs, since a glyph's data ends where the next entry begins:
    // 10 glyphs in the long format need 44 bytes.
    if (loca.length < (f->numGlyphs_ + 1ull) * (f->longLoca_ ? 4 : 2))
        return fail("table 'loca' is too short");
    f->loca_ = loca.offset;
    f->locaLength_ = loca.length;
    f->glyf_ = glyf.offset;
    f->glyfLength_ = glyf.length;
    f->ascent_ = rds16(d, hhea.offset + 4);
    // Descent is normally negative in the file; it is kept as a distance, so -512 becomes 512.
    f->descent_ = std::abs(int(rds16(d, hhea.offset + 6)));
    f->lineGap_ = rds16(d, hhea.offset + 8);

    // The cmap subtable: full Unicode (format 12) over the basic plane (format 4).
    const uint32_t numSub = rd16(d, cmap.offset + 2);
    if (4 + 8ull * numSub > cmap.length) return fail("table 'cmap' is too short");
    // Format 12 scores 2 and format 4 scores 1; among equals the first one found stays. A subtable
    // that does not fit scores 0 and is passed over, so the font still loads if another one is
    // usable.
    int bestScore = 0;
    for (uint32_t i = 0; i < numSub; ++i) {
        const uint64_t rec = cmap.offset + 4 + 8ull * i;
        const int platform = rd16(d, rec), encoding = rd16(d, rec + 2);
        const uint64_t off = rd32(d, rec + 4);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode || off + 4 > cmap.length) continue;
        const uint64_t sub = cmap.offset + off;
        const int format = rd16(d, sub);
        const uint64_t room = cmap.length - off;
        int score = 0;
        if (format == 12 && room >= 16 && 16 + 12ull * rd32(d, sub + 12) <= room) score = 2;
        if (format == 4 && room >= 14) {
            // The file stores twice the segment count. The 14-byte header, four 2-byte arrays and
            // 2 bytes of padding make 16 + 8 * segs: 40 segments need 336 bytes.
            const uint64_t segs = rd16(d, sub + 6) / 2;
            if (segs > 0 && 16 + 8 * segs <= room) score = 1;
        }
        if (score > bestScore) {
            bestScore = score;
            f->cmapFormat_ = format;
            f->cmapSub_ = static_cast<uint32_t>(sub);
            f->cmapSubLength_ = static_cast<uint32_t>(room);
        }
    }
    if (bestScore == 0) return fail("no usable Unicode 'cmap' subtable (format 4 or 12)");

    // d refers to the vector moved from here, so nothing below may read through it. stb keeps a
    // raw pointer into bytes_, which therefore must not be changed or reallocated while info_ is
    // in use.
    f->bytes_ = std::move(bytes);
    f->info_ = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(f->info_.get(), f->bytes_.data(), 0)) return fail("unreadable tables");
    // -1 means not looked up yet; 0 is a real advance and counts as cached.
    for (int& a : f->asciiAdvance_) a = -1;
    return f;
}

std::shared_ptr<Font> Font::loadFile(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = "font: cannot open " + path;
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    std::size_t got = 0;
    constexpr std::size_t kMaxBytes = 64u << 20;
    // Stops soon after the size passes the limit, so an endless or huge file does not fill memory.
    // A file of exactly the limit is still accepted.
    while ((got = std::fread(buf, 1, sizeof buf, file)) > 0 && bytes.size() <= kMaxBytes)
        bytes.insert(bytes.end(), buf, buf + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (error) *error = "font: cannot read " + path;
        return nullptr;
    }
    if (bytes.size() > kMaxBytes) {
        if (error) *error = "font: " + path + " is larger than 64 MB";
        return nullptr;
    }
    // The reason already starts with "font: ", so only the path is added, as in "font: no glyphs
    // (a.ttf)".
    std::string why;
    auto f = fromBytes(std::move(bytes), &why);
    if (!f && error) *error = why + " (" + path + ")";
    return f;
}

namespace {
// A static inside a function is built on first use, so other static initializers may call this in
// any order.
std::shared_ptr<Font>& bundledSlot() {
    static std::shared_ptr<Font> font;
    return font;
}
}  // namespace

void Font::setBundled(std::shared_ptr<Font> font) {
    bundledSlot() = std::move(font);
}
// Null until setBundled has been given a font. The reference is to the slot itself, so it shows a
// later replacement; copy the pointer to hold on to one font.
const std::shared_ptr<Font>& Font::bundled() {
    return bundledSlot();
}

// Gives the glyph number the table names, or 0 if it has none. The number may lie past the last
// glyph; glyphIndex deals with that. Both searches stay within the counts checked at load, so an
// unsorted table can only miss characters, not cause a read outside it.
uint32_t Font::lookupCmap(char32_t cp) const {
    const std::vector<uint8_t>& d = bytes_;
    const uint64_t sub = cmapSub_, end = uint64_t(cmapSub_) + cmapSubLength_;
    if (cmapFormat_ == 12) {
        uint32_t lo = 0, hi = rd32(d, sub + 12);
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            const uint64_t g = sub + 16 + 12ull * mid;
            const uint32_t first = rd32(d, g), last = rd32(d, g + 4);
            if (cp < first) {
                hi = mid;
            } else if (cp > last) {
                lo = mid + 1;
            } else {
                // A group maps a run of characters to consecutive glyphs: if 0x4E00 starts at
                // glyph 500, 0x4E05 is 505. The sum is capped instead of wrapping, since a wrapped
                // one could land on an unrelated low glyph.
                return static_cast<uint32_t>(
                    std::min<uint64_t>(uint64_t(rd32(d, g + 8)) + (cp - first), 0xFFFFFFFFu));
            }
        }
        return 0;
    }
    if (cp > 0xFFFF) return 0;
    const uint32_t segs = rd16(d, sub + 6) / 2;
    // Two bytes of padding separate the ends from the starts. With 40 segments the arrays begin at
    // 14, 96, 176 and 256 from the subtable's start.
    const uint64_t ends = sub + 14, starts = ends + 2ull * segs + 2, deltas = starts + 2ull * segs,
                   ranges = deltas + 2ull * segs;
    // First segment whose end reaches cp.
    uint32_t lo = 0, hi = segs;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (rd16(d, ends + 2ull * mid) < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo >= segs) return 0;
    const uint32_t first = rd16(d, starts + 2ull * lo);
    if (cp < first || cp > rd16(d, ends + 2ull * lo)) return 0;
    const uint16_t delta = rd16(d, deltas + 2ull * lo);
    const uint64_t rangeAt = ranges + 2ull * lo;
    const uint16_t range = rd16(d, rangeAt);
    // The sum wraps at 65536, which lets a delta act as a negative number: 65 + 65507 gives 36.
    if (range == 0) return (cp + delta) & 0xFFFF;
    // The range value counts from its own position in the array, not from the subtable's start.
    // With the entry at 332, a range of 4 and the fourth character of the segment, the glyph is
    // read at 332 + 4 + 6 = 342. The value comes from the file and was not checked at load, hence
    // the test against end.
    const uint64_t at = rangeAt + range + 2ull * (cp - first);
    if (at + 2 > end) return 0;
    const uint16_t g = rd16(d, at);
    // A stored 0 means no glyph and must stay 0, so the delta is left out.
    return g == 0 ? 0 : (g + delta) & 0xFFFF;
}

int Font::glyphIndex(char32_t cp) const {
    const uint32_t g = lookupCmap(cp);
    return g < static_cast<uint32_t>(numGlyphs_) ? static_cast<int>(g) : 0;
}

// ASCII is cached in an array and everything else in a map. Characters the font lacks are cached
// as well, with the advance of glyph 0.
int Font::advanceUnits(char32_t cp) const {
    if (cp < 128 && asciiAdvance_[cp] >= 0) return asciiAdvance_[cp];
    if (cp >= 128) {
        auto it = advances_.find(cp);
        if (it != advances_.end()) return it->second;
    }
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyphIndex(cp), &adv, &lsb);
    if (cp < 128)
        asciiAdvance_[cp] = adv;
    else
        advances_.emplace(cp, adv);
    return adv;
}

// Walks the glyph's data the way stb will read it, so stb never reads past it.
bool Font::glyphUsable(int glyph, int depth) const {
    // Shared by the whole walk, not renewed per glyph; otherwise nested composites could multiply
    // their components at each level.
    int budget = kMaxComponents;
    struct Walk {
        const Font& f;
        int& budget;
        bool check(int glyph, int depth) {
            const std::vector<uint8_t>& d = f.bytes_;
            if (glyph < 0 || glyph >= f.numGlyphs_) return false;
            uint64_t off1, off2;
            if (f.longLoca_) {
                off1 = rd32(d, f.loca_ + 4ull * glyph);
                off2 = rd32(d, f.loca_ + 4ull * glyph + 4);
            } else {
                // The short format stores half the byte offset: an entry of 150 means 300.
                off1 = 2ull * rd16(d, f.loca_ + 2ull * glyph);
                off2 = 2ull * rd16(d, f.loca_ + 2ull * glyph + 2);
            }
            // Together with the load-time check on the table, this puts everything from g up to g
            // + len inside the data; the tests below only compare with len.
            if (off1 > off2 || off2 > f.glyfLength_) return false;
            if (off1 == off2) return true;  // no outline
            const uint64_t g = f.glyf_ + off1, len = off2 - off1;
            if (len < 10) return false;
            const int contours = rds16(d, g);
            if (contours == 0) return true;
            if (contours > 0) {
                // p counts from g. A 10-byte header and 2 bytes per contour come first, so with 3
                // contours the instruction length is at 16.
                uint64_t p = 10 + 2ull * contours;
                if (p + 2 > len) return false;
                int prev = -1;
                for (int i = 0; i < contours; ++i) {
                    const int e = rd16(d, g + 10 + 2ull * i);
                    // Each entry is the index of a contour's last point, so they may not go down,
                    // and the last one gives the point count: 3 and 7 mean 8 points.
                    if (e < prev) return false;
                    prev = e;
                }
                const uint64_t points = uint64_t(prev) + 1;
                p += 2 + rd16(d, g + p);  // instructions
                uint64_t xBytes = 0, yBytes = 0;
                for (uint64_t i = 0; i < points;) {
                    if (p >= len) return false;
                    const uint8_t flag = d[g + p++];
                    uint64_t count = 1;
                    // Bit 8 says that the next byte holds how many more points share this flag.
                    // The run is cut at the last point, as a repeat may claim more than are left.
                    if (flag & 8) {
                        if (p >= len) return false;
                        count += d[g + p++];
                    }
                    count = std::min(count, points - i);
                    // A coordinate takes one byte if its short bit is set, none if it repeats the
                    // previous value, and two otherwise. Flag 0x10 shared by 5 points adds 0 bytes
                    // for x and 10 for y.
                    xBytes += count * ((flag & 2) ? 1 : (flag & 16) ? 0 : 2);
                    yBytes += count * ((flag & 4) ? 1 : (flag & 32) ? 0 : 2);
                    i += count;
                }
                return p + xBytes + yBytes <= len;
            }
            if (depth >= kMaxCompositeDepth) return false;
            uint64_t p = 10;
            for (;;) {
                // Counts each component before reading it; the 4 bytes are its flags and glyph
                // number.
                if (--budget < 0 || p + 4 > len) return false;
                const uint16_t flags = rd16(d, g + p), component = rd16(d, g + p + 2);
                p += 4;
                if (!(flags & 2)) return false;  // anchoring by point numbers: stb cannot
                // Offsets take two words or two bytes; then comes an optional scale: one value,
                // two values or a 2x2 matrix at 2 bytes each. Flags 0x0B make 4 + 2 = 6 bytes.
                p += (flags & 1) ? 4 : 2;
                p += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
                if (p > len) return false;
                if (!check(component, depth + 1)) return false;
                // Bit 0x20 announces another component; without it the composite is complete.
                if (!(flags & 0x20)) return true;
            }
        }
    } walk{*this, budget};
    return walk.check(glyph, depth);
}

// Returns false both for data that fails the check and for a glyph with nothing to draw, such as a
// space; out is empty in either case. Coordinates stay in font units with y growing upwards, and
// cx, cy matter only for Quad.
bool Font::glyphOutline(char32_t cp, std::vector<GlyphPathOp>& out) const {
    out.clear();
    const int glyph = glyphIndex(cp);
    if (!glyphUsable(glyph, 0)) return false;
    stbtt_vertex* v = nullptr;
    const int count = stbtt_GetGlyphShape(info_.get(), glyph, &v);
    for (int i = 0; i < count; ++i) {
        GlyphPathOp op;
        switch (v[i].type) {
            case STBTT_vmove:
                op.type = GlyphPathOp::Type::Move;
                break;
            case STBTT_vline:
                op.type = GlyphPathOp::Type::Line;
                break;
            case STBTT_vcurve:
                op.type = GlyphPathOp::Type::Quad;
                break;
            default:
                continue;  // cubics come only from CFF outlines, which are refused
        }
        op.x = v[i].x;
        op.y = v[i].y;
        op.cx = v[i].cx;
        op.cy = v[i].cy;
        out.push_back(op);
    }
    // stb allocated the array, so stb's own function has to free it; v stays null if there was no
    // outline.
    if (v) stbtt_FreeShape(info_.get(), v);
    return !out.empty();
}

}  // namespace rt
