/*
 * Runs the voices frame by frame: lip-syncs the mouth to the sound position, times the random
 * gestures and moves heads to their expression labels. Say makes a line current and starts its
 * sound; objVoice::Process then hands control to that objDialog and to the gestures. When the
 * sound completes or cannot start, EndDialog drops the channel and puts the line in ENDING, and
 * the line's own Process counts the delay, clears CurDialog and finishes the task. Arm gestures
 * report back through counters in their voice, which is how the two arms are brought into step.
 */
#include "ui/voices.h"

#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/services.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// Without a random source the result is a fixed 0.5, so gesture waits become constant: minimum 10
// and extra 70 give 10 + floor(36) = 46 frames.
double Random01() {
    if (Engine::ctx().host.random) return Engine::ctx().host.random->next();
    return 0.5;
}

// Takes slashes or dots, with or without the root prefix: "Main/Root/room/eyes" and "room.eyes"
// both look up "room.eyes". An empty path gives null, which is how a voice does without arms or an
// extra clip.
rt::Clip* FindBelowRoot(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string dotted = path;
    for (char& c : dotted)
        if (c == '/') c = '.';
    const std::string root = "Main.Root.";
    if (dotted.rfind(root, 0) == 0) dotted = dotted.substr(root.size());
    return game::find<rt::Clip>(Engine::ctx().root, dotted);
}

void Rest(rt::Clip* clip) {
    if (clip) clip->gotoAndStop(1);
}

}  // namespace

// ---- Gestures ----

void objGesture::Start(rt::Clip* clip, int minimum, int extra) {
    State = RUNNING;
    mc = clip;
    MinWaitFrames = minimum;
    // MaxWaitFrames holds the width of the random range, not the longest wait: an arm started with
    // 20 and 80 can wait up to 100 frames.
    MaxWaitFrames = extra;
    NewWait();
}

void objGesture::NewWait() {
    WaitFrames = MinWaitFrames + static_cast<int>(std::floor(Random01() * MaxWaitFrames + 1));
    CurFrames = 0;
}

// CurFrames is both timer and phase. Below WaitFrames it counts, at WaitFrames the clip is
// started, at WaitFrames + 1 it holds until the clip is back on frame 1, and beyond that it just
// grows and nothing plays.
void objGesture::Process() {
    if (!mc || State != RUNNING) return;
    if (CurFrames == WaitFrames) {
        mc->gotoAndPlay(1);
        ++CurFrames;
    } else if (CurFrames == WaitFrames + 1) {
        if (mc->currentFrame() != 1) return;  // still playing through
        mc->gotoAndStop(1);
        if (IsBrazo && padre) {
            ++padre->CurSincroBrazoCounter;
            padre->CurBrazoCounter = 0;
            // Once the arms are to move in step, a finished arm gets no new wait: the increment
            // below takes CurFrames past WaitFrames + 1, and the arm stays parked until
            // objVoice::Process sets its count back.
            if (!padre->InSincroBrazo) {
                // Drawn before InSincroBrazo is switched on, so the arm that completes the count
                // still has a wait of its own and may move once more before it parks.
                NewWait();
                if (padre->CurSincroBrazoCounter >= padre->SincroBrazoCounter)
                    padre->InSincroBrazo = true;
            }
        } else {
            NewWait();
        }
        ++CurFrames;
    } else {
        ++CurFrames;
    }
}

// ---- Lines ----

objDialog::objDialog(std::string id, std::vector<double> points, bool expression)
    : ID(std::move(id)), Points(std::move(points)), Expression(expression) {
    // Points 120 and 480 become 0, 120, 480: the mouth plays up to 120, rests up to 480, and past
    // 480 the index is 2, which is even, so it plays until the sound ends. An odd number of points
    // leaves it resting instead.
    Points.insert(Points.begin(), 0.0);
}

// MovieState is set together with the clip because Process moves the mouth only when a segment
// asks for the other state.
void objDialog::Start() {
    PointIndex = 0;
    MovieState = 1;
    if (padre && padre->movBoca) padre->movBoca->gotoAndPlay(1);
}

void objDialog::StopMouth() {
    if (padre) Rest(padre->movBoca);
    State = ENDING;
}

