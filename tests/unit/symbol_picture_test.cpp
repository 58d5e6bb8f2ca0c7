// Pictures of the art library: one symbol placed on the stage, and the contact sheet's cells,
// strips of changing frames and pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/native/symbol_picture.h"
#include "runtime/font.h"

using headless::SheetEntry;
using headless::SymbolView;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A red 20 px dot; a blue backdrop the size of the stage with a green corner; a walker with a
// still pose and a four-keyframe walk held for two more frames; a caption in two languages.
const char* kArt = R"({
  "shapes": {
    "dot": [{"d": "M 0 0 H 20 V 20 H 0 Z", "fill": "#ff0000"}],
    "corner": [{"d": "M 0 0 H 20 V 20 H 0 Z", "fill": "#00ff00"}]
  },
  "symbols": [
    {"class": "mcDot", "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": "dot"}]}]},
    {"class": "mcBackdrop", "keyframes": [{"frame": 1, "place": [
      {"depth": 1, "shape": [{"d": "M 0 0 H 800 V 600 H 0 Z", "fill": "#0000ff"}]},
      {"depth": 2, "shape": "corner"}]}]},
    {"class": "mcWalker", "frames": 7, "labels": {"Idle": 1, "Walk": 2}, "keyframes": [
      {"frame": 1, "place": [{"depth": 1, "shape": "dot"}]},
      {"frame": 2, "place": [{"depth": 1, "shape": "dot", "x": 0}]},
      {"frame": 3, "place": [{"depth": 1, "shape": "dot", "x": 5}]},
      {"frame": 4, "place": [{"depth": 1, "shape": "dot", "x": 10}]},
      {"frame": 5, "place": [{"depth": 1, "shape": "dot", "x": 15}]}]},
    {"class": "mcWord", "frames": 2, "labels": {"English": 1, "Ruso": 2}, "keyframes": [
      {"frame": 1, "place": [{"depth": 1, "shape": "dot"}]}]},
    {"class": "mcGuia_158", "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": "corner"}]}]},
    {"class": "mcGuided", "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": "dot"},
      {"depth": 2, "symbol": "mcGuia_158", "name": "mcGuiaAhorca", "x": 60}]}]}
  ]
})";

// An empty label and frame 0 both mean "not given"; viewFrame then picks the frame from the
// language or falls back to the first.
SymbolView view(std::string cls, std::string label = "", int frame = 0,
                std::string language = "English") {
    return SymbolView{std::move(cls), std::move(label), frame, std::move(language)};
}

