// The pause on the real pier: the gear or Escape freezes the game behind the pause menu, with
// every clip at its frame and the hero at his point mid-walk, and Continue or Escape resumes it
// from there; the menu's boxes change the player's options and keep them in the settings record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "rooms/cuarto_clips.h"
#include "rooms/cuarto_pausa.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "save/minigame.h"
#include "shell/pause_menu.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/interface_state.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

struct Pause : PlayingOnThePier {
    objMovieCharacter* hero = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
        if (HasFatalFailure()) return;
        hero = Engine::FindMovieCharacter("mcVantor");
        ASSERT_NE(hero, nullptr);
    }

    mcExitMovie_73* menu() {
        return dynamic_cast<mcExitMovie_73*>(Engine::ctx().rootChild("mcExit"));
    }

    // A click on the middle of a part of the menu.
    void clickMenu(const std::string& part) {
        rt::DisplayObject* p = menu() ? menu()->getChildByName(part) : nullptr;
        ASSERT_NE(p, nullptr) << part;
        ASSERT_TRUE(p->visible()) << part;
        const rt::Rect r = Engine::GetVisibleBounds(p);
        press(r.x + r.width / 2, r.y + r.height / 2);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }

    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }

    // Every clip of the current scene that plays, with its frame.
    static void Playing(rt::Container& c, std::map<rt::Clip*, int>& out) {
        for (int i = 0; i < c.numChildren(); ++i) {
            rt::DisplayObject* child = c.getChildAt(i);
            if (rt::Clip* clip = child->asClip())
                if (clip->isPlaying() && clip->totalFrames() > 1) out[clip] = clip->currentFrame();
            if (rt::Container* inner = child->asContainer()) Playing(*inner, out);
        }
    }
    std::map<rt::Clip*, int> playingClips() {
        std::map<rt::Clip*, int> out;
        Playing(*Engine::world().curScene->Movie, out);
        return out;
    }
};

struct Way {
    const char* name;
    bool gear;  // the gear opens and Continue closes; else Escape does both
};

TEST_F(Pause, MidWalkTheGameFreezesAndResumesWhereItWas) {
    const Way ways[] = {{"gear and Continue", true}, {"Escape", false}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        press(way.gear ? 150 : 620, 420);
        ticks(6);
        ASSERT_TRUE(hero->swWalking);
        rt::Clip& clip = *Engine::world().curScene->Personaje;
        const double x = clip.x(), y = clip.y();
        if (way.gear)
            press(762, 38);
        else
            host->stage().keyDown(27), host->stage().keyUp(27);
        host->tick();  // the frame that pauses: nothing of play runs in it any more
        ASSERT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
        const std::map<rt::Clip*, int> atPause = playingClips();
        ASSERT_FALSE(atPause.empty());
        EXPECT_FALSE(Engine::state().AmbientChannel) << "the music stops with the pause";
        ticks(12);
        EXPECT_TRUE(menu()->visible());
        EXPECT_TRUE(menu()->getChildByName("mcTextoJuegoPausa")->visible());
        EXPECT_FALSE(menu()->getChildByName("mcTextoOpciones")->visible());
        EXPECT_EQ(Engine::ctx().host.sound->globalVolume(), 0);
        EXPECT_EQ(host->stage().frameRate(), 1);
        EXPECT_EQ(clip.x(), x);
        EXPECT_EQ(clip.y(), y);
        for (const auto& [c, frame] : atPause) EXPECT_EQ(c->currentFrame(), frame) << c->name();

        if (way.gear)
            clickMenu("mcContinue");
        else
            host->stage().keyDown(27), host->stage().keyUp(27);
        host->tick();
        EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
        EXPECT_FALSE(menu()->visible());
        EXPECT_EQ(Engine::ctx().host.sound->globalVolume(), 1);
        EXPECT_EQ(host->stage().frameRate(), Engine::state().GameFrameRate);
        // The pier's music plays again, from its start.
        ASSERT_TRUE(Engine::state().AmbientChannel);
        EXPECT_TRUE(Engine::state().AmbientChannel->playing());
        EXPECT_LT(Engine::state().AmbientChannel->position(), 100);
        // The clips that were playing play on from their frame of the pause.
        for (const auto& [c, frame] : atPause) {
            EXPECT_TRUE(c->isPlaying()) << c->name();
            EXPECT_NE(c->currentFrame(), 0);
        }
        for (int n = 0; n < 400 && hero->swWalking; ++n) host->tick();
        EXPECT_FALSE(hero->swWalking);
        EXPECT_DOUBLE_EQ(clip.x(), way.gear ? 150 : 620);
        EXPECT_DOUBLE_EQ(clip.y(), 420);
    }
}

