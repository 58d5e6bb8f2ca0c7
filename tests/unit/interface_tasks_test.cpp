// Phrase pools, the combination monitor, hints and the small interface tasks on the pier, with
// the game's own art and the test room tests/unit/rooms/cuarto_frases.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>

#include "engine/engine.h"
#include "game/lookup.h"
#include "pier_fixture.h"
#include "rooms/cuarto_frases.h"
#include "runtime/services.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "ui/hints.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "ui/phrase_pool.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold for accented letters,
    // hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Runs the pier with the test room's flows in place of its own and gives each test an idle engine.
// A test makes a one-task flow with Flow(), starts it with Start() and clears it with RunOut()
// before the next. In the task states used here 0 is not started, 10 is waiting or running and 3
// is finished.
struct InterfaceTasks : PlayingOnThePier {
    void BeforeStart() override {
        // The script is replaced before the game starts, so the pier is loaded with the test
        // room's tasks from the beginning.
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoFrasesTasks::InitTasks;
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the loop below could use a host that was not set up.
        if (HasFatalFailure()) return;
        // The room's opening flow has to end first; otherwise a test's own flow would start while
        // another is still the current one.
        for (int n = 0; n < 600 && Engine::tasks().curFlowFriend; ++n) host->tick();
        ASSERT_EQ(Engine::tasks().curFlowFriend, nullptr);
    }
    // A one-task flow made now, prepared as the loader prepares the rooms' flows.
    objTask* Flow(const std::string& name, const std::string& type, const std::string& subtype,
                  const std::string& value = "") {
        objTask* task = ZQ_CuartoFrasesTasks::AddFlow(name, type, subtype, value);
        // AddFlow returns the task, and task->Friend is the flow that holds it; the flow is
        // prepared here, before Start() hands it to InitTasks.
        task->Friend->PrepareTasks();
        return task;
    }
    // Starts the task's flow and runs frames until the task has started.
    void Start(objTask* task) {
        tasks::InitTasks(task->Friend, nullptr, nullptr);
        // A short task may already be finished when this returns, so callers can find state 3 as
        // well as 10. If the task is still at 0 after five frames the ASSERT fails, but it leaves
        // only this helper.
        for (int n = 0; n < 5 && task->State == 0; ++n) host->tick();
        ASSERT_NE(task->State, 0) << task->ID;
    }
    // Frame steps after the start until the task has finished (-1: not within max).
    int StepsToFinish(objTask* task, int max = 200) {
        // The state is looked at before each tick, so a task that finished during Start() gives 0,
        // and one that needs 30 more frames gives 30.
        for (int steps = 0; steps <= max; ++steps) {
            if (task->State == 3) return steps;
            host->tick();
        }
        return -1;
    }
    void RunOut() {
        // Gives up after 600 frames without reporting anything, so a flow that hangs shows up in
        // the checks that follow, not here.
        for (int n = 0; n < 600 && Engine::tasks().curFlowFriend; ++n) host->tick();
    }
    rt::Clip* Hero() { return Engine::world().curScene->Personaje; }
    std::string Facing() { return Hero()->fields.get("LastPosition").toText(); }
};

TEST_F(InterfaceTasks, APoolSaysItsPhrasesInTurnWithTheirFacesAndStands) {
    // The page is English: the first phrase shows its translation.
    objFrasePool* tres = Engine::FindFrasePool("TRES");
    ASSERT_NE(tres, nullptr);
    EXPECT_EQ(Engine::GetFrasePool("TRES"), tres);
    objTask* line =
        Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend("DI_TRES")->GetTask("DI_TRES");
    // The pool has three phrases, so the fourth turn shows that it wraps round to the first, with
    // that phrase's face and stand again.
    const struct {
        const char* text;
        const char* face;
        const char* stand;
    } turns[] = {{"One", "Feliz", "Left"},
                 {"Dos", "Triste", "Right"},
                 {"Tres", "Normal", "Front"},
                 {"One", "Feliz", "Left"}};
    for (const auto& t : turns) {
        Start(line);
        EXPECT_EQ(Engine::ui().mcPopUp.texto, t.text);
        // The same task is started four times, and its Expresion and Position change each time
        // because they are taken from the phrase given.
        EXPECT_EQ(line->Expresion, t.face);
        EXPECT_EQ(line->Position, t.stand);
        EXPECT_EQ(Upper(Facing()), Upper(t.stand));
        RunOut();
    }
}

