// Dialogs on the pier, with the game's own art and the dialogs of the test room
// (tests/unit/rooms/cuarto_dialogos): each answer clicked by the pointer, a locked answer, a
// once-only answer shown used, quitting, the hero's and the speaker's looks, a line cut short by
// a press, a free flow's line in the second balloon, a missing block, a talking head's voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/script.h"
#include "pier_fixture.h"
#include "rooms/cuarto_dialogos.h"
#include "runtime/text_field.h"
#include "shell/key.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/dialog_window.h"
#include "ui/voices.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// Plays dialogs in the running pier game and checks what the player would see. A test starts a
// flow by name, runs the host frame by frame until a balloon, the answer window or a done action
// appears, then clicks or presses and looks again. Cases inside one test share the engine's state,
// so Settle closes the dialog and drops the actions it left before the next case starts. The waits
// are limited by frame counts, so a dialog that never gets there fails its test instead of hanging
// it.
struct Dialogs : PlayingOnThePier {
    void BeforeStart() override {
        // The test room's tasks take the pier's script slot before the game starts, so the flows
        // looked up below are the test room's.
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoDialogosTasks::InitTasks;
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the loop below would run on a game that may not have started.
        if (HasFatalFailure()) return;
        for (int n = 0; n < 600 && Engine::tasks().curFlowFriend; ++n) host->tick();
        ASSERT_EQ(Engine::tasks().curFlowFriend, nullptr);
    }
    // The flows hang as friends from one item of the room. The item is used without a check, so it
    // must exist in the room's script.
    objFriend* Flow(const std::string& name) {
        return Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend(name);
    }
    // A talk task carries the same name as its flow, so one string finds both: Talk("CHARLA") is
    // the task CHARLA inside the flow CHARLA.
    objTask* Talk(const std::string& name) { return Flow(name)->GetTask(name); }
    objBlockAdmin& Admin() { return *Engine::ui().BlockAdmin; }
    rt::Clip* Window() { return Engine::ui().DialogWindow.get(); }
    rt::Clip* Row(int n) {
        return Window()->getChildByName("mcOption" + std::to_string(n))->asClip();
    }
    // A hidden row reads as the empty text, so comparing the texts of three rows also checks that
    // all three are shown.
    std::string RowText(int n) {
        return Row(n)->visible()
                   ? static_cast<rt::TextField*>(Row(n)->getChildByName("txtOpcion"))->text()
                   : "";
    }
    // Empty when the balloon is hidden, which is how the tests see that no line is being said. The
    // second balloon is the one free flows use.
    std::string Shown(bool second = false) {
        const auto& b = second ? Engine::ui().mcPopUp2 : Engine::ui().mcPopUp;
        return b.visible ? b.texto : "";
    }
    // The hero's look is read as the label of the frame this clip stands on.
    rt::Clip* HeroHead() {
        return Engine::world().curScene->Personaje->getChildByName("mcCabeza")->asClip();
    }
    // Runs frames until the test holds; false when it never does within `max` frames.
    template <class Test>
    bool RunUntil(Test test, int max = 600) {
        // The test is asked before each frame, so a condition that already holds costs no frame
        // and the caller sees the game exactly as it was when the condition came true. With max =
        // 10 there are at most 10 ticks and 11 checks, the last one after the loop.
        for (int n = 0; n < max; ++n) {
            if (test()) return true;
            host->tick();
        }
        return test();
    }
    // The window counts as ready when its first row is shown too, since a click needs a row to
    // land on.
    bool WindowShows() { return Window()->visible() && Row(1)->visible(); }
    // Quits a dialog still running and lets its flow end.
    void Settle() {
        // The lock goes first: a case may have left the dialog locked, and a locked one does not
        // close on escape.
        Engine::ui().DialogsLocked = false;
        Engine::QuitDialog();
        RunUntil([&] { return !Engine::tasks().curFlowFriend; });
        // Left done, these would answer the next case's checks too early: SIGUE_CHARLA from one
        // case would satisfy the next one's wait at once, and LLAVE would change its rows.
        // DIJO_UNA_VEZ is not dropped here; the test that needs it gone removes it itself.
        for (const char* action : {"DIALOG_CANCELED", "SIGUE_CHARLA", "SIGUE_FIRME", "LLAVE"})
            Engine::RemoveAction(action);
    }
    void Start(const std::string& flow, bool free = false) {
        tasks::InitTasks(Flow(flow), nullptr, nullptr, free);
    }
    void ClickRow(int n) {
        // There is no point for a row that is not shown. The ASSERT then leaves this helper alone,
        // and the calling test goes on to its next check.
        const std::optional<rt::Point> p = ui::AnswerRowPoint(n);
        ASSERT_TRUE(p) << "row " << n << " is not shown";
        press(p->x, p->y);
    }
};

