// Pause and resume: every request to open or close the pause menu goes through
// HandleBackPressed; before play ProcessBackPressed opens and closes the options form, in play
// the pause controller freezes the game over a few frames and restores it in one.
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "runtime/value.h"
#include "shell/main.h"
#include "shell/pause_menu.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "ui/voices.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// Frames the saved notice stays after a save from the menu (at the menu's 25 a second): long
// enough to read before the game goes on.
constexpr int kSavedNoticeFrames = 45;

// Null when the root has no such child or it is of another type, so each caller tests the result.
mcExitMovie_73* Menu() {
    return dynamic_cast<mcExitMovie_73*>(Engine::ctx().rootChild("mcExit"));
}

bool MenuShows() {
    const mcExitMovie_73* menu = Menu();
    return menu && menu->visible();
}

void SetStageRate(double fps) {
    if (Engine::ctx().stage) Engine::ctx().stage->setFrameRate(fps);
}

// The rate of play; before the set-up has given one, the rate the options form found, else
// the document's own.
double PlayRate() {
    const double before = Engine::state().RateBeforeOptions;
    // The options form's rate counts just until set-up ends; a zero, negative or non-finite rate
    // falls through to the next source, and 25 is left when there is no shell.
    if (!Engine::state().Started && std::isfinite(before) && before > 0) return before;
    const double rate = Engine::state().GameFrameRate;
    if (std::isfinite(rate) && rate > 0) return rate;
    return Engine::ctx().shell ? Engine::ctx().shell->InitialFrameRate : 25;
}

void SetMenuMouse(bool on) {
    if (mcExitMovie_73* menu = Menu()) {
        menu->mouseEnabled = on;
        menu->mouseChildren = on;
    }
}

void SetSceneMouse(bool on) {
    objScene* scene = Engine::world().curScene;
    if (!scene || !scene->Movie) return;
    scene->Movie->mouseEnabled = on;
    scene->Movie->mouseChildren = on;
}

// The pause hides balloons through alpha and leaves their visible flag alone, so the resume can
// set both back to 1 without bringing up one that was not showing.
void SetBalloonsAlpha(double alpha, bool onlyVisible) {
    for (const char* name : {"mcPopUp", "mcPopUp2"})
        if (rt::DisplayObject* b = Engine::ctx().rootChild(name))
            if (!onlyVisible || b->visible()) b->setAlpha(alpha);
}

void ShowMenuPart(const char* name, bool show) {
    if (mcExitMovie_73* menu = Menu())
        if (rt::DisplayObject* part = menu->getChildByName(name)) part->setVisible(show);
}

rt::SoundSystem* Mixer() {
    return Engine::ctx().host.sound;
}

// swWalking is not touched here, so the same test picks the characters to stop and, on resume,
// those to play.
void PauseCharacters(bool on) {
    for (const auto& c : Engine::world().MovieCharacters) {
        if (!c->swWalking || !c->CurMovie) continue;
        if (on)
            c->CurMovie->stop();
        else
            c->CurMovie->play();
    }
}

// The play animations that tasks of the running flows wait on stand still at their frame and
// play on from it.
void PauseFlow(objFriend* flow, bool on) {
    // Just tasks with a target clip, one of the three play subtypes and the clip's InPlayAnimation
    // flag set are touched; a clip standing still for another reason must not be started by the
    // resume.
    if (!flow) return;
    for (objTask* task : flow->Tasks) {
        if (!task || task->State == 0 || task->State == 3 || !task->AniMovieTarget) continue;
        const std::string& sub = task->Subtype;
        if (sub != "GOTOANDPLAY" && sub != "GOTOANDPLAYMC" && sub != "PLAY") continue;
        rt::Clip* clip = task->AniMovieTarget;
        if (!clip->fields.get("InPlayAnimation").toBool()) continue;
        if (on)
            clip->stop();
        else
            clip->play();
    }
}

void PauseFlows(bool on) {
    PauseFlow(Engine::tasks().curFlowFriend, on);
    // Walked over a copy, so a change to FreeFlows during the walk cannot invalidate the loop.
    const std::vector<objFriend*> free = Engine::tasks().FreeFlows;
    for (objFriend* flow : free) PauseFlow(flow, on);
}

