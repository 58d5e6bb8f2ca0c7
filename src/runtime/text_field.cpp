/*
 * Turns one string in one format into placed lines. Each setter that can change lines or box
 * stores its value and reruns layout(), which splits the text into paragraphs, wraps and measures
 * them, applies autosize and alignment, then clamps scroll and selection. placeVisible() then
 * copies the shown lines from all_ into visible_, so it needs all_, boxH_ and scrollV_ to be
 * settled first.
 */
#include "runtime/text_field.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/font.h"

namespace rt {

namespace {

// Widths are summed in font units and turned into pixels once, so a line measures the same
// however it was reached.
struct Metrics {
    // Not owned: a Metrics lives only as long as one layout() call.
    const Font* font = nullptr;
    int upem = 1000, ascent = 800, descent = 200, gap = 0;
    double size = 0;

    explicit Metrics(double sz) : font(Font::bundled().get()), size(sz) {
        if (!font) return;
        upem = font->unitsPerEm();
        ascent = font->ascentUnits();
        descent = font->descentUnits();
        gap = font->lineGapUnits();
    }
    int64_t advance(char32_t c) const { return font ? font->advanceUnits(c) : 600; }
    // With upem 1000 and size 12, 600 units give 600 * 12 / 1000 = 7.2 pixels.
    double px(int64_t units) const { return static_cast<double>(units) * size / upem; }
};

// A half-open range of code point indexes into one paragraph. Spaces dropped at a break lie
// between two spans and belong to neither.
struct Span {
    std::size_t begin, end;
};

// Wrap points of one paragraph (no line breaks inside) at wrapWidth pixels.
// Lines after the first wrap at wrapWidth - hang (they stand `hang` pixels in).
void wrapParagraph(const std::u32string& p, const Metrics& m, bool wrap, double wrapWidth,
                   double hang, std::vector<Span>& out) {
    const std::size_t n = p.size();
    // An empty paragraph still yields the span {0, 0}, so a blank line keeps its height.
    if (!wrap || n == 0) {
        out.push_back({0, n});
        return;
    }
    constexpr std::size_t kNone = std::u32string::npos;
    std::size_t i = 0;
    while (i < n) {
        int64_t x = 0;
        const double width = i == 0 ? wrapWidth : wrapWidth - hang;
        std::size_t breakEnd = kNone, breakNext = kNone, j = i;
        bool overflow = false;
        while (j < n) {
            const char32_t c = p[j];
            if (c == ' ') {
                // Spaces may hang past the edge; a line may end before them.
                std::size_t k = j;
                // The whole run is added without a width test; only the next other character can
                // overflow. For "ab cd" with room for three equal characters, the space sets
                // breakEnd 2 and breakNext 3, 'c' overflows, and the lines are "ab" and "cd".
                while (k < n && p[k] == ' ') {
                    x += m.advance(' ');
                    ++k;
                }
                // Spaces that open a line are no break point, since breaking there would give an
                // empty line.
                if (j > i) {
                    breakEnd = j;
                    breakNext = k;
                }
                j = k;
                continue;
            }
            const int64_t a = m.advance(c);
            // The j > i test lets the first character in at any width, even a negative one, so
            // every line moves i forward and the loop ends.
            if (j > i && m.px(x + a) > width) {
                overflow = true;
                break;
            }
            x += a;
            // Both ends are set past the hyphen, so it stays on the line: "well-known" may break
            // at 5. A '-' after a space, as in " -5", gives no break.
            if (c == '-' && j > i && p[j - 1] != ' ' && j + 1 < n && p[j + 1] != ' ')
                breakEnd = breakNext = j + 1;
            ++j;
        }
        // The rest fits, so its trailing spaces stay in the span and count in the line's width.
        if (!overflow) {
            out.push_back({i, n});
            return;
        }
        if (breakEnd != kNone) {
            out.push_back({i, breakEnd});
            i = breakNext;
        } else {
            out.push_back({i, j});
            i = j;
        }
    }
}

// A list item: a paragraph that starts with a bullet and a space.
bool isListItem(const std::u32string& p) {
    return p.size() >= 2 && p[0] == U'\u2022' && p[1] == ' ';
}

constexpr double kGutter = 2;
// Absorbs rounding in summed line heights, so a line that exactly fits the box counts as fitting.
constexpr double kEpsilon = 1e-9;

}  // namespace

TextField::TextField() : DisplayObject(Kind::Text) {
    layout();
}

void TextField::setText(const std::string& utf8) {
    text_ = encodeUtf8(decodeUtf8(utf8));
    format_ = defaultTextFormat;
    layout();
}

void TextField::appendText(const std::string& utf8) {
    // Each piece is decoded by itself before joining, so a character's bytes must arrive in one
    // call.
    text_ += encodeUtf8(decodeUtf8(utf8));
    layout();
}

void TextField::setTextFormat(const TextFormat& fmt) {
    format_ = fmt;
    layout();
}

// Needs no layout(), because colour plays no part in measuring and the laid-out lines don't hold
// it.
void TextField::setTextColor(uint32_t color) {
    format_.color = color;
    defaultTextFormat.color = color;
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    layout();
}
void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    layout();
}
void TextField::setMultiline(bool on) {
    multiline_ = on;
    layout();
}