TEST_F(Dialogs, EachAnswerLeadsToItsLinesAndBack) {
    const struct {
        bool key;                        // the action that unlocks the secret
        // Rows are numbered by their place among the answers that hold. With LLAVE done the secret
        // takes row 2, the once-only answer moves from row 2 to row 3, and the goodbye gets no
        // row.
        std::vector<std::string> rows;   // the rows shown
        int row;                         // the row clicked
        std::vector<std::string> lines;  // what is said next, in order
        bool ends;                       // the dialog ends after them
    } cases[] = {
        {false,
         {"1. ¿Quién eres?", "2. Solo una vez", "3. Adiós"},
         1,
         {"¿Quién eres?", "Un balde con gusanos"},
         false},
        {false,
         {"1. ¿Quién eres?", "2. Solo una vez", "3. Adiós"},
         2,
         {"Esto lo digo una sola vez"},
         false},
        {true,
         {"1. ¿Quién eres?", "2. Cuéntame un secreto", "3. Solo una vez"},
         2,
         {"Los gusanos no saben nadar"},
         false},
        {false, {"1. ¿Quién eres?", "2. Solo una vez", "3. Adiós"}, 3, {"Adiós, balde"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + (c.key ? " with the key" : ""));
        // The key has to be done before the window opens, because the rows are compared as soon as
        // it shows.
        if (c.key) Engine::AddAction("LLAVE");
        Start("CHARLA");
        ASSERT_TRUE(RunUntil([&] { return Shown() == "Hola, soy un balde"; }));
        EXPECT_EQ(Engine::ui().LastPopUpSource, "TALK");
        ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
        // The greeting must be gone by the time the answers are up; balloon and window do not
        // overlap here.
        EXPECT_EQ(Shown(), "");
        EXPECT_EQ((std::vector<std::string>{RowText(1), RowText(2), RowText(3)}), c.rows);
        ClickRow(c.row);
        // The lines are awaited one after another, so their order is checked as well. For row 1
        // the hero's question has to appear first and the bucket's reply after it.
        for (const std::string& line : c.lines)
            EXPECT_TRUE(RunUntil([&] { return Shown() == line; })) << line;
        if (c.ends) {
            EXPECT_TRUE(RunUntil([&] { return !Engine::ui().DialogTask; }));
            EXPECT_FALSE(Window()->visible());
            // SIGUE_CHARLA is what the flow does after its talk. Seeing it without DIALOG_CANCELED
            // tells a dialog ended by an answer from one that was quit.
            EXPECT_TRUE(RunUntil([&] { return Engine::HaveAction("SIGUE_CHARLA"); }));
            EXPECT_FALSE(Engine::HaveAction("DIALOG_CANCELED"));
        } else {
            EXPECT_TRUE(RunUntil([&] { return WindowShows(); })) << "back to the answers";
        }
        Settle();
    }
}

TEST_F(Dialogs, FourAnswersThatHoldShowThreeAndLogTheFourth) {
    // With the key all four answers hold: the question, the secret, the once-only line and the
    // goodbye. The window has three rows, so the fourth is logged instead of shown.
    Engine::AddAction("LLAVE");
    Start("CHARLA");
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    EXPECT_EQ(RowText(3), "3. Solo una vez");
    // Counted rather than just looked for, so a message repeated on each frame of the open window
    // would fail.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find("SE INTENTO COLOCAR MAS DE 3 OPCIONES") !=
                                       std::string::npos;
                            }),
              1);
    // Without the key the secret is locked away, and only three answers hold.
    Settle();
    // The message from the first half would otherwise still be found by the check below.
    log.clear();
    Start("CHARLA");
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    EXPECT_FALSE(logged("SE INTENTO COLOCAR MAS DE 3 OPCIONES"));
}

