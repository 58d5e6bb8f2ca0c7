// ITEM, MOVIE and MOVE tasks frame by frame in the test room of tests/unit/rooms/cuarto_clips
// (the pier's scene on art/test/test_clips.art): plays that wait for their clip's end frame or go
// on at once, end frames held by FramesAtEnd, the restore guard, fades, resizes, order and flags,
// new captions, moves at once and over frames, and broken content that logs and goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "game/lookup.h"
#include "pier_fixture.h"
#include "rooms/cuarto_clips.h"
#include "runtime/art_library.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

struct ClipTasks : PlayingOnThePier {
    void BeforeStart() override {
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoClipsTasks::InitTasks;
        Engine::world().RoomClasses["CUARTO_MUELLE"] = "mcTestClipRoom";
        for (const clips::ClipContract& row : ZQ_CuartoClipsTasks::Contracts()) {
            const clips::ClipContract* r = &row;
            host->library().registerClass(
                row.className, [r] { return std::make_shared<clips::ContractClip>(*r); });
        }
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        for (int n = 0; n < 100 && Engine::tasks().curFlowFriend; ++n) host->tick();
        ASSERT_EQ(Engine::tasks().curFlowFriend, nullptr);
        log.clear();
    }

    objFriend* Flow(const std::string& name) {
        objFriend* flow = Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend(name);
        return flow ? flow : Engine::FindItem("CAJA_CHICA_IZQUIERDA")->FindFriend(name);
    }
    objTask* Task(const std::string& name) { return Flow(name)->GetTask(name); }
    bool Done(const std::string& name) { return Engine::HaveAction("HECHO_" + name); }
    void Start(const std::string& name) {
        Engine::RemoveAction("HECHO_" + name);
        tasks::InitTasks(Flow(name), nullptr, nullptr);
    }
    // Starts the flow and runs frames until its task has finished: the frame of the start is 1;
    // -1 when it never finishes. A task that may have changed its item's base passes through
    // the walk grid's rescan after its finish, which takes two frames more when it finished as it
    // started and one when it finished in a later frame's step.
    int FramesToDone(const std::string& name, int limit = 60) {
        Start(name);
        for (int n = 1; n <= limit; ++n) {
            host->tick();
            if (Done(name)) return n;
        }
        return -1;
    }
    void Idle() {
        for (int n = 0; n < 10 && Engine::tasks().curFlowFriend; ++n) host->tick();
    }
    rt::Clip* Clip(const std::string& item) { return Engine::FindItem(item)->mc.get(); }
    rt::Clip* Graph() { return dynamic_cast<rt::Clip*>(Clip("CAJA")->getChildByName("mcGraph")); }
    rt::Clip* Flag() {
        return dynamic_cast<rt::Clip*>(
            Engine::world().curScene->Movie->getChildByName("mcBandera"));
    }
    bool Wrote(const std::string& text) const {
        for (const auto& l : log)
            if (l.rfind(text, 0) == 0) return true;
        return false;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log)
            if (l.rfind(text, 0) == 0) ++n;
        return n;
    }
};

TEST_F(ClipTasks, APlayOnTheGraphWaitsForItsEndFrameOrGoesOnAtOnce) {
    // "Abrir" runs from frame 2 to its end frame 6: four frames after the start frame.
    const struct {
        const char* flow;
        bool waits;
        int framesAtEnd;
    } cases[] = {{"ABRE_ESPERA", true, 0}, {"ABRE_SIGUE", false, 0}, {"ABRE_Y_ESPERA_3", true, 3}};
    for (const auto& c : cases) {
        Graph()->gotoAndStop("Normal");
        log.clear();
        Start(c.flow);
        int doneAt = -1, endAt = -1;
        for (int n = 1; n <= 20; ++n) {
            host->tick();
            if (endAt < 0 && Graph()->currentFrame() == 6 && !Graph()->isPlaying()) endAt = n;
            if (doneAt < 0 && Done(c.flow)) doneAt = n;
        }
        EXPECT_EQ(Task(c.flow)->Subtype, "GOTOANDPLAY") << c.flow;  // a prop's graph plays
        EXPECT_EQ(endAt, 5) << c.flow;
        EXPECT_EQ(doneAt, c.waits ? endAt + c.framesAtEnd : 1) << c.flow;
        // The graph rests on its end frame, no longer marked as animating.
        EXPECT_EQ(Graph()->currentFrame(), 6) << c.flow;
        EXPECT_FALSE(Graph()->fields.get("InPlayAnimation").toBool()) << c.flow;
        EXPECT_EQ(Count(std::string("---Finaliza la Tarea : ") + c.flow), 1) << c.flow;
        Idle();
    }
}

