// The scheduler frame by frame on the test room CUARTO_PRUEBA (tests/unit/rooms): chains of
// tasks, parents, end frames, conditions, main, free and pending flows, watchers and
// countdowns, stopping flows, and content faults that must log and end instead of hanging.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/cuarto_prueba.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

std::shared_ptr<rt::Clip> Clip(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

struct Scheduler : GameTest {
    objScene* scene = nullptr;
    objItem* delay = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        Engine::tasks().NullTask =
            Engine::tasks().Tasks.emplace("NULL_TASK", "NULL_TASK", "", "", nullptr, "");
        scene = Engine::AddScene("CUARTO_PRUEBA", Clip("mcCuartoPrueba"), "");
        ZQ_CuartoPruebaTasks::InitTasks();
        delay = ZQ_CuartoPruebaTasks::room.delay;
        // The loader's preparation after the room scripts.
        Engine::CollectEventScenes();
        Engine::BuildItemIndex();
        Engine::PrepareItems();
        for (const auto& item : Engine::world().Items) item->PrepareItemsBatch();
        Engine::FinishItemsSetup();
        Engine::world().curScene = scene;
        Engine::state().GameState = Engine::STATE_PLAYING;
        lines.clear();
    }

    objFriend* Flow(const std::string& name) { return delay->FindFriend(name); }
    objTask* Task(const std::string& flow, const std::string& id) {
        return Flow(flow)->GetTask(id);
    }
    void Start(const std::string& name, bool free = false) {
        tasks::InitTasks(Flow(name), nullptr, nullptr, free);
    }
    // The part of the main loop's frame that runs flows.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (Engine::world().FriendToLunch &&
                Engine::tasks().curFramesDelay < Engine::tasks().TotalFramesDelay)
                ++Engine::tasks().curFramesDelay;
            ++Engine::state().NewVersion;
            Engine::ProcessTasks();
        }
    }
    bool Done(const std::string& action) { return Engine::HaveAction(action); }
    std::string Main() {
        return Engine::tasks().curFlowFriend ? Engine::tasks().curFlowFriend->Name : "";
    }
    bool Idle() { return !Engine::tasks().curFlowFriend && !Engine::state().MouseBlocked; }
    // A line that begins so (the log adds the frame after it).
    bool Wrote(const std::string& text) const {
        for (const auto& l : lines)
            if (l.rfind(text, 0) == 0) return true;
        return false;
    }
};

TEST_F(Scheduler, AChainWrittenInOrderRunsInOneFrameAndTheFlowEndsAtItsSecondIdleVisit) {
    Start("CADENA");
    EXPECT_EQ(Main(), "CADENA");
    EXPECT_TRUE(Engine::state().MouseBlocked);
    EXPECT_TRUE(Wrote("%%%%%%%%%%%%%%%%%%%%%%%%%%Se inicia el flujo: CADENA"));
    Frame();
    EXPECT_TRUE(Done("CADENA_A") && Done("CADENA_B") && Done("CADENA_C"));
    EXPECT_EQ(Main(), "CADENA");  // first idle visit
    EXPECT_TRUE(Engine::state().MouseBlocked);
    Frame();
    EXPECT_EQ(Main(), "");
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Flow("CADENA")->State, 0);
    EXPECT_EQ(Flow("CADENA")->conFinalizado, 2);
    EXPECT_TRUE(Wrote("%%%%%%%%%%%%%%%%%%%%%%%%%%Termino el flujo: CADENA"));
    EXPECT_TRUE(Wrote("---Empieza la tarea:  CADENA_B de Tipo: ACTION y Subtipo:ADD State=0"));
    EXPECT_TRUE(Wrote("---Finaliza la Tarea : CADENA_B"));
}

TEST_F(Scheduler, AChildWrittenBeforeItsParentStartsOneFrameLater) {
    Start("CADENA_INVERSA");
    Frame();
    EXPECT_TRUE(Done("INVERSA_A"));
    EXPECT_FALSE(Done("INVERSA_B"));
    Frame();
    EXPECT_TRUE(Done("INVERSA_B"));
}