void PauseWalking() {
    for (const auto& c : Engine::world().MovieCharacters)
        if (c->swWalking) c->SavePath();
}

void PauseSoundTasks() {
    for (objTask* task : Engine::tasks().SoundTasks)
        if (task && task->PlayingSound) tasks::PauseSound(*task);
}

void ResumeSoundTasks() {
    for (objTask* task : Engine::tasks().SoundTasks)
        if (task && task->PlayingSound) tasks::ResumeSound(*task);
}

// A verb menu left open would wait for a choice the player cannot make: its task ends.
void CloseMenus() {
    for (const char* name : {"mcMenuScene", "mcMenuInv"}) {
        const rt::DisplayObject* menu = Engine::ctx().rootChild(name);
        if (!menu || !menu->visible()) continue;
        // The menu clip carries the number of its task in this field; without a number there is
        // nothing to end, and a number that finds no task is passed over.
        const rt::Value v = menu->fields.get("Task");
        if (!v.isNumber()) continue;
        if (objTask* task = Engine::tasks().Tasks.at(static_cast<int>(v.toNumber())))
            task->Finish();
    }
}

// Mode 1 records the frame of every clip; mode 2 records again and sets back the clips that
// moved since, remembering them for the resume. Both passes visit the same tree in one order.
void RecordFrames(rt::Container& container, int mode) {
    EngineState& s = Engine::state();
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        rt::DisplayObject* child = container.getChildAt(i);
        if (!child) continue;
        if (rt::Clip* clip = child->asClip()) {
            // The count lives in the engine state, so it runs on through the recursion and gives
            // each clip a number from 1; slot 0 stays unused. That number is all that ties a clip
            // in the second pass to its frame from the first.
            const int n = ++s.nRecordedMovies;
            const size_t at = static_cast<size_t>(n);
            if (mode == 1) {
                if (s.PauseFrames.size() <= at) s.PauseFrames.resize(at + 1, 0);
                s.PauseFrames[at] = clip->currentFrame();
            } else {
                if (s.ResumeFrames.size() <= at) s.ResumeFrames.resize(at + 1, 0);
                s.ResumeFrames[at] = clip->currentFrame();
                // A number the first pass never reached gives 0, and such a clip is left alone.
                // Example: clip 4 was at frame 12 and is now at 13, so it goes back to 12 and is
                // listed with 12 for the resume.
                const int paused = at < s.PauseFrames.size() ? s.PauseFrames[at] : 0;
                if (paused > 0 && paused != s.ResumeFrames[at]) {
                    clip->gotoAndStop(paused);
                    const size_t k = static_cast<size_t>(++s.nChangedMovies);
                    s.ChangedMovies.resize(k + 1);
                    s.ChangedMoviesFrame.resize(k + 1, 0);
                    // The list holds weak references, as the lock in ReplayChangedMovies shows, so
                    // it does not keep a removed clip alive.
                    s.ChangedMovies[k] =
                        std::static_pointer_cast<rt::Clip>(clip->shared_from_this());
                    s.ChangedMoviesFrame[k] = paused;
                }
            }
        }
        // Children are visited after their parent has been set back, so they are read as they
        // stand under the parent's restored frame.
        if (rt::Container* inner = child->asContainer()) RecordFrames(*inner, mode);
    }
}

void RecordSceneFrames(int mode) {
    // Both passes must start numbering from the same point, or the frames would be compared
    // between different clips.
    Engine::state().nRecordedMovies = 0;
    for (const auto& scene : Engine::world().Scenes)
        if (scene->Movie) RecordFrames(*scene->Movie, mode);
}

void ReplayChangedMovies() {
    EngineState& s = Engine::state();
    // Entries start at 1 and are replayed in recorded order, a parent before its children. A clip
    // that no longer exists is skipped.
    for (int n = 1; n <= s.nChangedMovies && static_cast<size_t>(n) < s.ChangedMovies.size(); ++n)
        if (auto clip = s.ChangedMovies[static_cast<size_t>(n)].lock())
            clip->gotoAndPlay(s.ChangedMoviesFrame[static_cast<size_t>(n)]);
    s.nChangedMovies = 0;
    // One slot is kept because slot 0 is unused; the next pause fills from 1 again.
    s.ChangedMovies.resize(1);
    s.ChangedMoviesFrame.resize(1);
}