void objDialog::Process() {
    if (!padre) return;
    objVoice& v = *padre;
    if (State == TALKING) {
        if (!v.movBoca || !v.objSound_Ready) return;
        const double p = v.ChannelPosition();
        // Guards against a position left over from the previous sound: one sample equal to the
        // stored one is ignored. The store is cleared at this first check, so later samples are
        // taken as they come.
        if (v.SoundLastPosition >= 0) {
            const bool same = v.SoundLastPosition == p;
            v.SoundLastPosition = -1;
            if (same) return;
        }
        const int last = static_cast<int>(Points.size()) - 1;
        // Up to the first point the mouth stays as Start left it, and a line without points never
        // gets past here. A paused voice has no channel and reads position 0, so with points above
        // 0 its mouth is left alone too.
        if (last < 1 || p <= Points[1]) return;
        if (p > Points[static_cast<size_t>(last)]) {
            PointIndex = last;
        } else {
            // The search goes on from the current segment, as positions are expected to grow. A
            // position exactly on the last point matches no segment, and the mouth keeps its state
            // until the next sample.
            for (int k = PointIndex; k < last; ++k)
                if (Points[static_cast<size_t>(k)] <= p && p < Points[static_cast<size_t>(k + 1)]) {
                    PointIndex = k;
                    break;
                }
        }
        if (PointIndex % 2 == 1) {
            if (MovieState == 1) {
                MovieState = 0;
                v.movBoca->gotoAndStop(1);
            }
        } else if (MovieState == 0) {
            MovieState = 1;
            v.movBoca->gotoAndPlay(1);
        }
    } else if (State == ENDING) {
        // A Delay of 0 finishes the line on the first call in ENDING; a Delay of 3 counts three
        // calls and finishes on the fourth.
        if (CurDelay >= Delay) {
            State = FINISHED;
            // Cleared before Finish runs, so that a line begun from inside it would not be wiped
            // here.
            v.CurDialog = nullptr;
            if (objTask* task = v.Task) task->Finish();
        } else {
            ++CurDelay;
        }
    }
}

// ---- The voice ----

objVoice::objVoice() {
    auto& gestures = Engine::ui().Gestures;
    objGesture** made[] = {&GestoOjo, &GestoBDer, &GestoBIzq, &GestoAux};
    const bool arm[] = {false, true, true, false};
    // The gestures keep a pointer to this voice, so the voice must stay at its address. The flag
    // marks the two arms, whose gestures update the voice's step counters.
    for (int n = 0; n < 4; ++n) *made[n] = gestures.emplace(this, arm[n]);
}

void objVoice::SetMovies(const std::string& eyes, const std::string& mouth,
                         const std::string& rightArm, const std::string& leftArm,
                         const std::string& extra) {
    movOjos_Target = eyes;
    movBoca_Target = mouth;
    movBDer_Target = rightArm;
    movBIzq_Target = leftArm;
    movAux_Target = extra;
    // The eyes are not in this list: ResolveMovies looks them up and starts their gesture with the
    // clip it finds.
    for (auto [path, clip] : {std::pair{&movBoca_Target, &movBoca},
                              {&movBDer_Target, &movBDer},
                              {&movBIzq_Target, &movBIzq},
                              {&movAux_Target, &movAux}}) {
        *clip = FindBelowRoot(*path);
        Rest(*clip);
    }
    if (AutoStart) Start();
}

void objVoice::ResolveMovies() {
    // The mouth stands for the whole set: the lookups below are repeated on each Process of a
    // started voice until the mouth is found, and not after that.
    if (movBoca) return;
    movBoca = FindBelowRoot(movBoca_Target);
    if (!movOjos) {
        movOjos = FindBelowRoot(movOjos_Target);
        if (movOjos) GestoOjo->Start(movOjos, 10, 70);
    }
    if (!CurDialog) Rest(movBoca);
    if (AnimateArms) {
        for (auto [path, clip] :
             {std::pair{&movBDer_Target, &movBDer}, {&movBIzq_Target, &movBIzq}})
            if (!*clip) {
                *clip = FindBelowRoot(*path);
                if (!CurDialog) Rest(*clip);
            }
    }
    if (!movAux) {
        movAux = FindBelowRoot(movAux_Target);
        if (!CurDialog) Rest(movAux);
    }
}

objDialog* objVoice::AddDialog(const std::string& id, const std::vector<double>& points,
                               bool expression) {
    objDialog* line =
        Engine::ui().VoiceDialogs.add(std::make_shared<objDialog>(id, points, expression));
    // The registry is given the shared pointer while Dialogs holds a plain one, so a line must
    // stay registered as long as its voice can use it.
    line->padre = this;
    Dialogs.push_back(line);
    return line;
}

