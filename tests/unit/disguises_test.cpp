// Disguise parts on the pier with the test room of tests/unit/rooms/cuarto_disfraces: the
// condition language, parts that follow the done actions, and the moments that refresh them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "rooms/cuarto_disfraces.h"
#include "runtime/clip_path.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "ui/inventory.h"
#include "world/disfraz.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// Checks when the parts of a disguise show and what makes them change. A part's conditions are
// read against the list of done actions and, for a character, the side its clip faces, but the
// picture changes only when something refreshes it. AddAction and RemoveAction refresh at once,
// while Record writes to the list alone. Several tests use that difference: they record an action
// silently, then cause one event and see whether it brought the part up to date.
struct Disguises : PlayingOnThePier {
    void BeforeStart() override {
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoDisfracesTasks::InitTasks;
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        // The tests click and walk, so they start once the player has control of the hero.
        WaitForControl();
    }
    objMovieCharacter* Hero() { return Engine::FindMovieCharacter("mcVantor"); }
    rt::Clip* HeroClip() { return Engine::world().curScene->Personaje; }
    rt::DisplayObject* Moustache() {
        // Looked up from the hero's clip at each call, so the answer may be null; the tests check
        // that before they use it.
        return rt::resolvePath(HeroClip(), "mcCabeza/mcDisfrazBigote", '/');
    }
    rt::DisplayObject* Picture(const char* id) {
        objItem* item = Engine::FindItem(id);
        // An item may have no clip at the time, which gives null just as a clip without an mcGraph
        // does.
        return item && item->mc ? item->mc->getChildByName("mcGraph") : nullptr;
    }
    // Done without the refresh that AddAction makes, as a saved game restores it.
    static void Record(const std::string& name) { Engine::state().Actions.push_back(name); }
};

TEST_F(Disguises, ConditionsHoldAsTheirKindsSay) {
    // The whole list is replaced, so exactly one action is done for both tables below.
    Engine::state().Actions = {"PUSO_PEGAMENTO_ANACONDA"};
    const struct {
        const char* text;
        // With no scale the condition is tested without a clip, where ORIENTATION fails. A scale
        // of 0 counts as positive, and a side that is neither POSITIVE nor NEGATIVE holds.
        std::optional<double> scaleX;  // the clip tested, or none
        bool holds;
    } cases[] = {
        {"PUSO_PEGAMENTO_ANACONDA", {}, true},  // a bare name is HAVE
        {"puso_pegamento_anaconda", {}, true},  // values are upper-cased
        {"HAVE@PUSO_PEGAMENTO_ANACONDA", {}, true},
        {"DONTHAVE@PUSO_PEGAMENTO_ANACONDA", {}, false},
        {"DONTHAVE@OTRA;HAVE@PUSO_PEGAMENTO_ANACONDA", {}, true},
        {"HAVE@PUSO_PEGAMENTO_ANACONDA;HAVE@OTRA", {}, false},
        {"have@OTRA", {}, true},  // no known kind: holds
        {"HAVE@PUSO_PEGAMENTO_ANACONDA@RESTO", {}, true},
        {"", {}, false},  // the empty name is never done
        {"PUSO_PEGAMENTO_ANACONDA;", {}, false},
        {"ORIENTATION@POSITIVE", 1.0, true},
        {"ORIENTATION@POSITIVE", 0.0, true},
        {"ORIENTATION@POSITIVE", -1.0, false},
        {"ORIENTATION@NEGATIVE", -1.0, true},
        {"ORIENTATION@NEGATIVE", 1.0, false},
        {"ORIENTATION@OTRO", -1.0, true},
        {"ORIENTATION@POSITIVE", {}, false},  // no clip: never
    };
    for (const auto& c : cases) {
        auto clip = std::make_shared<rt::Clip>();
        if (c.scaleX) clip->setScaleX(*c.scaleX);
        const objDisfraz part("mcX", c.text);
        EXPECT_EQ(part.CheckConditions(c.scaleX ? clip.get() : nullptr), c.holds) << c.text;
    }
    // The dialogs' test: the empty text holds and everything after the first "@" is the name.
    const struct {
        // The two tests part ways on the same text. HAVE@PUSO_PEGAMENTO_ANACONDA@RESTO holds for a
        // part, which passes over the third piece, and fails here, where the name sought is
        // PUSO_PEGAMENTO_ANACONDA@RESTO. An orientation holds here though no clip is given.
        const char* text;
        bool holds;
    } dialog[] = {
        {"", true},
        {"HAVE@", false},
        {"puso_pegamento_anaconda", true},
        {"DONTHAVE@PUSO_PEGAMENTO_ANACONDA", false},
        {"HAVE@PUSO_PEGAMENTO_ANACONDA@RESTO", false},
        {"ORIENTATION@NEGATIVE", true},
    };
    for (const auto& c : dialog) EXPECT_EQ(Engine::CheckConditions(c.text), c.holds) << c.text;
}