// What the countdowns show, kept for a saved game made during this pause.
void RecordCountdowns() {
    EngineState& s = Engine::state();
    // The members are references, so the loop writes straight into the engine state. A missing
    // clip counts as hidden, and a missing clip or field leaves an empty text.
    const struct {
        const char* name;
        bool& visible;
        std::string& text;
    } timers[] = {{"mcTimer", s.mcTimerVisible, s.mcTimerText},
                  {"mcTimer2", s.mcTimerVisible2, s.mcTimerText2}};
    for (const auto& t : timers) {
        rt::DisplayObject* clip = Engine::ctx().rootChild(t.name);
        t.visible = clip && clip->visible();
        const auto* field = clip ? game::find<rt::TextField>(clip, "txtTimer") : nullptr;
        t.text = field ? field->text() : std::string();
    }
}

// A save that failed is not tried again frame after frame: the request goes, the old saved
// game stays, the autosave waits its full time again, and the player is told.
void DropFailedSave() {
    EngineState& s = Engine::state();
    SaveState& saves = Engine::saves();
    game::WriteLog("WARNING: el juego no se grabó; se sigue jugando");
    s.SaveRequested = false;
    saves.AutoSaving = false;
    saves.LastSaveTime = Engine::ctx().nowMs();
    // Just a flag here: ControlBackPressedMobile shows the notice once RestartGame has put play
    // back.
    s.SaveFailedNotice = true;
}

}  // namespace

// This does the first part of a pause at once; ControlBackPressedMobile then carries it through
// PauseStep on later calls. The order matters where a value is saved before it is overwritten, as
// with the volume.
void Engine::PauseGame() {
    EngineState& s = Engine::state();
    RecordCountdowns();
    mcExitMovie_73* menu = Menu();
    if (!s.PauseButtonClicked && menu) {
        menu->setVisible(true);
        SetBalloonsAlpha(0, true);
    }
    // This choice lasts for the whole pause: RestartGame reads it to undo just what was frozen.
    // Without mcGameLoader the menu opens and the sound stops, but scenes, flows and minigames are
    // left alone.
    s.PauseAll = Engine::ctx().rootChild("mcGameLoader") != nullptr;
    if (menu) {
        menu->gotoAndStop(1);
        menu->AddMenuListeners();
        // The menu takes no mouse input until the pause has settled; step 2 in
        // ControlBackPressedMobile turns it on again.
        SetMenuMouse(false);
        const bool autosave = Engine::saves().AutoSaving;
        // An autosave uses the same menu clip without buttons or background, and shows mcSaving
        // unless ForceAutoSaveAd is set.
        menu->LayoutMenuButtons(!autosave);
        ShowMenuPart("mcExitMovieBackground", !autosave);
        if (autosave) ShowMenuPart("mcSaving", !Engine::saves().ForceAutoSaveAd);
        menu->setAlpha(1);
    }
    s.GameState = Engine::STATE_PAUSED;
    s.PauseStep = 0;
    if (s.PauseAll) SetSceneMouse(false);
    // Read before the volume goes to 0, or the resume would bring back silence. With no mixer, 1
    // stands in.
    s.PrevVolume = Mixer() ? Mixer()->globalVolume() : 1;
    game::WriteLog("PauseGame ... PrevVolume=" + rt::js::numberToText(s.PrevVolume));
    if (Mixer()) Mixer()->setGlobalVolume(0);
    // Every channel stops, but the music stays the music of the current state, so that the
    // resume plays it again from its start.
    if (Mixer()) Mixer()->stopAll();
    // StopMusic also lets go of the music channel; ResumeMusic starts music only when no channel
    // is held.
    Engine::StopMusic();
    if (!s.PauseAll) return;
    ui::PauseVoices();
    PauseSoundTasks();
    PauseCharacters(true);
    PauseFlows(true);
    Engine::PauseMinigames();
    // First pass: the frames at the moment of the pause. The second pass runs at PauseStep 1 and
    // sets back clips that moved in between.
    RecordSceneFrames(1);
    PauseWalking();
    CloseMenus();
}