// Owns the surface of a loaded PNG for the length of a scope. Cairo hands back an error surface
// rather than null when the file can't be read, so destroying it is fine either way, but ok() must
// be checked before rgb(), since an error surface has no pixel data.
struct Pixels {
    cairo_surface_t* s;
    explicit Pixels(const std::string& path)
        : s(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Pixels() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    // The stride counts bytes, so the row is found through a byte pointer and only then indexed as
    // 32-bit pixels. The mask drops the top byte, which holds alpha or is unused, so colours
    // compare as 0xRRGGBB. The coordinates are not checked against the size.
    uint32_t rgb(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
};

class SymbolPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The bundled font is shared by the whole process. It is saved before the assertion below
        // because gtest runs TearDown even after a failed SetUp, and TearDown puts it back.
        savedFont_ = rt::Font::bundled();
        rt::Font::setBundled(rt::Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error));
        ASSERT_TRUE(library_.loadText("art.json", kArt, &error)) << error;
        // The directory is only named here; the drawing calls create it when they write. Tests in
        // one process share the name, so TearDown has to remove it between them.
        dir_ = std::filesystem::temp_directory_path() /
               ("vantor-pictures-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        rt::Font::setBundled(savedFont_);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    rt::Library library_;
    std::shared_ptr<rt::Font> savedFont_;
    std::filesystem::path dir_;
};

TEST_F(SymbolPicture, ViewsNameAFrameOrFailClearly) {
    std::string error;
    // With a label, the frame counts from the label's own first frame, starting at 1. Walk begins
    // on frame 2, so frame 3 of it is 2 + 3 - 1 = 4, and 0 gives the label's start. Without a
    // label the number is the symbol's own frame.
    EXPECT_EQ(headless::viewFrame(library_, view("mcWalker", "Walk", 0), &error), 2);
    EXPECT_EQ(headless::viewFrame(library_, view("mcWalker", "Walk", 3), &error), 4);
    EXPECT_EQ(headless::viewFrame(library_, view("mcWalker", "", 6), &error), 6);
    // A caption without a label or frame shows the language.
    EXPECT_EQ(headless::viewFrame(library_, view("mcWord", "", 0, "Ruso"), &error), 2);
    // A language the caption has no label for falls back to frame 1 and is not an error.
    EXPECT_EQ(headless::viewFrame(library_, view("mcWord", "", 0, "Aleman"), &error), 1);

    // Frames start at 1, so 0 is free to mean failure, with the reason in error.
    EXPECT_EQ(headless::viewFrame(library_, view("mcNobody"), &error), 0);
    EXPECT_EQ(error, "no symbol 'mcNobody' in the library");
    EXPECT_EQ(headless::viewFrame(library_, view("mcWalker", "Run"), &error), 0);
    EXPECT_EQ(error, "symbol 'mcWalker' has no label 'Run' (labels: Idle, Walk)");
    // Frame 7 of Walk is 2 + 7 - 1 = 8, one past the end; the message gives the resulting frame,
    // not the one asked for.
    EXPECT_EQ(headless::viewFrame(library_, view("mcWalker", "Walk", 7), &error), 0);
    EXPECT_EQ(error, "symbol 'mcWalker' has 7 frames, not 8");

    bool bad = false;
    EXPECT_FALSE(
        headless::drawSymbol(library_, view("mcWalker", "Run"), file("x.png"), &error, &bad));
    // The flag reports that the view itself could not be resolved, and nothing is written in that
    // case.
    EXPECT_TRUE(bad);
    EXPECT_FALSE(std::filesystem::exists(file("x.png")));
}

TEST_F(SymbolPicture, ASmallSymbolIsCentredAStageSizedOneStandsAtItsOrigin) {
    std::string error;
    ASSERT_TRUE(headless::drawSymbol(library_, view("mcDot"), file("dot.png"), &error)) << error;
    Pixels dot(file("dot.png"));
    ASSERT_TRUE(dot.ok());
    EXPECT_EQ(dot.width(), 800);
    EXPECT_EQ(dot.height(), 600);
    EXPECT_EQ(dot.rgb(400, 300), 0xFF0000u);
    // Centred on the 800 by 600 picture, the 20 px dot covers 390 to 410 across and 290 to 310
    // down, so this point lies just inside its upper left corner. Standing at the origin it would
    // cover (5, 5) instead.
    EXPECT_EQ(dot.rgb(391, 291), 0xFF0000u);
    EXPECT_NE(dot.rgb(5, 5), 0xFF0000u);

    ASSERT_TRUE(headless::drawSymbol(library_, view("mcBackdrop"), file("b.png"), &error)) << error;
    Pixels backdrop(file("b.png"));
    ASSERT_TRUE(backdrop.ok());
    // The green corner covers only the first 20 px each way, so finding it here shows that the
    // backdrop's origin is the picture's and that depth 2 lies over depth 1.
    EXPECT_EQ(backdrop.rgb(10, 10), 0x00FF00u);
    EXPECT_EQ(backdrop.rgb(400, 300), 0x0000FFu);
}

// A guide marker inside a clip is hidden, as the game hides it on its first frame; drawn on its
// own, the marker still shows.
TEST_F(SymbolPicture, GuidesInsideAClipAreHiddenAsTheGameHidesThem) {
    std::string error;
    ASSERT_TRUE(headless::drawSymbol(library_, view("mcGuided"), file("g.png"), &error)) << error;
    Pixels guided(file("g.png"));
    ASSERT_TRUE(guided.ok());
    bool green = false;
    // The whole picture is searched, so the check holds wherever the clip was placed.
    for (int y = 0; y < guided.height(); ++y)
        for (int x = 0; x < guided.width(); ++x) green = green || guided.rgb(x, y) == 0x00FF00u;
    EXPECT_FALSE(green);
    // Either centring is accepted. If the hidden guide at x 60 counts towards the bounds, they run
    // from 0 to 80 and the dot covers 360 to 380; if it doesn't, the dot covers 390 to 410.
    EXPECT_TRUE(guided.rgb(400, 300) == 0xFF0000u || guided.rgb(370, 300) == 0xFF0000u);

    ASSERT_TRUE(headless::drawSymbol(library_, view("mcGuia_158"), file("m.png"), &error)) << error;
    Pixels marker(file("m.png"));
    ASSERT_TRUE(marker.ok());
    EXPECT_EQ(marker.rgb(400, 300), 0x00FF00u);
}

TEST_F(SymbolPicture, TheSheetShowsEveryLabelAndStripsOfChangingFrames) {
    std::string error;
    // A long tween (every frame differs) and more labels than a symbol gets cells.
    std::string many = R"({"symbols": [{"class": "mcSpin", "frames": 30, "labels": {"Spin": 1},
        "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": [{"d": "M 0 0 H 4 V 4 Z",
          "fill": "#000"}], "id": "s", "tween": true}]},
                      {"frame": 30, "place": [{"depth": 1, "shape": [{"d": "M 0 0 H 4 V 4 Z",
          "fill": "#000"}], "id": "s", "rotation": 90}]}]},
      {"class": "mcMany", "frames": 15, "labels": {)";
    for (int i = 1; i <= 15; ++i)
        many += (i > 1 ? ", " : "") + std::string("\"L") + std::to_string(i) +
                "\": " + std::to_string(i);
    many += "}}]}";
    // Loading adds to the library that SetUp filled, so the walker and the dot are still there
    // beside the new symbols.
    ASSERT_TRUE(library_.loadText("many.json", many, &error)) << error;

    const std::vector<SheetEntry> entries = headless::contactSheetEntries(library_);
    std::vector<std::string> names;
    for (const auto& e : entries)
        if (e.className == "mcWalker" || e.className == "mcSpin" || e.className == "mcDot")
            names.push_back(e.className + "/" + e.label + "/" + std::to_string(e.frames.size()));
    // Each name reads class, label, number of frames shown. A symbol without labels gets one entry
    // with an empty label, and the spin's 30 differing frames are cut down to 10.
    EXPECT_THAT(names,
                ElementsAre("mcDot//1", "mcSpin/Spin/10", "mcWalker/Idle/1", "mcWalker/Walk/4"));
    for (const auto& e : entries) {
        if (e.className == "mcWalker" && e.label == "Walk") {
            // Walk runs from frame 2 to 7, but frames 6 and 7 only hold the picture of frame 5, so
            // they add nothing to the strip.
            EXPECT_THAT(e.frames, ElementsAre(2, 3, 4, 5));
        }
        if (e.className == "mcSpin") {
            // A shortened strip still keeps both ends of the movement.
            EXPECT_EQ(e.frames.front(), 1);
            EXPECT_EQ(e.frames.back(), 30);
        }
    }
    int manyCells = 0;
    std::string last;
    for (const auto& e : entries)
        if (e.className == "mcMany") {
            ++manyCells;
            last = e.label;
        }
    EXPECT_EQ(manyCells, headless::kMaxLabels);
    // The last cell also tells how many labels were left out, here 15 - 12 = 3. Labels follow
    // their frames: in alphabetical order L10 would come right after L1, and the twelfth would be
    // L6.
    EXPECT_EQ(last, "L12 (+3 labels)");

    std::vector<std::string> pages;
    ASSERT_TRUE(
        headless::writeContactSheet(library_, "English", file("sub/sheet.png"), &error, &pages))
        << error;
    // A sheet that fits on one page keeps the exact path it was given, and the missing "sub"
    // directory is created on the way.
    ASSERT_THAT(pages, ElementsAre(file("sub/sheet.png")));
    Pixels sheet(pages[0]);
    ASSERT_TRUE(sheet.ok());
    EXPECT_GT(sheet.width(), 1000);
    EXPECT_LT(sheet.height(), headless::kMaxSheetHeight);
}

