/*
 * Tests how art written as JSON becomes definitions and then clips. A Library takes files through
 * loadText, loadFile or loadDirectory, and a file with a fault adds nothing and gives its reason.
 * References between symbols are checked afterwards by validateReferences, and create and
 * createClip build instances from the definitions. The tests each fill a Library of their own and
 * share only the running count in CountingClip. Two of them read the project's format document and
 * demo art, so an edit there can fail here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/art_library.h"
#include "runtime/diagnostics.h"

using namespace rt;
using ::testing::HasSubstr;

namespace {

// One file that uses every part of the format. No trailing whitespace: every proper prefix of
// it is broken JSON.
const char* kFixture = R"({
  "palette": {"skin": "#f2c7a5", "ink": "#123"},
  "shapes": {
    "dot": [{"d": "M 0 0 L 10 0 L 10 10 Z", "fill": "$skin", "stroke": "$ink", "width": 2,
             "cap": "square", "join": "bevel", "strokeAlpha": 0.5}]
  },
  "sounds": {"ding": {"file": "sounds/ding.wav", "ms": 250}},
  "symbols": [
    {"class": "mcRoot", "frames": 6,
     "labels": {"Intro": [1, 4], "Play": 2},
     "scenes": [{"name": "Scene1", "first": 1, "last": 3}, {"name": "Scene2", "first": 4}],
     "sounds": [{"frame": 2, "sound": "ding"}],
     "keyframes": [
       {"frame": 1, "place": [
         {"depth": 5, "symbol": "mcDot", "name": "mcA", "x": 10, "y": 20, "tween": true},
         {"depth": 2, "shape": "dot", "alpha": 0.5, "visible": false},
         {"depth": 3, "shape": [{"d": "M 0 0 H 4 V 4 Z", "evenOdd": true, "fillAlpha": 0.25,
                                 "fill": {"radial": [1, 2, 3], "stops": [[0, "#ff0000"], [1, "$skin", 0.5]]}}]},
         {"depth": 4, "name": "txtTitle", "text": {"text": "Hello", "width": 120, "height": 30,
           "size": 18, "color": "$ink", "bold": true, "align": "center", "autoSize": "left",
           "wordWrap": true, "multiline": true}}
       ]},
       {"frame": 3, "place": [
         {"depth": 2, "shape": "dot"},
         {"depth": 5, "symbol": "mcDot", "name": "mcA", "x": 30, "scaleX": 2, "rotation": 90},
         {"depth": 6, "id": "keep", "shape": [{"d": "M 0 0 H 1 V 1 Z",
           "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#000"], [1, "#fff"]]}}]}
       ]}
     ]},
    {"class": "mcDot", "note": "a dot", "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": "dot"}]}]}
  ]
})";

struct BadCase {
    const char* json;
    const char* error;
};

// Wraps one symbol's members into a file.
std::string symbol(const std::string& members) {
    // The members follow a comma, so they must not be empty: symbol("\"frames\": 0") gives a file
    // whose one symbol is {"class": "A", "frames": 0}.
    return R"({"symbols": [{"class": "A", )" + members + "}]}";
}
// Puts the members into a placement at depth 1 of a keyframe at frame 1. The placement has no
// source of its own, so a case aimed at another fault brings one, often the empty list "shape":
// [], which is accepted.
std::string placement(const std::string& members) {
    return symbol(R"("keyframes": [{"frame": 1, "place": [{"depth": 1, )" + members + "}]}]");
}

// Each case is a file with one fault and a telling piece of the message it must give.
TEST(ArtLibraryTest, MalformedFilesAreRejectedWithTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        // JSON itself, with line and column
        {"", "bad.json:1:1: "},
        {"{\n  \"symbols\": [\n    {\"class\": \"A\",}\n  ]\n}", "bad.json:3:19: syntax error"},
        {R"({"symbols": [{"class": "A", "frames": 1e999}]})", "number overflow"},
        {R"({"symbols": [{"class": "A", "labels": {"x": 1, "x": 1}}]})",
         "repeated key 'x' in symbols[0].labels"},
        {"[1]", "holds an object, not a list"},
        {"{\"note\": " + std::string(300, '[') + std::string(300, ']') + "}", "nested too deeply"},
        {R"({"symbol": []})", "unknown key 'symbol'"},
        // symbols
        {R"({"symbols": [{"frames": 2}]})", "bad.json: symbol 1: missing 'class'"},
        {R"({"symbols": [{"class": ""}]})", "'class' is empty"},
        {R"({"symbols": [{"class": "A"}, {"class": "A"}]})", "two symbols named 'A'"},
        {symbol(R"("frames": 0)"), "symbol 'A': 'frames' is 0; it must be 1 to 100000"},
        {symbol(R"("frames": 200000)"), "it must be 1 to 100000"},
        {symbol(R"("frames": "2")"), "'frames' must be a whole number, not a text"},
        {symbol(R"("frames": 1.5)"), "'frames' must be a whole number, not 1.5"},
        {symbol(R"("scalex": 1)"), "symbol 'A': unknown key 'scalex'"},
        // labels and scenes
        {symbol(R"("frames": 2, "labels": {"L": 3})"), "label 'L' at frame 3 beyond its 2 frames"},
        {symbol(R"("frames": 2, "labels": {"L": [1, 2]})"),
         "label 'L' twice in scene 'Scene1' (frames 1 and 2)"},
        {symbol(R"("frames": 2, "labels": {"L": 1, "M": 1})"), "frame 1 has two labels"},
        {symbol(R"("labels": ["L"])"), "'labels' is an object"},
        {symbol(R"("frames": 4, "scenes": [{"name": "S1", "first": 1, "last": 3},
                                           {"name": "S2", "first": 3}])"),
         "scene 'S2': starts at frame 3, inside scene 'S1'"},
        {symbol(
             R"("frames": 4, "scenes": [{"name": "S1", "first": 3}, {"name": "S2", "first": 1}])"),
         "scene 'S1': starts at frame 3; frames before it belong to no scene"},
        {symbol(R"("frames": 4, "scenes": [{"name": "S1", "first": 1, "last": 1},
                                           {"name": "S2", "first": 3}])"),
         "leaving a gap after scene 'S1'"},
        {symbol(R"("frames": 4, "scenes": [{"name": "S1", "first": 1, "last": 3}])"),
         "leaving frames after it in no scene"},
        {symbol(R"("frames": 4, "scenes": [{"first": 1}])"), "scene 1: missing 'name'"},
        {symbol(R"("frames": 4, "scenes": [{"name": "S", "first": 1}, {"name": "S", "first": 2}])"),
         "two scenes named 'S'"},
        // keyframes
        {R"({"symbols": [{"class": "mcButton", "frames": 2, "keyframes": [{"frame": 1}, {"frame": 3}]}]})",
         "bad.json: symbol 'mcButton': keyframe at frame 3 beyond its 2 frames"},
        {symbol(R"("frames": 3, "keyframes": [{"frame": 1}, {"frame": 3}, {"frame": 2}])"),
         "keyframe at frame 2 comes after the one at frame 3"},
        {symbol(R"("frames": 3, "keyframes": [{"frame": 1}, {"frame": 1}])"),
         "two keyframes at frame 1"},
        {symbol(R"("frames": 3, "keyframes": [{"frame": 2}])"),
         "the first keyframe is at frame 2; it must be at frame 1"},
        {symbol(R"("keyframes": [{"place": []}])"), "keyframe 1: missing 'frame'"},
        {symbol(
             R"("frames": 2, "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": [], "tween": true}]}])"),
         "tweens, but no keyframe follows"},
        {symbol(
             R"("frames": 2, "keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": [], "tween": true}]},
                                              {"frame": 2, "place": [{"depth": 1, "id": "x", "shape": []}]}])"),
         "the next keyframe has no placement with its depth and id"},
        // placements
        {placement(R"("name": "a")"), "placement at depth 1: no source"},
        {placement(R"("symbol": "B", "shape": [])"), "two sources"},
        {symbol(
             R"("keyframes": [{"frame": 1, "place": [{"depth": 1, "shape": []}, {"depth": 1, "shape": []}]}])"),
         "keyframe at frame 1: two placements at depth 1"},
        {symbol(R"("keyframes": [{"frame": 1, "place": [{"depth": 1, "name": "a", "shape": []},
                                                        {"depth": 2, "name": "a", "shape": []}]}])"),
         "two placements named 'a'"},
        {symbol(R"("keyframes": [{"frame": 1, "place": [{"shape": []}]}])"), "missing 'depth'"},
        {placement(R"("shape": "nope")"), "unknown shape 'nope'"},
        {placement(R"("shape": 5)"), "'shape' is a shape name or a list of items, not a number"},
        {placement(R"("shape": [], "x": "10")"), "'x' must be a number, not a text"},
        {placement(R"("shape": [], "visible": 1)"),
         "'visible' must be true or false, not a number"},
        {placement(R"("shape": [], "alpha": 2)"), "'alpha' is 2; it must be 0 to 1"},
        {placement(R"("symbol": 7)"), "'symbol' must be a text, not a number"},
        {placement(R"("text": {"size": "big"})"), "text: 'size' must be a number, not a text"},
        {placement(R"("text": {"align": "middle"})"), "bad 'align' 'middle'"},
        {placement(R"("text": "hi")"), "text: must be an object, not a text"},
        // shape items
        {placement(R"("shape": [{"fill": "#fff"}])"), "item 1: missing 'd'"},
        {placement(R"("shape": [{"d": "M 0 0 L x 1"}])"), "item 1: bad path data: "},
        {placement(R"("shape": [{"d": "M 0 0", "fill": "$nope"}])"),
         "unknown palette colour '$nope'"},
        {placement(R"("shape": [{"d": "M 0 0", "fill": "#12345g"}])"), "bad colour '#12345g'"},
        {placement(R"("shape": [{"d": "M 0 0", "fill": 255}])"),
         "'fill' must be a colour or a gradient"},
        {placement(R"("shape": [{"d": "M 0 0", "width": 2}])"), "'width' without 'stroke'"},
        {placement(R"("shape": [{"d": "M 0 0", "fillAlpha": 0.5}])"), "'fillAlpha' without 'fill'"},
        {placement(R"("shape": [{"d": "M 0 0", "stroke": "#000", "cap": "flat"}])"),
         "bad 'cap' 'flat'"},
        {placement(
             R"("shape": [{"d": "M 0 0", "fill": {"linear": [0, 0, 1], "stops": [[0, "#000"]]}}])"),
         "'linear' is a list [x0, y0, x1, y1]"},
        {placement(
             R"("shape": [{"d": "M 0 0", "fill": {"radial": [0, 0, 0], "stops": [[0, "#000"]]}}])"),
         "radius of a radial gradient"},
        {placement(R"("shape": [{"d": "M 0 0", "fill": {"linear": [0, 0, 1, 1]}}])"),
         "missing 'stops'"},
        {placement(
             R"("shape": [{"d": "M 0 0", "fill": {"linear": [0, 0, 1, 1], "stops": [[1, "#000"], [0, "#fff"]]}}])"),
         "stop 2: offsets must not decrease"},
        // palette, shared shapes, sounds
        {R"({"palette": {"skin": "pink"}})", "palette: bad colour 'pink' for 'skin'"},
        {R"({"palette": {"skin": 3}})", "'skin' must be a colour text"},
        {R"({"shapes": {"s": {"d": "M 0 0"}}})", "shape 's': a shape is a list of items"},
        {R"({"sounds": {"ding": {"file": "d.wav"}}})", "sound 'ding': missing 'ms'"},
        {R"({"sounds": {"ding": {"file": "d.wav", "ms": -1}}})", "'ms' is -1"},
        {symbol(R"("sounds": [{"frame": 2, "sound": "ding"}])"), "frame 2 beyond its 1 frames"},
    };
    for (const auto& [json, expected] : cases) {
        // Names the failing file in the report, since all cases share the checks below.
        SCOPED_TRACE(json);
        // A new library for every case, so that the checks for emptiness speak of this file alone.
        Library lib;
        std::string error;
        EXPECT_FALSE(lib.loadText("bad.json", json, &error));
        // Only part of the message is compared, so a case need not repeat the path of symbol and
        // keyframe that may stand before it.
        EXPECT_THAT(error, HasSubstr(expected));
        // A rejected file leaves no trace, not even in the list of files, whatever was read before
        // the fault.
        EXPECT_TRUE(lib.symbolNames().empty());
        EXPECT_TRUE(lib.sounds().empty());
        EXPECT_TRUE(lib.files().empty());
    }
}

TEST(ArtLibraryTest, AFileWithOneBadSymbolAddsNothing) {
    Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText("a.json", R"({"symbols": [{"class": "A"}]})", &error)) << error;
    // The sound and symbol B are sound in themselves and come before the clash on A, so a loader
    // that stored entries as it read them would leave them behind.
    EXPECT_FALSE(lib.loadText("b.json",
                              R"({"sounds": {"s": {"file": "s.wav", "ms": 1}},
                                  "symbols": [{"class": "B"}, {"class": "A"}]})",
                              &error));
    // The message names both files: the one refused and the one that holds the earlier definition.
    EXPECT_EQ(error, "b.json: symbol 'A' is already defined in a.json");
    EXPECT_EQ(lib.symbolNames(), std::vector<std::string>{"A"});
    EXPECT_TRUE(lib.sounds().empty());
}

// Follows kFixture from the text to the definitions, value by value. A change to the fixture has
// to be matched here, and the reverse.
TEST(ArtLibraryTest, ValidFileLoadsAsWritten) {
    Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText("fixture.json", kFixture, &error)) << error;
    EXPECT_TRUE(lib.validateReferences(&error)) << error;
    // Names come in alphabetical order: mcRoot is written first in the file but listed second.
    EXPECT_EQ(lib.symbolNames(), (std::vector<std::string>{"mcDot", "mcRoot"}));
    ASSERT_EQ(lib.sounds().size(), 1u);
    EXPECT_EQ(lib.sounds()[0].file, "sounds/ding.wav");
    EXPECT_EQ(lib.sounds()[0].ms, 250);

    const SymbolDef* root = lib.findSymbol("mcRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->file, "fixture.json");
    EXPECT_EQ(root->totalFrames, 6);
    // Two keys give three labels, as "Intro" stands on frames 1 and 4. Sorted by frame they are
    // Intro 1, Play 2, Intro 4. The same name twice is allowed here because frames 1 and 4 lie in
    // different scenes.
    ASSERT_EQ(root->labels.size(), 3u);  // by frame
    EXPECT_EQ(root->labels[0].name, "Intro");
    EXPECT_EQ(root->labels[1].name, "Play");
    EXPECT_EQ(root->labels[1].frame, 2);
    EXPECT_EQ(root->labels[2].frame, 4);
    ASSERT_EQ(root->scenes.size(), 2u);
    EXPECT_EQ(root->scenes[0].lastFrame, 3);
    EXPECT_EQ(root->scenes[1].name, "Scene2");
    EXPECT_EQ(root->scenes[1].firstFrame, 4);
    // Scene2 gives no "last", so it runs to the symbol's final frame.
    EXPECT_EQ(root->scenes[1].lastFrame, 6);
    ASSERT_EQ(root->sounds.size(), 1u);
    EXPECT_EQ(root->sounds[0].frame, 2);
    EXPECT_EQ(root->sounds[0].sound, "ding");

    ASSERT_EQ(root->keyframes.size(), 2u);
    const auto& k1 = root->keyframes[0].placements;
    // The file lists the depths as 5, 2, 3, 4. After sorting, k1[0] is the dot, k1[1] the
    // gradient, k1[2] the title and k1[3] mcA, and the checks below rely on these places.
    ASSERT_EQ(k1.size(), 4u);  // sorted by depth
    EXPECT_EQ(k1[0].depth, 2);
    EXPECT_EQ(k1[3].depth, 5);

    const PlacementDef& dot = k1[0];
    EXPECT_EQ(dot.source, PlacementDef::Source::Shape);
    EXPECT_EQ(dot.alpha, 0.5);
    EXPECT_FALSE(dot.visible);
    ASSERT_TRUE(dot.shape && dot.shape->size() == 1);
    const ShapeItem& di = (*dot.shape)[0];
    EXPECT_EQ(di.fill.kind, Fill::Kind::Solid);
    // The colours come through the palette: "$skin" stands for #f2c7a5, and "$ink" for the short
    // form #123, whose digits are each doubled to 112233.
    EXPECT_EQ(di.fill.rgb, 0xf2c7a5u);
    EXPECT_EQ(di.stroke.rgb, 0x112233u);
    EXPECT_EQ(di.stroke.width, 2);
    EXPECT_EQ(di.stroke.alpha, 0.5);
    EXPECT_EQ(di.stroke.cap, Stroke::Cap::Square);
    EXPECT_EQ(di.stroke.join, Stroke::Join::Bevel);
    // One command for each letter of the path: M, L, L and Z.
    EXPECT_EQ(di.path.commands.size(), 4u);
    // An id of 0 is never given to a loaded path, and the gradient's path further down must get a
    // different one.
    EXPECT_NE(di.pathId, 0u);

    const PlacementDef& grad = k1[1];
    ASSERT_TRUE(grad.shape && grad.shape->size() == 1);
    const ShapeItem& gi = (*grad.shape)[0];
    EXPECT_TRUE(gi.path.evenOdd);
    // The item names no "stroke", so there is none, rather than a default line.
    EXPECT_FALSE(gi.stroke.enabled());
    EXPECT_EQ(gi.fill.kind, Fill::Kind::Radial);
    // "radial": [1, 2, 3] is the centre's x and y followed by the radius.
    EXPECT_EQ(gi.fill.radius, 3);
    EXPECT_EQ(gi.fill.p1.x, 1);  // focal point defaults to the centre
    ASSERT_EQ(gi.fill.stops.size(), 2u);
    EXPECT_EQ(gi.fill.stops[0].rgb, 0xff0000u);
    // The first stop has no alpha of its own and counts as 1, so 1 x 0.25 = 0.25; the second gives
    // 0.5 x 0.25 = 0.125.
    EXPECT_EQ(gi.fill.stops[0].alpha, 0.25);  // fillAlpha scales the stops
    EXPECT_EQ(gi.fill.stops[1].alpha, 0.125);
    EXPECT_NE(gi.pathId, di.pathId);

    const PlacementDef& title = k1[2];
    EXPECT_EQ(title.source, PlacementDef::Source::Text);
    EXPECT_EQ(title.name, "txtTitle");
    ASSERT_TRUE(title.text);
    EXPECT_EQ(title.text->text, "Hello");
    EXPECT_EQ(title.text->width, 120);
    EXPECT_EQ(title.text->format.size, 18);
    // Palette names work for text colours as they do for fills.
    EXPECT_EQ(title.text->format.color, 0x112233u);
    EXPECT_TRUE(title.text->format.bold);
    EXPECT_EQ(title.text->format.align, TextFormat::Align::Center);
    // "align" and "autoSize" are separate settings: this text is centred in its field while the
    // field is sized from the left.
    EXPECT_EQ(title.text->autoSize, AutoSize::Left);
    EXPECT_TRUE(title.text->wordWrap && title.text->multiline);

    const PlacementDef& a1 = k1[3];
    EXPECT_EQ(a1.source, PlacementDef::Source::Symbol);
    EXPECT_EQ(a1.symbol, "mcDot");
    EXPECT_EQ(a1.name, "mcA");
    EXPECT_TRUE(a1.tween);
    EXPECT_EQ(a1.y, 20);

    const auto& k2 = root->keyframes[1].placements;
    // Sorted by depth again, so k2[0] is the dot at 2, k2[1] mcA at 5 and k2[2] the item with its
    // own id at 6.
    ASSERT_EQ(k2.size(), 3u);
    EXPECT_EQ(root->keyframes[1].frame, 3);
    // The same placement continues: same depth and id, so the tween finds it.
    EXPECT_EQ(k2[1].id, a1.id);
    // Frame 3 states x, scaleX and rotation; scaleY is not written there and has to be 1.
    EXPECT_EQ(k2[1].x, 30);
    EXPECT_EQ(k2[1].scaleX, 2);
    EXPECT_EQ(k2[1].rotation, 90);
    EXPECT_EQ(k2[1].scaleY, 1);
    // An id written in the file is kept as it is, in place of one made by default.
    EXPECT_EQ(k2[2].id, "keep");
    EXPECT_EQ((*k2[2].shape)[0].fill.kind, Fill::Kind::Linear);
    // A shared shape is one item list wherever it is placed, in this symbol or another.
    EXPECT_EQ(k2[0].shape, dot.shape);
    // The dot is placed on both keyframes without an id, and the default ids agree although alpha
    // and visibility differ, so it counts as the same instance.
    EXPECT_EQ(k2[0].id, dot.id);
    EXPECT_EQ(lib.findSymbol("mcDot")->keyframes[0].placements[0].shape, dot.shape);
    // Different things at one depth are different instances by default.
    EXPECT_NE(k1[1].id, k2[0].id);
}

// Cuts the fixture short at every third byte, starting with the empty text. Each cut must be
// refused with a message and must leave no symbol, wherever the reader was at that point.
TEST(ArtLibraryTest, TruncatedFilesAlwaysFailCleanly) {
    const std::string full = kFixture;
    for (std::size_t n = 0; n < full.size(); n += 3) {
        Library lib;
        std::string error;
        EXPECT_FALSE(lib.loadText("fixture.json", full.substr(0, n), &error)) << n;
        // No space after the colon here, unlike the messages on content: a cut file is broken
        // JSON, so line and column follow the name.
        EXPECT_THAT(error, HasSubstr("fixture.json:")) << n;
        EXPECT_TRUE(lib.symbolNames().empty());
    }
}

TEST(ArtLibraryTest, ValidateReferencesFindsMissingSymbolsSoundsAndCycles) {
    struct Case {
        const char* json;
        // Pieces that must all occur in the one message the check returns.
        std::vector<const char*> errors;
    };
    // The last case closes its ring through frame 2 of B, so the check has to look at every
    // keyframe and not only at the first. The message spells out the way round, A > B > C > A,
    // ending on the symbol it began with.
    const std::vector<Case> cases = {
        {R"({"symbols": [{"class": "A", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "Nope"}]}]}]})",
         {"v.json: symbol 'A': keyframe at frame 1: placement at depth 1: unknown symbol 'Nope'"}},
        {R"({"symbols": [{"class": "A", "sounds": [{"frame": 1, "sound": "ding"}]}]})",
         {"symbol 'A': frame 1: unknown sound 'ding'"}},
        {R"({"symbols": [{"class": "A", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "A"}]}]}]})",
         {"symbol 'A' contains itself: A > A"}},
        {R"({"symbols": [
              {"class": "A", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "B"}]}]},
              {"class": "B", "frames": 2, "keyframes": [{"frame": 1}, {"frame": 2, "place": [{"depth": 1, "symbol": "C"}]}]},
              {"class": "C", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "A"}]}]}]})",
         {"contains itself: A > B > C > A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Library lib;
        std::string error;
        // These files load without complaint: a name that is not defined yet may still come from a
        // later file, so only validateReferences can call it unknown.
        ASSERT_TRUE(lib.loadText("v.json", c.json, &error)) << error;
        EXPECT_FALSE(lib.validateReferences(&error));
        for (const char* e : c.errors) EXPECT_THAT(error, HasSubstr(e));
    }
    // A symbol placed twice along different branches is no cycle.
    Library lib;
    std::string error;
    // A holds B and C, and B holds C as well. C is met twice but never inside itself, so a check
    // that merely remembered visited symbols would wrongly refuse this.
    ASSERT_TRUE(lib.loadText("v.json", R"({"symbols": [
        {"class": "A", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "B"}, {"depth": 2, "symbol": "C"}]}]},
        {"class": "B", "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "C"}]}]},
        {"class": "C"}]})",
                             &error));
    EXPECT_TRUE(lib.validateReferences(&error)) << error;
}

// Counts how many instances a registered factory has made. The count belongs to the whole program
// and is not reset between tests, so an exact total holds only for the test that makes the first
// ones; a later test has to compare with a value taken beforehand.
struct CountingClip : Clip {
    static inline int made = 0;
    CountingClip() { ++made; }
};

TEST(ArtLibraryTest, CreateMakesRegisteredClassesOrPlainClipsOnFrameOne) {
    Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText("fixture.json", kFixture, &error)) << error;
    // Registered for mcDot only, so mcRoot below comes out as a plain clip while its child is a
    // CountingClip.
    lib.registerClass("mcDot", [] { return std::make_shared<CountingClip>(); });

    // A name that no art file defines gives a null pointer and not an empty clip.
    EXPECT_EQ(lib.create("mcNope"), nullptr);

    auto root = lib.createClip("mcRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->className(), "mcRoot");
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(root->totalFrames(), 6);
    // The four placements of the keyframe at frame 1; the one at depth 6 comes only with frame 3.
    EXPECT_EQ(root->numChildren(), 4);
    auto* a = root->getChildByName("mcA");
    ASSERT_NE(a, nullptr);
    // The child was made by placing it, not by a call of create, and must still go through the
    // registered factory.
    EXPECT_NE(dynamic_cast<CountingClip*>(a), nullptr);
    // The class name is the symbol's name in the art, whatever C++ type stands behind it.
    EXPECT_EQ(a->className(), "mcDot");
    EXPECT_EQ(a->x(), 10);
    // One instance so far, for mcA; building the root must not make spare ones.
    EXPECT_EQ(CountingClip::made, 1);

    auto dot = lib.create("mcDot");
    EXPECT_NE(dynamic_cast<CountingClip*>(dot.get()), nullptr);
    EXPECT_EQ(CountingClip::made, 2);
}

// The page fetches the game frame's art after the title runs: files added late join the
// library, existing instances and registered classes stay as they were, and a late file that
// clashes with an earlier one adds nothing.
TEST(ArtLibraryTest, ArtFilesAddedAfterTheStartJoinTheLibrary) {
    Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadText("shell.json", R"({"symbols": [{"class": "mcShell"}]})", &error))
        << error;
    // A class may be registered before its art has arrived. Until then create gives null, as
    // checked below, and the registration takes effect once room.json is loaded.
    lib.registerClass("mcRoom", [] { return std::make_shared<CountingClip>(); });
    auto shell = lib.createClip("mcShell");
    ASSERT_NE(shell, nullptr);
    const SymbolDef* shellDef = lib.findSymbol("mcShell");
    EXPECT_EQ(lib.create("mcRoom"), nullptr);

    ASSERT_TRUE(lib.loadText("rooms/room.json", R"({
        "sounds": {"waves": {"file": "sounds/waves.ogg", "ms": 900}},
        "symbols": [{"class": "mcRoom", "sounds": [{"frame": 1, "sound": "waves"}],
                     "keyframes": [{"frame": 1, "place": [{"depth": 1, "symbol": "mcShell"}]}]}]})",
                             &error))
        << error;
    EXPECT_TRUE(lib.validateReferences(&error)) << error;
    // Compares addresses, not contents: a pointer from findSymbol stays good while later files are
    // added.
    EXPECT_EQ(lib.findSymbol("mcShell"), shellDef);  // earlier definitions do not move
    // Earlier tests may have made some already, so only the difference is checked.
    const int before = CountingClip::made;
    auto room = lib.createClip("mcRoom");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(CountingClip::made, before + 1);
    EXPECT_EQ(room->numChildren(), 1);
    ASSERT_NE(lib.findSound("waves"), nullptr);
    // Files are listed in the order they were loaded, under the names given to loadText.
    EXPECT_EQ(lib.files(), (std::vector<std::string>{"shell.json", "rooms/room.json"}));

    // The new symbol comes before the clashing one, so this also shows that mcLate is not kept
    // from a file that is refused later on.
    EXPECT_FALSE(lib.loadText(
        "again.json", R"({"symbols": [{"class": "mcLate"}, {"class": "mcShell"}]})", &error));
    EXPECT_THAT(error, HasSubstr("already defined in shell.json"));
    EXPECT_EQ(lib.findSymbol("mcLate"), nullptr);
}

// Binary mode writes the bytes as given. The result of fclose counts as well, because buffered
// bytes may reach the disk only then.
bool writeFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(text.data(), 1, text.size(), f);
    return std::fclose(f) == 0;
}

// Reads in pieces of up to 4096 bytes and appends them, so the caller passes an empty string to
// get the file alone.
bool readAll(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    std::fclose(f);
    return true;
}

TEST(ArtLibraryTest, LoadDirectoryLoadsEveryFileAndReportsTheBadOnes) {
    // The folder is not removed afterwards. On a later run mkdir finds it there, which does no
    // harm as its result is not used, and the files are written anew.
    const std::string dir = ::testing::TempDir() + "art_library_test";
    ::mkdir(dir.c_str(), 0755);
    ::mkdir((dir + "/sub").c_str(), 0755);
    ASSERT_TRUE(writeFile(dir + "/a.json", R"({"symbols": [{"class": "A"}]})"));
    ASSERT_TRUE(writeFile(dir + "/sub/b.json", R"({"symbols": [{"class": "B"}]})"));
    // Defines A a second time. As a.json is taken first, c.json is the one refused.
    ASSERT_TRUE(writeFile(dir + "/c.json", R"({"symbols": [{"class": "A"}]})"));
    // Not JSON at all: it must be passed over without an error, which the exact message below
    // confirms.
    ASSERT_TRUE(writeFile(dir + "/notes.txt", "not art"));

    Library lib;
    std::string error;
    // False because one file failed, yet the others are loaded and stay: sub/b.json comes after
    // c.json and is still there.
    EXPECT_FALSE(lib.loadDirectory(dir, &error));
    EXPECT_EQ(error, "c.json: symbol 'A' is already defined in a.json");
    // Names are relative to the folder, with the subfolder in front, and the refused file is not
    // among them.
    EXPECT_EQ(lib.files(), (std::vector<std::string>{"a.json", "sub/b.json"}));
    EXPECT_EQ(lib.symbolNames(), (std::vector<std::string>{"A", "B"}));

    EXPECT_FALSE(lib.loadDirectory(dir + "/missing", &error));
    EXPECT_THAT(error, HasSubstr("cannot open"));
}

TEST(ArtLibraryTest, TheFormatDocumentsExampleLoads) {
    std::string doc;
    ASSERT_TRUE(readAll(std::string(VANTOR_SOURCE_DIR) + "/docs/art-format.md", &doc));
    const auto start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // The opening mark is 8 characters long, three backticks, "json" and the line break. The
    // search for the closing mark starts behind it, as it would otherwise find the opening one
    // again.
    const auto end = doc.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    Library lib;
    std::string error;
    // Takes what lies between the two marks: from start + 8, with end - start - 8 characters. Only
    // the first JSON block of the document is tried.
    EXPECT_TRUE(lib.loadText("example.json", doc.substr(start + 8, end - start - 8), &error))
        << error;
    EXPECT_TRUE(lib.validateReferences(&error)) << error;
    // Renaming a symbol in the document's example needs the same change here.
    EXPECT_EQ(lib.symbolNames(), (std::vector<std::string>{"mcLamp", "mcRoom"}));
}

// The demonstration's art: the demo code and the scenario tests rely on these names and places.
TEST(ArtLibraryTest, DemoArtHasTheLampButtonAndStatus) {
    Library lib;
    std::string error;
    ASSERT_TRUE(lib.loadFile(std::string(VANTOR_SOURCE_DIR) + "/art/demo.json", &error)) << error;
    ASSERT_TRUE(lib.validateReferences(&error)) << error;

    const SymbolDef* demo = lib.findSymbol("Demo");
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->labels.size(), 2u);
    EXPECT_EQ(demo->labels[0].name, "Start");
    EXPECT_EQ(demo->labels[1].name, "Pressed");
    const SymbolDef* light = lib.findSymbol("mcLight");
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(light->labels.size(), 2u);
    EXPECT_EQ(light->labels[0].name, "Off");
    EXPECT_EQ(light->labels[1].name, "On");
    // The two states of the lamp are told apart by the number of things placed, so art that shows
    // them by colour alone would fail here.
    EXPECT_NE(light->keyframeAt(1)->placements.size(), light->keyframeAt(2)->placements.size());

    // Finds the status text by its field name on the keyframe in force at the given frame. Without
    // such a text it gives "(none)", so the comparison fails with a readable value. Both returns
    // must be std::string, since the lambda's type is deduced from them.
    auto statusText = [&](int frame) {
        for (const PlacementDef& p : demo->keyframeAt(frame)->placements)
            if (p.name == "txtStatus" && p.text) return p.text->text;
        return std::string("(none)");
    };
    EXPECT_EQ(statusText(1), "Waiting");
    EXPECT_EQ(statusText(2), "Pressed!");

    auto root = lib.createClip("Demo");
    ASSERT_NE(root, nullptr);
    auto* button = root->getChildByName("btnPress");
    auto* lamp = root->getChildByName("mcLight");
    ASSERT_TRUE(button && lamp);
    // Measured in the root's coordinates, which the points below use as well: the button spans 300
    // to 500 across and 380 to 440 down.
    const Rect box = button->getBounds(root.get());
    EXPECT_NEAR(box.left(), 300, 1.5);
    EXPECT_NEAR(box.right(), 500, 1.5);
    EXPECT_NEAR(box.top(), 380, 1.5);
    EXPECT_NEAR(box.bottom(), 440, 1.5);
    // The first two points lie inside the button, the second only 10 from its left and top edges.
    // The third is 80 above it and must miss.
    EXPECT_TRUE(button->hitTestPoint(400, 410, true));
    EXPECT_TRUE(button->hitTestPoint(310, 390, true));
    EXPECT_FALSE(button->hitTestPoint(400, 300, true));
    // Values of y grow downwards, so the lamp has to end above the button's upper edge and the two
    // do not overlap.
    EXPECT_LT(lamp->getBounds(root.get()).bottom(), box.top());
}

}  // namespace