TEST_F(Dialogs, AOnceOnlyAnswerShowsUsedAndTakesNoMoreClicks) {
    Start("CHARLA");
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    // Frame 1 is the row's ordinary picture, and frame 5, checked after the click, is the used
    // one.
    EXPECT_EQ(Row(2)->currentFrame(), 1);
    ClickRow(2);
    ASSERT_TRUE(RunUntil([&] { return Engine::HaveAction("DIJO_UNA_VEZ"); }));
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    EXPECT_EQ(Row(2)->currentFrame(), 5);
    EXPECT_EQ(RowText(2), "2. Solo una vez");
    // The first click did this action. Once it is dropped, its return would show that the second
    // click ran the answer again.
    Engine::RemoveAction("DIJO_UNA_VEZ");
    ClickRow(2);
    for (int n = 0; n < 10; ++n) host->tick();
    EXPECT_TRUE(WindowShows()) << "a used answer does nothing";
    EXPECT_FALSE(Engine::HaveAction("DIJO_UNA_VEZ"));
    // The row takes ordinary answers again in a later window.
    ClickRow(1);
    ASSERT_TRUE(RunUntil([&] { return Shown() == "¿Quién eres?"; }));
}

TEST_F(Dialogs, QuittingCancelsTheDialog) {
    const struct {
        const char* how;
        bool locked;
        bool finishFlow;  // the block's FinishFlowOnClose
        bool quits;
    } cases[] = {
        {"button", false, false, true},
        {"escape", false, false, true},
        {"button", false, true, true},
        {"escape", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.locked ? " locked" : "") +
                     (c.finishFlow ? " finishing the flow" : ""));
        // Both settings live on objects that outlast a case, so each case writes them, true or
        // false, before its dialog starts.
        Talk("CHARLA")->LockDialog = c.locked;
        Admin().Blocks.at(*Admin().FindBlockIndex("PREGUNTA"))->FinishFlowOnClose = c.finishFlow;
        Start("CHARLA");
        ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
        // The quit button of the player's language, with the help tab, while it may be used.
        const std::string language = Engine::state()
                                         .Languages
                                         .find([](const objLanguage& l) {
                                             // LanguageIndex is matched against the language's own
                                             // Number, not used as a position in the list.
                                             return l.Number == Engine::state().LanguageIndex;
                                         })
                                         ->Name;
        rt::DisplayObject* quit = Window()->getChildByName("btnQuitDialog" + language);
        ASSERT_TRUE(quit) << language;
        EXPECT_EQ(quit->visible(), !c.locked);
        EXPECT_EQ(Window()->getChildByName("mcDialogHelp")->visible(), !c.locked);
        if (std::string(c.how) == "button") {
            // The bounds are taken in the stage's coordinates, the ones a press uses, and the
            // click goes to the middle of the button.
            const rt::Rect r = quit->getBounds(&host->stage());
            const double x = r.x + r.width / 2, y = r.y + r.height / 2;
            press(x, y);
        } else {
            // The key stays down through a whole frame and is released before the next case, which
            // may press it again.
            host->stage().keyDown(Key::ESCAPE);
            host->tick();
            host->stage().keyUp(Key::ESCAPE);
        }
        host->tick();
        // For the locked case both checks turn round: the task is still there and nothing was
        // cancelled.
        EXPECT_EQ(Engine::ui().DialogTask == nullptr, c.quits);
        EXPECT_EQ(Engine::HaveAction("DIALOG_CANCELED"), c.quits);
        if (c.quits) {
            EXPECT_FALSE(Window()->visible());
            // The result is not needed: whether the flow went on is read from SIGUE_CHARLA, which
            // may be judged once the flow is over.
            RunUntil([&] { return !Engine::tasks().curFlowFriend; });
            EXPECT_EQ(Engine::HaveAction("SIGUE_CHARLA"), !c.finishFlow)
                << "the flow goes on after the dialog unless the block ends it";
        }
        Settle();
    }
}

