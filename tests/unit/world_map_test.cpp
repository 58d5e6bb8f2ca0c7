// The world map from a game begun on it: the teleporter pressed in the bar (refused while play is
// busy or in disguise, the busy checks first), the trips by the scene groups, and the start
// character carried off the map into the first room he stands in.
#include <gtest/gtest.h>
#include <optional>

#include <string>
#include <vector>

#include "game/lookup.h"
#include "game/state_summary.h"
#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "rooms/families.h"
#include "rooms/steps.h"
#include "rooms/texts/cuarto_mapa.h"
#include "saved_pier_fixture.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"

namespace {

namespace T = rooms::texts::cuarto_mapa;

class OnTheWorldMap : public PlayingOnThePier {
protected:
    void BeforeStart() override { Engine::world().StartSceneName = "CUARTO_MAPA"; }

    std::string Scene() const {
        const objScene* s = Engine::world().curScene;
        return s ? s->Name : "";
    }
    void Idle() { WaitForControl(); }
    // A click on a map button (its flow, as the button's click starts it).
    void Click(const char* id) {
        objItem* item = Engine::FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        objFriend* flow = rooms::FindFlow(item, "MOUSE");
        ASSERT_NE(flow, nullptr) << id;
        tasks::InitTasks(flow, nullptr, item);
        Idle();
    }
    // The teleporter pressed in the bar; the balloon it gives, "" when none shows.
    std::string PressTeleporter() {
        objItem* item = Engine::FindItem("TELEPORTER");
        objFriend* flow = item ? rooms::FindFlow(item, "INVENTORY") : nullptr;
        if (!flow) return "<no flow>";
        tasks::InitTasks(flow, nullptr, item);
        std::string said;
        for (int n = 0;
             n < 3000 && (Engine::tasks().curFlowFriend || Engine::world().FriendToLunch || n < 2);
             ++n) {
            const auto balloons = game::StateSummary()["balloons"];
            if (!balloons.empty()) said = balloons[0]["text"].get<std::string>();
            host->tick();
        }
        return said;
    }
    bool BarShown() const { return game::StateSummary()["inventory"]["visible"].get<bool>(); }
};

TEST_F(OnTheWorldMap, AGameBegunOnTheMapOpensItWithTheTeleporterAndWashingtonLeadsToThePark) {
    Idle();
    EXPECT_EQ(Scene(), "CUARTO_MAPA");
    ASSERT_NE(Engine::FindItem("TELEPORTER"), nullptr);
    EXPECT_TRUE(Engine::FindItem("TELEPORTER")->AlwaysFirstInInventory);
    EXPECT_EQ(game::StateSummary()["inventory"]["boxes"][0], "TELEPORTER");
    EXPECT_FALSE(BarShown()) << "the bar is out of reach on the map";
    // Area 51 takes no clicks until the partner enables it; its padlock stands over it.
    EXPECT_TRUE(Engine::FindItem("BOTON_AREA")->EventsDisabled);

    Click("BOTON_WASHINGTON");
    EXPECT_EQ(Scene(), "CUARTO_PARQUE");
    EXPECT_EQ(Engine::GetDynamicVar("FAMILIA_ESCENA", nullptr, false).value_or(""), "WASHINGTON");
    EXPECT_TRUE(BarShown());
}

TEST_F(OnTheWorldMap, AClosedRegionSaysWhyAndTheMapStaysUsable) {
    Idle();
    const struct {
        const char* button;
        rooms::TextId line;
    } closed[] = {{"AREA51_BLOCK", T::AREA_BLOQUEADA}};
    for (const auto& c : closed) {
        objItem* item = Engine::FindItem(c.button);
        objFriend* flow = rooms::FindFlow(item, "MOUSE");
        ASSERT_NE(flow, nullptr) << c.button;
        tasks::InitTasks(flow, nullptr, item);
        std::string said;
        for (int n = 0; n < 3000 && (Engine::tasks().curFlowFriend || n < 2); ++n) {
            const auto balloons = game::StateSummary()["balloons"];
            if (!balloons.empty()) said = balloons[0]["text"].get<std::string>();
            host->tick();
        }
        EXPECT_EQ(said, rooms::Text(c.line).en) << c.button;
        EXPECT_EQ(Scene(), "CUARTO_MAPA") << c.button;
        EXPECT_FALSE(Engine::GetDynamicVar("FAMILIA_ESCENA", nullptr, false)) << c.button;
    }
    Click("BOTON_WASHINGTON");
    EXPECT_EQ(Scene(), "CUARTO_PARQUE");
}

// The jungle is open from the start: its button takes the hero there, with the bar back, and
// the teleporter brings him back to the map.
TEST_F(OnTheWorldMap, TheJungleButtonTravelsToTheJungle) {
    Idle();
    Click("BOTON_SELVA");
    EXPECT_EQ(Scene(), "CUARTO_ANACONDA");
    EXPECT_EQ(Engine::GetDynamicVar("FAMILIA_ESCENA", nullptr, false).value_or(""), "SELVA");
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(PressTeleporter(), "");
    EXPECT_EQ(Scene(), "CUARTO_MAPA");
}

TEST_F(OnTheWorldMap, TheTeleporterIsRefusedWhileBusyOrInDisguiseTheBusyChecksFirst) {
    Idle();
    Click("BOTON_WASHINGTON");
    ASSERT_EQ(Scene(), "CUARTO_PARQUE");
    struct Case {
        const char* name;
        bool disguised, walkBlocked, timer;
        rooms::TextId line;
    };
    for (const Case& c : {Case{"disguised", true, false, false, T::QUITA_DISFRAZ},
                          Case{"input blocked", false, true, false, T::NO_PUEDE_USAR},
                          Case{"a countdown runs", false, false, true, T::NO_PUEDE_USAR},
                          Case{"blocked and disguised", true, true, false, T::NO_PUEDE_USAR}}) {
        if (c.disguised) Engine::AddAction("PUSO_DISFRAZ_BIGOTE");
        Engine::state().WalkBlocked = c.walkBlocked;
        Engine::tasks().TimerRunning = c.timer;
        EXPECT_EQ(PressTeleporter(), rooms::Text(c.line).en) << c.name;
        EXPECT_EQ(Scene(), "CUARTO_PARQUE") << c.name;
        EXPECT_TRUE(BarShown()) << c.name;
        Engine::RemoveAction("PUSO_DISFRAZ_BIGOTE");
        Engine::state().WalkBlocked = false;
        Engine::tasks().TimerRunning = false;
    }
    EXPECT_EQ(PressTeleporter(), "");
    EXPECT_EQ(Scene(), "CUARTO_MAPA");
    EXPECT_FALSE(BarShown());
}

// The group's current room follows the hero: after he has walked on to the second park, the
// trip to Washington leads there, and travelling does not move the group on.
TEST_F(OnTheWorldMap, TheTripLeadsToTheRoomOfTheRegionWhereTheHeroLastWas) {
    Idle();
    Click("BOTON_WASHINGTON");
    ASSERT_TRUE(game::ChangeSceneForTest("CUARTO_PARQUE2", "", "FRONT", true));
    // The walk on into the second park makes it the group's room (the change does so where the
    // room's hero stands).
    objSceneGroup* washington = Engine::FindSceneGroup("WASHINGTON");
    ASSERT_NE(washington, nullptr);
    if (washington->CurrentScene != "CUARTO_PARQUE2") washington->SetCurrentScene("CUARTO_PARQUE2");
    EXPECT_EQ(PressTeleporter(), "");
    ASSERT_EQ(Scene(), "CUARTO_MAPA");
    Click("BOTON_WASHINGTON");
    EXPECT_EQ(Scene(), "CUARTO_PARQUE2");
    EXPECT_EQ(washington->CurrentScene, "CUARTO_PARQUE2");
}

}  // namespace