TEST_F(InterfaceTasks, TheMonitorHoldsAPoolBackUntilEnoughFailuresAndSwitchesOnRepeats) {
    InterfaceState& ui = Engine::ui();
    ui.MonitorCounterState = true;
    objFrasePool* pool = Engine::FindFrasePool("RESPUESTAS");
    objItem* lata = Engine::FindItem("LATA_GUSANOS_INV2");
    objItem* balde = Engine::FindItem("BALDE_GUSANOS_INV");
    objItem* cana = Engine::FindItem("CANA_PESCAR_INV");
    ASSERT_TRUE(pool && lata && balde && cana);
    // The steps build on each other and cannot be reordered. A repeat is counted against the drop
    // just before: step 2 uses the pair of step 0, but step 1 came between, so repeats stay at 0.
    // Step 5 does repeat step 3, since speaking cleared the counts and not the last pair.
    const struct {
        objItem* source;  // no drop when null
        objItem* target;
        bool failed;
        int fails, repeats;  // the monitor's counts after the drop
        const char* said;    // what the pool gives then ("" the empty phrase)
    } steps[] = {
        {lata, balde, true, 1, 0, ""},
        {lata, cana, true, 2, 0, ""},
        {lata, balde, true, 3, 0, ""},
        {cana, balde, true, 0, 0, "Eso no sirve"},  // the fourth failure in a row speaks
        {nullptr, nullptr, false, 0, 0, ""},        // and starts the count again
        {cana, balde, true, 1, 1, ""},
        {cana, balde, true, 2, 2, ""},
        {cana, balde, true, 3, 3, ""},
        {cana, balde, true, 4, 4, "Otra vez lo mismo"},  // the same pair: the fallback pool
        {nullptr, nullptr, false, 4, 4, "Ya lo probaste"},
        {lata, cana, false, 0, 0, ""},  // a drop that works clears both counts
        {lata, cana, true, 1, 1, ""},   // but stays the last pair
        {lata, balde, true, 2, 0, ""},
    };
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        const auto& s = steps[n];
        if (s.source) ui.CombinationMonitor.Process(s.source, s.target, s.failed);
        // The phrase is fetched before the counts are read, and fetching can change them: at step
        // 3 the fourth failure makes the pool speak, and the count is back at 0 when checked. The
        // fallback pool at step 8 leaves both at 4, so step 9 gets its next phrase.
        const objFrase* said = pool->GetFrase();
        EXPECT_EQ(said->Message, s.said) << "step " << n;
        EXPECT_EQ(ui.CombinationMonitor.FailCount, s.fails) << "step " << n;
        EXPECT_EQ(ui.CombinationMonitor.RepeatCount, s.repeats) << "step " << n;
    }
    // With the counter off the pool speaks in turn; the POOL task resets the counts only.
    ui.MonitorCounterState = false;
    // The turn goes on from "Eso no sirve", the phrase given at step 3, and the count of 2
    // failures does not hold it back.
    EXPECT_EQ(pool->GetFrase()->Message, "Tampoco");
    objTask* reset = Flow("REINICIA", "POOL", "COUNTER_STATE", "true");
    Start(reset);
    EXPECT_TRUE(ui.MonitorCounterState);
    // The last step left FailCount at 2, so this 0 comes from the task; LastTarget is still the
    // bucket of that step.
    EXPECT_EQ(ui.CombinationMonitor.FailCount, 0);
    EXPECT_EQ(ui.CombinationMonitor.LastTarget, balde);
}