TEST_F(Dialogs, TheHeroAndTheSpeakerTakeTheLooksOfEachLine) {
    Start("CHARLA");
    // The bucket's greeting: the hero's look at the line's start, and at its end.
    ASSERT_TRUE(RunUntil([&] { return Shown() == "Hola, soy un balde"; }));
    // The greeting carries two looks: Alegre while its text is up, and Triste, read only after the
    // window has replaced the balloon.
    EXPECT_EQ(HeroHead()->currentLabel(), "Alegre");
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    EXPECT_EQ(HeroHead()->currentLabel(), "Triste");
    // The hero's own words are in his balloon; the answer sets the look of both lines.
    ClickRow(1);
    ASSERT_TRUE(RunUntil([&] { return Shown() == "¿Quién eres?"; }));
    EXPECT_EQ(HeroHead()->currentLabel(), "Asombrado");
    // Hero and bucket both speak through mcPopUp, so the balloon's fondo tells whose line it is:
    // "A" for the hero, something else for the bucket.
    EXPECT_EQ(Engine::ui().mcPopUp.fondo, "A");
    ASSERT_TRUE(RunUntil([&] { return Shown() == "Un balde con gusanos"; }));
    EXPECT_EQ(HeroHead()->currentLabel(), "Amargo");
    EXPECT_NE(Engine::ui().mcPopUp.fondo, "A");
    // No end look: the hero's usual one once the line is over.
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    EXPECT_EQ(HeroHead()->currentLabel(), "Normal");
}

