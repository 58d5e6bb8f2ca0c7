// What a room's art shows, saved and put back: the display trees, the clips the pause stopped,
// the masks, the properties hung on clips, the walk grids, and the clip paths they are named by.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "pier_fixture.h"
#include "save/clip_paths.h"
#include "save/dynvar_records.h"
#include "save/record_sync.h"
#include "save/record_text.h"
#include "save/terrain_record.h"
#include "save/tree_records.h"
#include "save/value_codec.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

using Edit = std::function<void(std::string&)>;

// The line of `text` that begins with `prefix`, cut in its "%" fields.
std::size_t lineStart(const std::string& text, const std::string& prefix) {
    // The search includes the line break before the prefix, so the record's first line is never
    // found this way: it shares its line with the three-character head. The 2 added steps over the
    // break. When nothing matches, the test is marked failed and 0 is returned, which keeps the
    // later substr and replace calls within range.
    const std::size_t at = text.find("\r\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    return at == std::string::npos ? 0 : at + 2;
}

// Swaps a whole line together with its line break, so an empty `line` removes the line and leaves
// no blank one behind. The last line of a tree record has no break after it; there the replacement
// runs to the end of the text.
void replaceLine(std::string& text, const std::string& prefix, const std::string& line) {
    const std::size_t start = lineStart(text, prefix);
    const std::size_t end = text.find("\r\n", start);
    text.replace(start, end == std::string::npos ? std::string::npos : end + 2 - start,
                 line.empty() ? "" : line + "\r\n");
}

// Field `field` of the line (0 is the depth); field 4 is the clip's state, whose value `value`
// (0 frame, 1 visible, 2 alpha, 8 x ...) is replaced when value >= 0.
Edit editLine(const std::string& prefix, std::size_t field, const std::string& to, int value = -1) {
    // The closure copies its arguments, because the case tables build their edits first and run
    // them later, when the temporaries passed here are gone.
    return [=](std::string& text) {
        const std::size_t start = lineStart(text, prefix);
        const std::string line = text.substr(start, text.find("\r\n", start) - start);
        std::vector<std::string> f;
        for (std::string_view p : save::Cut(line, "%")) f.emplace_back(p);
        // Without a value number the whole field is swapped. `at` throws if the line has fewer
        // fields than the case expects, so an edit cannot quietly miss.
        if (value < 0) {
            f.at(field) = to;
        } else {
            // The state is a list cut at "$", and one entry is changed while its neighbours stay.
            // With to "9999" and value 0, a state "1$1$1" becomes "9999$1$1".
            std::vector<std::string> v;
            for (std::string_view p : save::Cut(f.at(field), "$")) v.emplace_back(p);
            v.at(static_cast<std::size_t>(value)) = to;
            f[field].clear();
            for (std::size_t i = 0; i < v.size(); ++i) f[field] += (i ? "$" : "") + v[i];
        }
        // The separator goes before each field but the first, so a line cut and joined again
        // differs from the old one only in the edited place.
        std::string joined;
        for (std::size_t i = 0; i < f.size(); ++i) joined += (i ? "%" : "") + f[i];
        replaceLine(text, prefix, joined);
    };
}

// Fixture for tests on the running pier room. The helpers look clips up afresh at each call, by a
// dotted path that starts below the room's own clip.
class SavedTrees : public PlayingOnThePier {
protected:
    objScene* pier() { return Engine::world().curScene; }
    rt::Clip& pierClip() { return *pier()->Movie; }
    // A path that finds nothing marks the test failed and hands back the room clip, so the caller
    // still holds a valid reference and the remaining checks can run.
    rt::DisplayObject& child(const std::string& dotted) {
        rt::DisplayObject* o = Engine::GetMovieByDotPath(&pierClip(), dotted);
        EXPECT_NE(o, nullptr) << dotted;
        return o ? *o : pierClip();
    }
    // An object that is not a clip is answered with the room clip as well, so the result can be
    // used without a null check.
    rt::Clip& clip(const std::string& dotted) {
        rt::Clip* c = child(dotted).asClip();
        return c ? *c : pierClip();
    }
};

// Records built by hand, without the game running.
class SavedTreeTexts : public GameTest {};

// A saved line cut at its separators: every piece, the empty ones too, in order.
TEST(SavedLines, ALineIsCutIntoEveryPieceBetweenItsSeparators) {
    // n separators give n + 1 pieces: "%%" gives three empty ones, and a text ending in its
    // separator gives an empty last piece. A carriage return alone is not a line break, so
    // "a\r\r\n" keeps one in its first piece.
    struct Case {
        std::string_view text, separator;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        {"0%mcBox%3%M%1$1$1", "%", {"0", "mcBox", "3", "M", "1$1$1"}},
        {"", "%", {""}},
        {"%%", "%", {"", "", ""}},
        {"a$", "$", {"a", ""}},
        {"a\r\nb\r\n\r\nc", "\r\n", {"a", "b", "", "c"}},
        {"a\r\r\n", "\r\n", {"a\r", ""}},
        {"no separator", "%", {"no separator"}},
        {"abc", "", {"abc"}},  // no separator to cut at: the whole text
    };
    for (const Case& c : cases)
        EXPECT_EQ(save::Cut(c.text, c.separator), c.pieces) << c.text << " at " << c.separator;
}

// Saves the room, changes something of each kind named in the title, loads the saved text and
// expects the very same text on saving again. Single values are then read from the clips
// themselves, so the proof does not rest on the writer alone.
TEST_F(SavedTrees, ARoomPutBackAfterFramesVisibilityAlphaGeometryAndStackingChanged) {
    WaitForControl();
    ASSERT_EQ(pier()->Name, "CUARTO_MUELLE");
    const std::optional<std::string> saved = save::SceneTreeText(*pier());
    ASSERT_TRUE(saved);
    // The head counts the scene's children; the scene's own line closes the record.
    EXPECT_EQ(saved->substr(0, 3), std::to_string(pierClip().numChildren()).insert(0, 1, '0'));
    // The closing line has no break after it, so the last break in the record is the one just
    // before it.
    EXPECT_EQ(saved->substr(saved->rfind("\r\n") + 2, 3), "-1%");

    // Kept by pointer: the reordering below moves another clip to the top, and the load must bring
    // this same object back there.
    const rt::DisplayObject* topBefore = pierClip().getChildAt(pierClip().numChildren() - 1);
    clip("mcBote").gotoAndStop(3);
    clip("mcPezAgua").setVisible(false);
    clip("mcOlas").setAlpha(0.25);
    rt::Clip& pig = clip("mcChanchoMuelle");
    const double pigX = pig.x(), pigY = pig.y();
    pig.setX(pigX + 33.5);
    pig.setY(pigY - 7);
    pig.setScaleX(1.25);
    clip("mcAuxCaña.mcGraph").setVisible(false);
    clip("mcAuxCaña.mcGraph").setAlpha(0.5);
    clip("mcPezAgua.mcGraph").gotoAndStop(2);
    // Stacking is changed in two ways, by moving one clip to the top and by swapping two others,
    // so the load has to restore the whole order and not a single position.
    pierClip().setChildIndex(&child("mcBote"), pierClip().numChildren() - 1);
    pierClip().swapChildren(&child("mcPalosAtras"), &child("mcPalosAdelante"));
    pierClip().setX(pierClip().x() + 12);
    pierClip().setAlpha(0.8);
    // Makes sure the changes show up in the record. If they did not, the comparison after loading
    // would hold even for a loader that did nothing.
    ASSERT_NE(save::SceneTreeText(*pier()), saved);

    EXPECT_EQ(save::LoadSceneTree(*pier(), *saved), std::nullopt);
    EXPECT_EQ(save::SceneTreeText(*pier()), saved);
    EXPECT_EQ(pig.x(), pigX);
    EXPECT_EQ(pig.y(), pigY);
    EXPECT_EQ(pig.scaleX(), 1);
    EXPECT_TRUE(clip("mcPezAgua").visible());
    EXPECT_EQ(pierClip().getChildAt(pierClip().numChildren() - 1), topBefore);
    EXPECT_FALSE(clip("mcBote").isPlaying());  // put on its frame and stopped there
}

// Walks the art of all the rooms, not just the one on stage, checks the clip names a saved record
// depends on, and loads each room's own record back over it.
TEST_F(SavedTrees, EveryRoomIsNamedForSavingAndLoadsBackUnchanged) {
    WaitForControl();
    // Clips are found again by name ("mc"), or by index and their editor name ("instance",
    // "btn"): any other name in the art is a naming slip.
    std::function<void(const rt::Container&, const std::string&)> names =
        [&](const rt::Container& c, const std::string& where) {
            // The name rule is applied to clips alone, but the walk goes down into every
            // container. The lambda is held in a std::function because it has to call itself by
            // name.
            for (const auto& o : c.children()) {
                if (o->asClip()) {
                    EXPECT_TRUE(save::NameBegins(o->name(), "mc") ||
                                save::NameBegins(o->name(), "instance") ||
                                save::NameBegins(o->name(), "btn"))
                        << where << "." << o->name();
                }
                if (const rt::Container* inner = o->asContainer())
                    names(*inner, where + "." + o->name());
            }
        };
    const WorldState& w = Engine::world();
    ASSERT_EQ(w.nScenes, 26);
    // The records are all taken before the first load, so none of them can be coloured by a load.
    // Scenes count from 1 and this vector from 0, hence records[n - 1] for scene n.
    std::vector<std::string> records;
    // The clock covers the writing only. The figure is printed and not checked, so a slow machine
    // does not fail the test.
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= w.nScenes; ++n) records.push_back(*save::SceneTreeText(*w.Scenes.at(n)));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::size_t chars = 0;
    for (const std::string& r : records) chars += r.size();
    std::printf("[ bench ] display trees of %d rooms: %.2f ms, %zu characters\n", w.nScenes, ms,
                chars);
    for (int n = 1; n <= w.nScenes; ++n) {
        objScene& scene = *w.Scenes.at(n);
        names(*scene.Movie, scene.Name);
        EXPECT_EQ(save::LoadSceneTree(scene, records[n - 1]), std::nullopt) << scene.Name;
        EXPECT_EQ(save::SceneTreeText(scene), records[n - 1]) << scene.Name;
    }
}