void Engine::HandleBackPressed() {
    EngineState& s = state();
    // While an opening, a closing or a save is under way the request is dropped, so it cannot
    // reverse a half-done change.
    if (s.BackPausing || s.BackResuming || s.SaveRequested) {
        game::WriteLog("sale de HandleBackPressed por  1");
        return;
    }
    if (s.Started) {
        // In play this only leaves a mark; ControlBackPressedMobile decides whether it pauses or
        // resumes.
        s.BackPending = true;
    } else {
        if (s.BackPending) return;
        s.BackPending = true;
        s.BackStep = 0;
        s.BackResuming = false;
        s.BackPausing = false;
    }
    // An open menu runs at 1 frame a second, so the next frame could be a second off; the rate
    // goes up now so that the closing is handled promptly.
    if (MenuShows()) SetStageRate(PlayRate());
}

void Engine::PollBackPressed() {
    EngineState& s = state();
    // During a change the press stays marked and is looked at again on a later call. Once looked
    // at it is cleared, even when the menu was showing and nothing was done with it.
    if (!s.BackPressed || s.BackPausing || s.BackResuming || s.SaveRequested) return;
    if (!MenuShows()) HandleBackPressed();
    s.BackPressed = false;
}

void Engine::ProcessBackPressed() {
    EngineState& s = state();
    if (ctx().stage) ctx().stage->setFocus(ctx().stage);
    if (!s.BackPending) return;
    // The direction is chosen once, at step 0, from whether the menu shows. Opening takes two
    // calls, closing one.
    if (s.BackStep == 0) {
        if (MenuShows())
            s.BackResuming = true;
        else
            s.BackPausing = true;
    }
    if (s.BackPausing) {
        if (s.BackStep == 0) {
            // Must be read before the second call lowers the stage to 1, since PlayRate uses it to
            // restore the rate before play.
            if (ctx().stage) s.RateBeforeOptions = ctx().stage->frameRate();
            if (mcExitMovie_73* menu = Menu()) menu->ShowOptionsMenu();
            StopMusic();
            s.BackStep = 1;
        } else {
            SetStageRate(1);
            s.BackPending = false;
            s.BackPausing = false;
            s.BackStep = 0;
        }
        return;
    }
    // The stage rate is not touched here, because HandleBackPressed raised it when it took the
    // request with the menu showing.
    if (mcExitMovie_73* menu = Menu()) {
        menu->RemoveMenuListeners();
        menu->setVisible(false);
    }
    ResumeMusic();
    s.BackPending = false;
    s.BackResuming = false;
    s.BackStep = 0;
}