TEST_F(Pause, RequestsWhileThePauseSetsInAreRefused) {
    press(762, 38);
    host->tick();
    press(762, 38);  // still setting in: refused, the pause goes on
    ticks(4);
    EXPECT_EQ(count("sale de HandleBackPressed por  1"), 1);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
    EXPECT_TRUE(menu()->visible());
    press(762, 38);  // a later press resumes
    host->tick();
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
}

TEST_F(Pause, TheBoxesKeepTheOptionsInTheSettingsRecord) {
    press(762, 38);
    ticks(5);
    ASSERT_TRUE(menu()->visible());
    for (const char* box : {"mcEfectoSonido", "mcSonidoAmbiental", "mcAutoSave"}) {
        auto* clip = dynamic_cast<rt::Clip*>(menu()->getChildByName(box));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->currentFrame(), 2) << box << " shows the stored option from the start";
    }
    struct Case {
        const char* box;
        bool effects, music, autosave;
        int reading;
    };
    const Case cases[] = {
        {"mcEfectoSonido", false, true, true, 1},    {"mcSonidoAmbiental", false, false, true, 1},
        {"mcLongTimeCheck", false, false, true, 2},  {"mcLongTimeCheck", false, false, true, 2},
        {"mcShortTimeCheck", false, false, true, 0}, {"mcAutoSave", false, false, false, 0},
        {"mcEfectoSonido", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        clickMenu(c.box);
        // Read back from the record, then shown again by a menu that starts over.
        SaveState& s = Engine::saves();
        s.SoundEffects = s.AmbientMusic = s.AutoSave = !c.effects;
        s.ReadingTime = 1 - c.reading;
        Engine::LoadSettings();
        EXPECT_EQ(s.SoundEffects, c.effects);
        EXPECT_EQ(s.AmbientMusic, c.music);
        EXPECT_EQ(s.AutoSave, c.autosave);
        EXPECT_EQ(s.ReadingTime, c.reading);
        menu()->ShowSettings();
        const char* times[] = {"mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dynamic_cast<rt::Clip*>(menu()->getChildByName(times[i]))->currentFrame(),
                      i == c.reading ? 2 : 1);
    }
    // The effects turned off in play silence the game's own sounds at once.
    clickMenu("mcEfectoSonido");
    EXPECT_EQ(Engine::state().RootVolume, 0);
}

TEST_F(Pause, AnAutosavePausesWithTheNoticeAtThePaceOfPlayAndResumes) {
    const double rate = host->stage().frameRate();
    Engine::saves().LastSaveTime = Engine::ctx().nowMs() - 301000;
    bool noticed = false, slowed = false;
    for (int n = 0; n < 12; ++n) {
        host->tick();
        const rt::DisplayObject* notice = menu()->getChildByName("mcSaving");
        noticed = noticed || (menu()->visible() && notice->visible());
        slowed = slowed || host->stage().frameRate() != rate;
    }
    EXPECT_EQ(count("Empieza Auto-grabado"), 1);
    EXPECT_TRUE(noticed);
    EXPECT_FALSE(slowed);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    EXPECT_FALSE(menu()->visible());
    EXPECT_FALSE(Engine::saves().AutoSaving);
    // A later pause shows the menu's buttons again, not the notice.
    press(762, 38);
    ticks(5);
    EXPECT_TRUE(menu()->getChildByName("mcContinue")->visible());
    EXPECT_FALSE(menu()->getChildByName("mcSaving")->visible());
}