// Each case damages a fresh copy of a good record in one way. Damage either refuses the record
// with code 2 or is logged and skipped while the load succeeds; both must leave a log line.
TEST_F(SavedTrees, BrokenTreeRecordsAreRefusedOrSkippedWithALogLine) {
    WaitForControl();
    const std::string saved = *save::SceneTreeText(*pier());
    // The stored slot is read before the cases and compared after them: loading a tree record,
    // good or broken, must not write to storage.
    const std::string slot = Engine::ReadStorage("slot1.txt");
    const std::string boat = "0%mcBote%";
    const std::string head = saved.substr(0, 3);
    struct Case {
        const char* what;
        Edit edit;
        bool loads;  // logged and skipped, the rest restored
    };
    // Inserted lines go in at offset 3, right behind the head. Where a child is missing decides
    // the outcome: a wrong name or index on a depth-0 line refuses the record, while the same
    // fault on a depth-1 line skips that child. The signature literal is split into pieces because
    // a hex escape would otherwise swallow the digit after it.
    const Case cases[] = {
        {"a stored count that differs",
         [](std::string& t) { t.replace(0, 3, std::to_string(std::stoi(t.substr(0, 3)) + 1)); },
         false},
        {"a head that is no number", [](std::string& t) { t.replace(0, 3, "0x1"); }, false},
        {"a record shorter than its head", [](std::string& t) { t.resize(2); }, false},
        {"depth-0 lines fewer than the head",
         [](std::string& t) { replaceLine(t, "0%instance9%", ""); }, false},
        {"a line with too few fields", [&](std::string& t) { replaceLine(t, boat, "0%mcBote%6"); },
         false},
        {"a clip line without its state",
         [&](std::string& t) { replaceLine(t, boat, "0%mcBote%6%M"); }, false},
        {"a depth that jumps", [&](std::string& t) { t.insert(3, "4%instance1%0%S\r\n"); }, false},
        {"a depth that is no number", [&](std::string& t) { t.insert(3, "x%instance1%0%S\r\n"); },
         false},
        {"a kind that is no kind", editLine(boat, 3, "Q"), false},
        {"an index that is no number", editLine(boat, 2, "-3"), false},
        {"a named clip the room lacks", editLine(boat, 1, "mcBoteDeOtro"), false},
        {"an index outside the room", editLine(boat, 2, "999"), false},
        {"a frame out of range", editLine(boat, 4, "9999", 0), false},
        {"a frame that is not whole", editLine(boat, 4, "2.5", 0), false},
        {"a visibility that is no flag", editLine(boat, 4, "yes", 1), false},
        {"an absurd alpha", editLine(boat, 4, "7", 2), false},
        {"an absurd x", editLine(boat, 4, "1e300", 8), false},
        {"a y that is no number", editLine(boat, 4, "NaN", 9), false},
        {"a state with values missing", editLine("1%mcGraph%", 4, "1$1"), false},
        {"no line of the room clip", [](std::string& t) { t.resize(t.rfind("\r\n") + 2); }, false},
        {"a broken line of the room clip",
         [](std::string& t) { t.replace(t.rfind("\r\n") + 2, std::string::npos, "-1%1$1"); },
         false},
        {"lines after the room clip's", [](std::string& t) { t += "\r\n0%instance9%8%S"; }, false},
        {"a child missing at its index", editLine("1%mcBase%", 2, "77"), true},
        {"a child of another name at its index", editLine("1%mcBase%", 1, "mcOtro"), true},
        {"a child of another kind at its index", editLine("1%mcBase%", 3, "T"), true},
        {"a signature that finds no clip",
         editLine(boat, 1,
                  "3\xC2\xB0"
                  "1\xC2\xB0"
                  "2"),
         true},
    };
    for (const Case& c : cases) {
        std::string text = saved;
        c.edit(text);
        // An edit that left the text alone would test the good record, so the case stops here
        // instead of reporting a misleading result.
        ASSERT_NE(text, saved) << c.what;
        // The log only has to grow, so its length before the load is enough to tell. For a refused
        // record the last line must also name the room, so the log shows which room failed.
        const std::size_t logged = log.size();
        const std::optional<int> result = save::LoadSceneTree(*pier(), text);
        EXPECT_EQ(result, c.loads ? std::nullopt : std::optional<int>(2)) << c.what;
        EXPECT_GT(log.size(), logged) << c.what;
        if (!c.loads && log.size() > logged) {
            EXPECT_NE(log.back().find("CUARTO_MUELLE"), std::string::npos)
                << c.what << ": " << log.back();
        }
        // The good record still puts the room back.
        ASSERT_EQ(save::LoadSceneTree(*pier(), saved), std::nullopt) << c.what;
    }
    EXPECT_EQ(save::SceneTreeText(*pier()), saved);
    EXPECT_EQ(Engine::ReadStorage("slot1.txt"), slot);
}

