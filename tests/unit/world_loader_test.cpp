// A new game on the headless host: the game frame's set-up, the loader's thirteen steps, the
// walk-grid frames and the start of play in the pier, on the game's own art (the test rooms of
// art/test stand in where a test takes the hero away).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/lookup.h"
#include "game_fixture.h"
#include "host/native/headless_host.h"
#include "rooms/room_table.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/stored_terrain.h"
#include "world/walk_grid.h"

namespace {

struct NewGame : SessionTest {
    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> log;
    std::vector<double> barWidths;

    // The rooms' own clips; with `pier` given, the pier's clip is made from that class and the
    // other rooms are bare test rooms.
    void start(const char* pier = nullptr) {
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        ASSERT_TRUE(host->init(options, &error)) << error;
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) { log.push_back(line); };
        if (pier) {
            for (const rooms::RoomRow& room : rooms::RoomTable())
                Engine::world().RoomClasses[room.sceneId] = "mcTestBareRoom";
            Engine::world().RoomClasses["CUARTO_MUELLE"] = pier;
        }
        ASSERT_NE(game::StartGame(host->services()), nullptr);
        host->tick();
        Main::Root()->SkipPresentation = true;
    }

    rt::DisplayObject* bar() {
        return Engine::state().StageLoaderMovie
                   ? Engine::state().StageLoaderMovie->getChildByName("mcBar")
                   : nullptr;
    }

    // Frames until play begins (or `max`), the bar's width after each.
    int playUntilStarted(int max = 200) {
        for (int n = 1; n <= max; ++n) {
            host->tick();
            if (bar()) barWidths.push_back(bar()->width());
            if (Engine::state().GameState == Engine::STATE_PLAYING || Engine::state().GameOver)
                return n;
        }
        return max;
    }

    std::vector<std::string> linesStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(0, l.find('(')));
        return out;
    }

    bool logged(const std::string& text) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(NewGame, LoadsTheWorldAndBeginsOnThePier) {
    start();
    playUntilStarted();
    ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);

    // The thirteen steps, then one grid frame per scene, in order.
    std::vector<std::string> steps = linesStarting("LoadStep ");
    ASSERT_EQ(steps.size(), 13u);
    for (int n = 1; n <= 13; ++n)
        EXPECT_EQ(steps[n - 1], "LoadStep " + std::to_string(n) + " de 13");
    const std::vector<std::string> grids = linesStarting("Grilla de la escena ");
    ASSERT_EQ(grids.size(), 26u);
    EXPECT_EQ(grids.front().rfind("Grilla de la escena 1: CUARTO_LEYENDA", 0), 0u);
    EXPECT_EQ(grids.back().rfind("Grilla de la escena 26: CUARTO_MAPA", 0), 0u);
    EXPECT_FALSE(logged("FATAL ERROR"));

    // The scenes in the order of the room table, numbered from 1.
    const auto& scenes = Engine::world().Scenes;
    ASSERT_EQ(scenes.count(), 26);
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        ASSERT_NE(scenes.at(room.serial), nullptr);
        EXPECT_EQ(scenes.at(room.serial)->Name, room.sceneId);
        EXPECT_EQ(scenes.at(room.serial)->SerialIndex, room.serial);
    }
    // The catch-all item belongs to the first scene.
    EXPECT_EQ(Engine::world().Items.at(1)->ID, "ANY");
    EXPECT_EQ(Engine::world().Items.at(1)->Scene, scenes.at(1));

    // Play begins on the pier with the hero standing there, facing front.
    objScene* pier = Engine::world().curScene;
    ASSERT_NE(pier, nullptr);
    EXPECT_EQ(pier->Name, "CUARTO_MUELLE");
    EXPECT_TRUE(pier->Movie->visible());
    EXPECT_EQ(Engine::world().StartSceneName, "CUARTO_MUELLE");
    EXPECT_EQ(Engine::world().StartCharacterMovieName, "mcVantor");
    EXPECT_EQ(pier->CurCharacter, "VANTOR_CUARTO_MUELLE");
    ASSERT_NE(pier->Personaje, nullptr);
    EXPECT_TRUE(pier->Personaje->visible());
    EXPECT_EQ(pier->Personaje->currentLabel(), "Stand_Front");
    EXPECT_EQ(pier->Personaje->fields.get("LastPosition").toText(), "FRONT");
    objMovieCharacter* hero = Engine::FindMovieCharacter("mcVantor");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->CurrentScene, pier);
    EXPECT_EQ(hero->LateralSide, "RIGHT");
    EXPECT_EQ(hero->nDisfraces, 3);
    EXPECT_TRUE(hero->SingleLateral);
    // Every other scene waits off the stage.
    for (const auto& s : scenes)
        if (s.get() != pier) {
            EXPECT_EQ(s->Movie->y(), -3000) << s->Name;
        }
    // The pier's floor is measured from its walk range; its cells come from the stored lists,
    // the ten under the bucket blocked.
    EXPECT_TRUE(pier->Mapped);
    EXPECT_EQ(pier->nCols, 95);  // round((662 - 0 + 1) / 7)
    EXPECT_EQ(pier->nRows, 23);  // round((502 - 390 + 1) / 5)
    EXPECT_TRUE(logged("Grilla de la escena 3: CUARTO_MUELLE (23x95, 2119 celdas caminables)"));
    objItem* bucket = Engine::FindItem("BALDE_GUSANOS_INV");
    EXPECT_TRUE(bucket->BaseBlocked && bucket->BaseCached);  // its stored cache, no hit tests
    EXPECT_EQ(bucket->ZipBaseCache(), world::StoredBaseCaches().front().cells);
    EXPECT_FALSE(logged("no tiene run lists guardadas"));

    // The bar grows once per step and per scene and never passes its full width.
    const double full = Engine::state().LoaderBarWidth;
    ASSERT_FALSE(barWidths.empty());
    for (std::size_t i = 1; i < barWidths.size(); ++i) {
        EXPECT_GE(barWidths[i], barWidths[i - 1]);
        EXPECT_LE(barWidths[i], full + 1e-9);
    }
    EXPECT_NEAR(barWidths.back(), full, 1e-9);
    EXPECT_NEAR(Engine::state().LoaderStep, full / 39, 1e-9);
    EXPECT_FALSE(Engine::state().StageLoaderMovie->visible());
}