TEST_F(Pause, HowToPlayOpensAndCloses) {
    press(762, 38);
    ticks(5);
    clickMenu("btnMainComoJugar");
    rt::DisplayObject* panel = menu()->getChildByName("mcInstrucciones2");
    ASSERT_TRUE(panel->visible());
    const rt::Rect r =
        Engine::GetVisibleBounds(panel->asContainer()->getChildByName("mcBotonCerrar"));
    press(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_FALSE(panel->visible());
}

// Save in the pause menu: the saving notice, then "saved" long enough to read (45 frames at
// the menu's pace), then play goes on with the game in the record.
TEST_F(Pause, SaveSaysTheGameIsSavedLongEnoughToReadThenPlayGoesOn) {
    press(762, 38);
    ticks(5);
    clickMenu("mcSave");
    rt::DisplayObject* saved = menu()->getChildByName("mcSaved");
    ASSERT_NE(saved, nullptr);
    int shown = 0;
    for (int n = 0; n < 80 && Engine::state().GameState != Engine::STATE_PLAYING; ++n) {
        host->tick();
        if (menu()->visible() && saved->visible()) {
            ++shown;
            EXPECT_FALSE(menu()->getChildByName("mcSaving")->visible());
            // In the language of the menu's other texts.
            EXPECT_EQ(dynamic_cast<rt::Clip*>(saved)->currentLabel(),
                      dynamic_cast<rt::Clip*>(menu()->getChildByName("mcSaving"))->currentLabel());
        }
    }
    EXPECT_GE(shown, 40);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    EXPECT_FALSE(menu()->visible());
    EXPECT_FALSE(saved->visible());
    EXPECT_FALSE(Engine::saves().LastSaveFailed);
    EXPECT_EQ(Engine::saves().nSavedGames, 1);
}

// In play the menu's bottom row holds how to play and the way back to the title, which starts
// the game afresh (the page reloaded) and leaves the saved game as it was.
TEST_F(Pause, BackToTheTitleReloadsTheGameAndKeepsTheSavedOne) {
    ASSERT_EQ(Engine::SaveGame(Engine::saves().PlayerSlotName).value_or(0), 0);
    const auto stored = host->storage().read("vantor_murkel_slot1.txt");
    ASSERT_TRUE(stored && stored->size() > 1000);
    press(762, 38);
    ticks(5);
    rt::DisplayObject* exit = menu()->getChildByName("mcExit");
    rt::DisplayObject* how = menu()->getChildByName("btnMainComoJugar");
    ASSERT_TRUE(exit->visible());
    const rt::Rect e = Engine::GetVisibleBounds(exit), h = Engine::GetVisibleBounds(how);
    EXPECT_LE(h.right(), e.left());
    EXPECT_NEAR(h.top(), e.top(), 1);
    const std::size_t before = host->page().opened().size();
    clickMenu("mcExit");
    ASSERT_EQ(host->page().opened().size(), before + 1);
    EXPECT_EQ(host->page().opened().back().window, "_level0");
    EXPECT_EQ(host->storage().read("vantor_murkel_slot1.txt"), stored);
}

// Without the autosave row (no storage) the option block closes up under the reading time and
// the bottom row moves up with it; with it, both stand as placed.
TEST_F(Pause, TheOptionBlockClosesUpWithoutTheAutosaveRow) {
    for (bool storage : {true, false}) {
        SCOPED_TRACE(storage ? "with storage" : "without storage");
        Engine::saves().LocalStorageEnabled = storage;
        press(762, 38);
        ticks(5);
        ASSERT_TRUE(menu()->visible());
        const rt::Rect border =
            Engine::GetVisibleBounds(menu()->getChildByName("mcBordeSetupOptions"));
        const rt::Rect how = Engine::GetVisibleBounds(menu()->getChildByName("btnMainComoJugar"));
        EXPECT_EQ(menu()->getChildByName("mcAutoSave")->visible(), storage);
        EXPECT_NEAR(border.top(), 268, 2);
        EXPECT_NEAR(border.bottom(), storage ? 480 : 420, 2);
        EXPECT_NEAR(how.top() - border.bottom(), 14, 3);
        clickMenu("mcContinue");
        ticks(3);
        ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    }
}

}  // namespace

namespace {

// The pause at the pace of play, frame by frame: what the stage's rate, the pause step and the
// menu's mouse are after each frame from the request on.
TEST_F(Pause, ThePauseSetsInFrameByFrameAndDropsToOneFramePerSecond) {
    const double play = host->stage().frameRate();
    ASSERT_EQ(play, Engine::state().GameFrameRate);
    struct Step {
        int pauseStep;
        double rate;
        bool menuMouse;
    };
    const Step steps[] = {
        {0, play, false}, {1, play, false}, {2, play, false}, {3, 1, true}, {3, 1, true}};
    press(762, 38);
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        SCOPED_TRACE("frame N+" + std::to_string(n + 1));
        host->tick();
        EXPECT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
        EXPECT_EQ(Engine::state().PauseStep, steps[n].pauseStep);
        EXPECT_EQ(host->stage().frameRate(), steps[n].rate);
        EXPECT_EQ(menu()->mouseChildren, steps[n].menuMouse);
    }
    // Continue gives back the pace of play at once; the next frame resumes and is used up.
    const int frames = Engine::state().NewVersion;
    clickMenu("mcContinue");
    EXPECT_EQ(host->stage().frameRate(), play);
    host->tick();
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    EXPECT_EQ(Engine::state().NewVersion, frames);
    host->tick();
    EXPECT_EQ(Engine::state().NewVersion, frames + 1);
}