TEST_F(SymbolPicture, ASheetTooTallGoesOnOnAnotherPage) {
    std::string art = R"({"symbols": [)";
    for (int i = 0; i < 700; ++i)
        art +=
            (i ? "," : "") + std::string(R"({"class": "mcBox)") + std::to_string(i) +
            R"(", "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": [{"d": "M 0 0 H 9 V 9 Z", "fill": "#123"}]}]}]})";
    art += "]}";
    // A library of its own keeps the fixture's symbols off these pages.
    rt::Library big;
    std::string error;
    ASSERT_TRUE(big.loadText("big.json", art, &error)) << error;
    std::vector<std::string> pages;
    ASSERT_TRUE(headless::writeContactSheet(big, "English", file("sheet.png"), &error, &pages))
        << error;
    // Further pages put their number before the extension, while the first keeps the plain name.
    EXPECT_THAT(pages, ElementsAre(file("sheet.png"), file("sheet-2.png")));
    Pixels second(pages.at(1));
    ASSERT_TRUE(second.ok());
    Pixels first(pages.at(0));
    // The last page is only as tall as the cells left over for it.
    EXPECT_LT(second.height(), first.height());
}

// The page: a clip that draws nothing, a label of a drawn clip whose frames are empty, and the
// checker's lines (one naming a clip, one naming none) are flagged; the drawn clips and a clip
// empty on purpose are not.
TEST_F(SymbolPicture, TheContactPageFlagsEmptyClipsEmptyLabelsAndCheckedProblems) {
    const char* art = R"({"symbols": [
      {"class": "mcDot", "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": [
        {"d": "M 0 0 H 20 V 20 H 0 Z", "fill": "#ff0000"}]}]}]},
      {"class": "mcNothing", "frames": 3, "keyframes": [{"frame": 1, "place": []}]},
      {"class": "mcHolder", "keyframes": [{"frame": 1, "place": []}]},
      {"class": "mcHalf", "frames": 2, "labels": {"Shown": 1, "Gone": 2}, "keyframes": [
        {"frame": 1, "place": [{"depth": 1, "shape": [{"d": "M 0 0 H 9 V 9 Z", "fill": "#00f"}]}]},
        {"frame": 2, "place": []}]}
    ]})";
    rt::Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText("rooms/cuarto_prueba_items.json", art, &error)) << error;
    headless::ContactPageOptions options;
    // The first line names a clip of this library and is attached to its cell. The second names a
    // symbol the library doesn't have, so it stands by itself.
    options.problems = {"symbol 'mcDot': no child 'mcDot.tapa' on frame 1",
                        "no symbol 'mcPuerta' (needed by the code)"};
    // Maps a class to the reason it may be empty; the reason is shown on the page in place of a
    // flag.
    options.meantEmpty = {{"mcHolder", "filled by the code"}};
    headless::ContactPageSummary summary;
    ASSERT_TRUE(headless::writeContactPage(lib, options, dir_.string(), &error, &summary)) << error;

    EXPECT_EQ(summary.clips, 4);
    EXPECT_EQ(summary.entries, 5);  // mcDot, mcHolder, mcNothing, mcHalf's two labels
    EXPECT_EQ(summary.meantEmpty, 1);
    EXPECT_EQ(summary.groups, 1);
    // Flags come in class order, with the loose line last, and "-" stands for an entry without a
    // label. The holder draws nothing either, but is absent because it was declared empty.
    EXPECT_THAT(summary.flags,
                ElementsAre("mcDot: -: symbol 'mcDot': no child 'mcDot.tapa' on frame 1",
                            "mcHalf: Gone: the label's frames are empty",
                            "mcNothing: -: the clip draws nothing",
                            "no symbol 'mcPuerta' (needed by the code)"));

    std::ifstream in(dir_ / "index.html");
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The heading comes from the path of the loaded file, rooms/cuarto_prueba_items.json, without
    // its "_items" ending, and closes with the number of entries.
    EXPECT_THAT(html, HasSubstr("<h2>rooms / cuarto_prueba (5)</h2>"));
    std::size_t bad = 0;
    for (auto at = html.find("class=\"bad\""); at != std::string::npos;
         at = html.find("class=\"bad\"", at + 1))
        ++bad;
    EXPECT_EQ(bad, 3u);  // the three clips' cells; the loose line heads the page
    EXPECT_THAT(html, HasSubstr("<li>no symbol 'mcPuerta' (needed by the code)</li>"));
    EXPECT_THAT(html, HasSubstr("empty on purpose: filled by the code"));
    // Pictures are numbered from 1, one for each entry, and the entries that draw nothing still
    // get a readable one.
    for (int n = 1; n <= 5; ++n) {
        Pixels strip((dir_ / "img" / (std::to_string(n) + ".png")).string());
        EXPECT_TRUE(strip.ok()) << n;
    }
}

}  // namespace