TEST_F(ClipTasks, APlayThatAFlowWaitsOnInARoomBeingLeftStillEnds) {
    // The pier is put away while the flow waits for the box to open: the room keeps running
    // until the play ends, and is parked from then on.
    WorldState& w = Engine::world();
    objScene* pier = w.curScene;
    objScene* other = Engine::FindScene("CUARTO_INICIO");
    ASSERT_TRUE(pier && other);
    Graph()->gotoAndStop("Normal");
    Start("ABRE_ESPERA");
    host->tick();
    pier->Movie->setVisible(false);
    w.curScene = other;
    other->Movie->setVisible(true);
    int doneAt = -1;
    for (int n = 2; n <= 20 && doneAt < 0; ++n) {
        host->tick();
        if (Done("ABRE_ESPERA")) doneAt = n;
    }
    EXPECT_EQ(doneAt, 5);
    EXPECT_EQ(Graph()->currentFrame(), 6);
    host->tick();
    EXPECT_TRUE(pier->Movie->parked());
    EXPECT_FALSE(other->Movie->parked());
    // Back in the pier, it runs again.
    w.curScene = pier;
    pier->Movie->setVisible(true);
    other->Movie->setVisible(false);
    host->tick();
    EXPECT_FALSE(pier->Movie->parked());
    EXPECT_TRUE(other->Movie->parked());
}

TEST_F(ClipTasks, ACharacterOrAClipOfMoreThanTwoFramesIsAnimatedItself) {
    const struct {
        const char* flow;
        const char* item;
        int endFrame;
    } cases[] = {{"ENCIENDE", "FAROL", 4}, {"SALUDA", "VANTOR_CUARTO_MUELLE", 10}};
    for (const auto& c : cases) {
        EXPECT_GT(FramesToDone(c.flow), 1) << c.flow;
        EXPECT_EQ(Task(c.flow)->Subtype, "GOTOANDPLAYMC") << c.flow;
        EXPECT_EQ(Clip(c.item)->currentFrame(), c.endFrame) << c.flow;
        EXPECT_FALSE(Clip(c.item)->isPlaying()) << c.flow;
        Idle();
    }
    // The wave shows the expression the task names.
    auto* head = dynamic_cast<rt::Clip*>(Clip("VANTOR_CUARTO_MUELLE")->getChildByName("mcCabeza"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->currentLabel(), "Triste");
}

TEST_F(ClipTasks, AStopOrAGoToAndStopHoldsTheGraphAndAnEndFrameReachesNoTask) {
    Start("ABRE_SIGUE");
    host->tick();
    host->tick();
    EXPECT_EQ(FramesToDone("DETIENE"), 3);  // the rescan
    const int frame = Graph()->currentFrame();
    for (int n = 0; n < 5; ++n) host->tick();
    EXPECT_EQ(Graph()->currentFrame(), frame);
    Idle();
    EXPECT_EQ(FramesToDone("CIERRA"), 1);
    EXPECT_EQ(Graph()->currentLabel(), "Cerrado");
    EXPECT_FALSE(Graph()->isPlaying());
    // The graph now holds the placeholder: played past an end frame, it finishes nothing.
    EXPECT_EQ(Graph()->fields.get("Task").toNumber(), Engine::tasks().NullTask->SerialIndex);
}

TEST_F(ClipTasks, WhileASavedGameIsRestoredAnEndFrameFinishesNothing) {
    Start("ABRE_ESPERA");
    host->tick();
    Engine::state().LoadingGame = true;
    for (int n = 0; n < 6; ++n) host->tick();  // past frame 6 and on
    EXPECT_EQ(Task("ABRE_ESPERA")->State, 1);
    EXPECT_FALSE(Done("ABRE_ESPERA"));
    Engine::state().LoadingGame = false;
    for (int n = 0; n < 12 && !Done("ABRE_ESPERA"); ++n) host->tick();
    // The next end frame the graph reaches reports the end.
    EXPECT_TRUE(Done("ABRE_ESPERA"));
    EXPECT_EQ(Graph()->currentFrame(), 10);
    EXPECT_FALSE(Graph()->isPlaying());
}

TEST_F(ClipTasks, BrokenContentIsLoggedAndTheFlowGoesOn) {
    const struct {
        const char* flow;
        const char* line;
        int frames;
    } cases[] = {
        {"SIN_LABEL", "El movie: mcGraph no tiene definido el label:NoExiste", 1},
        {"SIN_ITEM", "No se encontró el Item:NO_EXISTE!!!!!!!!!!!!!!", 1},
        {"CIERRA_ESPERA", "WARNING!!!! La tarea: CIERRA_ESPERA espera el final de una animación",
         1},
        {"SUBTIPO_RARO", "WARNING!!!! La tarea: SUBTIPO_RARO tiene un subtipo desconocido: GIRA",
         3},
        {"SINCRONIZA", "WARNING!!!! El movie: mcCaja no tiene mcSincro", 3},
        {"SIN_MOVIE", "WARNING!!!! No existe el movie: mcNada", 1},
        {"BANDERA_SIN_LABEL",
         "MOVIE GOTOANDSTOP El movie:mcBandera no tiene definido el label: NoExiste", 1},
        {"MUEVE_SIN_ITEM",
         "FATAL ERROR: NO SE ENCONTRO EL ITEM: NO_EXISTE "
         "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
         3},
        {"MUEVE_SIN_MOVIE", "EL MOVIE :mcNada NO EXISTE EN LA ESCENA ACTUAL", 3},
        {"MUEVE_SIN_GUIA", "WARNING!!!! No existe el movie destino: mcGuiaNinguna", 3},
    };
    const double x = Clip("CAJA")->x();
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(FramesToDone(c.flow), c.frames) << c.flow;
        EXPECT_TRUE(Wrote(c.line)) << c.flow;
        EXPECT_FALSE(Engine::state().GameOver) << c.flow;
        Idle();
    }
    EXPECT_EQ(Clip("CAJA")->x(), x);  // nothing moved the box
    EXPECT_FALSE(Clip("CAJA")->fields.get("InMove").toBool());
}