TEST_F(Dialogs, ATalkStartsOnTheLockedFaceElseOnItsOwn) {
    objTask* talk = Talk("CHARLA");
    objItem* hero = Engine::world().curScene->CurCharacterItem;
    ASSERT_TRUE(talk && hero);
    const struct {
        const char* locked;
        const char* own;
        // A locked face wins over the task's own: with Amargo locked and Asombrado on the task,
        // Amargo is shown. An empty lock leaves the task's face in place.
        const char* shown;
    } cases[] = {{"", "Asombrado", "Asombrado"}, {"Amargo", "Asombrado", "Amargo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        hero->LockedExpresion = c.locked;
        talk->Expresion = c.own;
        // Back to a face that neither case expects, so the label found below was set by this start
        // and not by the case before.
        HeroHead()->gotoAndStop("Normal");
        // The task's own start, before the dialog's first line sets a face of its own.
        tasks::PerformTalk(*talk);
        ASSERT_EQ(Engine::ui().DialogTask, talk);
        EXPECT_EQ(HeroHead()->currentLabel(), c.shown);
        // The look is also kept in the hero clip's Expresion field, which has to agree with the
        // frame shown.
        EXPECT_EQ(Engine::world().curScene->Personaje->fields.get("Expresion").toText(), c.shown);
        Settle();
    }
    hero->LockedExpresion.clear();
}

TEST_F(Dialogs, APressCutsALineShortUnlessItMayNotBe) {
    const struct {
        const char* flow;
        const char* line;
        bool cut;
    } cases[] = {{"CHARLA", "Hola, soy un balde", true}, {"FIRME", "Esto no se corta", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        Start(c.flow);
        ASSERT_TRUE(RunUntil([&] { return Shown() == c.line; }));
        // The line gets one frame of its own, so the press meets a line under way and not one that
        // has just appeared.
        host->tick();
        Engine::OnMouseDown(nullptr);
        host->tick();
        host->tick();
        // One comparison serves both flows: CHARLA's line must be gone two frames after the press,
        // and FIRME's must still be up.
        EXPECT_EQ(Shown() != c.line, c.cut);
        Settle();
    }
}

TEST_F(Dialogs, ALineOfAFreeFlowIsInTheSecondBalloon) {
    Start("LIBRE", true);
    ASSERT_TRUE(RunUntil([&] { return Shown(true) == "Hablo en un flujo libre"; }));
    // The first balloon stays empty, and the source of a free flow's line is noted in a field of
    // its own.
    EXPECT_EQ(Shown(false), "");
    EXPECT_EQ(Engine::ui().LastPopUpSourceFreeFlow, "TALK");
    // The press cuts the free flow's line too, and its dialog ends its task.
    for (int n = 0; n < 3; ++n) host->tick();
    Engine::OnMouseDown(nullptr);
    // Twenty frames instead of the usual 600 tie the end of the dialog to the press.
    EXPECT_TRUE(RunUntil([&] { return Engine::HaveAction("SIGUE_LIBRE"); }, 20));
    EXPECT_EQ(Shown(true), "");
}

TEST_F(Dialogs, AMissingBlockEndsItsTaskAndStopsTheFlows) {
    Start("PERDIDO");
    // Nothing is clicked or pressed, so the flow has to stop by itself within ten frames.
    ASSERT_TRUE(RunUntil([&] { return !Engine::tasks().curFlowFriend; }, 10));
    EXPECT_EQ(Engine::ui().DialogTask, nullptr);
    EXPECT_TRUE(logged("No se encontro el bloque de dialogo: NO_EXISTE se cancelará la tarea"));
}

TEST_F(Dialogs, TheTalkingHeadMovesItsMouthWithItsLine) {
    objVoice* voice = Engine::FindItem("CABEZA_PRUEBA")->Voice;
    ASSERT_TRUE(voice && voice->movBoca && voice->movBDer);
    // The head speaks by its sound here; with this off, the line ends at once, as the next test
    // shows.
    Engine::state().AudioDetected = true;
    Start("VOZ");
    ASSERT_TRUE(RunUntil([&] { return voice->CurDialog != nullptr; }, 10));
    ASSERT_TRUE(voice->SoundChannel) << "the line's sound plays";
    // The mouth moves on the syllables and rests between them (points 260, 450, 720, 900, 1140),
    // a frame behind the sound, which advances after the voices' step.
    std::vector<std::pair<double, bool>> seen;  // sound position, mouth moving
    // The line may end during a tick while its channel is still there, so CurDialog is looked at
    // again when the sample is taken; a mouth without a line counts as resting. The limit of 200
    // samples keeps a line that never ends from holding the test.
    while (voice->CurDialog && seen.size() < 200) {
        host->tick();
        if (voice->SoundChannel)
            seen.emplace_back(voice->SoundChannel->position(),
                              voice->CurDialog && voice->CurDialog->MovieState == 1);
    }
    // The loops below judge only the samples that fall inside a span, so with no samples they
    // would pass without checking anything.
    ASSERT_GT(seen.size(), 10u);

    // Each span is narrower than the stretch between two points, to leave room for the frame of
    // lag. The mouth moves from 450 to 720, but only 520 to 700 is judged: a sample at 470 might
    // still show the rest before it and is skipped.
    const struct {
        double from, to;
        bool open;
    } spans[] = {{340, 430, false}, {520, 700, true}, {780, 880, false}, {980, 1120, true}};
    for (const auto& s : spans)
        for (const auto& [at, open] : seen)
            if (at > s.from && at < s.to) {
                EXPECT_EQ(open, s.open) << "at " << at << " ms";
            }
    EXPECT_EQ(voice->movBoca->currentFrame(), 1) << "the mouth rests once the line is said";
    // The balloon stays for the text's reading time, then the dialog ends.
    EXPECT_EQ(Shown(), "Hola, hola");
    EXPECT_TRUE(RunUntil([&] { return Engine::HaveAction("SIGUE_VOZ"); }, 100));
    EXPECT_EQ(Shown(), "");
}

TEST_F(Dialogs, WithoutAudioTheHeadsLineEndsAtOnce) {
    objVoice* voice = Engine::FindItem("CABEZA_PRUEBA")->Voice;
    Engine::state().AudioDetected = false;
    Start("VOZ");
    // RunUntil runs no frame once its test holds, so the state read next is the one the line had
    // when first seen.
    ASSERT_TRUE(RunUntil([&] { return voice->CurDialog != nullptr; }, 10));
    EXPECT_EQ(voice->CurDialog->State, objDialog::ENDING);
    EXPECT_EQ(voice->movBoca->currentFrame(), 1);
    EXPECT_TRUE(RunUntil([&] { return Engine::HaveAction("SIGUE_VOZ"); }, 80));
}

}  // namespace

// The headless driver's click-answer on the test room's dialog: rows clicked by number, a press
// that cuts each line short, and a row that no window shows refused.
struct DialogScript : Dialogs {
    // Answers the script runner's questions from the live engine, through the same calls the tests
    // above use.
    struct Probe : headless::GameProbe {
        Dialogs* test = nullptr;
        std::optional<bool> hasAction(const std::string& name) override {
            return Engine::HaveAction(name);
        }
        std::optional<bool> showsText(const std::string& text) override {
            // A script does not say which balloon it means, so a line in either one counts.
            return test->Shown() == text || test->Shown(true) == text;
        }
        std::optional<bool> skip() override {
            Engine::OnMouseDown(nullptr);
            return true;
        }
        std::optional<std::optional<rt::Point>> answerPoint(int n) override {
            // The point is wrapped a second time on return: the outer optional is filled even when
            // the row is not shown, and the empty inner one then means "no such row".
            return ui::AnswerRowPoint(n);
        }
    };
    headless::ExitCode Run(const std::string& source) {
        std::vector<headless::ScriptCommand> commands;
        std::string error;
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(headless::parseScript(source, commands, &error)) << error;
        Probe probe;
        probe.test = this;
        std::ostringstream out;
        // The runner moves the game through this tick, so a script's "wait 3" runs frames of the
        // same host the test's own helpers use.
        headless::ScriptRunner runner(
            host->stage(), [this] { host->tick(); }, &probe, out);
        const headless::ExitCode code = runner.run(commands);
        // Kept in the fixture for the failure messages; each run replaces what the last one
        // printed.
        printed = out.str();
        return code;
    }
    std::string printed;
};

TEST_F(DialogScript, AnswersAreClickedByTheirRows) {
    Start("CHARLA");
    // LLAVE is not done, so row 2 is the once-only answer and row 3 the goodbye. The once-only
    // answer leads back to the window, which lets the script click a second time.
    EXPECT_EQ(Run("wait 2\n"
                  "expect-text Hola, soy un balde\n"
                  "skip\n"
                  "wait 3\n"
                  "click-answer 2\n"
                  "wait 2\n"
                  "expect-text Esto lo digo una sola vez\n"
                  "skip\n"
                  "wait 3\n"
                  "expect-action DIJO_UNA_VEZ\n"
                  "click-answer 3\n"
                  "wait 2\n"
                  "expect-text Adiós, balde\n"
                  "skip\n"
                  "wait 5\n"
                  "expect-action SIGUE_CHARLA\n"
                  "expect-no-action DIALOG_CANCELED\n"),
              headless::ExitCode::Ok)
        << printed;
    // The goodbye has closed the window, so row 1 has no point and the click is refused with a
    // message.
    EXPECT_EQ(Run("click-answer 1"), headless::ExitCode::ExpectationFailed);
    EXPECT_NE(printed.find("no dialog window shows answer row 1"), std::string::npos) << printed;
}

namespace {

// The end of a line refreshes the disguises of the hero, though he stands still: a part shown
// wrongly is put right.
TEST_F(Dialogs, ALineRefreshesTheDisguisesOfTheOneWhoSpeaks) {
    objMovieCharacter* hero = Engine::FindMovieCharacter("mcVantor");
    ASSERT_NE(hero, nullptr);
    // The action named is never done in this test, so the condition holds throughout and a refresh
    // has to show the head.
    hero->AddDisfraz("mcCabeza", "DONTHAVE@SE_QUITO_LA_CABEZA");
    Start("CHARLA");
    ASSERT_TRUE(RunUntil([&] { return Shown() == "Hola, soy un balde"; }));
    HeroHead()->setVisible(false);
    // A plain frame must leave the head hidden; otherwise its return below would not prove that
    // the end of the line refreshed it.
    host->tick();
    ASSERT_FALSE(HeroHead()->visible());
    ASSERT_TRUE(RunUntil([&] { return WindowShows(); }));
    EXPECT_TRUE(HeroHead()->visible());
    Settle();
}

}  // namespace