namespace {

// Nobody stands on the map: the first change out of it carries the start character into the
// room that has him, where he becomes the one the player steers.
TEST_F(OnTheWorldMap, TheFirstChangeOffTheMapCarriesTheStartCharacterIn) {
    Idle();
    ASSERT_EQ(Engine::world().LastActiveMovieChar, nullptr);
    ASSERT_TRUE(game::ChangeSceneForTest("CUARTO_MUELLE", "", "FRONT", true));
    ASSERT_NE(Engine::world().LastActiveMovieChar, nullptr);
    EXPECT_EQ(Engine::world().LastActiveMovieChar->MovieName, "mcVantor");
    ASSERT_NE(Engine::world().curScene->CurCharacterItem, nullptr);
    EXPECT_EQ(Engine::world().curScene->CurCharacterItem->ID, "VANTOR_CUARTO_MUELLE");
}

}  // namespace

namespace {

// The buttons' names show the player's language and stay there, the Area 51 button too, which
// rests on its first frame while it takes no clicks.
TEST_F(OnTheWorldMap, TheRegionNamesShowThePlayersLanguage) {
    Idle();
    auto captions = [] {
        std::vector<rt::Clip*> out;
        for (const char* button :
             {"mcBotonWashington", "mcBotonSelva", "mcBotonArea", "mcBotonMurkel"}) {
            rt::DisplayObject* c = game::findChild(Engine::FindScene("CUARTO_MAPA")->Movie.get(),
                                                   std::string(button) + ".mcGraph.mcTexto");
            out.push_back(c ? c->asClip() : nullptr);
        }
        return out;
    };
    for (const std::string language : {"English", "Ruso"}) {
        Main::Root()->Language = language;
        for (int n = 0; n < 30; ++n) host->tick();
        for (rt::Clip* caption : captions()) {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->currentLabel(), language) << caption->parent()->name();
            EXPECT_FALSE(caption->isPlaying());
        }
    }
}

}  // namespace