TEST_F(ClipTasks, FadesStepEachFrameUntilTheyReachTheirEnd) {
    const struct {
        const char* flow;
        bool onFlag;
        int steps;  // frames after the start frame
        double alpha;
    } cases[] = {
        {"DESVANECE", false, 10, 0},       // 100 to 0 over 10 frames: 0.1 a frame
        {"DESVANECE_5", false, 1, 1},      // an item's step of 5 passes its end at once
        {"BANDERA_APARECE", true, 20, 1},  // a clip's step of 5 is 5 per cent
        {"ALFA_40", false, 0, 0.4},       {"BANDERA_ALFA", true, 0, 0.3},
    };
    for (const auto& c : cases) {
        rt::DisplayObject* clip = c.onFlag ? static_cast<rt::DisplayObject*>(Flag()) : Clip("CAJA");
        EXPECT_EQ(FramesToDone(c.flow), c.steps + 1) << c.flow;
        EXPECT_NEAR(clip->alpha(), c.alpha, 1e-9) << c.flow;
        Idle();
    }
    // The first frames of the fade out.
    Start("DESVANECE");
    std::vector<double> alphas;
    for (int n = 0; n < 4; ++n) {
        host->tick();
        alphas.push_back(Clip("CAJA")->alpha());
    }
    EXPECT_NEAR(alphas[0], 1, 1e-9);
    EXPECT_NEAR(alphas[1], 0.9, 1e-9);
    EXPECT_NEAR(alphas[3], 0.7, 1e-9);
}

