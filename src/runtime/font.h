// One TrueType face for measuring and drawing text, and the UTF-8 decoding text layout uses.
//
// Both hosts lay text out in C++ with these numbers; the browser only draws the finished lines
// (with fontKerning "none", since advances here have no kerning). Sizes are em sizes in pixels,
// like CSS font-size: a value in font units times size / unitsPerEm() is pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace rt {

// Invalid sequences (stray or missing continuation bytes, overlong forms, surrogates, values
// past U+10FFFF) become U+FFFD, one per maximal bad subpart, as browsers decode.
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(const std::u32string& text);

// One step of a glyph outline, in font units with y up (flip it when drawing: y grows down on
// the stage). Every contour starts with Move and ends back on its start point; fill with the
// nonzero winding rule. Quad is a quadratic curve through control (cx, cy) to (x, y).
struct GlyphPathOp {
    enum class Type : uint8_t { Move, Line, Quad };
    Type type = Type::Move;
    double x = 0, y = 0;
    double cx = 0, cy = 0;
};

class Font {
public:
    // Bad or truncated data gives nullptr and a message in *error (when given). Only TrueType
    // outlines (a 'glyf' table) and a Unicode cmap of format 4 or 12 are taken.
    static std::shared_ptr<Font> fromBytes(std::vector<uint8_t> bytes, std::string* error);
    static std::shared_ptr<Font> loadFile(const std::string& path, std::string* error);

    // The face text fields use; the host sets it at start-up. nullptr until then, and text
    // layout falls back to fixed metrics (see text_field.h).
    static void setBundled(std::shared_ptr<Font> font);
    static const std::shared_ptr<Font>& bundled();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int unitsPerEm() const { return unitsPerEm_; }
    double scale(double size) const { return size / unitsPerEm_; }

    // Vertical metrics from 'hhea'; descent is positive (below the baseline).
    int ascentUnits() const { return ascent_; }
    int descentUnits() const { return descent_; }
    int lineGapUnits() const { return lineGap_; }
    double ascent(double size) const { return ascent_ * size / unitsPerEm_; }
    double descent(double size) const { return descent_ * size / unitsPerEm_; }
    double lineGap(double size) const { return lineGap_ * size / unitsPerEm_; }

    // 0 when the face has no glyph for cp (the .notdef glyph).
    int glyphIndex(char32_t cp) const;
    bool hasGlyph(char32_t cp) const { return glyphIndex(cp) != 0; }
    // Advance width without kerning; a missing glyph advances like .notdef.
    int advanceUnits(char32_t cp) const;
    double advance(char32_t cp, double size) const { return advanceUnits(cp) * size / unitsPerEm_; }

    // Replaces out with the outline of cp's glyph (.notdef when missing). False, with out
    // empty, for a glyph without contours (a space) or with damaged data.
    bool glyphOutline(char32_t cp, std::vector<GlyphPathOp>& out) const;

private:
    Font() = default;
    uint32_t lookupCmap(char32_t cp) const;
    bool glyphUsable(int glyph, int depth) const;

    std::vector<uint8_t> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int unitsPerEm_ = 2048;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int numGlyphs_ = 0;
    bool longLoca_ = false;
    uint32_t loca_ = 0, locaLength_ = 0, glyf_ = 0, glyfLength_ = 0;
    uint32_t cmapSub_ = 0, cmapSubLength_ = 0;
    int cmapFormat_ = 0;
    mutable int asciiAdvance_[128];
    mutable std::unordered_map<char32_t, int> advances_;
};

}  // namespace rt