// Returns 1 while a pause, save or resume takes up the call or the game stands paused, and 0 when
// none of these holds. A save comes first, then a pending request, then the steps of the pause.
std::optional<int> Engine::ControlBackPressedMobile() {
    EngineState& s = state();
    if (s.SaveRequested) {
        // A request with no menu showing is dropped. This also ends one still set after a finished
        // save, since RestartGame hides the menu.
        if (!MenuShows()) {
            s.SaveRequested = false;
            return 0;
        }
        mcExitMovie_73* menu = Menu();
        // An autosave starts at step 0, so one call passes with the saving sign up before the save
        // runs at step 1.
        if (s.SaveStep == 1) {
            // Read before the save, because DropFailedSave clears AutoSaving and a failed autosave
            // would then look like one from the menu.
            const bool fromMenu = !saves().AutoSaving;
            const std::optional<int> saved = SaveGame(saves().PlayerSlotName);
            // Only a result of 2 counts as failed; an empty result does not.
            const bool failed = saved && *saved == 2;
            if (failed) DropFailedSave();
            if (fromMenu && !failed && menu) {
                // The player asked for it: the menu says it is done, then the game goes on.
                menu->ShowSaved(true);
                ++s.SaveStep;
                return 1;
            }
        } else if (s.SaveStep < kSavedNoticeFrames) {
            ++s.SaveStep;
            return 1;
        }
        RestartGame();
        if (s.SaveFailedNotice) {
            s.SaveFailedNotice = false;
            ShowSaveFailedNotice();
        }
        if (menu) {
            menu->ShowSaved(false);
            menu->setVisible(false);
        }
        return 1;
    }
    if (s.BackPending) {
        // The same request opens and closes: the present game state alone decides which.
        if (s.GameState == STATE_PAUSED) {
            RestartGame();
        } else {
            game::WriteLog("1.BackPausing=true");
            // Holds off further requests until step 2 clears it.
            s.BackPausing = true;
            PauseGame();
        }
        s.BackPending = false;
        ProcessDisfraces("PAUSING", true);
        return 1;
    }
    if (s.GameState != STATE_PAUSED) return 0;
    // With PauseAll the steps go 0, 1, 2, 3 over successive calls; without it, 0, 2, 3. Step 2
    // finishes the pause once, and at step 3 no branch matches, so the calls just return 1 and
    // hold the game.
    if (s.PauseStep == 2) {
        game::WriteLog("-----------JUEGO PAUSADO!!!!!!!!!!!!!!!!!!!!!!!!!!");
        if (saves().AutoSaving) {
            if (mcExitMovie_73* menu = Menu()) {
                menu->LayoutMenuButtons(false);
                menu->RemoveMenuListeners();
            }
            ShowMenuPart("mcSaving", !saves().ForceAutoSaveAd);
            ShowMenuPart("mcExitMovieBackground", false);
            s.SaveStep = 0;
            s.SaveRequested = true;
        } else {
            ShowMenuPart("mcExitMovieBackground", true);
            SetMenuMouse(true);
            // Nothing moves while the menu waits, so the stage drops to 1 frame a second;
            // HandleBackPressed and RestartGame raise it again.
            SetStageRate(1);
        }
        s.BackPausing = false;
        s.PauseStep = 3;
        if (s.PauseAll) ProcessDisfraces("PAUSING", true);
    } else if (s.PauseAll) {
        if (s.PauseStep == 0) {
            s.PauseStep = 1;
            ProcessDisfraces("PAUSING", true);
        } else if (s.PauseStep == 1) {
            ProcessDisfraces("PAUSING", true);
            // Cleared before the second pass, which appends to the list of clips to replay.
            s.nChangedMovies = 0;
            RecordSceneFrames(2);
            ProcessDisfraces("PAUSING", true);
            RemoveMouseListeners();
            s.PauseStep = 2;
        }
    } else if (s.PauseStep == 0) {
        RemoveMouseListeners();
        s.PauseStep = 2;
    }
    return 1;
}

void Engine::RestartGame() {
    EngineState& s = state();
    game::WriteLog("/////EMPIEZA RESTARTGAME*****");
    s.GameState = STATE_PLAYING;
    s.PauseStep = 0;
    if (s.PauseAll) {
        AddMouseListeners();
        SetSceneMouse(true);
    }
    // Set before the music starts again, so that it does not start muted.
    if (Mixer() && std::isfinite(s.PrevVolume)) Mixer()->setGlobalVolume(s.PrevVolume);
    // A pause that came before the sound gate's probe ended stopped the probe: it plays again.
    if (!s.AudioDetected && (!s.DetectAudioChannel || !s.DetectAudioChannel->playing()))
        DetectAudio();
    ResumeMusic();
    // PauseAll still has the value PauseGame gave it, so this undoes the same parts that were
    // frozen.
    if (s.PauseAll) {
        PauseCharacters(false);
        PauseFlows(false);
        ReplayChangedMovies();
        ui::RestartVoices();
        ResumeSoundTasks();
        RestartMinigames();
    }
    game::WriteLog("Engine.GameFrameRate=" + rt::js::numberToText(s.GameFrameRate));
    // Lifts the 1 frame a second of the waiting menu.
    SetStageRate(PlayRate());
    if (mcExitMovie_73* menu = Menu()) menu->setVisible(false);
    SetBalloonsAlpha(1, false);
    Main::ApplyTestFrameRate();
    game::WriteLog("/////TERMINO RESTARTGAME*****");
    game::WriteLog(std::string("ForceAutoSaveAd=") + (saves().ForceAutoSaveAd ? "true" : "false"));
    objTask* ad = tasks().RequestAdTask;
    game::WriteLog(ad ? "RequestAdTask.ID=" + ad->ID : std::string("RequestAdTask=undefined"));
    // When ForceAutoSaveAd is set, the waiting ad task goes on only now, with play already
    // restored.
    if (saves().ForceAutoSaveAd && ad) ProcessRequestAdAfterSave(ad);
}