TEST_F(Scheduler, AndParentsWaitForAllFinishParentsForOneAndEndFramesHoldChildren) {
    Start("UNION");
    Frame();
    EXPECT_TRUE(Done("UNION_RAPIDA"));
    EXPECT_TRUE(Done("UNION_O"));  // one finish-parent is enough
    EXPECT_EQ(Task("UNION", "UNION_LENTA")->State, 4);
    // Three end frames: the waiting task is tested four times in State 4, the last finishes it.
    Frame(3);
    EXPECT_FALSE(Done("UNION_Y"));
    EXPECT_EQ(Main(), "UNION");  // a task waiting its end frames counts as running
    Frame();
    EXPECT_EQ(Task("UNION", "UNION_LENTA")->State, 3);
    EXPECT_TRUE(Done("UNION_Y"));
    Frame(2);
    EXPECT_TRUE(Idle());
}

TEST_F(Scheduler, ConditionsBranchOnTheirKeys) {
    const struct {
        const char* condition;
        std::vector<const char*> actions;
        std::vector<std::pair<const char*, const char*>> vars;
        bool holds;
    } cases[] = {
        {"HAVE@X", {"X"}, {}, true},
        {"HAVE@x", {"X"}, {}, true},  // the name is upper-cased
        {"HAVE@X", {}, {}, false},
        {"DONTHAVE@X", {}, {}, true},
        {"HAVE@X;DONTHAVE@Y", {"X"}, {}, true},
        {"HAVE@X;DONTHAVE@Y", {"X", "Y"}, {}, false},
        {"HAVE@X;", {"X"}, {}, true},  // an empty last term holds
        {"HAVE@<V>", {"X"}, {{"V", "X"}}, true},
        {"DYNVAR@COUNT>=3", {}, {{"COUNT", "3"}}, true},
        {"DYNVAR@COUNT=03", {}, {{"COUNT", "3"}}, false},  // two texts compare as texts
        {"DYNVAR@COUNT>=03", {}, {{"COUNT", "3"}}, true},
        {"DYNVAR@COUNT<2", {}, {{"COUNT", "3"}}, false},
        {"DYNVAR@CODE!=ABC", {}, {{"CODE", "ABC"}}, false},  // equal words are not different
        {"DYNVAR@CODE!=XYZ", {}, {{"CODE", "ABC"}}, true},
        {"DYNVAR@CODE", {}, {{"CODE", "ABC"}}, false},  // no operator
        {"DYNVAR_IS@code=abc", {}, {{"CODE", "ABC"}}, true},
        {"DYNVAR_ISNOT@code=abc", {}, {{"CODE", "ABC"}}, false},
        {"IN_SCENE@cuarto_prueba", {}, {}, true},
        {"NOT_IN_SCENE@CUARTO_PRUEBA", {}, {}, false},
        {"MENUSCENE_STATE@ENABLED", {}, {}, true},
        {"MENUSCENE_STATE@DISABLED", {}, {}, false},
        {"MENUSCENE_STATE@OTRO", {}, {}, true},
        {"FREE_FLOW_RUNNING", {}, {}, false},
        {"MOUSE_IS_BLOCKED", {}, {}, false},
        {"TIMER_RUNNING", {}, {}, false},
        {"CURDELAY_IS@CONDICION", {}, {}, true},
        {"CLAVE_DESCONOCIDA@X", {}, {}, true},  // a key the language does not know holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        Engine::state().Actions.clear();
        for (const char* a : c.actions) Engine::AddAction(a);
        for (const auto& v : c.vars) Engine::SetDynamicVar(rt::Value(v.first), rt::Value(v.second));
        Task("CONDICION", "PRUEBA")->Conditions[0]->ConditionText = c.condition;
        Start("CONDICION");
        Frame(3);
        EXPECT_EQ(Done("SI"), c.holds);
        EXPECT_EQ(Done("NO"), !c.holds);
        EXPECT_TRUE(Idle());
    }
    EXPECT_TRUE(Wrote("Entra al ELSE"));
    EXPECT_TRUE(Wrote("Se cumplió la condición(0)= <HAVE@X>"));
}

TEST_F(Scheduler, NoConditionHoldingStopsTheEngine) {
    objTask* test = Task("CONDICION", "PRUEBA");
    test->Conditions.pop_back();  // no ELSE
    Start("CONDICION");
    Frame();
    EXPECT_TRUE(Engine::state().GameOver);
    EXPECT_TRUE(Wrote("FATAL ERROR !!!! No se lanzo ninguna tarea!!!"));
    EXPECT_EQ(test->State, 3);
}