double TextField::width() const {
    return boxW_ * std::abs(scaleX_);
}
double TextField::height() const {
    return boxH_ * std::abs(scaleY_);
}

// Width 200 at scaleX_ 2 makes a box 100 wide. At scale 0 the value is taken as it is, which
// avoids a division by zero.
void TextField::setWidth(double w) {
    if (!std::isfinite(w)) return;
    const double s = std::abs(scaleX_);
    boxW_ = std::max(0.0, s > 0 ? w / s : w);
    layout();
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h)) return;
    const double s = std::abs(scaleY_);
    boxH_ = std::max(0.0, s > 0 ? h / s : h);
    layout();
}

std::string TextField::lineText(int index) const {
    if (index < 0 || index >= numLines()) return "";
    return all_[static_cast<std::size_t>(index)].text;
}

void TextField::setScrollV(int line) {
    // The clamp relies on layout() keeping maxScrollV_ at 1 or more.
    scrollV_ = std::clamp(line, 1, maxScrollV_);
    placeVisible();
}

void TextField::setSelection(int begin, int end) {
    const int len = static_cast<int>(length_);
    selBegin_ = std::clamp(begin, 0, len);
    // The lower bound is the clamped begin, so a reversed pair such as (5, 2) becomes an empty
    // selection at 5.
    selEnd_ = std::clamp(end, selBegin_, len);
}