TEST_F(Pause, AnAutosaveRunsFrameByFrameAtThePaceOfPlay) {
    const double play = host->stage().frameRate();
    Engine::saves().LastSaveTime = Engine::ctx().nowMs() - 301000;
    struct Step {
        int state, pauseStep;
        bool saveRequested;
        int saveStep;
        bool notice, menu;
    };
    // Frame N starts the save; N+1 to N+4 pause with the notice; N+5 moves the save step; N+6
    // saves and resumes; N+7 clears the request and is a frame of play.
    const int P = Engine::STATE_PAUSED, G = Engine::STATE_PLAYING;
    const Step steps[] = {
        {G, 0, false, 0, false, false}, {P, 0, false, 0, true, true},
        {P, 1, false, 0, true, true},   {P, 2, false, 0, true, true},
        {P, 3, true, 0, true, true},    {P, 3, true, 1, true, true},
        {G, 3, true, 1, false, false},  {G, 3, false, 1, false, false},
    };
    int frames = 0;
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        SCOPED_TRACE("frame N+" + std::to_string(n));
        host->tick();
        const Step& s = steps[n];
        if (n == 0) {
            ASSERT_EQ(count("Empieza Auto-grabado"), 1);
            frames = Engine::state().NewVersion;
        }
        EXPECT_EQ(Engine::state().GameState, s.state);
        if (s.state == P) {
            EXPECT_EQ(Engine::state().PauseStep, s.pauseStep);
        }
        EXPECT_EQ(Engine::state().SaveRequested, s.saveRequested);
        if (s.saveRequested) {
            EXPECT_EQ(Engine::state().SaveStep, s.saveStep);
        }
        EXPECT_EQ(menu()->visible(), s.menu);
        EXPECT_EQ(menu()->visible() && menu()->getChildByName("mcSaving")->visible(), s.notice);
        EXPECT_EQ(host->stage().frameRate(), play);
    }
    EXPECT_EQ(Engine::state().NewVersion, frames + 1);  // only N+7 was a frame of play
}

// A test-only minigame: its clip counts the hooks and sets its game running again on restart.
TEST_F(Pause, ARunningMinigamePausesAndRestartsWithTheGame) {
    auto clip = std::make_shared<rt::Clip>();
    std::map<std::string, int> calls;
    objMinigame* game = Engine::AddMinigame("PRUEBA_PAUSA", clip);
    for (const char* hook : {"Process", "Pause", "Restart"})
        clip->fields.set(hook, rt::Value(rt::Function([&calls, game, hook](const rt::ValueList&) {
                             ++calls[hook];
                             if (std::string(hook) == "Restart")
                                 game->State = objMinigame::MINIGAME_RUNNING;
                             return rt::Value();
                         })));
    game->State = objMinigame::MINIGAME_RUNNING;
    ticks(3);
    const int before = calls["Process"];
    EXPECT_EQ(before, 3);
    press(762, 38);
    host->tick();
    EXPECT_EQ(calls["Pause"], 1);
    EXPECT_EQ(game->State, objMinigame::MINIGAME_PAUSED);
    ticks(10);
    EXPECT_EQ(calls["Process"], before);  // nothing runs while the game is paused
    EXPECT_EQ(calls["Restart"], 0);
    clickMenu("mcContinue");
    host->tick();
    EXPECT_EQ(calls["Restart"], 1);
    EXPECT_EQ(calls["Pause"], 1);
    EXPECT_EQ(game->State, objMinigame::MINIGAME_RUNNING);
    ticks(2);
    EXPECT_EQ(calls["Process"], before + 2);
}