TEST_F(Disguises, APartShowsWhileItsFlagsHoldAndGoesWhenTheyAreDropped) {
    ASSERT_NE(Moustache(), nullptr);
    ASSERT_NE(Picture("BALDE_GUSANOS_INV"), nullptr);
    const struct {
        const char* action;
        bool add;
        // The steps build on each other. Either mask hides the bucket: with both on, dropping
        // PUSO_MASCARA_HUMANO leaves it hidden, and it returns only when PUSO_MASCARA_KALVEX goes
        // too. The moustache follows its own action throughout.
        bool moustache, bucket;
    } steps[] = {
        {"PUSO_DISFRAZ_BIGOTE", true, true, true},  {"PUSO_MASCARA_HUMANO", true, true, false},
        {"PUSO_MASCARA_KALVEX", true, true, false}, {"PUSO_MASCARA_HUMANO", false, true, false},
        {"PUSO_MASCARA_KALVEX", false, true, true}, {"PUSO_DISFRAZ_BIGOTE", false, false, true},
    };
    EXPECT_FALSE(Moustache()->visible());
    EXPECT_TRUE(Picture("BALDE_GUSANOS_INV")->visible());
    for (const auto& s : steps) {
        // No frame runs before the checks, so the refresh has to happen inside the call itself.
        s.add ? Engine::AddAction(s.action) : Engine::RemoveAction(s.action);
        EXPECT_EQ(Moustache()->visible(), s.moustache) << s.action << " " << s.add;
        EXPECT_EQ(Picture("BALDE_GUSANOS_INV")->visible(), s.bucket) << s.action << " " << s.add;
    }
    // A name already done refreshes again: a part hidden by hand comes back.
    Engine::AddAction("PUSO_DISFRAZ_BIGOTE");
    Moustache()->setVisible(false);
    Engine::AddAction("PUSO_DISFRAZ_BIGOTE");
    EXPECT_TRUE(Moustache()->visible());
}

