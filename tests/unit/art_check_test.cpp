// The art checker on a small library that lacks what its table of needs asks for: each fault
// gives its one line, naming the symbol, the frame or label and the missing name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "game/art_needs.h"
#include "runtime/art_check.h"
#include "runtime/font.h"

using namespace rt;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// mcRoom's door is replaced on frame 2 and gone on 3; mcSign is a caption without Japanese;
// mcNote holds a text too long for its box and one the font has no glyphs for; mcKnob is a
// button without its down state, mcLever one whose caption is made anew when it is over.
const char* kRoom = R"({
  "symbols": [
    {"class": "mcRoom", "frames": 3, "labels": {"Open": 2, "Shut": 3},
     "keyframes": [
       {"frame": 1, "place": [
         {"depth": 1, "symbol": "mcDoor", "name": "mcDoor"},
         {"depth": 2, "symbol": "mcSign", "name": "mcSign"},
         {"depth": 3, "name": "txtScore", "text": {"text": "0", "width": 30, "height": 20}}]},
       {"frame": 2, "place": [
         {"depth": 1, "symbol": "mcDoor", "name": "mcDoor", "id": "another door"},
         {"depth": 2, "symbol": "mcSign", "name": "mcSign"}]},
       {"frame": 3, "place": [{"depth": 2, "symbol": "mcSign", "name": "mcSign"}]}]},
    {"class": "mcDoor"},
    {"class": "mcSign", "frames": 8,
     "labels": {"Spanish": 1, "English": 2, "Portugues": 3, "Frances": 4, "Aleman": 5,
                "Italiano": 6, "Ruso": 7, "Chino": 8},
     "keyframes": [{"frame": 1, "place": [
       {"depth": 1, "text": {"text": "Salida", "width": 100, "height": 20}}]}]},
    {"class": "mcNote", "keyframes": [{"frame": 1, "place": [
      {"depth": 1, "name": "txtLong", "text": {"text": "Far too long for this box", "width": 60,
                                               "height": 20}},
      {"depth": 2, "text": {"text": "日本", "width": 200, "height": 20}}]}]},
    {"class": "mcKnob", "frames": 2, "labels": {"_up": 1, "_over": 2}},
    {"class": "mcLever", "frames": 3, "labels": {"_up": 1, "_over": 2, "_down": 3},
     "keyframes": [
       {"frame": 1, "place": [{"depth": 1, "symbol": "mcSign", "name": "mcTexto"}]},
       {"frame": 2, "place": [{"depth": 1, "symbol": "mcSign", "name": "mcTexto", "id": "new"}]},
       {"frame": 3, "place": [{"depth": 1, "symbol": "mcSign", "name": "mcTexto", "y": 2}]}]}
  ]
})";

// Gives each test a fresh library holding kRoom, with the game font as the bundled one. A test may
// load more art on top, but kRoom's own faults then stay in the list of problems and have to be
// allowed for.
class ArtCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Taken before anything can fail: googletest runs TearDown even after a fatal failure in
        // SetUp, and it would otherwise put back an empty pointer.
        savedFont_ = Font::bundled();
        auto font = Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error);
        ASSERT_TRUE(font) << error;
        // The bundled font is shared by the whole process and checkArt is handed no font, so it is
        // set here and put back in TearDown for the tests that follow.
        Font::setBundled(font);
        ASSERT_TRUE(library_.loadText("room.json", kRoom, &error)) << error;
    }
    void TearDown() override { Font::setBundled(savedFont_); }

    Library library_;
    std::shared_ptr<Font> savedFont_;
};