namespace {

// The balloon shown while the flows started run out, "" when none shows.
std::string SaidUntilIdle(headless::HeadlessHost& host) {
    std::string said;
    for (int n = 0;
         n < 3000 && (Engine::tasks().curFlowFriend || Engine::world().FriendToLunch || n < 4);
         ++n) {
        const auto balloons = game::StateSummary()["balloons"];
        if (!balloons.empty()) said = balloons[0]["text"].get<std::string>();
        host.tick();
    }
    return said;
}

// The laboratory's farewell, as its tasks change the map: they run in a flow of the map's delay
// item, from whichever room shows.
void PlayTheFarewell() {
    objItem* delay = Engine::FindItem("DELAY_CUARTO_MAPA");
    ASSERT_NE(delay, nullptr);
    rooms::Steps s(delay->AddFriend("FAREWELL_FOR_THE_TEST", "", ""));
    s.Begin();
    s.Together("BEGIN");
    if (objTask* t = s.Add("OCULTA_AREA51_BLOCK", "MOVIE", "VISIBLE", "false"))
        t->MovieName = "Main.Root.mcCuartoMapa.mcArea51Block";
    if (objTask* t = s.Add("ENABLE_EVENTS_BOTON_AREA", "ENABLE", "", ""))
        t->ItemName = "BOTON_AREA";
    if (objTask* t = s.Add("MUESTRA_MURKEL_BLOCK", "MOVIE", "VISIBLE", "true"))
        t->MovieName = "Main.Root.mcCuartoMapa.mcMurkelBlock";
    if (objTask* t = s.Add("DISABLE_EVENTS_BOTON_MURKEL", "DISABLE", "", ""))
        t->ItemName = "BOTON_MURKEL";
    s.flow()->PrepareTasks();
    tasks::InitTasks(s.flow(), nullptr, delay);
}

// The partner's farewell opens Area 51 and locks his own grounds: it hides the one padlock and
// shows the other, and swaps which button takes clicks. Before and after it, each spot of the
// map the pointer presses answers: a region that cannot be visited yet says why, and the hero
// stays on the map; Washington leads on all the same.
class TheWorldMapAroundTheFarewell : public OnTheWorldMap {
protected:
    // The laboratory's farewell, as its tasks change the map.
    void Farewell() {
        PlayTheFarewell();
        Idle();
    }
    // A press at a stage point; the balloon it gives, "" when none shows.
    std::string PressAt(double x, double y) {
        press(x, y);
        return SaidUntilIdle(*host);
    }
};

TEST_F(TheWorldMapAroundTheFarewell, EverySpotAnswersAndNoClosedRegionLeavesTheMap) {
    Idle();
    struct Spot {
        const char* name;
        double x, y;
        std::optional<rooms::TextId> before, after;
    };
    // Before the farewell the partner's grounds travel (the map's travel tests) and only Area
    // 51's padlock answers; after it Area 51 travels (below) and the partner's padlock answers.
    const Spot spots[] = {
        {"Area 51", 138, 200, T::AREA_BLOQUEADA, std::nullopt},
        {"the partner's grounds", 424, 144, std::nullopt, T::MURKEL_BLOQUEADO}};
    auto tryAll = [&](bool after) {
        for (const Spot& spot : spots) {
            const std::optional<rooms::TextId> answer = after ? spot.after : spot.before;
            if (!answer) continue;
            const rooms::TextId line = *answer;
            EXPECT_EQ(PressAt(spot.x, spot.y), rooms::Text(line).en)
                << spot.name << (after ? " after" : " before") << " the farewell";
            EXPECT_EQ(Scene(), "CUARTO_MAPA") << spot.name;
            // The region chosen last stays the one travelled to.
            EXPECT_EQ(Engine::GetDynamicVar("FAMILIA_ESCENA", nullptr, false).value_or(""),
                      after ? "WASHINGTON" : "")
                << spot.name;
        }
    };
    tryAll(false);
    // The farewell is said in the partner's room, away from the map: the park stands in for it.
    EXPECT_EQ(PressAt(262, 168), "");
    ASSERT_EQ(Scene(), "CUARTO_PARQUE");
    Farewell();
    ASSERT_EQ(PressTeleporter(), "");
    ASSERT_EQ(Scene(), "CUARTO_MAPA");
    rt::DisplayObject* map = Engine::FindScene("CUARTO_MAPA")->Movie.get();
    EXPECT_FALSE(game::findChild(map, "mcArea51Block")->visible());
    EXPECT_TRUE(game::findChild(map, "mcMurkelBlock")->visible());
    EXPECT_TRUE(Engine::FindItem("BOTON_AREA")->HasMouseEvents);
    EXPECT_FALSE(Engine::FindItem("BOTON_MURKEL")->HasMouseEvents);
    tryAll(true);
    EXPECT_EQ(PressAt(262, 168), "");
    EXPECT_EQ(Scene(), "CUARTO_PARQUE");
    // Area 51 now takes the hero to its yard.
    ASSERT_EQ(PressTeleporter(), "");
    ASSERT_EQ(Scene(), "CUARTO_MAPA");
    EXPECT_EQ(PressAt(138, 200), "");
    EXPECT_EQ(Scene(), "CUARTO_AREA51");
    EXPECT_EQ(Engine::GetDynamicVar("FAMILIA_ESCENA", nullptr, false).value_or(""), "AREA");
}

}  // namespace

