// Sound tasks and two small engine tasks: a SOUND plays a library sound and finishes at once
// (ASYNC), when it ends (WAIT_END, watched for a stalled position) or stops every task playing
// that sound (STOP); before the audio probe has played, or with no channel to play on, it
// finishes as a silent sound does, its silent extra frames added to this run's end wait.
// DISFRAZ refreshes the disguises; FACEBOOK_SHARE opens the share dialog when it is there.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "world/scene.h"

namespace {

// The task's sound ends: the channel's completion, reached through the registry so that a
// sound outliving its game session reports to nothing.
void Listen(objTask& task) {
    if (!task.SoundChannel) return;
    std::weak_ptr<objTask> weak = Engine::tasks().Tasks.shared(task.SerialIndex);
    task.SoundChannel->onComplete = [weak] {
        if (auto t = weak.lock()) tasks::OnTaskSoundComplete(*t);
    };
}

void Drop(objTask& task) {
    if (task.SoundChannel) {
        task.SoundChannel->onComplete = nullptr;
        task.SoundChannel->stop();
    }
    task.SoundChannel.reset();
}

void FinishSilent(objTask& task) {
    if (task.SilentExtraFrames > 0) task.RunExtraFrames = task.SilentExtraFrames;
    task.Finish();
}

// Starts the task's sound; false when no channel came. A sound the library lacks is broken
// content and stops the engine; a channel the host could not give (no device, no free
// channel) only makes the task finish as a silent one.
bool Play(objTask& task) {
    Engine::tasks().SoundTask = &task;
    task.SoundChannel = Engine::PlaySound(task.SoundName, task.SoundLoops, false, 0, true);
    if (!task.SoundChannel) {
        game::WriteLog("CRITICAL ERROR: No se pudo lanzar el sonido: " + task.SoundName);
        rt::SoundSystem* sound = Engine::ctx().host.sound;
        if (sound && !sound->hasSound(task.SoundName)) Engine::StopEngine();
        return false;
    }
    task.PlayingSoundID = task.SoundName;
    task.PlayingSound = true;
    Listen(task);
    return true;
}

}  // namespace

namespace tasks {

void PerformSound(objTask& task) {
    if (!Engine::state().AudioDetected) return FinishSilent(task);
    if (task.StopAllSounds) Engine::StopAllSounds();
    const std::string& kind = task.Subtype;
    if (kind == "ASYNC") {
        if (!Play(task)) return FinishSilent(task);
        task.Finish();
    } else if (kind == "STOP") {
        bool found = false;
        for (objTask* other : Engine::tasks().SoundTasks)
            if (other->PlayingSound && other->SoundChannel && other->SoundName == task.SoundName) {
                Drop(*other);
                other->PlayingSound = false;
                other->Finish();
                found = true;
            }
        objScene* scene = Engine::world().curScene;
        if (!found && Engine::state().PlayingSceneMusic && scene &&
            scene->AmbientalSound == task.SoundName)
            Engine::StopMusic();
        task.Finish();
    } else if (kind == "WAIT_END") {
        task.StallCounter = 0;
        task.LastSoundPosition = -1;
        if (!Play(task)) return FinishSilent(task);
    } else {
        game::WriteLog("WARNING!!!! El sonido: " + task.ID +
                       " tiene un subtipo desconocido: " + kind + " ... se da por terminado");
        task.Finish();
    }
}

void OnTaskSoundComplete(objTask& task) {
    if (task.SoundChannel) task.SoundChannel->onComplete = nullptr;
    task.SoundChannel.reset();
    task.PlayingSound = false;
    if (task.Subtype == "WAIT_END" && task.State != 3) task.Finish();
}

void CheckSoundStalled(objTask& task) {
    bool ended = !task.SoundChannel;
    if (!ended) {
        const double position = task.SoundChannel->position();
        if (task.LastSoundPosition < 0) {
            task.LastSoundPosition = position;
        } else if (position == task.LastSoundPosition) {
            if (++task.StallCounter > 50) {
                Drop(task);
                ended = true;
            }
        } else {
            task.StallCounter = 0;
        }
        task.LastSoundPosition = position;
    }
    if (!ended) return;
    game::WriteLog("Terminamos sonido asincrono: " + task.ID + "  a la fuerza");
    task.PlayingSound = false;
    task.Finish();
}

void PauseSound(objTask& task) {
    if (task.SoundChannel) {
        task.PlayingSoundPosition = task.SoundChannel->position();
        task.SoundChannel->onComplete = nullptr;
        task.SoundChannel->stop();
    }
    task.SoundChannel.reset();
}

void ResumeSound(objTask& task) {
    task.SoundChannel =
        Engine::PlaySound(task.SoundName, task.SoundLoops, false,
                          task.SoundLoops == 1 ? task.PlayingSoundPosition : 0, true);
    Listen(task);
}

void PerformDisfraz(objTask& task) {
    game::WriteLog("Entra a procesar disfraz!!!!!");
    Engine::ProcessDisfraces("TASK_PERFORM_DISFRAZ", true);
    task.Finish();
}

void PerformFacebookShare(objTask& task) {
    if (!Engine::state().FacebookShareEnabled) return task.Finish();
    Engine::RemoveAction("PLAYER_SHARED_GAME");
    Engine::tasks().FacebookShareTask = &task;
    game::show(Engine::ctx().root, "mcFacebookShare", true);
}

}  // namespace tasks