// Every frame of the pause refreshes all disguises: a part shown wrongly is put right before
// the menu shows, though nothing animates.
TEST_F(Pause, ThePauseRefreshesEveryDisguise) {
    rt::Clip* clip = hero->CurMovie;
    ASSERT_NE(clip, nullptr);
    const int before = hero->nDisfraces;
    hero->AddDisfraz("mcCabeza", "DONTHAVE@SE_QUITO_LA_CABEZA");
    ASSERT_EQ(hero->nDisfraces, before + 1);
    rt::DisplayObject* head = clip->getChildByName("mcCabeza");
    ASSERT_NE(head, nullptr);
    head->setVisible(false);
    host->tick();
    ASSERT_FALSE(head->visible()) << "a standing hero's parts wait for a refresh";
    press(762, 38);
    host->tick();
    EXPECT_TRUE(head->visible());
}

// The pause in the middle of a task that runs over frames: a line of text, a play that the
// flow waits on and a sound it waits on stand still while the menu shows, and go on from where
// they were after Continue.
struct PauseMidTask : Pause {
    void BeforeStart() override {
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoPausaTasks::InitTasks;
        Engine::world().RoomClasses["CUARTO_MUELLE"] = "mcTestClipRoom";
        for (const clips::ClipContract& row : ZQ_CuartoClipsTasks::Contracts()) {
            const clips::ClipContract* r = &row;
            host->library().registerClass(
                row.className, [r] { return std::make_shared<clips::ContractClip>(*r); });
        }
    }
    objFriend* flow(const std::string& name) {
        return Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend(name);
    }
    rt::Clip* boxGraph() {
        return dynamic_cast<rt::Clip*>(Engine::FindItem("CAJA")->mc->getChildByName("mcGraph"));
    }
};

// Where a task stands: the balloon's reading frames, the box's frame and whether it plays, the
// sound's position (kept by the task while its channel is gone).
struct Where {
    int reading = 0, frame = 0;
    bool playing = false, sounding = false;
    double position = 0;
    bool operator==(const Where&) const = default;
};

TEST_F(PauseMidTask, ATaskPausedMidwayGoesOnFromTheFrameWhereItStopped) {
    const double frameMs = 1000.0 / Engine::state().GameFrameRate;
    struct Case {
        const char* flow;
        const char* task;
        int framesIn;
    };
    const Case cases[] = {
        {"TEXTO", "TEXTO", 8}, {"ABRE_ESPERA", "ABRE_ESPERA", 2}, {"SONIDO", "SONIDO", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        objFriend* f = flow(c.flow);
        ASSERT_NE(f, nullptr);
        objTask* task = f->GetTask(c.task);
        ASSERT_NE(task, nullptr);
        auto where = [&] {
            Where w;
            w.reading = Engine::ui().curDelayTexto;
            w.frame = boxGraph()->currentFrame();
            w.playing = boxGraph()->isPlaying();
            w.sounding = task->PlayingSound;
            w.position =
                task->SoundChannel ? task->SoundChannel->position() : task->PlayingSoundPosition;
            return w;
        };
        tasks::InitTasks(f, nullptr, nullptr);
        ticks(c.framesIn);
        ASSERT_FALSE(Engine::HaveAction(std::string("HECHO_") + c.flow));
        press(762, 38);
        host->tick();  // the frame the pause sets in
        ASSERT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
        const Where atPause = where();
        EXPECT_GT(atPause.reading + atPause.frame + atPause.position, 0);
        ticks(12);
        EXPECT_EQ(where(), atPause) << "nothing moves while paused";
        clickMenu("mcContinue");
        host->tick();  // the frame of the resume
        ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
        Where resumed = where();
        EXPECT_EQ(resumed.reading, atPause.reading);
        EXPECT_EQ(resumed.frame, atPause.frame);
        EXPECT_EQ(resumed.sounding, atPause.sounding);
        // A sound plays again from its place: the resume frame's own time has passed since.
        EXPECT_DOUBLE_EQ(resumed.position,
                         atPause.sounding ? atPause.position + frameMs : atPause.position);
        if (std::string(c.flow) == "ABRE_ESPERA") {
            EXPECT_TRUE(resumed.playing);
        }
        for (int n = 0; n < 400 && !Engine::HaveAction(std::string("HECHO_") + c.flow); ++n)
            host->tick();
        EXPECT_TRUE(Engine::HaveAction(std::string("HECHO_") + c.flow));
        for (int n = 0; n < 20 && Engine::tasks().curFlowFriend; ++n) host->tick();
    }
}

}  // namespace
