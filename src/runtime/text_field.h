// A text field: a box holding one run of text in one format, laid out here in doubles so both
// hosts get the same lines, sizes and wrap points; the renderers only draw lines().
//
// Layout rules:
// - Measuring: the bundled font (Font::bundled()) at format().size, advances without kerning.
//   With no font loaded: advance 0.6 em for every character, ascent 0.8 em, descent 0.2 em.
//   Tabs count and show as spaces.
// - Lines: with multiline, "\n", "\r" and "\r\n" end a line; without it each shows as one space.
// - Wrapping (wordWrap only), at box width - 4: a line breaks at spaces (the spaces at the break
//   leave the line and do not count in its width), or after a '-' that follows a character on
//   the line; a word longer than the line breaks between characters. A line holds at least one
//   character. A list item (a paragraph that starts with "• ") wraps its later lines under
//   the text after the bullet: they stand in by the bullet and its space, and wrap that much
//   sooner.
// - Line height = ascent + descent + line gap of the font at the size, plus format().leading.
//   textWidth() = widest line, textHeight() = sum of the line heights; an empty text is one
//   empty line.
// - A 2 px gutter: the first line's top is at y = 2; lines are aligned within x = 2 .. width - 2
//   (a line wider than that starts at x = 2).
// - Autosize, on every change of text, format, box or flags: without wordWrap the box width
//   becomes textWidth() + 4 (Left keeps x, Center keeps the box centre, Right keeps the right
//   edge); with wordWrap the width stays. Either way the box height becomes textHeight() + 4.
// - Scrolling: scrollV() is the first shown line (from 1); maxScrollV() is the first line from
//   which the rest fit in height - 4.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/text_format.h"

namespace rt {

// One laid-out line, in the field's own space: draw text from x with its baseline at baseline.
struct TextLineLayout {
    std::string text;  // UTF-8
    double x = 0;
    double baseline = 0;
    double width = 0;
};

class TextField : public DisplayObject {
public:
    TextField();

    const std::string& text() const { return text_; }
    // Invalid UTF-8 is stored with U+FFFD in its place. The new text takes defaultTextFormat,
    // as in the authoring tool: set the format after the text, or set defaultTextFormat first.
    void setText(const std::string& utf8);
    // Adds to the end, keeping the current format.
    void appendText(const std::string& utf8);
    // Length in 16-bit code units ("ñ" 1, an emoji 2).
    std::size_t length() const { return length_; }

    // The format the next setText gives the whole text.
    TextFormat defaultTextFormat;
    // Formats the whole current text.
    void setTextFormat(const TextFormat& fmt);
    const TextFormat& format() const { return format_; }
    // The colour of the current text and of text set later.
    uint32_t textColor() const { return format_.color; }
    void setTextColor(uint32_t color);

    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);

    // Drawing and input flags; none of them changes the layout.
    bool selectable = true;
    bool background = false;
    uint32_t backgroundColor = 0xFFFFFF;
    bool border = false;
    uint32_t borderColor = 0x000000;

    // The box, unscaled, in the field's own space.
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    // Box size times |scale|; setting them resizes the box and leaves the scale alone.
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;

    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    int numLines() const { return static_cast<int>(all_.size()); }
    // Text of a line, from 0 ("" out of range).
    std::string lineText(int index) const;

    int scrollV() const { return scrollV_; }
    int maxScrollV() const { return maxScrollV_; }
    // Clamped to 1 .. maxScrollV().
    void setScrollV(int line);

    // Selection in 16-bit units, clamped to the text.
    int selectionBegin() const { return selBegin_; }
    int selectionEnd() const { return selEnd_; }
    void setSelection(int begin, int end);

    // The lines shown from scrollV() on, starting at the top gutter; the last may reach past
    // the box, so renderers clip to (0, 0, boxWidth(), boxHeight()).
    const std::vector<TextLineLayout>& lines() const { return visible_; }

    // Lays out again, for when the bundled font changed after the field was made.
    void relayout() { layout(); }

    void collectBounds(const Matrix& m, bool withStrokes, BoundsBuilder& out) const override;
    // A centred or right-anchored field keeps its anchor under the timeline too.
    void applyTimelineState(double x, double y, double sx, double sy, double rot, double alpha,
                            bool visible) override;
    bool hitContent(Point local) const override;

private:
    void layout();
    void placeVisible();

    std::string text_;
    std::size_t length_ = 0;
    TextFormat format_;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;
    double boxW_ = 100, boxH_ = 100;
    double anchorShiftX_ = 0, anchorShiftY_ = 0;  // how far autosize moved the field
    double textWidth_ = 0, textHeight_ = 0;
    double lineHeight_ = 0, ascent_ = 0;
    int scrollV_ = 1, maxScrollV_ = 1;
    int selBegin_ = 0, selEnd_ = 0;
    std::vector<TextLineLayout> all_;  // baselines as if scrollV were 1
    std::vector<TextLineLayout> visible_;
};

}  // namespace rt