TEST_F(ArtCheck, EveryMissingPartGivesOneLine) {
    // Rows that hold stand among rows that fail, so a false alarm shows as well as a missed fault.
    // Of the 21 rows 7 hold and give no line, such as the label 'Open' on frame 2, or mcWindow,
    // which is absent but marked mayLack. The other 14 give one line each, even where a row asks
    // for several frames: the door wanted on frames 1 to 3 is reported for frame 2 and not again
    // for frame 3.
    const std::vector<ArtNeed> needs = {
        NeedSymbol("mcRoom"),
        NeedSymbol("mcGone"),
        NeedFrames("mcRoom", 4),
        NeedLabel("mcRoom", "Open", 2),
        NeedLabel("mcRoom", "Open", 3),
        NeedLabel("mcRoom", "Closed"),
        NeedPlayed("mcRoom", "Open", {1, 2}),
        NeedPlayed("mcRoom", "Open", {3}),
        NeedPlayed("mcRoom", "Shut", {2}),
        NeedChild("mcRoom", "mcDoor").onFrame(1),
        NeedChild("mcRoom", "mcDoor").onFrames(1, 3),
        NeedChild("mcRoom", "mcDoor").on("Shut"),
        NeedChild("mcRoom", "mcSign").onFrames(1, 3).ofClass("mcSign"),
        NeedChild("mcRoom", "mcSign").ofClass("mcDoor"),
        NeedChild("mcRoom", "mcWindow").mayLack(),
        NeedText("mcRoom", "txtScore", "0"),
        NeedText("mcRoom", "txtScore", "12345678"),
        NeedText("mcRoom", "mcSign"),
        NeedCaption("mcRoom", "mcSign"),
        NeedCaption("mcRoom", "mcDoor"),
        NeedSound("ding"),
    };
    const std::vector<std::string> problems = checkArt(library_, needs, game::ArtCheckOptions());
    // ElementsAre fixes both number and order: first the needs in table order, then the whole
    // library with its captions, buttons and texts. The measured widths are matched only in part,
    // so the test pins the box's width and not the font's measure. On mcLever only '_over' is
    // named: its placement has an id of its own, while the one on '_down' has merely moved and
    // still continues from '_up'.
    EXPECT_THAT(
        problems,
        ElementsAre(
            "symbol 'mcGone' is missing from the library", "mcRoom: 3 frames, the code needs 4",
            "mcRoom: label 'Open' is not on frame 3 (at frame 2)",
            "mcRoom: label 'Closed' is missing",
            "mcRoom: label 'Open' (frame 2) plays into label 'Shut' (frame 3) before an end "
            "frame (the next is 3)",
            "mcRoom: label 'Shut' (frame 3) plays to the clip's end before an end frame",
            "mcRoom frame 2 ('Open'): 'mcDoor' is a new instance (it must continue from frame 1)",
            "mcRoom label 'Shut': no child 'mcDoor'",
            "mcRoom frame 1: 'mcSign' is a mcSign, not a mcDoor",
            AllOf(StartsWith("mcRoom frame 1: 'txtScore' with the text '12345678': "),
                  HasSubstr(" wide in a box of 30.0")),
            "mcRoom frame 1: 'mcSign' is not a text field",
            "mcRoom frame 1: 'mcSign' (mcSign) is a caption without 'Japones'",
            "mcRoom frame 1: 'mcDoor' (mcDoor) is a caption without 'Spanish', 'English', "
            "'Portugues', 'Frances', 'Aleman', 'Italiano', 'Ruso', 'Chino', 'Japones'",
            "sound 'ding' is missing from the library",
            // The whole library.
            "mcSign: a caption without the language label 'Japones'",
            "mcKnob: a button without the label '_down'",
            "mcLever label '_over': 'mcTexto' is a new instance (it must continue from '_up')",
            AllOf(StartsWith("mcNote frame 1: text 'Far too long for this box' in 'txtLong': "),
                  HasSubstr(" wide in a box of 60.0")),
            "mcNote frame 1: text '日本': no glyph in the font for U+65E5 U+672C"));
}

TEST_F(ArtCheck, ReferencesAndSoundFilesOfTheLibrary) {
    std::string error;
    // Loading succeeds although mcVase is defined nowhere, because references between symbols are
    // not resolved while a file is read.
    ASSERT_TRUE(library_.loadText("more.json", R"({
      "sounds": {"ding": {"file": "sounds/no-such-file.wav", "ms": 100}},
      "symbols": [{"class": "mcShelf", "sounds": [{"frame": 1, "sound": "ding"}],
                   "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "mcVase"}]}]}]
    })",
                                  &error))
        << error;
    const std::vector<std::string> problems =
        checkArt(library_, {NeedSound("ding")}, game::ArtCheckOptions(VANTOR_ASSET_DIR));
    // Two lines at least, so that front() and back() exist and are different lines. The count is
    // left open because kRoom's faults are listed between them.
    ASSERT_GE(problems.size(), 2u);
    EXPECT_THAT(problems.front(), HasSubstr("mcVase"));  // from the library's own check
    EXPECT_THAT(problems.back(), StartsWith("sound 'ding': no file sounds/no-such-file.wav in "));
}