// Pins the exact text of a small record: a head of three digits, then one line per child with
// depth, name, index and kind. Shapes carry no state field, so their lines end at "S".
TEST_F(SavedTreeTexts, SevenUnnamedShapesGiveTheirCountAndFourFieldsEach) {
    auto room = std::make_shared<rt::Clip>();
    for (int i = 0; i < 7; ++i) {
        auto s = std::make_shared<rt::Shape>();
        s->setName("instance" + std::to_string(i + 1));
        room->addChild(s);
    }
    objScene scene("CUARTO_PRUEBA", room, "");
    const std::string text = *save::SceneTreeText(scene);
    std::string expected = "007";
    // Children are written from the highest index down, so the first line is "0%instance7%6%S" and
    // the last "0%instance1%0%S".
    for (int i = 6; i >= 0; --i)
        expected += "0%instance" + std::to_string(i + 1) + "%" + std::to_string(i) + "%S\r\n";
    // The room clip's line holds eight values, fewer than the state of a clip inside the room,
    // where x and y are values 8 and 9.
    EXPECT_EQ(text, expected + "-1%1$1$0$1$1$0$0$0");
    EXPECT_EQ(save::LoadSceneTree(scene, text), std::nullopt);
    // A clip kept out of saving is not counted on either side.
    auto out = std::make_shared<rt::Clip>();
    out->setName("mcFuera");
    // The property is set to false and the clip is still left out: it is enough that the property
    // is there, whatever its value.
    out->fields.set("DontSave", rt::Value(false));
    room->addChild(out);
    EXPECT_EQ(save::SceneTreeText(scene)->substr(0, 3), "007");
    // The text was written before mcFuera joined the room. It still loads with eight children
    // present, because the loader's count leaves that clip out too.
    EXPECT_EQ(save::LoadSceneTree(scene, text), std::nullopt);
}