TEST_F(Scheduler, AMainFlowDropsAnotherMainFlowButRunsFreeFlowsBesideIt) {
    Start("ESPERA");
    Start("CADENA");
    EXPECT_TRUE(Wrote(
        "Hay un main flow en curso, salimos y dejamos que se cumplan las tareas del flow actual: "
        "ESPERA"));
    Start("LATERAL", true);
    Start("LATERAL", true);  // started again: restarted in place, listed once
    EXPECT_EQ(Engine::tasks().nFreeFlows, 1);
    EXPECT_TRUE(Wrote("==========================Se inicia el Flujo Libre: LATERAL"));
    Frame();
    EXPECT_TRUE(Done("LATERAL_HECHO"));
    EXPECT_TRUE(Wrote("######Empieza la tarea:  LATERAL_HECHO"));
    Frame(8);
    EXPECT_EQ(Engine::tasks().nFreeFlows, 0);
    EXPECT_TRUE(Wrote("==========================Termino el Flujo Libre: LATERAL"));
    EXPECT_EQ(Main(), "ESPERA");
    EXPECT_TRUE(Engine::state().MouseBlocked);  // only a main flow blocks the mouse
    Frame(40);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(Done("CADENA_A"));  // the dropped request never ran
}

TEST_F(Scheduler, AFreeFlowStartedByATaskRunsBesideItsStarter) {
    Start("ARRANCA_LATERAL");
    Frame();
    EXPECT_EQ(Engine::tasks().nFreeFlows, 1);
    Frame(2);
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Engine::tasks().nFreeFlows, 1);
    Frame(8);
    EXPECT_EQ(Engine::tasks().nFreeFlows, 0);
}

TEST_F(Scheduler, APendingFlowStartsWhenTheMainFlowEnds) {
    Start("DEMORA");
    Frame();
    EXPECT_EQ(Engine::world().FriendToLunch, Flow("SIGUIENTE"));
    EXPECT_TRUE(Done("DEMORA_FIN"));  // a DELAY does not stop the rest of its flow
    Frame();                          // DEMORA ends; SIGUIENTE starts in the same frame
    EXPECT_EQ(Main(), "SIGUIENTE");
    EXPECT_EQ(Engine::world().FriendToLunch, nullptr);
    Frame(3);
    EXPECT_TRUE(Done("SIGUIENTE_HECHO"));
    EXPECT_TRUE(Idle());
}

TEST_F(Scheduler, APendingFlowWaitsItsDelayFrames) {
    objTask* next = Task("DEMORA", "SIGUE");
    next->DelayFrames = 30;  // the value "2" seconds
    Start("DEMORA");
    int frames = 0;
    while (Main() != "SIGUIENTE" && frames < 100) {
        Frame();
        ++frames;
    }
    // DEMORA runs two frames; the wait counts from the DELAY's frame on.
    EXPECT_EQ(frames, 31);
}

TEST_F(Scheduler, AFlowWithoutItsStartTaskEndsOnlyItself) {
    Start("ESPERA");
    Start("SIN_INICIO", true);
    EXPECT_TRUE(
        Wrote("CRITICAL ERROR!!!!!! NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: "
              "SIN_INICIO"));
    EXPECT_EQ(Engine::tasks().nFreeFlows, 0);
    EXPECT_EQ(Main(), "ESPERA");
    tasks::StopAllTasks();
    Start("SIN_INICIO");
    EXPECT_EQ(Main(), "");
    EXPECT_TRUE(Idle());
}

TEST_F(Scheduler, StopAllTasksEndsOneFlowOrAll) {
    Start("ESPERA");
    Start("LATERAL", true);
    tasks::StopAllTasks(Flow("ESPERA"));
    EXPECT_TRUE(Wrote("....Detenemos el flujo: ESPERA con (StopAllTasks)!!!"));
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Engine::tasks().nFreeFlows, 1);
    Start("ESPERA");
    tasks::StopAllTasks();
    EXPECT_TRUE(Wrote("....Detenemos todos los flujos con (StopAllTasks)!!!"));
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Engine::tasks().nFreeFlows, 0);
    EXPECT_TRUE(Idle());
}

