// Scene-change tasks with the game's own rooms and the test room of tests/unit/rooms/
// cuarto_cambios: the hero carried to the hideout and back (placed, facing, the music), a
// change to the same room, the refused changes, the cross-fade over frames, the scene groups
// and the music subtypes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/test_hooks.h"
#include "room_tasks_fixture.h"
#include "world/scene_group.h"

namespace {

struct SceneTasks : RoomTasks {
    int Plays(const std::string& sound) {
        int n = 0;
        for (const auto& e : host->mixer().events())
            if (e.name == sound && e.kind == "play") ++n;
        return n;
    }
};

TEST_F(SceneTasks, TheHeroIsCarriedToAnotherRoomAndBack) {
    const struct {
        const char* flow;
        const char* scene;
        const char* left;
        double x, y;  // the centre of the entry clip in the room
        const char* facing;
        const char* music;
    } cases[] = {
        {"A_INICIO", "CUARTO_INICIO", "CUARTO_MUELLE", 540, 466, "LEFT", "murkel_music"},
        {"A_MUELLE", "CUARTO_MUELLE", "CUARTO_INICIO", 24, 450, "RIGHT", "fondo_celda"},
        // No entry clip: the hideout's hero stays where he was, facing as he stood.
        {"AL_PREVIO", "CUARTO_INICIO", "CUARTO_MUELLE", 540, 466, "LEFT", "murkel_music"},
    };
    for (const auto& c : cases) {
        Run(c.flow);
        EXPECT_TRUE(Went(c.flow)) << c.flow;
        ASSERT_EQ(CurrentName(), c.scene) << c.flow;
        objScene* left = Engine::FindScene(c.left);
        EXPECT_EQ(Engine::world().PrevScene, left) << c.flow;
        EXPECT_FALSE(left->Movie->visible()) << c.flow;
        EXPECT_EQ(left->Movie->alpha(), 0) << c.flow;
        EXPECT_TRUE(Current()->Movie->visible()) << c.flow;
        EXPECT_EQ(Current()->Movie->alpha(), 1) << c.flow;
        objItem* hero = Hero(c.scene);
        EXPECT_EQ(Current()->CurCharacterItem, hero) << c.flow;
        EXPECT_EQ(HeroRecord()->CurrentScene, Current()) << c.flow;
        EXPECT_TRUE(hero->mc->visible()) << c.flow;
        EXPECT_EQ(Facing(hero->mc.get()), c.facing) << c.flow;
        EXPECT_EQ(Engine::state().PrevAmbSound, c.music) << c.flow;
        EXPECT_EQ(Engine::tasks().SceneChangeTask, nullptr) << c.flow;
        EXPECT_NEAR(hero->mc->x(), c.x, 1) << c.flow;
        EXPECT_NEAR(hero->mc->y(), c.y, 1) << c.flow;
    }
}

TEST_F(SceneTasks, AChangeEndsAtTheNextVisitAndAChangeInPlaceAtOnce) {
    // To another room: running for one frame after it switched, then finished.
    objTask* change = Task("A_INICIO");
    tasks::InitTasks(Flow("A_INICIO"), nullptr, nullptr);
    int frames = 0;
    while (change->State == 0 && frames++ < 10) host->tick();
    EXPECT_EQ(change->State, 1);
    EXPECT_EQ(Engine::tasks().SceneChangeTask, change);
    EXPECT_EQ(CurrentName(), "CUARTO_INICIO");
    host->tick();
    EXPECT_EQ(change->State, 3);
    for (int n = 0; n < 10 && Engine::tasks().curFlowFriend; ++n) host->tick();
    Run("A_MUELLE");

    // In the room already: the hero is put at the arrow and turned, the task ends as it starts
    // and the music is not started again.
    objItem* hero = Hero("CUARTO_MUELLE");
    hero->mc->setX(300);
    const int plays = Plays("fondo_celda");
    objTask* again = Task("A_MUELLE");
    tasks::InitTasks(Flow("A_MUELLE"), nullptr, nullptr);
    frames = 0;
    while (again->State == 0 && frames++ < 10) host->tick();
    EXPECT_EQ(again->State, 3);
    EXPECT_EQ(CurrentName(), "CUARTO_MUELLE");
    EXPECT_NEAR(hero->mc->x(), 24, 1);
    EXPECT_EQ(Facing(hero->mc.get()), "RIGHT");
    EXPECT_EQ(Plays("fondo_celda"), plays);
}

TEST_F(SceneTasks, ARefusedChangeIsLoggedAndLeavesTheRoom) {
    const struct {
        const char* flow;
        const char* line;
        bool flowGoesOn;
        bool engineStops;
    } cases[] = {
        // No room was left yet: the change stays in the pier.
        {"AL_PREVIO", "SE QUISO CAMBIAR A LA ESCENA PREVIA.. Y ESTA NO EXISTE", true, false},
        {"A_NINGUNA", "FATAL ERROR: La escena: CUARTO_QUE_NO_EXISTE no está registrada", false,
         false},
        {"AL_ACTIVADO",
         "SE QUISO CAMBIAR A LA ESCENA ACTIVADA.. Y ESTA NO EXISTE!!!!!!!!!!!!!!!!!!", false,
         false},
        // The landing's hero clip has no item: nothing sensible is left to play.
        {"A_LANDING",
         "FATAL ERROR: al parecer no se ha registrado al character: mcVantor en la escena: "
         "mcCuartoLanding",
         false, true},
    };
    for (const auto& c : cases) {
        // (the pier's entry turned the hero in place, which already counts as a change)
        Engine::world().PrevScene = nullptr;
        Run(c.flow);
        EXPECT_TRUE(Logged(c.line)) << c.flow;
        EXPECT_EQ(Went(c.flow), c.flowGoesOn) << c.flow;
        EXPECT_EQ(Engine::state().GameOver, c.engineStops) << c.flow;
        if (!c.engineStops) {
            EXPECT_EQ(Engine::tasks().curFlowFriend, nullptr) << c.flow;
            EXPECT_EQ(CurrentName(), "CUARTO_MUELLE") << c.flow;
            EXPECT_TRUE(Current()->Movie->visible()) << c.flow;
        }
    }
}

TEST_F(SceneTasks, TheRoomsCrossFadeAtTheTasksSpeed) {
    Engine::world().SceneFadeEnabled = true;
    const struct {
        const char* speed;
        int frames;  // frames in which both rooms show
    } cases[] = {{"NORMAL", 10}, {"FAST", 7}, {"SUPER_FAST", 4}, {"DE_PRISA", 10}};
    objScene* pier = Engine::FindScene("CUARTO_MUELLE");
    objScene* hideout = Engine::FindScene("CUARTO_INICIO");
    for (const auto& c : cases) {
        objTask* change = Task("A_INICIO");
        change->FadeScene = true;
        change->FadeSpeed = c.speed;
        tasks::InitTasks(Flow("A_INICIO"), nullptr, nullptr);
        while (change->State == 0) host->tick();
        int both = 0;
        while (change->State == 1 && both < 200) {
            EXPECT_TRUE(pier->Movie->visible() && hideout->Movie->visible()) << c.speed;
            EXPECT_NEAR(pier->Movie->alpha() + hideout->Movie->alpha(), 1, 1e-9) << c.speed;
            host->tick();
            ++both;
        }
        EXPECT_EQ(both, c.frames) << c.speed;
        EXPECT_FALSE(pier->Movie->visible()) << c.speed;
        EXPECT_EQ(hideout->Movie->alpha(), 1) << c.speed;
        for (int n = 0; n < 10 && Engine::tasks().curFlowFriend; ++n) host->tick();
        Task("A_MUELLE")->FadeScene = false;
        Run("A_MUELLE");
        ASSERT_EQ(CurrentName(), "CUARTO_MUELLE");
    }
}

TEST_F(SceneTasks, StoppingTheFlowsInAFadeCompletesTheSwitch) {
    Engine::world().SceneFadeEnabled = true;
    Task("A_INICIO")->FadeScene = true;
    tasks::InitTasks(Flow("A_INICIO"), nullptr, nullptr);
    for (int n = 0; n < 5; ++n) host->tick();
    ASSERT_NE(Engine::tasks().SceneChangeTask, nullptr);
    tasks::StopAllTasks();
    EXPECT_EQ(Engine::tasks().SceneChangeTask, nullptr);
    EXPECT_FALSE(Engine::FindScene("CUARTO_MUELLE")->Movie->visible());
    EXPECT_EQ(Current()->Movie->alpha(), 1);
    EXPECT_TRUE(Current()->Movie->visible());
}

TEST_F(SceneTasks, AGroupRemembersItsRoomAndTakesTheHeroBackThere) {
    objSceneGroup* washington = Engine::FindSceneGroup("WASHINGTON");
    ASSERT_NE(washington, nullptr);
    EXPECT_EQ(washington->CurrentScene, "CUARTO_PARQUE");
    Run("A_PARQUE2");
    EXPECT_EQ(washington->CurrentScene, "CUARTO_PARQUE2");
    Run("A_MUELLE");
    ASSERT_EQ(CurrentName(), "CUARTO_MUELLE");
    // The group's name comes from a variable, as the map writes it.
    Engine::SetDynamicVar(rt::Value("GRUPO_DESTINO"), rt::Value("WASHINGTON"));
    Run("A_GRUPO");
    EXPECT_EQ(CurrentName(), "CUARTO_PARQUE2");
    EXPECT_TRUE(Went("A_GRUPO"));

    Run("A_MUELLE");
    Engine::RemoveAction("HECHO_A_GRUPO");
    Engine::SetDynamicVar(rt::Value("GRUPO_DESTINO"), rt::Value("NINGUNO"));
    Run("A_GRUPO");
    EXPECT_TRUE(Logged("No existe la familia:NINGUNO"));
    EXPECT_EQ(CurrentName(), "CUARTO_MUELLE");
    EXPECT_FALSE(Went("A_GRUPO"));
}

TEST_F(SceneTasks, WithoutCarryingTheHeroTheRoomKeepsItsOwnAndHidesIt) {
    Task("A_INICIO")->CarryCharacter = false;
    Run("A_INICIO");
    ASSERT_EQ(CurrentName(), "CUARTO_INICIO");
    EXPECT_EQ(HeroRecord()->CurrentScene, Engine::FindScene("CUARTO_MUELLE"));
    EXPECT_FALSE(Hero("CUARTO_INICIO")->mc->visible());
}

TEST_F(SceneTasks, TheMusicTasksSetAndResumeARoomsMusic) {
    objScene* pier = Engine::FindScene("CUARTO_MUELLE");
    objScene* park = Engine::FindScene("CUARTO_PARQUE2");
    objTask* sound = Task("SONIDO");
    // Another room's music is only recorded for later.
    sound->SceneName = "CUARTO_PARQUE2";
    Run("SONIDO");
    EXPECT_EQ(park->AmbientalSound, "murkel_music");
    EXPECT_EQ(Engine::state().PrevAmbSound, "fondo_celda");
    sound->SceneName = "CUARTO_QUE_NO_EXISTE";
    Run("SONIDO");
    EXPECT_TRUE(Logged("No se encontro la escena: CUARTO_QUE_NO_EXISTE"));
    EXPECT_TRUE(Went("SONIDO"));
    // The current room plays it and keeps it as its own.
    sound->SceneName = "";
    sound->StartNewScene = true;
    const int before = Plays("murkel_music");
    Run("SONIDO");
    EXPECT_EQ(Plays("murkel_music"), before + 1);
    EXPECT_EQ(Engine::state().PrevAmbSound, "murkel_music");
    EXPECT_EQ(pier->AmbientalSound, "murkel_music");
    // Resuming starts the room's music again although it is marked as playing.
    Run("REANUDA");
    EXPECT_EQ(Plays("murkel_music"), before + 2);
}

// A page that has fetched the prologue's files and holds the other regions' back until the
// test lets them in.
struct HeldRegions : rt::AssetGroups {
    std::vector<std::string> requests;
    bool laterIn = false;
    void request(const std::string& group) override { requests.push_back(group); }
    rt::LoadProgress progress(const std::string& group) const override {
        if (group == "later") return {laterIn ? 800.0 : 200.0, 800, laterIn};
        return {1000, 1000, true};
    }
};

TEST_F(SceneTasks, AChangeToARoomWhoseFilesAreNotInWaitsThenGoesOn) {
    HeldRegions assets;
    Engine::ctx().host.assets = &assets;
    auto* screen = Engine::ctx().root->getChildByName("mcGameLoader");
    ASSERT_NE(screen, nullptr);
    const auto& loader = Engine::state().StageLoaderMovie;
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(screen->visible());

    // The prologue's rooms came with the game's files: the hideout is entered at once.
    Run("A_INICIO");
    EXPECT_TRUE(Went("A_INICIO"));
    EXPECT_EQ(CurrentName(), "CUARTO_INICIO");
    Run("A_MUELLE");
    ASSERT_EQ(CurrentName(), "CUARTO_MUELLE");

    // The park is another region's: the change holds on the pier, the loading screen and the
    // bar over it, for as long as the files take; the bar counts the files the room waits for
    // (a quarter of them in), not the game's, which are in already.
    objTask* change = Task("A_PARQUE2");
    tasks::InitTasks(Flow("A_PARQUE2"), nullptr, nullptr);
    for (int n = 0; n < 30; ++n) host->tick();
    EXPECT_EQ(change->State, 1);
    EXPECT_EQ(change->WaitingForRoom, "CUARTO_PARQUE2");
    EXPECT_EQ(CurrentName(), "CUARTO_MUELLE");
    EXPECT_TRUE(Current()->Movie->visible());
    EXPECT_FALSE(Engine::FindScene("CUARTO_PARQUE2")->Movie->visible());
    EXPECT_FALSE(Went("A_PARQUE2"));
    EXPECT_TRUE(screen->visible());
    EXPECT_TRUE(loader->visible());
    auto* bar = loader->getChildByName("mcBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->width(), Engine::state().LoaderBarWidth / 4, 0.01);
    EXPECT_NE(std::find(assets.requests.begin(), assets.requests.end(), "later"),
              assets.requests.end());
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.rfind(
                                           "Esperando los archivos de la escena: CUARTO_PARQUE2",
                                           0) == 0;
                            }),
              1);

    // In they come: the change goes on as it would have, and the loading screen goes.
    assets.laterIn = true;
    for (int n = 0; n < 200 && Engine::tasks().curFlowFriend; ++n) host->tick();
    EXPECT_TRUE(Went("A_PARQUE2"));
    EXPECT_EQ(change->State, 3);
    EXPECT_EQ(change->WaitingForRoom, "");
    EXPECT_EQ(CurrentName(), "CUARTO_PARQUE2");
    EXPECT_TRUE(Current()->Movie->visible());
    EXPECT_FALSE(Engine::FindScene("CUARTO_MUELLE")->Movie->visible());
    EXPECT_EQ(HeroRecord()->CurrentScene, Current());
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(loader->visible());
    Engine::ctx().host.assets = nullptr;
}