objDialog* objVoice::GetDialog(const std::string& id) const {
    // The first match wins: a second line added under the same id is never returned.
    for (objDialog* line : Dialogs)
        if (line->ID == id) return line;
    return nullptr;
}

void objVoice::Start() {
    ResolveMovies();
    State = STARTED;
    GestoOjo->Start(movOjos, 10, 70);
}

// Does not touch the sound or the current line. A line in progress stays current, because Process
// advances lines only in STARTED.
void objVoice::Stop() {
    State = STOPPED;
    GestoOjo->Stop();
}

double objVoice::ChannelPosition() const {
    return SoundChannel ? SoundChannel->position() : 0;
}

void objVoice::Say(const std::string& id, int delay) {
    objDialog* line = GetDialog(id);
    // An unknown id returns before anything is changed, so a line already in progress goes on.
    if (!line) {
        game::WriteLog("WARNING: la voz no tiene la linea: " + id + " ... no se dice");
        return;
    }
    CurSound = id;
    CurDialog = line;
    line->State = objDialog::TALKING;
    line->Delay = delay;
    line->CurDelay = 0;
    CurBrazoCounter = 0;
    CurSincroBrazoCounter = 0;
    line->Start();
    if (line->Expression) {
        if (AnimateArms) {
            GestoBDer->Start(movBDer, 20, 80);
            GestoBIzq->Start(movBIzq, 25, 70);
        }
        GestoAux->Start(movAux, 40, 40);
    }
    objSound_Ready = true;
    // Process skips the dialog once after this, so even a line without sound stays current until
    // the second Process call of a started voice.
    swFrameDelay = true;
    // Without audio the line goes straight to ENDING but still lasts its delay. The gestures
    // started above are stopped again by EndDialog.
    if (!Engine::state().AudioDetected) return EndDialog();
    // The library names a sound without its file's extension.
    CurIDSound = id + ".mp3";
    SoundChannel = Engine::PlaySound(id, -1, false, 0, true);
    if (!SoundChannel) {
        game::WriteLog("WARNING: no se pudo tocar el sonido de la linea: " + CurIDSound);
        return EndDialog();
    }
    SoundChannel->onComplete = [this] { OnSoundComplete(); };
    PlayingSound = true;
}

void objVoice::OnSoundComplete() {
    if (SoundChannel) SoundChannel->onComplete = nullptr;
    PlayingSound = false;
    EndDialog();
}

void objVoice::EndDialog() {
    if (SoundChannel) {
        // Read before the channel is dropped; objDialog::Process compares the next line's first
        // sample with it.
        SoundLastPosition = SoundChannel->position();
        SoundChannel = nullptr;
    }
    objSound_Ready = false;
    if (CurDialog) CurDialog->StopMouth();
    CurSound = "";
    if (AnimateArms) {
        GestoBDer->Stop();
        GestoBIzq->Stop();
    }
    GestoAux->Stop();
}

// Ends the line at once, without its delay. With no current line it does nothing, and the task is
// not finished.
void objVoice::QuitDialog() {
    if (!CurDialog) return;
    objSound_Ready = false;
    if (SoundChannel) {
        // Detached before the stop, so that stopping the channel cannot lead into OnSoundComplete
        // while the line is being quit.
        SoundChannel->onComplete = nullptr;
        SoundChannel->stop();
        SoundLastPosition = SoundChannel->position();
        PlayingSound = false;
        SoundChannel = nullptr;
    }
    CurDialog->StopMouth();
    // Has to follow StopMouth, which sets ENDING.
    CurDialog->State = objDialog::FINISHED;
    CurSound = "";
    CurDialog = nullptr;
    if (objTask* task = Task) task->Finish();
    if (AnimateArms) {
        GestoBDer->Stop();
        GestoBIzq->Stop();
    }
    GestoAux->Stop();
}

// PlayingSound stays true, which is how RestartVoices finds the voices to resume.
void objVoice::Pause() {
    if (movBoca) movBoca->stop();
    if (SoundChannel) {
        SoundChannel->onComplete = nullptr;
        SoundChannel->stop();
        SoundChannel = nullptr;
    }
}