TEST_F(InterfaceTasks, PoolsThatHaveNothingToSayGiveTheEmptyPhrase) {
    Engine::ui().MonitorCounterState = true;
    // Counts this high rule out the monitor as the reason for silence: what is left is a pool with
    // no phrases, or one whose fallback leads back to itself.
    Engine::ui().CombinationMonitor.FailCount = 9;
    Engine::ui().CombinationMonitor.RepeatCount = 9;
    const struct {
        const char* pool;
        const char* logged;
    } cases[] = {{"VACIO", "El pool de frases: VACIO no tiene frases"},
                 {"ESPEJO", "El pool de frases: ESPEJO vuelve sobre si mismo"}};
    for (const auto& c : cases) {
        const objFrase* said = Engine::FindFrasePool(c.pool)->GetFrase();
        // The pointers are compared, not the texts: the pool hands out the one shared empty
        // phrase, so callers can read its fields without a null check.
        EXPECT_EQ(said, Engine::ui().EmptyFrase.get()) << c.pool;
        EXPECT_EQ(said->Expresion, "") << c.pool;
        EXPECT_TRUE(logged(c.logged)) << c.pool;
    }
}

TEST_F(InterfaceTasks, TheInventoryDropFeedsTheMonitorOnlyWhileItIsOn) {
    objItem* gusano = Engine::FindItem("GUSANO_INV");
    const struct {
        bool on;
        int fails;
    } cases[] = {{false, 0}, {true, 1}, {true, 2}};
    for (const auto& c : cases) {
        // MonitorState decides whether drops are counted; MonitorCounterState, used in the tests
        // above, decides whether pools heed the counts.
        Engine::ui().MonitorState = c.on;
        ui::AddItem(gusano);
        InventoryState& inv = Engine::ui().Inventario;
        // The pick-up is set by hand instead of through a press, so that ProcessDrop is tested
        // alone with a known object and box and no target.
        inv.Dragging = true;
        inv.ItemDragged = gusano;
        inv.BoxDragged = 0;
        inv.CurTargetItem = nullptr;  // nothing takes the worm: the bucket is only under it
        // With no CurTargetItem the monitor's target has to come from what lies under the pointer,
        // which is why the pointer must be over the bucket before the drop.
        host->stage().mouseMove(262, 420);
        ui::ProcessDrop();
        RunOut();
        EXPECT_EQ(Engine::ui().CombinationMonitor.FailCount, c.fails) << c.on;
        if (c.on) {
            EXPECT_EQ(Engine::ui().CombinationMonitor.LastSource, gusano);
            EXPECT_NE(Engine::ui().CombinationMonitor.LastTarget, nullptr);
        }
    }
}

TEST_F(InterfaceTasks, ATipButtonComesWhenTheWaitIsFullAndNoFlowRuns) {
    objHintManager* tips = Engine::ui().HintManager.get();
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->Ready());
    EXPECT_EQ(tips->TipWaitFrames, 150);
    EXPECT_EQ(objHintManager().TipWaitFrames, 3000);  // the usual wait: two minutes at 25 fps
    // The page is English: its own button and mark.
    rt::DisplayObject* button = game::find(tips->TipButton, "btnShowTipEnglish");
    rt::DisplayObject* bar = game::find(tips->TipButton, "mcProgressTip");
    // Nothing counts until a tip has been given (a disabled mark shows).
    for (int n = 0; n < 5; ++n) host->tick();
    EXPECT_FALSE(button->visible());
    game::show(tips->TipButton, "mcShowTipDisabledEnglish");
    // The count is set to zero together with showing the mark, so the button's arrival can be
    // checked to the exact frame.
    tips->TipWaitCount = 0;
    int frames = 0;
    // The limit of 400 turns a button that never comes into a failed comparison instead of an
    // endless loop.
    while (!button->visible() && frames < 400) {
        host->tick();
        ++frames;
        if (frames == 75) {
            // Frame 75 is half of the 150-frame wait, and the bar is then about 100 wide.
            EXPECT_NEAR(bar->width(), 100, 2);
        }
    }
    EXPECT_EQ(frames, 150);
    EXPECT_FALSE(bar->visible());
    // A running flow takes the button away.
    Start(Flow("OCUPA", "WAIT_FOR_ACTION", "", "NUNCA"));
    // The flow waits for an action that nobody does, so it is still running when this frame
    // updates the button.
    host->tick();
    EXPECT_FALSE(button->visible());
}