TEST_F(Scheduler, AWatcherArmedByAnActionFiresIntoItsFollowUpFlow) {
    Engine::AddAction("ARMA_ALARMA");
    EXPECT_FALSE(Done("ARMA_ALARMA"));  // taken by the watcher, not recorded
    objTask* alarm = Task("ALARMA", "VIGILA");
    EXPECT_TRUE(alarm->HasEnableAction);
    Start("ESPERA");
    Frame();
    EXPECT_TRUE(alarm->Waiting);
    EXPECT_EQ(Main(), "ESPERA");
    Engine::AddAction("ALARMA");
    Frame();  // fires: every flow stops and the follow-up is pending; no flow is visited
    EXPECT_FALSE(alarm->Waiting);
    EXPECT_TRUE(Done("SONO_ALARMA"));
    EXPECT_EQ(Main(), "ATRAPADO");  // the main flow's end launched the pending flow
    Frame(3);
    EXPECT_TRUE(Done("ATRAPADO_HECHO"));
    EXPECT_TRUE(Idle());
    // Arming again clears the marks of the firing; disarming takes its name too.
    Engine::RemoveAction("ALARMA");
    Engine::AddAction("ARMA_ALARMA");
    Frame();
    EXPECT_TRUE(alarm->Waiting);
    EXPECT_FALSE(Done("SONO_ALARMA"));
    Engine::AddAction("DESARMA_ALARMA");
    EXPECT_FALSE(alarm->Waiting);
    EXPECT_FALSE(Done("DESARMA_ALARMA"));
}

TEST_F(Scheduler, ACountdownCountsASecondPer26ChecksPausesAndResumes) {
    objTask* timer = Task("TIMER_PRUEBA", "TIMER_TASK");
    auto clip = Clip("mcTimer");
    auto text = std::make_shared<rt::TextField>();
    text->setName("txtTimer");
    clip->addChild(text);
    timer->mcTimer = clip;
    Engine::AddAction("ACTIVA_TIMER_PRUEBA");
    Frame();
    EXPECT_EQ(timer->TimerState, "E");
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(text->text(), "00:02");
    EXPECT_TRUE(Engine::tasks().TimerRunning);
    Frame(25);  // 26 checks
    EXPECT_EQ(timer->TimerCounter, 1);
    EXPECT_EQ(text->text(), "00:01");
    Frame(4);
    Engine::AddAction("PAUSA_TIMER_PRUEBA");
    Frame(10);
    EXPECT_EQ(timer->TimerState, "P");
    EXPECT_FALSE(Done("PAUSA_TIMER_PRUEBA"));  // removed when it takes effect
    const int paused = timer->TimerFrameCounter;
    EXPECT_EQ(paused, 4);
    Engine::AddAction("ACTIVA_TIMER_PRUEBA");  // resumes where it stopped
    Frame();
    EXPECT_EQ(timer->TimerState, "E");
    EXPECT_EQ(timer->TimerCounter, 1);
    // 30 checks were counted before the pause, one since: 52 in all fire it.
    Frame(20);
    EXPECT_TRUE(timer->Waiting);
    Frame();
    EXPECT_FALSE(timer->Waiting);
    EXPECT_FALSE(clip->visible());
    EXPECT_TRUE(Wrote("***************TIMER ALCANZADO :TIMER_PRUEBA"));
    EXPECT_EQ(Engine::world().FriendToLunch, Flow("ATRAPADO"));
    Frame();
    EXPECT_EQ(Main(), "ATRAPADO");
}

TEST_F(Scheduler, ContentFaultsAreLoggedAndTheFlowEnds) {
    Start("ROTO");
    Frame(6);
    EXPECT_TRUE(Wrote("WARNING!!!! La tarea: RARO tiene un tipo desconocido: TIPO_INEXISTENTE"));
    EXPECT_TRUE(Wrote("WARNING!!!!!!!!!! La variable dinamica: NO_EXISTE no existe"));
    EXPECT_TRUE(Done("ROTO_FIN"));
    EXPECT_FALSE(Done("SI"));
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(Engine::state().GameOver);

    Engine::AddAction("ARMA_FANTASMA");
    Frame(3);
    EXPECT_TRUE(Wrote("EL MOVIE :mcNoHay no existe"));
    EXPECT_FALSE(Engine::state().GameOver);
    EXPECT_TRUE(Idle());
}

TEST_F(Scheduler, TheRestrictionsAllowedListMatchesIdsAndPrefixes) {
    tasks::AddAllowedItem("puerta%");
    EXPECT_TRUE(tasks::IsItemAllowed("PUERTA_1"));
    EXPECT_TRUE(tasks::IsItemAllowed("PUERTA_AZUL"));
    EXPECT_FALSE(tasks::IsItemAllowed("VENTANA"));
    tasks::RemoveAllowedItem("PUERTA%");
    EXPECT_FALSE(tasks::IsItemAllowed("PUERTA_1"));
}

}  // namespace