TEST_F(ClipTasks, ResizesReachTheirSizeOverTheirFramesOrAtOnce) {
    objItem* box = Engine::FindItem("CAJA");
    const double w = box->BaseWidth, h = box->BaseHeight;
    const struct {
        const char* flow;
        int frames;  // the start, the steps and the rescan
        double width, height;
    } cases[] = {
        {"ORIGINAL", 1 + 1 + 1, w, h},  // at its size: both axes at once, done in the first step
        {"ENCOGE", 1 + 4 + 1, w / 2, h / 2}, {"ORIGINAL", 1 + 4 + 1, w, h},
        {"DOBLE", 1 + 2, 2 * w, 2 * h},      {"RESTAURA", 1 + 2, w, h},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FramesToDone(c.flow), c.frames) << c.flow;
        EXPECT_NEAR(box->mc->width(), c.width, 1e-6) << c.flow;
        EXPECT_NEAR(box->mc->height(), c.height, 1e-6) << c.flow;
        Idle();
    }
}

TEST_F(ClipTasks, VisibilityOrderAndFlagsChangeAtOnce) {
    objItem* box = Engine::FindItem("CAJA");
    rt::Container* room = Engine::world().curScene->Movie.get();
    // Visibility, order, the walk-grid and sort flags, mouse and owner keep the item's base as
    // it is; the orientation and the forced owner pass through the rescan.
    const struct {
        const char* flow;
        std::function<bool()> holds;
        int frames;
    } cases[] = {
        {"OCULTA", [&] { return !box->mc->visible(); }, 1},
        {"MUESTRA", [&] { return box->mc->visible(); }, 1},
        {"AL_FONDO", [&] { return room->getChildIndex(box->mc.get()) == 0; }, 1},
        {"AL_FRENTE", [&] { return room->getChildIndex(box->mc.get()) == room->numChildren() - 1; },
         1},
        {"ORIENTA", [&] { return box->mc->scaleX() < 0; }, 3},
        {"CAMINABLE", [&] { return box->AlwaysWalkable; }, 1},
        {"ADELANTE", [&] { return box->AlwaysForward; }, 1},
        {"ATRAS", [&] { return box->AlwaysBackward; }, 1},
        {"DUENO", [&] { return box->ForceOwner; }, 3},
        {"SIN_MOUSE", [&] { return box->MouseBlocked; }, 1},
        {"NUEVO_DUENO", [&] { return box->Owner == "mcMurkel"; }, 1},
        {"BANDERA_OCULTA", [&] { return !Flag()->visible(); }, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.holds()) << c.flow << " before";
        EXPECT_EQ(FramesToDone(c.flow), c.frames) << c.flow;
        EXPECT_TRUE(c.holds()) << c.flow;
        Idle();
    }
}

TEST_F(ClipTasks, NewCaptionsInEveryLanguage) {
    objItem* box = Engine::FindItem("CAJA");
    EXPECT_EQ(FramesToDone("INFO"), 1);
    const char* captions[] = {"una caja vacía", "an empty box",     "uma caixa vazia",
                              "une boîte vide", "eine leere Kiste", "una scatola vuota",
                              "пустой ящик"};
    for (int language = 1; language <= 7; ++language) {
        Engine::state().LanguageIndex = language;
        EXPECT_EQ(box->Caption(), captions[language - 1]) << language;
    }
}

TEST_F(ClipTasks, AGraphLabelStopsThereOrPlaysAndWaits) {
    EXPECT_EQ(FramesToDone("GRAFICO"), 1);
    EXPECT_EQ(Engine::FindItem("CAJA")->curGraphFrame, "Cerrado");
    EXPECT_EQ(Graph()->currentLabel(), "Cerrado");
    Idle();
    // "Sacude" runs from 8 to its end frame 10.
    EXPECT_EQ(FramesToDone("GRAFICO_SACUDE"), 3);
    EXPECT_EQ(Graph()->currentFrame(), 10);
}

