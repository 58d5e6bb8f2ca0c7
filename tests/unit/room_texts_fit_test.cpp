// Every text of the rooms' tables, in each of its seven languages, laid out by the runtime's text
// field the way the game shows it on the 800 x 600 stage: a caption on one line, a balloon
// wrapped and widened until it is about twice as wide as high, a page wrapped at its width.
// None may leave the stage or its box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rooms/text_table.h"
#include "runtime/font.h"
#include "runtime/text_field.h"

namespace {

constexpr double kStageW = 800, kStageH = 600, kMargin = 10, kFontPx = 15;
constexpr double kCaptionW = 360;               // the caption under the pointer
constexpr double kPageW = 520, kPageLines = 8;  // a page of a screen
constexpr double kBalloonPadding = 20;          // the balloon's bar around its text

std::unique_ptr<rt::TextField> field(const std::string& text, bool wrap, double width) {
    auto t = std::make_unique<rt::TextField>();
    rt::TextFormat f;
    f.size = kFontPx;
    t->setTextFormat(f);
    t->setAutoSize(rt::AutoSize::Left);
    t->setWordWrap(wrap);
    t->setMultiline(wrap);
    t->setWidth(width);
    t->setText(text);
    return t;
}

// Why a text does not fit where its box shows it, "" when it does.
std::string fitProblem(const std::string& box, const std::string& text) {
    auto n = [](double v) { return std::to_string(static_cast<int>(v + 0.5)); };
    if (box == "caption") {
        auto t = field(text, false, 10);
        if (t->textWidth() > kCaptionW)
            return "a caption " + n(t->textWidth()) + " px wide, at most " + n(kCaptionW);
        return "";
    }
    if (box == "balloon") {
        auto t = field(text, true, 260);
        for (int step = 0; step < 4000 && t->height() > 0 && t->width() / t->height() < 2.0; ++step)
            t->setWidth(t->width() + 1);
        const double w = t->width() + kBalloonPadding, h = t->height() + kBalloonPadding;
        if (w > kStageW - 2 * kMargin || h > kStageH - 2 * kMargin)
            return "a balloon of " + n(w) + " x " + n(h) + " px on a stage of 800 x 600";
        return "";
    }
    auto t = field(text, true, kPageW);
    if (t->numLines() > kPageLines || t->textWidth() > kPageW)
        return "a page of " + std::to_string(t->numLines()) + " lines " + n(t->textWidth()) +
               " px wide, at most " + n(kPageLines) + " lines of " + n(kPageW);
    return "";
}

class RoomTextsFit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        saved_ = rt::Font::bundled();
        rt::Font::setBundled(rt::Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error));
        ASSERT_TRUE(rt::Font::bundled()) << error;
    }
    void TearDown() override { rt::Font::setBundled(saved_); }
    std::shared_ptr<rt::Font> saved_;
};

TEST_F(RoomTextsFit, TheMeasureRefusesWhatLeavesItsBox) {
    const std::string word = "Zwischenstation ";
    std::string long_text;
    for (int i = 0; i < 300; ++i) long_text += word;
    const struct {
        const char* box;
        std::string text;
        bool fits;
    } cases[] = {
        {"caption", "a fish", true},
        {"caption", long_text.substr(0, 40 * word.size()), false},
        {"balloon", "Hello there, space cadet!", true},
        {"balloon", long_text, false},
        {"screen", "One short page.", true},
        {"screen", long_text.substr(0, 60 * word.size()), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitProblem(c.box, c.text).empty(), c.fits) << c.box << ": " << c.text.size();
}

TEST_F(RoomTextsFit, EveryTextOfTheRoomsFitsItsBoxInEveryLanguage) {
    static const char* kLanguages[7] = {"es", "en", "pt", "fr", "de", "it", "ru"};
    ASSERT_FALSE(rooms::TextRows().empty());
    for (const auto& row : rooms::TextRows())
        for (int lang = 0; lang < 7; ++lang) {
            const std::string why = fitProblem(row.box, row.text[lang]);
            EXPECT_EQ(why, "") << row.file << ":" << row.line << ": " << row.id << " ("
                               << kLanguages[lang] << "): " << row.text[lang];
        }
}

}  // namespace