// Names each object in both notations and finds it again. A display path ends every part with "|",
// the room's own included, while a dotted path puts "." between parts and is also what a saved
// clip value holds after "M%".
TEST_F(SavedTrees, ClipPathsAndSignaturesRoundTrip) {
    WaitForControl();
    const std::string room = pierClip().name();
    rt::DisplayObject& head = child("mcVantor.mcCabeza");
    rt::DisplayObject* unnamed = nullptr;
    // There is no break, so the last matching clip is taken. Such an automatic name is not used in
    // paths; the clip's signature stands in its place.
    for (const auto& o : head.asContainer()->children())
        if (o->asClip() && save::NameBegins(o->name(), "instance")) unnamed = o.get();
    ASSERT_NE(unnamed, nullptr);
    rt::DisplayObject* onlyChild = child("mcWalkRange").asContainer()->getChildAt(0);
    struct Case {
        rt::DisplayObject* object;
        std::string path;  // display path
        bool dotted;       // its dotted path finds it too (an object without a name has none)
    };
    const Case cases[] = {
        {&pierClip(), room + "|", true},
        {&child("mcBote"), room + "|mcBote|", true},
        {&child("mcAuxCaña.mcGraph"), room + "|mcAuxCaña|mcGraph|", true},
        {onlyChild, room + "|mcWalkRange|UNIQUE_CHILD|", false},
        {unnamed, room + "|mcVantor|mcCabeza|" + Engine::GetMovieSignature(unnamed) + "|", true},
    };
    // Passing a null start makes the lookup begin from the room's name in the path. For the only
    // child of mcWalkRange the display path leads back to it, but the dotted one is expected to
    // find something else or nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::GetMoviePath(c.object), c.path);
        EXPECT_EQ(Engine::GetMovieByPath(nullptr, c.path), c.object) << c.path;
        const std::string dotted = Engine::GetMovieFullName(c.object);
        EXPECT_EQ(Engine::GetMovieByDotPath(nullptr, dotted) == c.object, c.dotted) << dotted;
        EXPECT_EQ(SaveUtil::EncodeValue(rt::Value(c.object->shared_from_this()), "k"),
                  "M%" + dotted);
    }
    EXPECT_NE(Engine::GetMovieSignature(unnamed).find(save::SignatureSeparator), std::string::npos);
    // The root and a clip that was never added to the display have no place inside a room, so they
    // give "U" as dotted name and an empty display path.
    auto off = std::make_shared<rt::Clip>();
    for (rt::DisplayObject* none : {static_cast<rt::DisplayObject*>(Engine::ctx().root),
                                    static_cast<rt::DisplayObject*>(off.get())}) {
        EXPECT_EQ(Engine::GetMovieFullName(none), "U");
        EXPECT_EQ(Engine::GetMoviePath(none), "");
    }
    // A path is refused as a whole if any part fails: an unknown room, a last part without its
    // closing "|", an empty part, a missing clip, or UNIQUE_CHILD asked of an object that has no
    // single child to give.
    for (const std::string& broken :
         {std::string(), std::string("mcNada|"), room + "|mcBote", room + "||",
          room + "|mcBote|mcNada|", room + "|mcWalkRange|UNIQUE_CHILD|UNIQUE_CHILD|"})
        EXPECT_EQ(Engine::GetMovieByPath(nullptr, broken), nullptr) << broken;
    // mcBote does exist in the room, so a lookup that stepped over the missing part would wrongly
    // find it.
    EXPECT_EQ(Engine::GetMovieByDotPath(nullptr, room + ".mcNada.mcBote"), nullptr);
}