namespace {

// A game saved on the map after the farewell and continued: the padlocks and the buttons that
// take clicks are where the farewell left them.
class SavedWorldMap : public SavingOnThePier {
protected:
    void BeforeStart() override {
        SavingOnThePier::BeforeStart();
        if (!continuing) Engine::world().StartSceneName = "CUARTO_MAPA";
    }
    std::string PressAt(double x, double y) {
        press(x, y);
        return SaidUntilIdle(*host);
    }
};

TEST_F(SavedWorldMap, AGameSavedAfterTheFarewellKeepsTheMapAsTheFarewellLeftIt) {
    WaitForControl();
    // The farewell's four changes, made straight on the map (a flow added for the test would
    // not be in the continued game).
    rt::DisplayObject* map = Engine::FindScene("CUARTO_MAPA")->Movie.get();
    game::findChild(map, "mcArea51Block")->setVisible(false);
    game::findChild(map, "mcMurkelBlock")->setVisible(true);
    Engine::FindItem("BOTON_AREA")->EnableMouse();
    Engine::FindItem("BOTON_MURKEL")->DisableMouse();
    ASSERT_TRUE(SaveFromMenu());

    ContinueInAFreshGame();
    ASSERT_FALSE(Engine::state().GameOver) << "the load was refused";
    WaitForControl();
    ASSERT_EQ(Engine::world().curScene->Name, "CUARTO_MAPA");
    map = Engine::FindScene("CUARTO_MAPA")->Movie.get();
    EXPECT_FALSE(game::findChild(map, "mcArea51Block")->visible());
    EXPECT_TRUE(game::findChild(map, "mcMurkelBlock")->visible());
    EXPECT_TRUE(Engine::FindItem("BOTON_AREA")->HasClickEvents());
    EXPECT_FALSE(Engine::FindItem("BOTON_MURKEL")->HasClickEvents());
    EXPECT_EQ(PressAt(424, 144), rooms::Text(T::MURKEL_BLOQUEADO).en);
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_MAPA");
    EXPECT_EQ(PressAt(138, 200), "");
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_AREA51");
}

}  // namespace