// A page that fetches the prologue's music after play began.
struct HeldMusic : rt::AssetGroups {
    bool musicIn = false;
    void request(const std::string&) override {}
    rt::LoadProgress progress(const std::string& group) const override {
        if (group == "music") return {0, 1000, musicIn};
        return {1000, 1000, true};
    }
};

TEST_F(SceneTasks, ARoomsMusicAskedForBeforeItCameStartsWhenItComes) {
    const struct {
        const char* music;
        bool arrives;  // its file is in once the group is
        int plays;
        const char* logged;
    } cases[] = {
        {"musica_tardia", true, 1, nullptr},
        {"musica_perdida", false, 0, "La musica de la escena no llego: musica_perdida"},
    };
    for (const auto& c : cases) {
        HeldMusic assets;
        Engine::ctx().host.assets = &assets;
        Current()->PlayAmbientSound(c.music, false, true);
        for (int n = 0; n < 5; ++n) host->tick();
        EXPECT_EQ(Plays(c.music), 0) << c.music;
        EXPECT_EQ(Engine::state().AmbientChannel, nullptr) << c.music;
        if (c.arrives) host->mixer().addSound(c.music, 1000);
        assets.musicIn = true;
        for (int n = 0; n < 5; ++n) host->tick();
        EXPECT_EQ(Plays(c.music), c.plays) << c.music;
        EXPECT_EQ(Engine::state().AmbientChannel != nullptr, c.plays > 0) << c.music;
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.music;
        }
        Engine::ctx().host.assets = nullptr;
    }
}