TEST_F(ClipTasks, AClipByPathPlaysWaitsStopsAndLetsGoOfItsTask) {
    // "Ondea" runs from 2 to its end frame 5.
    EXPECT_EQ(FramesToDone("ONDEA_ESPERA"), 4);
    EXPECT_EQ(Flag()->currentFrame(), 5);
    EXPECT_FALSE(Flag()->isPlaying());
    EXPECT_TRUE(Flag()->fields.get("Task").isNull());  // a waiting task lets go of the clip
    Idle();
    EXPECT_EQ(FramesToDone("ONDEA_SIGUE"), 1);
    for (int n = 0; n < 5; ++n) host->tick();
    EXPECT_EQ(Flag()->currentFrame(), 5);  // a play that did not wait stops on its end frame
    EXPECT_FALSE(Flag()->isPlaying());
    Idle();
    EXPECT_EQ(FramesToDone("QUIETA"), 1);
    EXPECT_EQ(Flag()->currentLabel(), "Quieta");
    // Hiding the helpers of a clip by path.
    game::show(Clip("CAJA"), "mcBase");
    game::show(Clip("CAJA"), "mcTarget");
    Idle();
    EXPECT_EQ(FramesToDone("AYUDANTES"), 1);
    EXPECT_FALSE(Clip("CAJA")->getChildByName("mcBase")->visible());
    EXPECT_FALSE(Clip("CAJA")->getChildByName("mcTarget")->visible());
}

TEST_F(ClipTasks, MovesAtOncePutAClipOnItsGuideOrShiftIt) {
    rt::Container* room = Engine::world().curScene->Movie.get();
    rt::DisplayObject* guideA = room->getChildByName("mcGuiaA");
    rt::DisplayObject* guideB = room->getChildByName("mcGuiaB");
    rt::Clip* box = Clip("CAJA");
    EXPECT_EQ(FramesToDone("A_GUIA"), 3);  // the rescan blocks its base at the guide
    EXPECT_EQ(box->x(), guideA->x());
    EXPECT_EQ(box->y(), guideA->y());
    Idle();
    EXPECT_EQ(FramesToDone("A_GUIA_CON_X"), 3);  // keeps its x
    EXPECT_EQ(box->x(), guideA->x());
    EXPECT_EQ(box->y(), guideB->y());
    Idle();
    const double fx = Flag()->x(), fy = Flag()->y();
    EXPECT_EQ(FramesToDone("EMPUJA"), 1);
    EXPECT_EQ(Flag()->x(), fx + 30);
    EXPECT_EQ(Flag()->y(), fy - 10);
    Idle();
    // The hero goes onto the small box's target and faces the way its id says.
    rt::Clip* hero = Clip("VANTOR_CUARTO_MUELLE");
    rt::DisplayObject* target = Clip("CAJA_CHICA_IZQUIERDA")->getChildByName("mcTarget");
    EXPECT_EQ(FramesToDone("HEROE_AL_OBJETIVO"), 1);
    const rt::Point at = hero->localToGlobal({0, 0});
    const rt::Point aim = target->localToGlobal({0, 0});
    EXPECT_NEAR(at.x, aim.x, 1e-6);
    EXPECT_NEAR(at.y, aim.y, 1e-6);
    EXPECT_EQ(hero->fields.get("LastPosition").toText(), "LEFT");
    EXPECT_FALSE(hero->fields.get("InMove").toBool());
}

TEST_F(ClipTasks, TweenedMovesStepTowardsTheirTarget) {
    rt::Clip* box = Clip("CAJA");
    const double x0 = box->x(), y0 = box->y();
    // 100 px over 10 frames: 10 in the start frame and 10 in each following one.
    Start("DESLIZA");
    std::vector<double> xs;
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(box->fields.get("InMove").toBool(), n > 0) << n;
        host->tick();
        xs.push_back(box->x() - x0);
    }
    EXPECT_EQ(xs, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(box->y(), y0);  // no distance in y: put at its target at once
    EXPECT_FALSE(box->fields.get("InMove").toBool());
    host->tick();  // the rescan
    EXPECT_TRUE(Done("DESLIZA"));
    EXPECT_EQ(box->x() - x0, 100);
    Idle();
    // A scripted step of the wrong sign: the first step goes away from the guide, then every
    // step goes towards it.
    rt::DisplayObject* guide = Engine::world().curScene->Movie->getChildByName("mcGuiaB");
    const double start = box->x();
    Start("DESLIZA_A_GUIA");
    host->tick();
    EXPECT_EQ(box->x(), start + 40);
    host->tick();
    EXPECT_EQ(box->x(), start);
    for (int n = 0; n < 20 && !Done("DESLIZA_A_GUIA"); ++n) host->tick();
    EXPECT_TRUE(Done("DESLIZA_A_GUIA"));
    EXPECT_EQ(box->x(), guide->x());
    EXPECT_EQ(box->y(), guide->y());
}

}  // namespace