// The two clips differ by 0.5 in x, far more than the tolerance, so each signature can match one
// of them at most. The second and third parts are x and y.
TEST_F(SavedTreeTexts, ASignatureMatchesWithinAHundredth) {
    auto parent = std::make_shared<rt::Clip>();
    auto a = std::make_shared<rt::Clip>();
    auto b = std::make_shared<rt::Clip>();
    a->setX(10);
    a->setY(20);
    b->setX(10.5);
    b->setY(20);
    parent->addChild(a);
    parent->addChild(b);
    const std::string deg = std::string(save::SignatureSeparator);
    EXPECT_EQ(Engine::GetMovieSignature(a.get()), "1" + deg + "10" + deg + "20");
    struct Case {
        std::string signature;
        rt::DisplayObject* found;
    };
    // 10.005 is 0.005 away from the first clip's x and matches; 10.02 is 0.02 away and does not.
    // The first part has to agree as well, and a part that is missing, empty or not a number finds
    // nothing.
    const Case cases[] = {
        {"1" + deg + "10" + deg + "20", a.get()},
        {"1" + deg + "10.005" + deg + "20", a.get()},
        {"1" + deg + "10.02" + deg + "20", nullptr},
        {"1" + deg + "10.5" + deg + "19.995", b.get()},
        {"2" + deg + "10" + deg + "20", nullptr},
        {"x" + deg + "10" + deg + "20", nullptr},
        {"1" + deg + "10", nullptr},
        {"1" + deg + "a" + deg + "20", nullptr},
        {"1" + deg + deg + "20", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::FindChildBySignature(parent.get(), c.signature), c.found) << c.signature;
    EXPECT_EQ(Engine::FindChildBySignature(nullptr, "1" + deg + "10" + deg + "20"), nullptr);
}

// Fills the stopped-clip list and the mask lists by hand, writes both records, wipes the state and
// loads it back. The records are then damaged to see that a refusal changes nothing.
TEST_F(SavedTrees, PlayingClipsAndMasksComeBackOnTheirFrames) {
    WaitForControl();
    EngineState& e = Engine::state();
    WorldState& w = Engine::world();
    rt::Clip& boat = clip("mcBote");
    rt::Clip& waves = clip("mcOlas");
    // The list counts from 1: entry 0 is an empty filler, kept in step with the 0 at the head of
    // the frame list, and nChangedMovies leaves it out. The entries are weak pointers, so they do
    // not keep a clip alive.
    e.ChangedMovies = {{},
                       std::static_pointer_cast<rt::Clip>(boat.shared_from_this()),
                       std::static_pointer_cast<rt::Clip>(waves.shared_from_this())};
    e.ChangedMoviesFrame = {0, 10, 5};
    e.nChangedMovies = 2;
    rt::DisplayObject& masked = child("mcPezAgua");
    rt::DisplayObject& mask = child("mcAuxCaña");
    masked.setMask(mask.shared_from_this());
    // Unlike the list above, these two start at 0 and pair up by position: the clip at one index
    // is masked by the object at the same index in the other.
    w.MaskedMovies = {&masked};
    w.MaskMovies = {&mask};
    w.nMasks = 1;
    const std::string room = pierClip().name();
    const std::string playing = save::PlayingMoviesText();
    const std::string masks = save::MasksText();
    EXPECT_EQ(playing, room + "|mcBote|%10\r\n" + room + "|mcOlas|%5\r\n");
    EXPECT_EQ(masks, room + "|mcPezAgua|%" + room + "|mcAuxCaña|\r\n");

    // The lists go back to their empty form, which still holds the filler at 0, and the real mask
    // is taken off too. Otherwise the checks below could pass on what was left over.
    e.ChangedMovies.assign(1, {});
    e.ChangedMoviesFrame.assign(1, 0);
    e.nChangedMovies = 0;
    masked.setMask(nullptr);
    w.MaskedMovies.clear();
    w.MaskMovies.clear();
    w.nMasks = 0;
    // Sets the boat running from frame 1, so that finding it stopped on frame 10 can only be the
    // work of the load.
    boat.gotoAndPlay(1);
    ASSERT_EQ(save::LoadPlayingMoviesText(playing), std::nullopt);
    ASSERT_EQ(save::LoadMasksText(masks), std::nullopt);
    EXPECT_EQ(e.nChangedMovies, 2);
    EXPECT_EQ(e.ChangedMovies.at(1).lock().get(), &boat);
    EXPECT_EQ(e.ChangedMoviesFrame.at(2), 5);
    EXPECT_EQ(boat.currentFrame(), 10);
    EXPECT_FALSE(boat.isPlaying());
    EXPECT_EQ(waves.currentFrame(), 5);
    EXPECT_EQ(masked.mask().get(), &mask);
    EXPECT_EQ(w.nMasks, 1);
    EXPECT_EQ(save::PlayingMoviesText(), playing);
    EXPECT_EQ(save::MasksText(), masks);

    // Among these are frames outside the clip's range (0 and 9999), a missing "%" and a path
    // without its closing "|". The same lines serve as bad mask records, since what follows the
    // "%" is no path to a mask.
    const std::string cases[] = {
        room + "|mcBote|10", room + "|mcBote|%0", room + "|mcBote|%9999", room + "|mcBote|%x",
        room + "|mcNada|%3", room + "|mcBote%3",  room + "|mcBote|%1e9",
    };
    for (const std::string& bad : cases) {
        EXPECT_EQ(save::LoadPlayingMoviesText(bad + "\r\n"), 2) << bad;
        EXPECT_EQ(save::LoadMasksText(bad + "\r\n"), 2) << bad;
    }
    // Both paths are good here, but they name the same clip, and a clip cannot be its own mask.
    EXPECT_EQ(save::LoadMasksText(room + "|mcBote|%" + room + "|mcBote|\r\n"), 2);
    // A refused record leaves the lists as they were.
    EXPECT_EQ(e.nChangedMovies, 2);
    EXPECT_EQ(masked.mask().get(), &mask);
}

// Uses the list the game itself builds on pausing, where the test above built one by hand. That
// covers clips met in real play, with or without a usable name.
TEST_F(SavedTrees, EveryClipThePauseStoppedCanBeNamedAndFoundAgain) {
    WaitForControl();
    host->stage().keyDown(27);
    host->stage().keyUp(27);
    // The pause is not reached at the key press itself, so the game is given twelve ticks before
    // its state is checked.
    for (int n = 0; n < 12; ++n) host->tick();
    ASSERT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
    EngineState& e = Engine::state();
    ASSERT_GT(e.nChangedMovies, 0);
    // Copied out first, because the load rewrites the very lists being compared.
    std::vector<std::pair<rt::Clip*, int>> stopped;
    for (int n = 1; n <= e.nChangedMovies; ++n)
        stopped.emplace_back(e.ChangedMovies[n].lock().get(), e.ChangedMoviesFrame[n]);
    const std::string text = save::PlayingMoviesText();
    // One line per stopped clip: a clip that could not be named would make the record shorter than
    // the list.
    EXPECT_EQ(save::Lines(text).size(), stopped.size()) << text;

    ASSERT_EQ(save::LoadPlayingMoviesText(text), std::nullopt);
    ASSERT_EQ(e.nChangedMovies, static_cast<int>(stopped.size()));
    for (int n = 1; n <= e.nChangedMovies; ++n) {
        EXPECT_EQ(e.ChangedMovies[n].lock().get(), stopped[n - 1].first);
        EXPECT_EQ(e.ChangedMoviesFrame[n], stopped[n - 1].second);
        EXPECT_EQ(stopped[n - 1].first->currentFrame(), stopped[n - 1].second);
    }
}

// Changes, clears and adds properties of several types, then loads the saved text over them. A
// line reads as a clip's path, "@", and entries of name, type and value, each closed by "|"; the
// room's own clip goes by SCENE.
TEST_F(SavedTrees, PropertiesHungOnClipsRoundTrip) {
    WaitForControl();
    const std::string saved = save::SceneDynVarsText(*pier());
    EXPECT_NE(saved.find("mcVantor@"), std::string::npos);
    EXPECT_NE(saved.find("\r\nSCENE@Scene%E%"), std::string::npos);
    rt::Clip& hero = clip("mcVantor");
    rt::Clip& bucket = clip("mcBaldeGusanosInv");
    rt::Clip& rod = clip("mcCanaPescarInv.mcGraph");
    // The item is remembered so that the restored property can be compared by identity. Equal text
    // alone would not show that it points at the same item again.
    const rt::Value owner = bucket.fields.get("OwnerItem");
    ASSERT_NE(ItemOf(owner), nullptr);
    // Number, text, flag, null, item and undefined are all used, so the load has to replace values
    // across types and not merely refresh those of the same type.
    hero.fields.set("Task", rt::Value(7));
    hero.fields.set("Expresion", rt::Value("Enojado"));
    hero.fields.set("InPlayAnimation", rt::Value(true));
    bucket.fields.set("OwnerItem", rt::Value(nullptr));
    bucket.fields.set("padre", ItemValue(Engine::world().Items.at(1)));
    rod.fields.set("Task", rt::Value());
    pierClip().fields.set("Scene", rt::Value(nullptr));
    ASSERT_NE(save::SceneDynVarsText(*pier()), saved);

    EXPECT_EQ(save::LoadSceneDynVarsText(*pier(), saved), std::nullopt);
    EXPECT_EQ(save::SceneDynVarsText(*pier()), saved);
    EXPECT_EQ(ItemOf(bucket.fields.get("OwnerItem")), ItemOf(owner));
    EXPECT_EQ(SceneOf(pierClip().fields.get("Scene")), pier());
    EXPECT_EQ(hero.fields.get("Expresion").toText(), "Normal");

    // Values that cannot be written are left out; a name that breaks the line too.
    hero.fields.set("Saludar",
                    rt::Value(rt::Function([](const rt::ValueList&) { return rt::Value(); })));
    hero.fields.set("mcGraph", rt::Value(child("mcVantor.mcGraph").shared_from_this()));
    // "|" closes an entry in the record, so this name would split its own entry in two.
    hero.fields.set("raro|nombre", rt::Value(1));
    const std::string written = save::SceneDynVarsText(*pier());
    EXPECT_EQ(written.find("Saludar"), std::string::npos);
    EXPECT_EQ(written.find("mcGraph%"), std::string::npos);
    EXPECT_EQ(written.find("raro"), std::string::npos);

    const std::string cases[] = {
        "mcVantor",                        // no "@"
        "mcNada@Task%N%1|",                // a clip the room lacks
        "mcVantor.mcNada@Task%N%1|",       // a path that breaks
        "mcVantor@Task|",                  // an entry without "%"
        "mcVantor@%N%1|",                  // no name
        "mcVantor@x y%N%1|",               // a name that is no identifier
        "mcVantor@Saludar%N%1|",           // would replace code
        "mcVantor@Task%M%mcNada.mcOtro|",  // a clip reference that breaks before its last name
        "mcVantor@Task%A%A&#|",            // a list inside a list
    };
    for (const std::string& bad : cases)
        EXPECT_EQ(save::LoadSceneDynVarsText(*pier(), bad + "\r\n"), 2) << bad;
    // One of the refused lines tried to put a number over Saludar. The function must still be
    // there, since a record can store data but could not bring code back.
    EXPECT_TRUE(hero.fields.get("Saludar").isFunction());
}

// Alters the pier's grid, saves the grids of all scenes, blanks them and expects every cell back.
// The terrain grids are compared too, although the test never alters them, to show that loading
// leaves them as they were.
TEST_F(SavedTrees, WalkGridsComeBackCellByCell) {
    WaitForControl();
    WorldState& w = Engine::world();
    objScene& scene = *pier();
    // Row 2 is edited below, so the grid needs at least three rows.
    ASSERT_GT(scene.nRows, 2);
    // Tasks and item bases change the grid while the game runs.
    scene.WalkMap[1][0] = 1 - scene.WalkMap[1][0];
    scene.WalkMap[2][3] = 1 - scene.WalkMap[2][3];
    scene.WalkMap[scene.nRows - 1].assign(scene.nCols, 1);
    // Full copies, taken after the edits and before the blanking, in scene order; scene n is found
    // at n - 1.
    std::vector<world::Grid> walk, terrain;
    for (const auto& s : w.Scenes) {
        walk.push_back(s->WalkMap);
        terrain.push_back(s->TerrainMap);
    }
    const std::string saved = save::TerrainsText();
    // One line per scene with breaks only between them, so 26 scenes give 25 line breaks.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), w.nScenes - 1);

    // Fresh grids of the same size take the place of the edited ones, so matching cells afterwards
    // must come from the record.
    for (const auto& s : w.Scenes) s->WalkMap = world::MakeGrid(s->nRows, s->nCols);
    ASSERT_EQ(save::LoadTerrainsText(saved), std::nullopt);
    for (int n = 1; n <= w.nScenes; ++n) {
        EXPECT_EQ(w.Scenes.at(n)->WalkMap, walk[n - 1]) << w.Scenes.at(n)->Name;
        EXPECT_EQ(w.Scenes.at(n)->TerrainMap, terrain[n - 1]) << w.Scenes.at(n)->Name;
    }
    EXPECT_EQ(save::TerrainsText(), saved);

    const std::vector<int> zip = scene.WalkMapZip;
    const std::string last = saved.substr(saved.rfind("\r\n") + 2);
    // A line is a list of rising numbers closed by -1, and there must be as many lines as scenes.
    // The broken versions keep the good lines and spoil the end, so a reader has to check the
    // whole record before it changes a scene; "9,3,-1" fails because 3 follows 9.
    const std::string cases[] = {
        saved + "\r\n-1",                                             // a line too many
        saved.substr(0, saved.rfind("\r\n")),                         // a line too few
        saved.substr(0, saved.rfind("\r\n") + 2) + "9,3,-1",          // not ascending
        saved.substr(0, saved.rfind("\r\n") + 2) + "5,x,-1",          // not a number
        saved.substr(0, saved.rfind("\r\n") + 2) + "5,10",            // no closing -1
        saved.substr(0, saved.rfind("\r\n") + 2) + "99999999999,-1",  // absurd
        std::string(),
    };
    for (const std::string& bad : cases) {
        // On failure the last 30 characters are shown, which is where the cases differ; the whole
        // record would bury them.
        EXPECT_EQ(save::LoadTerrainsText(bad), 2)
            << bad.substr(bad.size() > 30 ? bad.size() - 30 : 0);
        EXPECT_EQ(scene.WalkMapZip, zip);  // no scene changed
    }
    EXPECT_NE(last, "");
}

// Runs the engine's own save and load steps through one shared buffer: the writers append named
// records, the buffer is parsed, and the readers fetch their records by name.
TEST_F(SavedTrees, TheRecordStepsGoThroughTheBundle) {
    WaitForControl();
    // The writers add to whatever the buffer holds, so it must be empty first or earlier records
    // would be mixed in.
    Engine::ClearSaveBuffer();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Engine::SaveScenesState(), std::nullopt);
    ASSERT_EQ(Engine::SavePlayingMovies(), std::nullopt);
    Engine::SaveMasks();
    Engine::SaveScenesDynVars();
    Engine::SaveTerrains();
    Engine::saves().SlotBuffer += save::SlotFileSeparator;  // as the commit closes it
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "[ bench ] trees, playing, masks, properties and grids of 26 rooms: %.2f ms, %zu "
        "characters\n",
        ms, Engine::saves().SlotBuffer.size());
    // Records can be looked up only after parsing, so this has to come after the last writer and
    // the closing separator, and before the first reader.
    Engine::ParseSaveBuffer();
    for (const char* name : {"scene_1.txt", "scene_26.txt", "playing.txt", "mask.txt",
                             "scene_3_dynvar.txt", "terrain.txt"})
        EXPECT_TRUE(Engine::GetSaveRecord(name)) << name;
    EXPECT_EQ(Engine::LoadScenesState(), std::nullopt);
    EXPECT_EQ(Engine::LoadPlayingMovies(), std::nullopt);
    EXPECT_EQ(Engine::LoadMasks(), std::nullopt);
    EXPECT_EQ(Engine::LoadScenesDynVars(), std::nullopt);
    EXPECT_EQ(Engine::LoadTerrains(), std::nullopt);

    // A bundle without them refuses each reader.
    Engine::ClearSaveBuffer();
    // The bundle is well formed and holds one unrelated record, so the code 2 from each reader
    // comes from its own record being absent and not from a bundle that cannot be parsed.
    Engine::WriteSaveRecord("Engine.txt", "x");
    Engine::saves().SlotBuffer += save::SlotFileSeparator;
    Engine::ParseSaveBuffer();
    EXPECT_EQ(Engine::LoadScenesState(), 2);
    EXPECT_EQ(Engine::LoadPlayingMovies(), 2);
    EXPECT_EQ(Engine::LoadMasks(), 2);
    EXPECT_EQ(Engine::LoadScenesDynVars(), 2);
    EXPECT_EQ(Engine::LoadTerrains(), 2);
}

}  // namespace