void TextField::layout() {
    double size = format_.size;
    if (!std::isfinite(size) || size < 0) size = 0;
    const Metrics m(size);
    const double leading = std::isfinite(format_.leading) ? format_.leading : 0;
    lineHeight_ = m.px(int64_t(m.ascent) + m.descent + m.gap) + leading;
    ascent_ = m.px(m.ascent);

    // Paragraphs; a single-line field shows each line break as a space.
    const std::u32string cps = decodeUtf8(text_);
    length_ = 0;
    for (char32_t c : cps) length_ += c >= 0x10000 ? 2 : 1;
    // Starting with one paragraph gives empty text its line; a break at the very end likewise adds
    // an empty last line.
    std::vector<std::u32string> paragraphs(1);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') ++i;
            if (multiline_) {
                paragraphs.emplace_back();
                continue;
            }
            c = ' ';
        }
        if (c == '\t') c = ' ';
        paragraphs.back().push_back(c);
    }

    all_.clear();
    textWidth_ = 0;
    textHeight_ = 0;
    std::vector<Span> spans;
    std::vector<double> indents;  // per line: how far a list item's later lines stand in
    for (const std::u32string& p : paragraphs) {
        spans.clear();
        const double hang =
            wordWrap_ && isListItem(p) ? m.px(int64_t(m.advance(p[0])) + m.advance(' ')) : 0;
        wrapParagraph(p, m, wordWrap_, boxW_ - 2 * kGutter, hang, spans);
        for (const Span& s : spans) {
            indents.push_back(s.begin == 0 ? 0 : hang);
            TextLineLayout line;
            int64_t units = 0;
            for (std::size_t k = s.begin; k < s.end; ++k) {
                units += m.advance(p[k]);
                appendUtf8(line.text, p[k]);
            }
            line.width = m.px(units);
            textWidth_ = std::max(textWidth_, line.width);
            textHeight_ += lineHeight_;
            all_.push_back(std::move(line));
        }
    }

    if (autoSize_ != AutoSize::None) {
        // Unwrapped lines don't depend on boxW_, so the box can take their width without a second
        // wrapping pass.
        if (!wordWrap_) {
            const double newW = textWidth_ + 2 * kGutter;
            double dx = 0;
            // A box of 100 around text 56 wide shrinks to 60: dx is 20 for Center and 40 for
            // Right. Repeating the layout gives dx 0, so the field doesn't drift.
            if (autoSize_ == AutoSize::Center) dx = (boxW_ - newW) / 2;
            if (autoSize_ == AutoSize::Right) dx = boxW_ - newW;
            if (dx != 0) {
                // The anchor stays put in the parent's space, whatever the transform.
                const Matrix mx = matrix();
                x_ += mx.a * dx;
                y_ += mx.b * dx;
                // Remembered for applyTimelineState(), which would otherwise put the field back at
                // its unshifted position.
                anchorShiftX_ += mx.a * dx;
                anchorShiftY_ += mx.b * dx;
            }
            boxW_ = newW;
        }
        boxH_ = textHeight_ + 2 * kGutter;
    }

    // Read after autosize, since alignment must use the final box width.
    const double inner = boxW_ - 2 * kGutter;
    double top = 0;
    for (std::size_t k = 0; k < all_.size(); ++k) {
        TextLineLayout& line = all_[k];
        double x = kGutter + indents[k];
        if (format_.align == TextFormat::Align::Center) x += (inner - line.width) / 2;
        if (format_.align == TextFormat::Align::Right) x += inner - line.width;
        line.x = std::max(kGutter, x);
        line.baseline = kGutter + top + ascent_;
        top += lineHeight_;
    }

    // The last lines that fit the box, counted from the end.
    const double view = boxH_ - 2 * kGutter;
    int fit = 0;
    double used = 0;
    for (std::size_t k = all_.size(); k > 0; --k) {
        // The last line counts even in a box too short for it. With ten lines of 14 and a view of
        // 56, four fit and maxScrollV_ is 10 - 4 + 1 = 7.
        if (fit > 0 && used + lineHeight_ > view + kEpsilon) break;
        used += lineHeight_;
        ++fit;
    }
    maxScrollV_ = std::max(1, numLines() - fit + 1);
    scrollV_ = std::clamp(scrollV_, 1, maxScrollV_);
    // Clamps the old selection to the new length_.
    setSelection(selBegin_, selEnd_);
    placeVisible();
}

void TextField::placeVisible() {
    visible_.clear();
    const double view = boxH_ - 2 * kGutter;
    double offset = 0;
    for (std::size_t k = static_cast<std::size_t>(scrollV_ - 1); k < all_.size(); ++k) {
        // A line shows when its top is above the view's bottom. With line height 14 and view 50,
        // tops at 0, 14, 28 and 42 show, the last one only in part.
        if (!visible_.empty() && offset >= view - kEpsilon) break;
        TextLineLayout line = all_[k];
        line.baseline = kGutter + offset + ascent_;
        visible_.push_back(std::move(line));
        offset += lineHeight_;
    }
}

void TextField::collectBounds(const Matrix& m, bool, BoundsBuilder& out) const {
    out.add(m.transformRect(Rect{0, 0, boxW_, boxH_}));
}

bool TextField::hitContent(Point local) const {
    return local.x >= 0 && local.x <= boxW_ && local.y >= 0 && local.y <= boxH_;
}

void TextField::applyTimelineState(double x, double y, double sx, double sy, double rot,
                                   double alpha, bool visible) {
    DisplayObject::applyTimelineState(x + anchorShiftX_, y + anchorShiftY_, sx, sy, rot, alpha,
                                      visible);
}

}  // namespace rt