TEST_F(NewGame, ScenesAndItemsTakeSixAndOneBatches) {
    start();
    // Frames of step 2 (room scripts) and step 4 (scene set-up): 5, 5, 5, 5, 5 and 1 scenes.
    std::vector<int> stepOfFrame;
    for (int n = 0; n < 200 && Engine::state().GameState != Engine::STATE_PLAYING; ++n) {
        stepOfFrame.push_back(Engine::state().LoadStepIndex);
        host->tick();
    }
    EXPECT_EQ(std::count(stepOfFrame.begin(), stepOfFrame.end(), 2), 6);
    EXPECT_EQ(std::count(stepOfFrame.begin(), stepOfFrame.end(), 4), 6);
    EXPECT_EQ(std::count(stepOfFrame.begin(), stepOfFrame.end(), 11), 2);  // items 1-80, 81-142
    EXPECT_EQ(Engine::state().nSceneBatches, 6);
    // 1 + 26 × 5 + the hero + the pier's ten objects = 142 items
    EXPECT_EQ(Engine::state().nItemBatches, 2);
    EXPECT_EQ(Engine::world().Items.count(), 142);
}

TEST_F(NewGame, APierWithoutTheHeroHasNoStartScene) {
    // The pier without the hero's clip: his item is warned about and made without a clip, so
    // no movie character exists and no start scene is named. The loader keeps the scene the
    // last room script made current, and the start of play says there is no start scene.
    start("mcTestBareRoom");
    playUntilStarted();
    EXPECT_TRUE(logged("WARNING: NO EXISTE EL MOVIE:mcVantor en la escena = mcCuartoMuelle"));
    EXPECT_EQ(Engine::world().MovieCharacters.count(), 0);
    EXPECT_TRUE(logged("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!"));
    EXPECT_EQ(Engine::world().curScene, nullptr);
    EXPECT_EQ(Engine::state().LoadStepIndex, 14);
}

TEST_F(NewGame, AStartSceneThatIsNotRegisteredStopsTheLoader) {
    start();
    Engine::world().StartSceneName = "CUARTO_NINGUNO";
    playUntilStarted();
    EXPECT_TRUE(logged("FATAL ERROR!!!!! No se encontro la escena de inicio: CUARTO_NINGUNO"));
    EXPECT_TRUE(Engine::state().GameOver);
    EXPECT_EQ(Engine::state().LoadStepIndex, 7);
    EXPECT_NE(Engine::state().GameState, Engine::STATE_PLAYING);
}