// The tests' own scene change (the page's and the driver's hook) waits for a room's files as an
// exit's change does, and goes on by itself once they came.
TEST_F(SceneTasks, TheTestsSceneChangeWaitsForTheRoomsFilesToo) {
    HeldRegions assets;
    Engine::ctx().host.assets = &assets;
    ASSERT_EQ(CurrentName(), "CUARTO_MUELLE");
    auto* screen = Engine::ctx().root->getChildByName("mcGameLoader");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(game::ChangeSceneForTest("CUARTO_PARQUE2", "", "", true));
    for (int n = 0; n < 10; ++n) host->tick();
    EXPECT_EQ(CurrentName(), "CUARTO_MUELLE");
    EXPECT_TRUE(screen->visible());
    EXPECT_FALSE(Engine::FindScene("CUARTO_PARQUE2")->Movie->visible());

    assets.laterIn = true;
    for (int n = 0; n < 10; ++n) host->tick();
    EXPECT_EQ(CurrentName(), "CUARTO_PARQUE2");
    EXPECT_TRUE(Current()->Movie->visible());
    EXPECT_FALSE(screen->visible());
    EXPECT_EQ(Engine::tasks().SceneChangeTask, nullptr);
    Engine::ctx().host.assets = nullptr;
}

}  // namespace
