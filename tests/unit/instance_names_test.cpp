// Names of unnamed timeline placements: from the depth, the same on every build, visit and run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/native/headless_host.h"
#include "host/native/script.h"
#include "runtime/art_library.h"
#include "runtime/timeline_placement.h"
#include "runtime_fixtures.h"
#include "shell/game_entry.h"
#include "shell/main.h"

using namespace rt;
using namespace rt::testing;
using ::testing::HasSubstr;

namespace {

// Every object below `o` as "parent/child" paths of names, in child order.
void collectNames(const DisplayObject& o, const std::string& prefix,
                  std::vector<std::string>& out) {
    // A leaf ends the walk here, its own name already written by the call for its parent. The
    // object first passed in is left out of the list, so two clips of one symbol can be compared
    // path by path.
    const Container* c = o.asContainer();
    if (!c) return;
    std::set<std::string> siblings;
    for (const auto& child : c->children()) {
        const std::string path = prefix + "/" + child->name();
        // Among one parent's timeline children no unnamed name repeats.
        if (isAutomaticName(child->name())) {
            // insert().second is false when the name is already in the set. The set belongs to
            // this one call, so "/instance1" and "/instance3/instance1" may both exist.
            EXPECT_TRUE(siblings.insert(child->name()).second) << path << " twice";
        }
        out.push_back(path);
        collectNames(*child, path, out);
    }
}

std::vector<std::string> namesBelow(const DisplayObject& o) {
    std::vector<std::string> out;
    collectNames(o, "", out);
    return out;
}

TEST(InstanceNames, ComeFromTheDepthOnEveryBuildAndVisit) {
    TestLibrary lib;
    SymbolDef& child = lib.add("mcChild", 1);
    child.keyframes = {{1, {placeShape(1, box(0, 0, 5, 5))}}};
    SymbolDef& parent = lib.add("mcParent", 3);
    parent.keyframes = {
        {1,
         {placeShape(1, box(0, 0, 10, 10)), placeSymbol(3, "mcChild", ""),
          placeShape(-2, box(0, 0, 1, 1)), placeShape(5, box(0, 0, 2, 2), "mcNamed")}},
        // Depth 1 now shows something else (a new instance); depth 3 continues.
        {2, {placeSymbol(1, "mcChild", ""), placeSymbol(3, "mcChild", "")}},
        {3, {}},
    };

    // Siblings stand in depth order, not in the order they were placed: -2, 1, 3, then 5, whose
    // own name is kept. Naming starts afresh inside mcChild, hence "/instance3/instance1".
    const std::vector<std::string> frame1 = {"/instance-2", "/instance1", "/instance3",
                                             "/instance3/instance1", "/mcNamed"};
    // Depth 1 changes from a shape to a clip and is still instance1, now with a child below it;
    // depths -2 and 5 are not in this keyframe and are gone.
    const std::vector<std::string> frame2 = {"/instance1", "/instance1/instance1", "/instance3",
                                             "/instance3/instance1"};

    auto other = lib.make("mcParent");  // another clip built first shifts nothing
    auto clip = lib.make("mcParent");
    EXPECT_EQ(namesBelow(*clip), frame1);
    clip->gotoAndStop(2);
    EXPECT_EQ(namesBelow(*clip), frame2);
    clip->gotoAndStop(3);
    EXPECT_TRUE(namesBelow(*clip).empty());
    // The empty third frame took everything away, so frame 1 is built anew here; names from a
    // running counter would differ now.
    clip->gotoAndStop(1);
    EXPECT_EQ(namesBelow(*clip), frame1);
    EXPECT_EQ(namesBelow(*lib.make("mcParent")), frame1);
}

TEST(InstanceNames, AutomaticFormAndTheArtNamesThatWouldTakeIt) {
    // The form is the word instance in lower case, an optional minus, then digits up to the end of
    // the name.
    EXPECT_TRUE(isAutomaticName("instance0"));
    EXPECT_TRUE(isAutomaticName("instance-12"));
    for (const char* name : {"instance", "instance-", "instance3b", "Instance3", "mcInstance3", ""})
        EXPECT_FALSE(isAutomaticName(name)) << name;

    const auto file = [](const std::string& place) {
        return R"({"symbols": [{"class": "A", "keyframes": [{"frame": 1, "place": [)" + place +
               "]}]}]}";
    };
    struct Case {
        std::string place;
        bool loads;
    };
    // A name of the automatic form loads only at the depth that would give it. At depth 2,
    // instance3 is refused, because an unnamed sibling at depth 3 would get the same name;
    // instance3b is not of that form.
    const Case cases[] = {
        {R"({"depth": 3, "name": "instance3", "shape": []})", true},  // its own name
        {R"({"depth": 3, "name": "instance3b", "shape": []})", true},
        {R"({"depth": 2, "name": "instance3", "shape": []})", false},
        {R"({"depth": 2, "name": "instance-2", "shape": []})", false},
    };
    // What code makes has no name until code gives it one.
    Library made;
    std::string madeError;
    ASSERT_TRUE(made.loadText("m.json", file(R"({"depth": 1, "shape": []})"), &madeError))
        << madeError;
    EXPECT_EQ(made.create("A")->name(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Library lib;
        std::string error;
        EXPECT_EQ(lib.loadText("n.json", file(c.place), &error), c.loads);
        if (!c.loads) {
            EXPECT_THAT(error, HasSubstr("is kept for the unnamed placement"));
        }
    }
}

// The title on a fresh headless host, run for a few frames in Spanish.
struct TitleRun {
    headless::HeadlessHost host;

    TitleRun() {
        // Game state outlives a host, so it is cleared before the start and again in the
        // destructor, whose body runs while the host member still exists.
        game::ResetGame();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        EXPECT_TRUE(host.init(options, &error)) << error;
        host.page().setFunction("GetLanguage", "Spanish");
        EXPECT_NE(game::StartGame(host.services()), nullptr);
        ticks(5);
    }
    ~TitleRun() { game::ResetGame(); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) host.tick();
    }
    void click(const std::string& path) {
        // A failed ASSERT leaves this function but not the test. Press and release come with no
        // frame between them, so callers tick afterwards.
        DisplayObject* o = headless::findByPath(host.stage(), path);
        ASSERT_NE(o, nullptr) << path;
        auto p = headless::visibleCentre(host.stage(), *o);
        ASSERT_TRUE(p.has_value()) << path;
        host.stage().mouseMove(p->x, p->y);
        host.stage().mouseDown(p->x, p->y);
        host.stage().mouseUp(p->x, p->y);
    }
    std::vector<std::string> names() { return namesBelow(*Main::Root()); }
};

TEST(InstanceNames, TheTitlesUnnamedPartsKeepTheirNamesAcrossPagesAndRestarts) {
    std::vector<std::string> first;
    {
        TitleRun run;
        first = run.names();
        // Without an unnamed part in the list, the comparisons below would pass and prove nothing
        // about automatic names.
        ASSERT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& p) {
            return p.find("/instance") != std::string::npos;
        })) << "the title is expected to hold unnamed parts";
        // The language page and back to the menu: the menu's parts are built again.
        run.click("mcPresentation.mcIdiomas");
        run.ticks(2);
        run.click("mcPresentation.btnSpanish");
        run.ticks(2);
        EXPECT_EQ(run.names(), first);
    }
    // The block above has ended, so its destructor has already reset the game before this second
    // run starts.
    TitleRun again;  // ResetGame and StartGame in the same process
    EXPECT_EQ(again.names(), first);
}

}  // namespace