// A content error stops the loader where it is found: a room script's second START task after
// that room (step 2), a parent that cannot be one when the tasks are prepared (step 12). The
// page goes on: frames keep coming, the stage keeps drawing, and nothing more of the loader runs.
TEST_F(NewGame, ContentErrorsStopTheLoaderWhereTheyAreFound) {
    const struct {
        const char* what;
        int atStep;  // the loader step the error is planted before
        std::function<void()> plant;
        const char* line;
        int stopsAt;
    } cases[] = {
        {"a room script raised the script error", 2, [] { Engine::tasks().ScriptError = true; },
         "LoadStep 2 de 13", 2},
        {"a CONDITIONAL named as a parent", 3,
         [] {
             objItem* pier = Engine::FindItem("DELAY_CUARTO_MUELLE");
             ASSERT_NE(pier, nullptr);
             objFriend* flow = pier->AddFriend("DELAY_CUARTO_MUELLE_ROTO");
             flow->AddTask("BEGIN", "BEGIN", "", "", "START");
             flow->AddTask("DECIDE", "CONDITIONAL", "", "", "BEGIN");
             flow->AddTask("DESPUES", "BEGIN", "", "", "DECIDE");
         },
         "CRITICAL ERROR!!!!! ESCENA: CUARTO_MUELLE La tarea: DESPUES del flujo: "
         "DELAY_CUARTO_MUELLE_ROTO sobre: DELAY_CUARTO_MUELLE tiene como padre a una tarea que "
         "no puede ser padre: DECIDE por ser de tipo : CONDITIONAL",
         12},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        log.clear();
        start();
        for (int n = 0; n < 200 && Engine::state().LoadStepIndex < c.atStep; ++n) host->tick();
        c.plant();
        playUntilStarted();
        EXPECT_TRUE(logged(c.line)) << c.what;
        EXPECT_TRUE(Engine::state().GameOver) << c.what;
        EXPECT_EQ(Engine::state().LoadStepIndex, c.stopsAt) << c.what;
        const std::size_t lines = log.size();
        for (int n = 0; n < 30; ++n) host->tick();
        EXPECT_EQ(Engine::state().LoadStepIndex, c.stopsAt) << c.what;
        EXPECT_NE(Engine::state().GameState, Engine::STATE_PLAYING) << c.what;
        EXPECT_EQ(log.size(), lines) << c.what << ": the loader wrote on";
    }
}

// The development configuration: the grids are computed from the art (the bucket's base blocked
// on the pier, as the stored lists have it) and sent to the development server, one request a
// scene and frame, grids first, then the caches; a server that does not answer ends each export
// at its first request and play begins; a wrong answer holds the game on the loader.
TEST_F(NewGame, TheComputedGridsAreExportedSceneByScene) {
    const struct {
        const char* what;
        bool server;
        const char* answer;
        bool plays;
        int requests;
        const char* line;
    } cases[] = {
        {"a server", true, "SUCCESS", true, 52, nullptr},
        {"no server", false, "", true, 0,
         "No se pudo grabar el cache de las bases de items  via PHP "},
        {"a wrong answer", true, "404", false, 1,
         "FATAL ERROR: NO SE ENCONTRO EL ARCHIVO C:WAMPWWWsave_terrain_data.php o no ha iniciado "
         "el Servidor WAMP!!!404XXX"},
    };
    for (const auto& c : cases) {
        game::ResetGame();
        log.clear();
        start();
        Main::Root()->ComputeTerrain = true;
        std::vector<std::string> files;
        if (c.server)
            Engine::ctx().devServer = [&](const std::string&, const std::string& query) {
                const std::size_t at = query.find("&file=") + 6;
                files.push_back(query.substr(at, query.find('&', at) - at));
                return std::optional<std::string>(c.answer);
            };
        playUntilStarted(2000);
        EXPECT_EQ(Engine::state().GameState == Engine::STATE_PLAYING, c.plays) << c.what;
        EXPECT_EQ(static_cast<int>(files.size()), c.requests) << c.what;
        if (c.line) {
            EXPECT_TRUE(logged(c.line)) << c.what;
        }
        if (c.requests == 52) {
            EXPECT_EQ(files.front(), "CUARTO_LEYENDA_terrain.txt");
            EXPECT_EQ(files[25], "CUARTO_MAPA_terrain.txt");
            EXPECT_EQ(files[26], "CUARTO_LEYENDA_item_base.txt");
            EXPECT_EQ(files.back(), "CUARTO_MAPA_item_base.txt");
        }
        objScene* pier = Engine::FindScene("CUARTO_MUELLE");
        const world::StoredTerrain* stored = world::FindStoredTerrain("CUARTO_MUELLE");
        ASSERT_TRUE(pier && stored);
        EXPECT_EQ(world::WriteRunList(pier->WalkMap), stored->walk) << c.what;
        EXPECT_TRUE(Engine::FindItem("BALDE_GUSANOS_INV")->BaseCached) << c.what;
        EXPECT_FALSE(Engine::FindItem("PALOS_ATRAS")->BaseCached) << c.what;  // off the floor
    }
}

}  // namespace