void objVoice::Restart() {
    if (movBoca) movBoca->play();
    // PlaySound is given the name without the extension that Say appended, so the four characters
    // of ".mp3" are cut off again.
    const std::string name =
        CurIDSound.size() > 4 ? CurIDSound.substr(0, CurIDSound.size() - 4) : CurIDSound;
    SoundChannel = Engine::PlaySound(name, 1, false, CurSoundPosition, true);
    // A sound that cannot be resumed ends the line as if it had completed; otherwise the line
    // would stay in TALKING with no channel to end it.
    if (!SoundChannel) return OnSoundComplete();
    SoundChannel->onComplete = [this] { OnSoundComplete(); };
}

void objVoice::Process() {
    // Kept up to date while the sound plays because Pause drops the channel, and Restart resumes
    // from this value.
    if (PlayingSound && SoundChannel) CurSoundPosition = SoundChannel->position();
    if (State == STARTED) {
        ResolveMovies();
        if (CurDialog) {
            if (swFrameDelay)
                swFrameDelay = false;
            else
                CurDialog->Process();
        }
        GestoOjo->Process();
        if (AnimateArms) {
            GestoBDer->Process();
            GestoBIzq->Process();
        }
        GestoAux->Process();
    }
    // Step mode: the release waits until both arm clips are on frame 1, so neither is cut off in
    // mid movement.
    if (GestoBDer->mc && CurDialog && InSincroBrazo && movBDer && movBIzq &&
        movBDer->currentFrame() == 1 && movBIzq->currentFrame() == 1) {
        ++CurBrazoCounter;
        if (CurBrazoCounter >= WaitBrazoCounter) {
            InSincroBrazo = false;
            // From -2 it takes four finished arm movements to reach the default limit of 2: the
            // two released here and two free ones.
            CurSincroBrazoCounter = -2;
            CurBrazoCounter = 0;
            // With the count equal to WaitFrames both arms start on the next Process, whatever was
            // left of their own waits.
            GestoBDer->CurFrames = GestoBDer->WaitFrames;
            GestoBIzq->CurFrames = GestoBIzq->WaitFrames;
        } else {
            ++CurBrazoCounter;
        }
    }
}

// ---- Items, scenes and the engine ----

objVoice* objItem::AddVoice() {
    if (!Voice) Voice = Engine::ui().Voices.emplace();
    return Voice;
}

void objScene::ProcessVoices() {
    for (objItem* item : Items)
        if (item->Voice) item->Voice->Process();
}

namespace ui {

void PauseVoices() {
    for (const auto& voice : Engine::ui().Voices)
        if (voice->PlayingSound) voice->Pause();
}

// Meant to follow PauseVoices: PlayingSound does not tell a paused voice from one still sounding,
// whose sound would be started a second time.
void RestartVoices() {
    for (const auto& voice : Engine::ui().Voices)
        if (voice->PlayingSound) voice->Restart();
}

}  // namespace ui

namespace {

void ShowHead(rt::DisplayObject* holder, const objItem* item) {
    auto* head = holder ? game::find<rt::Clip>(holder, "mcCabeza") : nullptr;
    if (!head) return;
    // A locked expression on the item wins over the one in the holder's field.
    const std::string label = !item->LockedExpresion.empty()
                                  ? item->LockedExpresion
                                  : holder->fields.get("Expresion").toText();
    // A label the head lacks is ignored, and one already showing is not set again.
    if (!label.empty() && head->hasLabel(label) && head->currentLabel() != label)
        head->gotoAndStop(label);
}

// The heads of the characters in the scene (with anyFound, of every character whose clip the
// scene's clip holds, wherever its record is).
void RefreshCharacters(const objScene& scene, bool anyFound = false) {
    if (!scene.Movie) return;
    for (const auto& m : Engine::world().MovieCharacters) {
        if (!anyFound && m->CurrentScene != &scene) continue;
        auto* clip = scene.Movie->getChildByName(m->MovieName);
        const objItem* item = clip ? ItemOf(clip->fields.get("padre")) : nullptr;
        if (item) ShowHead(clip, item);
    }
}

}  // namespace

void Engine::UpdateHeads() {
    for (const objItem* item : world().HeadItems)
        if (item->mc) ShowHead(item->mc->getChildByName("mcGraph"), item);
    // While a dialog task is set, the current scene's characters are left out; the HeadItems above
    // are refreshed either way.
    if (!ui().DialogTask && world().curScene) RefreshCharacters(*world().curScene);
    // A scene left during a fade keeps its characters' heads while it still shows.
    const objScene* left = world().PrevScene;
    if (left && left != world().curScene && left->Movie && left->Movie->visible() &&
        left->Movie->alpha() > 0)
        RefreshCharacters(*left, true);
}