TEST_F(Disguises, AnItemIsRefreshedInItsClipOrInItsInventoryCopiesOnly) {
    objItem* fish = Engine::FindItem("PEZ_AGUA");
    objItem* rod = Engine::FindItem("CANA_PESCAR_INV");
    ASSERT_TRUE(fish && rod && Picture("PEZ_AGUA") && Picture("CANA_PESCAR_INV"));
    // Both scene clips are out of sight from here: the fish hidden by hand, the rod because it is
    // in the bar.
    fish->mc->setVisible(false);
    if (!rod->InInventory) ui::AddItem(rod);
    ASSERT_TRUE(rod->InInventory);
    ASSERT_FALSE(rod->mc->visible());
    // BoxIndex is read after the rod is known to be in the bar, since it names the box that holds
    // it.
    const InventoryBox& box = Engine::ui().Boxes.at(static_cast<std::size_t>(rod->BoxIndex));
    // A box has two copies of its object, one to drag and one to show, and both must wear the
    // part.
    rt::DisplayObject* copies[] = {box.DragMovie->getChildByName("mcGraph"),
                                   box.ShowMovie->getChildByName("mcGraph")};
    ASSERT_TRUE(copies[0] && copies[1]);
    const bool fishBefore = Picture("PEZ_AGUA")->visible();
    const bool rodBefore = Picture("CANA_PESCAR_INV")->visible();
    // On, off and on again, so the copies are seen to change in both directions.
    for (const bool done : {true, false, true}) {
        done ? Engine::AddAction("PEZ_A_LA_VISTA") : Engine::RemoveAction("PEZ_A_LA_VISTA");
        done ? Engine::AddAction("PUSO_SEDAL") : Engine::RemoveAction("PUSO_SEDAL");
        for (rt::DisplayObject* copy : copies) EXPECT_EQ(copy->visible(), done);
        // Neither scene clip is touched while hidden.
        EXPECT_EQ(Picture("PEZ_AGUA")->visible(), fishBefore);
        EXPECT_EQ(Picture("CANA_PESCAR_INV")->visible(), rodBefore);
    }
    // Shown by a task, the fish takes its part there and then, as it does when already shown.
    for (const bool done : {true, false}) {
        // The list is changed without a refresh, so the part can come right only through the task
        // that shows the fish. In the second round the fish is already visible and must still lose
        // the part.
        Engine::state().Actions.clear();
        if (done) Record("PEZ_A_LA_VISTA");
        tasks::InitTasks(Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend("MUESTRA_PEZ"),
                         nullptr, nullptr);
        for (int n = 0; n < 10 && Engine::tasks().curFlowFriend; ++n) host->tick();
        ASSERT_TRUE(fish->mc->visible());
        EXPECT_EQ(Picture("PEZ_AGUA")->visible(), done);
    }
}

TEST_F(Disguises, AnObjectPutInABoxWearsThePartsItsConditionsGiveNow) {
    objItem* rod = Engine::FindItem("CANA_PESCAR_INV");
    ASSERT_NE(rod, nullptr);
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "its flags done" : "its flags not done");
        // The second round finds the rod still in the bar from the first; it has to come out so
        // that putting it in again is what gets tested.
        if (rod->InInventory) ui::RemoveItem(rod);
        // Done (or undone) while the rod is out of the bar, with no refresh.
        Engine::state().Actions.clear();
        if (done) {
            Record("PEZ_A_LA_VISTA");
            Record("PUSO_SEDAL");
        }
        ui::AddItem(rod);
        ASSERT_TRUE(rod->InInventory);
        // Looked up after AddItem, because the rod need not return to the box it had before.
        const InventoryBox& box = Engine::ui().Boxes.at(static_cast<std::size_t>(rod->BoxIndex));
        for (const auto& copy : {box.DragMovie, box.ShowMovie}) {
            rt::DisplayObject* part = copy ? copy->getChildByName("mcGraph") : nullptr;
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->visible(), done);
        }
    }
}

TEST_F(Disguises, AnItemWithoutAClipTakesNoPartAndSaysSo) {
    objItem* can = Engine::FindItem("LATA_GUSANOS_INV2");
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->nDisfraces, 1);  // its path resolves nowhere: passed over at every refresh
    // The check here is that the refresh gets past a part whose path leads nowhere.
    Engine::ProcessDisfraces("PRUEBA", true);
    // A second hold on the clip, so that it can be given back once the item has been tried without
    // it.
    const auto clip = can->mc;
    can->mc.reset();
    log.clear();
    can->AddDisfraz("mcGraph", "HAVE@X");
    can->mc = clip;
    // Still 1: the refused part is not counted.
    EXPECT_EQ(can->nDisfraces, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("FATAL ERROR: objItem.AddDisfraz El item: LATA_GUSANOS_INV2"),
              std::string::npos);
}