TEST_F(InterfaceTasks, TheNextTipIsTheFirstNotRetiredInThePagesLanguage) {
    objHintManager* tips = Engine::ui().HintManager.get();
    // Actions stay done from case to case: TIENE_CANA retires the first tip, and PESCO_BOTA then
    // retires the one after it, leaving the NO_MORE_TIPS mark. The language is set before each
    // lookup and takes effect at once.
    const struct {
        const char* action;  // done before the lookup
        const char* language;
        const char* tip;
    } cases[] = {
        {"", "Spanish", "Busca una caña"},
        {"", "English", "Look for a rod"},
        {"TIENE_CANA", "Spanish", "Pesca algo"},
        {"PESCO_BOTA", "Spanish", "NO_MORE_TIPS"},
    };
    for (const auto& c : cases) {
        if (*c.action) Engine::AddAction(c.action);
        Main::Root()->Language = c.language;
        EXPECT_EQ(tips->GetNextTip(), c.tip) << c.action << " " << c.language;
    }
}

TEST_F(InterfaceTasks, WaitingForAnActionEndsWithItOrWithItsTimeout) {
    const struct {
        int timeout;
        int actionAt;  // the step at which the action is done (0: never)
        int steps;     // frame steps until the task finished (-1: not within 200)
    } cases[] = {{10, 0, 11}, {10, 4, 4}, {0, 0, -1}, {0, 120, 120}};
    // With a timeout of 10 the task finishes on step 11, one after the ten waited frames, unless
    // the action comes first. A timeout of 0 means no limit: that wait is still on after 200
    // steps, yet an action at step 120 ends it.
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "ESPERA" + std::to_string(n++);
        objTask* wait = Flow(name, "WAIT_FOR_ACTION", "", "<LLEGO_" + name + ">");
        wait->TimeoutFrames = c.timeout;
        // The value in angle brackets names a dynamic variable, here set to LLEGO, so the task
        // waits for the action LLEGO and not for the bracketed text. The variable is set before
        // the task starts.
        Engine::SetDynamicVar(rt::Value("LLEGO_" + name), rt::Value("LLEGO"));
        Start(wait);
        ASSERT_EQ(wait->State, 10);
        int steps = 0;
        for (; steps < 200 && wait->State != 3; ++steps) {
            // steps counts the ticks already done, so steps + 1 is the coming one: an action for
            // step 4 is added just before the fourth tick, which then finishes the wait.
            if (steps + 1 == c.actionAt) Engine::AddAction("LLEGO");
            host->tick();
        }
        EXPECT_EQ(wait->State == 3 ? steps : -1, c.steps) << name;
        // An action left done would end the next case's wait early, and the wait without a limit
        // must be stopped or its flow would stay the current one.
        Engine::RemoveAction("LLEGO");
        tasks::StopAllTasks();
        RunOut();
    }
}

