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
#include "rooms/room_scripts.h"
#include "rooms/room_table.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/stored_terrain.h"
#include "world/walk_grid.h"

namespace {

// The pier's own script, then a flow that starts twice.
void PierWithTwoStarts() {
    rooms::FindRoomScript("ZQ_CuartoMuelleTasks")->InitTasks();
    objFriend* flow =
        Engine::FindScene("CUARTO_MUELLE")->FindItem("DELAY_CUARTO_MUELLE")->AddFriend("DOBLE");
    flow->AddTask("UNO", "BEGIN", "", "", "START");
    flow->AddTask("DOS", "BEGIN", "", "", "START");
}

struct NewGame : SessionTest {
    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> log;
    std::vector<double> barWidths;
    std::vector<double> barUnits;  // the bar in loader units after each frame
    std::vector<int> barSteps;     // the loader step to run next after that frame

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
            if (bar()) {
                barWidths.push_back(bar()->width());
                barUnits.push_back(bar()->width() / Engine::state().LoaderStep);
                barSteps.push_back(Engine::state().LoadStepIndex);
            }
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

    // The 26 scenes in the world's order, numbered from 1 (saved games name them so).
    const char* const kScenes[] = {
        "CUARTO_LEYENDA",       "CUARTO_INICIO",
        "CUARTO_MUELLE",        "CUARTO_PARQUE",
        "CUARTO_PARQUE2",       "CUARTO_FACHADA_OVAL",
        "CUARTO_PASADIZO",      "CUARTO_OVAL",
        "CUARTO_ANACONDA",      "CUARTO_AFUERA_LABORATORIO",
        "CUARTO_LABORATORIO",   "CUARTO_CALLEJON",
        "CUARTO_FACHADA_BANCO", "CUARTO_ESPACIO",
        "CUARTO_NAVE_NODRIZA",  "CUARTO_PREVIO_FORTACHON",
        "CUARTO_FORTACHON",     "CUARTO_TV",
        "CUARTO_ESTATUA",       "CUARTO_AREA51",
        "CUARTO_HANGAR51",      "CUARTO_VENTILACION",
        "CUARTO_PILOT",         "CUARTO_LANDING",
        "CUARTO_RETURN_EARTH",  "CUARTO_MAPA",
    };
    const auto& scenes = Engine::world().Scenes;
    ASSERT_EQ(scenes.count(), 26);
    for (int n = 1; n <= 26; ++n) {
        ASSERT_NE(scenes.at(n), nullptr);
        EXPECT_EQ(scenes.at(n)->Name, kScenes[n - 1]);
        EXPECT_EQ(scenes.at(n)->SerialIndex, n);
    }
    // The caption card, the prologue and the map keep the walking defaults; 23 rooms clear them.
    int cleared = 0;
    for (const auto& s : scenes) {
        const bool keeps =
            s->Name == "CUARTO_LEYENDA" || s->Name == "CUARTO_INICIO" || s->Name == "CUARTO_MAPA";
        EXPECT_EQ(s->ReleaseNearBases, keeps) << s->Name;
        EXPECT_EQ(s->FreeTargetPointIfBlocked, keeps) << s->Name;
        cleared += !s->ReleaseNearBases && !s->FreeTargetPointIfBlocked;
    }
    EXPECT_EQ(cleared, 23);
    // The second park's inventory, mouse and floor go by the first park's ids, in its own scene.
    for (const char* id : {"INVENTORYCUARTOPARQUE", "MOUSECUARTOPARQUE", "TERRENOCUARTOPARQUE"}) {
        int inSecond = 0;
        for (objItem* item : Engine::FindScene("CUARTO_PARQUE2")->Items) inSecond += item->ID == id;
        EXPECT_EQ(inSecond, 1) << id;
        EXPECT_EQ(Engine::FindItem(id)->Scene, Engine::FindScene("CUARTO_PARQUE")) << id;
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
    // The depth sort of each scene knows its characters: the pier's is the hero alone.
    EXPECT_EQ(pier->SortCharacters, (std::vector<objItem*>{pier->CurCharacterItem}));
    EXPECT_EQ(Engine::FindScene("CUARTO_OVAL")->SortCharacters.size(),
              Engine::FindScene("CUARTO_OVAL")->Characters.size());
    // The hero the player steers is no click target of his own.
    EXPECT_FALSE(pier->Personaje->mouseEnabled);
    EXPECT_FALSE(pier->CurCharacterItem->HasMouseEvents);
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
    // round((662 - 0 + 1) / 7): the range's hairline along the top keeps its left edge at 0, the
    // deck's first three columns off the floor
    EXPECT_EQ(pier->nCols, 95);
    EXPECT_EQ(pier->nRows, 23);  // round((502 - 390 + 1) / 5)
    EXPECT_TRUE(logged("Grilla de la escena 3: CUARTO_MUELLE (23x95, 2050 celdas caminables)"));
    objItem* bucket = Engine::FindItem("BALDE_GUSANOS_INV");
    EXPECT_TRUE(bucket->BaseBlocked && bucket->BaseCached);  // its stored cache, no hit tests
    EXPECT_EQ(bucket->ZipBaseCache(), world::StoredBaseCaches().front().cells);
    EXPECT_FALSE(logged("no tiene run lists guardadas"));

    // The bar in units of a 39th (26 scenes and 13 steps): 2 after step 1, 14 once the loader
    // is done, then one unit per grid frame up to its full width, where the last one is cut.
    const double full = Engine::state().LoaderBarWidth;
    const double unit = Engine::state().LoaderStep;
    EXPECT_NEAR(unit, full / 39, 1e-9);
    ASSERT_EQ(barUnits.size(), barSteps.size());
    auto unitsAfterStep = [&](int step) {
        double units = -1;
        for (std::size_t i = 0; i < barSteps.size(); ++i)
            if (barSteps[i] == step) units = barUnits[i];
        return units;
    };
    EXPECT_NEAR(unitsAfterStep(2), 2, 1e-9);    // step 1 done, step 2 is next
    EXPECT_NEAR(unitsAfterStep(3), 3, 1e-9);    // the room scripts' one unit
    EXPECT_NEAR(unitsAfterStep(14), 39, 1e-9);  // the loader's 14, then the grids' 25
    std::vector<double> gridUnits;
    for (std::size_t i = 0; i < barSteps.size(); ++i)
        if (barSteps[i] == 14) gridUnits.push_back(barUnits[i]);
    // After step 13, the first scene's first frame (no unit), then one unit per scene's grid.
    ASSERT_EQ(gridUnits.size(), 28u);
    EXPECT_NEAR(gridUnits[0], 14, 1e-9);
    EXPECT_NEAR(gridUnits[1], 14, 1e-9);
    for (std::size_t i = 2; i <= 26; ++i) EXPECT_NEAR(gridUnits[i] - gridUnits[i - 1], 1, 1e-9);
    EXPECT_NEAR(gridUnits[27], 39, 1e-9);  // the 26th grid's unit is cut at the full width
    EXPECT_NEAR(barWidths.back(), full, 1e-9);
    EXPECT_FALSE(Engine::state().StageLoaderMovie->visible());

    // The pier is in no region; placing the hero in the second park makes it Washington's.
    EXPECT_EQ(Engine::world().LastSceneGroupUsed, "");
    objSceneGroup* washington = Engine::FindGroupOfScene("CUARTO_PARQUE2");
    ASSERT_NE(washington, nullptr);
    const std::string before = washington->CurrentScene;
    world::PlaceCharacter("mcVantor", Engine::FindScene("CUARTO_PARQUE2"));
    EXPECT_EQ(washington->CurrentScene, "CUARTO_PARQUE2");
    EXPECT_EQ(washington->PreviousScene, before);
    EXPECT_EQ(Engine::world().LastSceneGroupUsed, washington->ID);
    EXPECT_EQ(hero->CurrentScene, Engine::FindScene("CUARTO_PARQUE2"));
}

TEST_F(NewGame, ScenesAndItemsAreBuiltInBatches) {
    start();
    // Frames of step 2 (room scripts) and step 4 (scene set-up): 5, 5, 5, 5, 5 and 1 scenes.
    std::vector<int> stepOfFrame;
    for (int n = 0; n < 200 && Engine::state().GameState != Engine::STATE_PLAYING; ++n) {
        stepOfFrame.push_back(Engine::state().LoadStepIndex);
        host->tick();
    }
    EXPECT_EQ(std::count(stepOfFrame.begin(), stepOfFrame.end(), 2), 6);
    EXPECT_EQ(std::count(stepOfFrame.begin(), stepOfFrame.end(), 4), 6);
    // Items go 80 a frame.
    const int itemBatches = (Engine::world().Items.count() + 79) / 80;
    EXPECT_EQ(std::count(stepOfFrame.begin(), stepOfFrame.end(), 11), itemBatches);
    EXPECT_EQ(Engine::state().nSceneBatches, 6);
    // 1 + 26 × 5 + the hero + the pier's ten objects + the caption card + the map's four region
    // buttons, its teleporter and its padlock = 149 items, then, built after every room, the
    // pier's two look spots (the boat, the rope), the hideout's hero and Murkel, the main
    // office's eleven (its hero, the president, the adviser, the partner, the desk, the carpet,
    // the drone's remote, the drop spot, the empty suit, the recording frame and the way out),
    // the parks', the bank front's ten (the hero, the winner, five objects, the door, two arrows)
    // and the alley's fifteen, the government building front's eleven (the hero, the president
    // off the stage, the book, two guards, the flag, the gate, the door, the guards' drop spot,
    // two arrows), the back passage's four (the hero, the door, two arrows), the laboratory's
    // three (the hero, the partner, the way out), the ventilation room's formula and magnet, the
    // mothership hangar's fifteen (the hero, the three guards, the cable and the alien gun
    // carried, the door, the cables, the joke box, the ship, the climb-out arrow, two drop spots,
    // the way on, the partner), the corridor's nine (the hero, the way back, the trap's remote,
    // the cage, the trap, the paper, the tube, the way on, the console), the nineteen outside the
    // laboratory (the hero, the two carried objects it names, the bar and the twig, four spots,
    // the two arrows of the barrel, the placed barrel, the dogs, the pole, the gate, the clock,
    // the joke box and the way back) and the jungle's seventeen (the rival, the hero, the two
    // trees, the two bushes, the snake, the orchid left standing, the barrel, the crossbow, the
    // arrow and the orchid carried, five spots), the Area 51 yard's twenty-two
    // (the hero, the hangar, its doors, window and keypad, the soldier, two crates, the camera,
    // the alarm, the fence, the shovel, the earmuffs, the gum, the photo, the digging spot, two
    // holes and four arrows), the Area 51 hangar's ten (the hero, the airship, the fallen ladder,
    // the roof's crack, the way back, the airship's envelope, the ladder's drop spot, the ladder,
    // two arrows), the flight's ship, and the plunger, the magnet and the sleeping draught of the
    // ventilation and statue rooms, and the strong alien's room's seven (the hero, the alien, the
    // cage, the trap's spot, the laid trap, two arrows), the cockpit's five (the hero, the lizard
    // pilot, two seats, the toxin cloud), the landing's ship and the return to Earth's four (the
    // hero, the hatch's door, the print in the sand, the crew), and the ventilation room's
    // twenty (the leader, the hero, the door, the statue and its spot, the air machine with its
    // keys and its inlet, the plunger on the wall, the high spot and the drone's spot, two arrows down, the
    // drone, broken or whole, the pistol, the leader knocked out, the toxin, the way back, and
    // the statue, which it makes while its room does not define it), the television room's
    // nineteen (the hero, the three guards, two floor figures, the set, the remote on the wall and
    // carried, the way back from the hole, five drop targets, the wall remote's spot, the magnet
    // on the floor and two arrows) and the statue room's sixteen (the hero, guard 1 and his
    // knocked-out figure, the hole, the hiding place and the way out of it, the statue, its wall,
    // the remote's spot and the remote laid there, the spot over the guard, the statue carried,
    // the dart, the slingshot, two arrows)
    EXPECT_EQ(Engine::state().nItemBatches, itemBatches);
    EXPECT_EQ(Engine::world().Items.count(), 404);
}

TEST_F(NewGame, APierWithoutTheHeroStopsTheEngineAtTheStart) {
    // The pier without the hero's clip: his item is warned about and made without a clip, so
    // no movie character exists and no start scene is named. The loader keeps the scene the
    // last room script made current, and the start of play says there is no start scene and
    // stops the engine.
    start("mcTestBareRoom");
    playUntilStarted();
    EXPECT_TRUE(logged("WARNING: NO EXISTE EL MOVIE:mcVantor en la escena = mcCuartoMuelle"));
    EXPECT_EQ(Engine::world().MovieCharacters.count(), 0);
    EXPECT_TRUE(logged("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!"));
    EXPECT_EQ(Engine::world().curScene, nullptr);
    EXPECT_EQ(Engine::state().LoadStepIndex, 14);
    // Play never begins without a scene: the engine stops instead.
    EXPECT_TRUE(Engine::state().GameOver);
    EXPECT_NE(Engine::state().GameState, Engine::STATE_PLAYING);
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
        {"the pier's script gives a flow a second START task", 2,
         [] { Engine::world().RoomScripts["CUARTO_MUELLE"] = PierWithTwoStarts; },
         "FATAL ERROR: EL FLUJO: DOBLE perteneciente al Item: DELAY_CUARTO_MUELLE de la escena: "
         "CUARTO_MUELLE tiene mas de una tarea START",
         2},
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
        if (c.atStep == 2) {
            // The pier is built to its end; the two rooms after it in its batch never are.
            EXPECT_NE(Engine::FindScene("CUARTO_MUELLE")->FindItem("VANTOR_CUARTO_MUELLE"),
                      nullptr);
            EXPECT_EQ(Engine::FindScene("CUARTO_PARQUE")->nItems(), 0);
            EXPECT_EQ(Engine::FindScene("CUARTO_PARQUE2")->nItems(), 0);
        }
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