TEST_F(Disguises, ACharacterPartFollowsTheSideTheClipFaces) {
    rt::DisplayObject* shadow = HeroClip()->getChildByName("mcSombra");
    ASSERT_NE(shadow, nullptr);
    // Only the sign is meant to change. The absolute value keeps the hero's size and makes the
    // cases independent of the side he faced at the start.
    const double sx = std::abs(HeroClip()->scaleX());
    const struct {
        double scaleX;
        bool shown;
    } cases[] = {{sx, true}, {-sx, false}, {0, true}, {-sx, false}};
    // The zero case comes after a hidden one, so it has to bring the shadow back by itself, and
    // the last case hides it again.
    for (const auto& c : cases) {
        HeroClip()->setScaleX(c.scaleX);
        Engine::ProcessDisfraces("PRUEBA", false, Hero());
        EXPECT_EQ(shadow->visible(), c.shown) << c.scaleX;
    }
}

// Each moment refreshes the hero's parts: a flag recorded without a refresh shows after it.
TEST_F(Disguises, StandingWalkingAndTheVerbMenuRefreshTheHero) {
    objScene* pier = Engine::world().curScene;
    const auto ticks = [&](int frames) {
        for (int n = 0; n < frames; ++n) host->tick();
    };
    rt::DisplayObject* menu = Engine::ctx().rootChild("mcMenuScene");
    ASSERT_NE(menu, nullptr);
    const auto centreOf = [&](const char* name) {
        const rt::Rect r = menu->asContainer()->getChildByName(name)->getBounds(&host->stage());
        return rt::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    // The bucket's click opens the verb menu, whose verbs run nothing.
    objFriend* bucket = Engine::FindItem("BALDE_GUSANOS_INV")->MouseFriend;
    ASSERT_NE(bucket, nullptr);
    // The bucket's own tasks give way to a single one that opens the menu. StartTask is emptied
    // with them, so that PrepareTasks works from the new list alone.
    bucket->Tasks.clear();
    bucket->StartTask = nullptr;
    bucket->AddTask("MENU", "MENU_SCENE", "", "", "START");
    bucket->PrepareTasks();
    const auto nothing = [] {};
    const struct {
        const char* moment;
        // "before" brings the game to the edge of the moment while the action is not yet done;
        // "run" is the moment itself and the only step that may refresh the part.
        std::function<void()> before, run;
    } moments[] = {
        {"stand", nothing, [&] { pier->StandCharacter("FRONT", pier->CurCharacterItem, true); }},
        {"walk", nothing,
         [&] {
             press({150, 470}, 0);
             ticks(3);
         }},
        // A new click cuts the walk short: the hero stands and sets off again.
        {"walk cancelled",
         [&] {
             press({600, 470}, 0);
             ticks(3);
         },
         [&] {
             press({500, 430}, 0);
         }},
        {"verb menu",
         [&] {
             press({262, 420}, 0);
             ticks(3);
         },
         [&] { press(centreOf("mcTouchEye"), 0); }},
        {"disguise task", nothing,
         [&] {
             tasks::InitTasks(Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend("DISFRAZ"),
                              nullptr, nullptr);
             ticks(1);
         }},
    };
    for (const auto& m : moments) {
        // Emptying the list refreshes nothing, so the forced refresh after it is what takes off
        // the moustache left by the moment before.
        Engine::state().Actions.clear();
        Engine::ProcessDisfraces("PRUEBA", true);
        ASSERT_TRUE(Moustache() && !Moustache()->visible()) << m.moment;
        m.before();
        // Asked again after the preparation, so a moustache seen later cannot have come from it.
        ASSERT_TRUE(Moustache() && !Moustache()->visible()) << m.moment;
        Record("PUSO_DISFRAZ_BIGOTE");
        m.run();
        ASSERT_NE(Moustache(), nullptr) << m.moment;
        EXPECT_TRUE(Moustache()->visible()) << m.moment;
        // A walk or flow still running could refresh the hero during the next moment and hide a
        // missing refresh there, so it is given up to 400 frames to end.
        for (int n = 0; n < 400 && (Hero()->swWalking || Engine::tasks().curFlowFriend); ++n)
            host->tick();
    }
}

}  // namespace