TEST_F(InterfaceTasks, FunctionsByName) {
    rt::DisplayObject* skip = Engine::ctx().rootChild("mcSkipIntroText");
    rt::DisplayObject* version = Engine::ctx().rootChild("txtVersion");
    rt::Container* scene = Engine::world().curScene->Movie.get();
    rt::DisplayObject* a = scene->getChildAt(1);
    rt::DisplayObject* b = scene->getChildAt(2);
    // A higher child index is drawn in front; a starts at 1 and b at 2, so a is behind until the
    // first swap.
    const auto aInFrontOfB = [&] { return scene->getChildIndex(a) > scene->getChildIndex(b); };
    // Each row gives the whole state after its step, carried over from the rows before: two
    // SWAP_DEPTHS cancel out, while ORDER_DEPTHS run twice keeps a in front. An unknown function
    // or subtype changes nothing and its task still finishes.
    const struct {
        const char* subtype;
        const char* function;
        bool skipShown, versionShown, aInFront;
        const char* logged;
    } cases[] = {
        {"SHOWSKIP", "", true, false, false, nullptr},
        {"HIDESKIP", "", false, true, false, nullptr},
        {"SWAP_DEPTHS", "", false, true, true, nullptr},
        {"SWAP_DEPTHS", "", false, true, false, nullptr},
        {"ORDER_DEPTHS", "", false, true, true, nullptr},
        {"ORDER_DEPTHS", "", false, true, true, nullptr},  // already in front: stays
        {"CALL", "ShowSkipIntro", true, true, true, nullptr},
        {"CALL", "HideSkipIntro", false, true, true, nullptr},
        {"CALL", "_root.NoExiste", false, true, true,
         "FATAL ERROR: No se pudo encontrar la funcion:_root.NoExiste"},
        {"STOPALLSOUNDS", "", false, true, true, nullptr},
        {"NO_EXISTE", "", false, true, true, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "FUNCION" + std::to_string(n++);
        objTask* task = Flow(name, "FUNCTION", c.subtype);
        task->FunctionName = c.function;
        task->DepthMovieA = a->name();
        task->DepthMovieB = b->name();
        Start(task);
        EXPECT_EQ(task->State, 3) << name << " " << c.subtype;
        EXPECT_EQ(skip->visible(), c.skipShown) << name << " " << c.subtype;
        // The score timer stands still while the skip text is shown and runs again once it is
        // hidden.
        EXPECT_EQ(Engine::state().ProcessScoreTimer, !c.skipShown) << name;
        EXPECT_EQ(version->visible(), c.versionShown) << name << " " << c.subtype;
        // Shown or not, the game frame never lets it be seen: it would lie on the bar's boxes.
        EXPECT_EQ(version->alpha(), 0) << name;
        EXPECT_EQ(aInFrontOfB(), c.aInFront) << name << " " << c.subtype;
        if (c.logged) {
            EXPECT_TRUE(logged(c.logged)) << name;
        }
        RunOut();
    }
    // The retired subtype stops the engine and leaves its task waiting.
    objTask* retired = Flow("RETIRADA", "FUNCTION", "SWAPDEPTHS");
    // Start() is not used because it demands that the task leave state 0, which is not certain
    // once the engine stops. GameOver stays set, so this comes last.
    tasks::InitTasks(retired->Friend, nullptr, nullptr);
    for (int k = 0; k < 3; ++k) host->tick();
    EXPECT_TRUE(Engine::state().GameOver);
    EXPECT_NE(retired->State, 3);
}

// The side is chosen by the frame's extent, not its middle: at x 790 the hero is 170 to the right
// of the middle, 620, but still within 440..800, so he faces front instead of left. The row with
// the missing clip relies on the LEFT that the row before it gave him.
TEST_F(InterfaceTasks, WatchTurnsTheWatcherTowardsWhatItWatches) {
    // The zoom frame stands at x 440..800, y 240..510 of the scene; the hero goes around it.
    const struct {
        const char* subtype;
        const char* watched;
        double x, y;
        const char* facing;
    } cases[] = {
        {"MOVIE", "mcZoom", 100, 300, "RIGHT"},
        {"MOVIE", "mcZoom", 600, 100, "FRONT"},
        {"MOVIE", "mcZoom", 600, 590, "BACK"},
        {"MOVIE", "mcZoom", 790, 300, "FRONT"},
        {"ITEM", "BALDE_GUSANOS_INV", 600, 450, "LEFT"},
        {"MOVIE", "mcNoEsta", 600, 450, "LEFT"},  // nothing to watch: nobody turns
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "MIRA" + std::to_string(n++);
        objTask* task = Flow(name, "WATCH", c.subtype);
        (std::string(c.subtype) == "ITEM" ? task->ItemName : task->MovieName) = c.watched;
        Hero()->setX(c.x);
        Hero()->setY(c.y);
        Start(task);
        EXPECT_EQ(task->State, 3) << name;
        EXPECT_EQ(Facing(), c.facing) << name << " at " << c.x << "," << c.y;
        RunOut();
    }
    // A watcher clip that is not in the scene turns nobody either.
    objTask* nobody = Flow("NADIE", "WATCH", "MOVIE");
    // The hero turned in the rows above, where no CharacterMovieName was set; a name that is not
    // found is logged and the task still finishes, so its flow is not held up.
    nobody->CharacterMovieName = "mcNadie";
    nobody->MovieName = "mcZoom";
    Start(nobody);
    EXPECT_EQ(nobody->State, 3);
    EXPECT_TRUE(logged("WATCH: la tarea NADIE no encuentra al que mira"));
}

TEST_F(InterfaceTasks, ATypedCaptionTypesHoldsFadesAndEnds) {
    objTask* caption = Flow("LETRAS", "XFILESTEXT", "", "Hola!");
    rt::DisplayObject* clip = Engine::ctx().rootChild("mcXFiles");
    rt::TextField* text = Main::XFilesText();
    ASSERT_TRUE(clip && text);
    Start(caption);
    EXPECT_TRUE(clip->visible());
    // The clip is already visible but fully transparent; its alpha becomes 1 on the first frame
    // step.
    EXPECT_EQ(clip->alpha(), 0);
    // step: what shows after that many frame steps
    const struct {
        int step;
        const char* shown;
        double alpha;
    } seen[] = {{1, "", 1},       {2, "H", 1},        {6, "Hola!", 1},
                {46, "Hola!", 1}, {47, "Hola!", 0.9}, {56, "Hola!", 0}};
    // One letter comes per step from step 2, so the five letters are complete at step 6. The text
    // then holds for 40 steps, to 46, and fades by 0.1 a step, reaching 0 at 56 with the task
    // still running; step 57 ends it.
    int step = 0;
    for (const auto& s : seen) {
        while (step < s.step) {
            host->tick();
            ++step;
        }
        EXPECT_EQ(text->text(), s.shown) << "step " << step;
        EXPECT_NEAR(clip->alpha(), s.alpha, 1e-9) << "step " << step;
        EXPECT_EQ(caption->State, 10) << "step " << step;
    }
    host->tick();
    EXPECT_EQ(caption->State, 3);
    EXPECT_FALSE(clip->visible());
}

TEST_F(InterfaceTasks, AZoomFillsTheStageWithItsFrameAndResetGoesBack) {
    objScene* scene = Engine::world().curScene;
    rt::Clip* clip = scene->Movie.get();
    rt::DisplayObject* frame = clip->getChildByName("mcZoom");
    ASSERT_NE(frame, nullptr);
    // The unzoomed place and scale, taken before any zoom, are what both kinds of reset must bring
    // back.
    const double x0 = clip->x(), y0 = clip->y(), s0 = clip->scaleX();
    const auto frameOnStage = [&] { return frame->getBounds(&host->stage()); };
    const struct {
        const char* mode;
        int frames;
        int steps;  // frame steps until it finished
        bool zoomed;
    } cases[] = {
        {"DIRECT", 0, 0, true},         {"DIRECT", 0, 0, true},   // a second one keeps the first's
        {"RESET", 0, 0, false},         {"TWEEN", 30, 30, true},  // unzoomed values
        {"TWEEN_RESET", 12, 12, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "ZOOM" + std::to_string(n++);
        objTask* zoom = Flow(name, "ZOOM", c.mode);
        zoom->MovieName = "mcZoom";
        zoom->ZoomFrames = c.frames;
        Start(zoom);
        EXPECT_EQ(StepsToFinish(zoom), c.steps) << name;
        EXPECT_EQ(scene->InZoom, c.zoomed) << name;
        if (c.zoomed) {
            // The frame's own corner must land on the stage's corner and its width become 800. The
            // frame is 360 wide in the scene, so it is shown about 2.22 times as large.
            const rt::Point origin = frame->localToGlobal({0, 0});
            EXPECT_NEAR(origin.x, 0, 0.5) << name;
            EXPECT_NEAR(origin.y, 0, 0.5) << name;
            EXPECT_NEAR(frameOnStage().width, 800, 0.5) << name;
        } else {
            // The comparison is exact because a reset has to restore the remembered values; a
            // scale worked out backwards could be off by a rounding error.
            EXPECT_DOUBLE_EQ(clip->x(), x0) << name;
            EXPECT_DOUBLE_EQ(clip->y(), y0) << name;
            EXPECT_DOUBLE_EQ(clip->scaleX(), s0) << name;
        }
        // The scene's own record of place and scale must follow the clip in both directions,
        // zoomed or not.
        EXPECT_DOUBLE_EQ(scene->CurrentX, clip->x()) << name;
        EXPECT_DOUBLE_EQ(scene->CurrentXScale, clip->scaleX()) << name;
        RunOut();
    }
    // A zoom frame the scene does not have stops the engine.
    objTask* lost = Flow("SIN_MARCO", "ZOOM", "DIRECT");
    lost->MovieName = "mcNoEsta";
    tasks::InitTasks(lost->Friend, nullptr, nullptr);
    for (int k = 0; k < 3; ++k) host->tick();
    EXPECT_TRUE(logged("FATAL ERROR: No se encontró el movie zoom: mcNoEsta"));
    EXPECT_TRUE(Engine::state().GameOver);
}

TEST_F(InterfaceTasks, LinksOpenOnlySafePagesInANewTab) {
    rt::FakePageBridge* page = &host->page();
    const struct {
        const char* subtype;
        const char* value;
        const char* opened;  // nullptr: nothing opens
    } cases[] = {
        {"URL", "https://example.org/pagina", "https://example.org/pagina"},
        {"URL", "javascript:alert(1)", nullptr},
        {"URL", "file:///etc/passwd", nullptr},
        {"USER", "canal oficial&x=1", "https://www.youtube.com/user/canal%20oficial%26x%3D1"},
        {"USER", "", nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The page keeps a growing list of opened addresses, so each case compares with the size
        // before it. A refused or empty value adds nothing, and its task finishes all the same.
        const std::size_t before = page->opened().size();
        objTask* link = Flow("ENLACE" + std::to_string(n++), "LINK_YOUTUBE", c.subtype, c.value);
        Start(link);
        EXPECT_EQ(link->State, 3);
        ASSERT_EQ(page->opened().size(), before + (c.opened ? 1 : 0)) << c.value;
        if (c.opened) {
            // The user name is percent-encoded, with the space as %20, & as %26 and = as %3D, so
            // it stays one part of the path and cannot add a query.
            EXPECT_EQ(page->opened().back().url, c.opened);
            EXPECT_EQ(page->opened().back().window, "_blank");
        }
        RunOut();
    }
}

TEST_F(InterfaceTasks, AdvertisementTasksFinishAtOnceAndTheGameEndsOnItsLabel) {
    for (const char* type : {"REQUEST_AD", "SHOW_AD"}) {
        objTask* ad = Flow(type, type, "");
        Start(ad);
        EXPECT_EQ(ad->State, 3) << type;
        EXPECT_EQ(Engine::tasks().ShowAdTask, nullptr) << type;
        RunOut();
        // The flow is named after its type here, and this action shows that it went on past the
        // advertisement task.
        EXPECT_TRUE(Engine::HaveAction(std::string("SIGUE_") + type));
    }
    objTask* end = Flow("FIN", "FINISH_GAME", "", "");
    EXPECT_TRUE(end->StopAllSounds);
    Start(end);
    EXPECT_TRUE(Engine::state().GameOver);
    // The task was given an empty value, and the game ends on the label Ganaste; the root clip has
    // to stand on the label that the state records.
    EXPECT_EQ(Engine::state().FinalLabel, "Ganaste");
    EXPECT_EQ(Main::Root()->currentLabel(), "Ganaste");
    EXPECT_EQ(Engine::tasks().curFlowFriend, nullptr);
}

}  // namespace