// The game font is cut to our languages' characters: a caption's text in any language, or a
// text that code writes, with a character outside them (here Polish letters and a Greek one,
// which the whole face would have drawn) is named, so a new text cannot show empty boxes.
TEST(ArtCheckGlyphs, EveryCharacterOfEveryTextIsInTheGameFont) {
    std::string error;
    auto font = Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error);
    ASSERT_TRUE(font) << error;
    // This test stands outside the fixture, so it saves and restores the font itself. Its own
    // small library keeps kRoom's faults out of the exact list below.
    const std::shared_ptr<Font> saved = Font::bundled();
    Font::setBundled(font);
    Library library;
    ASSERT_TRUE(library.loadText("sign.json", R"({"symbols": [
      {"class": "mcSign", "frames": 9,
       "labels": {"Spanish": 1, "English": 2, "Portugues": 3, "Frances": 4, "Aleman": 5,
                  "Italiano": 6, "Ruso": 7, "Chino": 8, "Japones": 9},
       "keyframes": [
         {"frame": 1, "place": [{"depth": 1, "text": {"text": "¡Señal!", "width": 200, "height": 20}}]},
         {"frame": 4, "place": [{"depth": 1, "text": {"text": "Œuvre « là »", "width": 200, "height": 20}}]},
         {"frame": 5, "place": [{"depth": 1, "text": {"text": "Łódź", "width": 200, "height": 20}}]},
         {"frame": 7, "place": [{"depth": 1, "text": {"text": "Ёлка — №1…", "width": 200, "height": 20}}]}]},
      {"class": "mcBoard", "keyframes": [{"frame": 1, "place": [
        {"depth": 1, "name": "txtScore", "text": {"text": "0", "width": 200, "height": 20}}]}]}
    ]})",
                                 &error))
        << error;
    // The need replaces the field's harmless "0" by a text with a Greek capital. The boxes are 200
    // wide, so that no line about width joins the ones about glyphs.
    std::vector<std::string> problems =
        checkArt(library, {NeedText("mcBoard", "txtScore", "Ωmega 7")}, game::ArtCheckOptions());
    Font::setBundled(saved);
    // Only the characters without a glyph are named: in 'Łódź' the first and the last, not the
    // 'ó'. Frame 6 still shows that text, having no keyframe of its own, yet the text is reported
    // once, at its keyframe. The signs in the Spanish, French and Russian texts give no line.
    EXPECT_THAT(problems,
                ElementsAre("mcBoard frame 1: 'txtScore' with the text 'Ωmega 7': no glyph in the "
                            "font for U+03A9",
                            "mcSign frame 5 ('Aleman'): text 'Łódź': no glyph in the font for "
                            "U+0141 U+017A"));
}

// Each sound file is read: a damaged one, or one whose length is not the declared one, gives
// its line; an exact one none.
TEST_F(ArtCheck, SoundFilesLastWhatTheArtDeclares) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run side by side out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("vantor-art-check-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    const fs::path probe = fs::path(VANTOR_ASSET_DIR) / "sounds" / "detect_audio.ogg";
    // A folder left by an earlier run with the same id must not make the copy fail, hence
    // overwrite_existing.
    fs::copy_file(probe, dir / "sounds" / "probe.ogg", fs::copy_options::overwrite_existing);
    fs::copy_file(probe, dir / "sounds" / "cut.ogg", fs::copy_options::overwrite_existing);
    // One byte less is enough: the last page then promises more than the file holds.
    fs::resize_file(dir / "sounds" / "cut.ogg", fs::file_size(probe) - 1);
    std::string error;
    // All three entries come from one recording of 120 ms. "exact" declares that length, "longer"
    // declares 5 ms more, and "cut" declares the right length so that its damage is the only thing
    // to report.
    ASSERT_TRUE(library_.loadText("sounds.json", R"({"sounds": {
      "exact": {"file": "sounds/probe.ogg", "ms": 120},
      "longer": {"file": "sounds/probe.ogg", "ms": 125},
      "cut": {"file": "sounds/cut.ogg", "ms": 120}}})",
                                  &error))
        << error;
    std::vector<std::string> problems = checkArt(library_, {}, game::ArtCheckOptions(dir.string()));
    // The files are no longer needed once checkArt has returned, and removing them before the
    // comparison leaves nothing behind when it fails.
    fs::remove_all(dir);
    // Drops what the fixture's kRoom adds, such as the line on mcKnob, whose lines start with a
    // symbol's name and not with "sound ".
    std::erase_if(problems, [](const std::string& p) { return p.rfind("sound ", 0) != 0; });
    // The lines come in the order of the sounds' names, 'cut' before 'longer', not in the order
    // written above.
    EXPECT_THAT(problems,
                ElementsAre(AllOf(StartsWith("sound 'cut': sounds/cut.ogg: byte "),
                                  HasSubstr(": truncated: page 2 needs ")),
                            "sound 'longer': sounds/probe.ogg: the art says 125 ms, the file "
                            "lasts 120.000 ms"));
}

TEST(ArtNeeds, EveryRowNamesItsOwnerAndWhatItNeeds) {
    const std::vector<ArtNeed> needs = game::ArtNeeds();
    // Guards the loop below, which would pass without checking a thing if the table came back
    // empty.
    EXPECT_GT(needs.size(), 100u);
    for (const ArtNeed& n : needs) {
        // Holds in both directions: a sound row has no owning symbol, and a row of another kind
        // must have one.
        EXPECT_EQ(n.symbol.empty(), n.kind == ArtNeed::Kind::Sound) << n.name;
        // Rows on a symbol, its frame count or a caption may go without a name; for the other
        // kinds the name is what is looked for.
        if (n.kind != ArtNeed::Kind::Symbol && n.kind != ArtNeed::Kind::Frames &&
            n.kind != ArtNeed::Kind::Caption) {
            EXPECT_FALSE(n.name.empty()) << n.symbol;
        }
        // A row is tied to a label or to a frame number, never to both; a row with neither passes.
        EXPECT_FALSE(n.onLabel.size() && n.first) << n.symbol << " " << n.name;
    }
}

}  // namespace
