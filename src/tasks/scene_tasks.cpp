// Scene tasks (SCENE): the change to another scene (or back, to the activated scene, to a
// group's scene) with the hero carried over and placed at an entry clip, and the scenes'
// music. A change to another scene switches at once and stays running until the scheduler's
// next visit (or the end of its cross-fade); a change to the current scene only places and
// turns the character and ends at once. Bad destinations are logged and stop the flows.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/log.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/walking.h"

namespace tasks {
namespace {

std::string Resolved(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

bool ReportErrors() {
    return Log::state().ReportErrors;
}

// Half a length rounded to the nearest whole number, halves upward.
double Half(double length) {
    return std::floor(length / 2 + 0.5);
}

// Slashes and dots both separate the names of a clip path.
std::string DottedPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '.';
    return path;
}

// The fade's step per frame, in per cent.
int FadeStepOf(const std::string& speed) {
    static const struct {
        const char* word;
        int percent;
    } kSpeeds[] = {{"NORMAL", 10}, {"SLOW", 5},        {"SUPER_SLOW", 2},
                   {"FAST", 15},   {"SUPER_FAST", 25}, {"ULTRA_SLOW", 1}};
    for (const auto& s : kSpeeds)
        if (speed == s.word) return s.percent;
    return 10;  // an unknown word fades at the normal speed
}

// The old scene gives the stage and the mouse to the current one.
void CompleteSwitch(objScene* previous, objScene* current) {
    if (previous && previous != current && previous->Movie) {
        previous->SuspendScene();
        previous->Movie->setVisible(false);
        previous->Movie->setAlpha(0);
    }
    if (current && current->Movie) {
        current->Movie->setVisible(true);
        current->Movie->setAlpha(1);
    }
}

void PerformChangeSound(objTask& task) {
    EngineState& e = Engine::state();
    objScene* current = Engine::world().curScene;
    const std::string sound = Resolved(task.SoundName, task);
    if (task.KeepAsPrevAmbient) e.PrevAmbSound = sound;
    if (!task.SceneName.empty() && (!current || task.SceneName != current->Name))
        task.StartNewScene = false;
    if (!task.StartNewScene) {
        if (objScene* scene = Engine::FindScene(task.SceneName))
            scene->SetAmbientSound2(sound);
        else
            game::WriteLog("No se encontro la escena: " + task.SceneName);
    } else if (current) {
        current->PlayAmbientSound2(sound, task.SceneSoundLoop, true);
    }
    task.Finish();
}

// Steps 1 to 3: the scene to enter, or nullptr when the change is refused (the flows are then
// stopped or the engine is).
objScene* Destination(objTask& task) {
    WorldState& w = Engine::world();
    const std::string group = task.SceneGroup.empty() ? "" : Resolved(task.SceneGroup, task);
    std::string name = task.SceneNameVar.empty() ? Resolved(task.SceneName, task)
                                                 : Resolved(task.SceneNameVar, task);
    if (task.Subtype == "CHANGE_ACTIVATED") {
        if (!w.ActivatedScene) {
            game::WriteLog(
                "SE QUISO CAMBIAR A LA ESCENA ACTIVADA.. Y ESTA NO EXISTE!!!!!!!!!!!!!!!!!!");
            StopAllTasks();
            return nullptr;
        }
        name = w.ActivatedScene->Name;
    } else if (task.Subtype == "CHANGE_PREVIOUS") {
        if (w.PrevScene && !w.PrevScene->Name.empty()) {
            name = w.PrevScene->Name;
        } else {
            game::WriteLog("SE QUISO CAMBIAR A LA ESCENA PREVIA.. Y ESTA NO EXISTE");
            name = w.curScene ? w.curScene->Name : "";
        }
    } else if (!group.empty()) {
        name = Engine::GetGroupScene(group).value_or("");
    }
    objScene* scene = Engine::FindScene(name);
    if (!scene) {
        if (ReportErrors())
            game::WriteLog("FATAL ERROR: La escena: " + name + " no está registrada");
        StopAllTasks();
        return nullptr;
    }
    if (!scene->Movie || scene->Movie->name().empty()) {
        if (ReportErrors())
            game::WriteLog("SCENE CHANGE FATAL ERROR: No existe el movie para la escena: " + name);
        Engine::StopEngine();
        return nullptr;
    }
    return scene;
}

// Step 7: the character carried into the new scene, which becomes the current one. False when
// the carried clip has no item (the engine is then stopped).
bool EnterScene(objTask& task, objScene* previous, objScene* scene) {
    WorldState& w = Engine::world();
    previous->Movie->setAlpha(1);
    scene->Movie->setAlpha(0);
    rt::Clip* oldClip = previous->Personaje;
    rt::Clip* clip = nullptr;
    if (oldClip) {
        w.LastActiveMovieChar = Engine::FindMovieCharacter(oldClip->name());
        clip = game::find<rt::Clip>(scene->Movie.get(), oldClip->name());
    } else if (w.LastActiveMovieChar) {
        clip = game::find<rt::Clip>(scene->Movie.get(), w.LastActiveMovieChar->MovieName);
    } else {
        // Nobody steered yet (a game begun on the world map, where nobody stands): the start
        // character comes in where the entered scene has him as an item.
        for (const auto& m : w.MovieCharacters)
            if (m->StartCharacter) {
                rt::Clip* own = game::find<rt::Clip>(scene->Movie.get(), m->MovieName);
                if (own && ItemOf(own->fields.get("padre"))) clip = own;
                break;
            }
    }
    if (clip && task.CarryCharacter) {
        objItem* item = ItemOf(clip->fields.get("padre"));
        if (!item) {
            task.Finish();
            game::WriteLog(
                "FATAL ERROR: al parecer no se ha registrado al character: " + clip->name() +
                " en la escena: " + (clip->parent() ? clip->parent()->name() : std::string()));
            Engine::StopEngine();
            return false;
        }
        w.LastActiveMovieChar = Engine::FindMovieCharacter(clip->name());
        scene->ChangeCharacter(item->ID, false, true, true);
        world::PlaceCharacter(clip->name(), scene);
        if (item->SincroSize && oldClip &&
            !Engine::InList(item->SincroSizeFilter, previous->Name)) {
            clip->setWidth(oldClip->width());
            clip->setHeight(oldClip->height());
        }
        if (task.CopyCharacterAlpha && oldClip) clip->setAlpha(oldClip->alpha());
    } else if (task.CarryCharacter) {
        if (oldClip)
            game::WriteLog("WARNING ... No existe el character actual de la escena anterior (" +
                           oldClip->name() + ") en la nueva escena!!!");
    } else if (rt::Clip* own = scene->Personaje) {
        const objMovieCharacter* m = Engine::FindMovieCharacter(own->name());
        if (m && m->CurrentScene != scene) own->setVisible(false);
    }
    scene->Movie->setVisible(true);
    w.curScene = scene;
    if (task.ShowCharacter && scene->Personaje) {
        const objMovieCharacter* m = Engine::FindMovieCharacter(scene->Personaje->name());
        if (m && m->CurrentScene == scene) scene->Personaje->setVisible(true);
    }
    if (!Engine::tasks().ScreenTask) scene->ResumeScene();
    return true;
}

// Step 8: the character put at the centre of the entry clip, when there is one.
void PlaceAtEntry(objTask& task, objScene* scene) {
    rt::DisplayObject* entry = nullptr;
    if (!task.ItemName.empty()) {
        if (objItem* item = Engine::FindItem(task.ItemName, &task))
            if (item->mc) entry = item->mc->getChildByName("mcTarget");
    } else if (!task.MovieName.empty()) {
        const std::string path = DottedPath(task.MovieName);
        entry = game::findChild(Engine::ctx().root, path);
        if (!entry) entry = game::findChild(scene->Movie.get(), path);
    }
    if (!entry) return;
    const rt::Rect b = entry->getBounds(scene->Movie.get());
    const double x = b.x + Half(b.width);
    const double y = b.y + Half(b.height);
    if (rt::Clip* clip = scene->Personaje) {
        clip->setX(x);
        clip->setY(y);
        if (scene->CurCharacterItem) scene->CurCharacterItem->ReScanBase = true;
    }
    if (rt::DisplayObject* range = scene->Movie->getChildByName("mcWalkRange"))
        if (!range->hitTestPoint(scene->Movie->x() + x, scene->Movie->y() + y, true))
            game::WriteLog("WARNING: El target destino (x,y) ..." +
                           (entry->parent() ? entry->parent()->name() : std::string()) +
                           " cae fuera del Terreno caminable: (WalkRange), Revisar");
}

void ShowExpression(rt::Clip& clip, const std::string& expression, bool logMissing) {
    auto* head = dynamic_cast<rt::Clip*>(clip.getChildByName("mcCabeza"));
    if (!head) return;
    if (head->hasLabel(expression))
        head->gotoAndStop(expression);
    else if (logMissing)
        game::WriteLog("El movie: " + clip.name() +
                       " no tiene defindia la expresion: " + expression);
}

// Step 9: the active character of the scene scaled, turned, labelled, mirrored and its head set.
void StandAfterChange(objTask& task, objScene* scene) {
    rt::Clip* clip = scene->Personaje;
    objItem* item = scene->CurCharacterItem;
    if (!clip || !item) return;
    world::ProcessProximity(nullptr, true);
    if (!task.Position.empty()) {
        scene->StandCharacter(task.Position);
        item->ReScanBase = true;
    }
    if (!task.FrameLabel.empty()) {
        clip->gotoAndStop(Resolved(task.FrameLabel, task));
        clip->fields.set("InPlayAnimation", rt::Value(false));
        item->ReScanBase = true;
    }
    if (task.Orientation == "POSITIVE" || task.Orientation == "NEGATIVE") {
        const double ax = std::fabs(clip->scaleX());
        clip->setScaleX(task.Orientation == "POSITIVE" ? ax : -ax);
        item->ReScanBase = true;
    }
    if (!task.Expresion.empty()) {
        clip->fields.set("Expresion", rt::Value(task.Expresion));
        ShowExpression(*clip, task.Expresion, true);
    } else if (const std::string own = clip->fields.get("Expresion").toText(); !own.empty()) {
        ShowExpression(*clip, own, false);
    } else {
        clip->fields.set("Expresion", rt::Value(item->NormalExpresion));
        ShowExpression(*clip, item->NormalExpresion, false);
    }
}

// A room whose files are not in yet is never entered: the change holds, the loading screen
// and the bar over the stage, and goes on at the scheduler's first visit once they came.
bool HoldForRoomFiles(objTask& task, const objScene& scene) {
    // A room built before its art came is entered only in the game built again with every room.
    if (scene.FilesPending) {
        Engine::WaitForRoomArt(scene, task.ID);
        task.HeldForRoomArt = true;
        return true;
    }
    if (Engine::RoomFilesLoaded(scene.Name)) {
        if (!task.WaitingForRoom.empty()) {
            task.WaitingForRoom.clear();
            Engine::ShowRoomFilesWait(false);
        }
        return false;
    }
    if (task.WaitingForRoom.empty())
        game::WriteLog("Esperando los archivos de la escena: " + scene.Name);
    task.WaitingForRoom = scene.Name;
    Engine::ShowRoomFilesWait(true);
    return true;
}

void PerformChangeScene(objTask& task) {
    WorldState& w = Engine::world();
    objScene* scene = Destination(task);
    if (!scene) return;
    if (HoldForRoomFiles(task, *scene)) return;
    objScene* previous = w.curScene;
    Engine::tasks().SceneChangeTask = &task;
    const bool reposition = previous && previous->Name == scene->Name;
    Engine::HidePopUp("CAPTION");
    w.NewScene = scene;
    if (previous && (previous != scene || !w.PrevScene)) w.PrevScene = previous;
    if (!reposition) {
        if (!previous) {
            // Play always has a current scene; without one there is nothing to leave.
            w.curScene = scene;
            scene->Movie->setVisible(true);
            scene->ResumeScene();
        } else if (!EnterScene(task, previous, scene)) {
            return;
        }
    }
    PlaceAtEntry(task, scene);
    StandAfterChange(task, scene);
    if (!reposition && task.StartNewScene) scene->Start(task.StartArg);
    if (task.ProcessVisibility) w.CheckVisibilityEnterFrame = true;
    if (reposition) {
        task.Finish();
    } else if (!(task.FadeScene && w.SceneFadeEnabled && !world::FastTesting())) {
        CompleteSwitch(previous, scene);
    }
    Engine::ProcessDisfraces("SCENE", true);
    Engine::RefreshMapAfterSceneChange();
    if (task.SceneGroup.empty())
        if (objSceneGroup* group = Engine::FindGroupOfCurrentCharacter(scene->Name))
            group->SetCurrentScene(scene->Name);
}

}  // namespace

void PerformSceneTask(objTask& task) {
    const std::string& sub = task.Subtype;
    if (sub == "RESUME_SOUND") {
        if (objScene* scene = Engine::world().curScene) scene->PlayAmbientSound2("", false, true);
        task.Finish();
    } else if (sub == "CHANGE_SOUND") {
        PerformChangeSound(task);
    } else if (sub == "CHANGE" || sub == "CHANGE_PREVIOUS" || sub == "CHANGE_ACTIVATED" ||
               sub == "CHANGE_FAMILY") {
        PerformChangeScene(task);
    } else {
        game::WriteLog("WARNING!!!! La tarea: " + task.ID +
                       " tiene un subtipo de escena desconocido: " + sub +
                       " ... se da por terminada");
        task.Finish();
    }
}

void StepSceneChange(objTask& task) {
    if (!task.WaitingForRoom.empty()) {
        if (!Engine::RoomFilesLoaded(task.WaitingForRoom)) {
            Engine::ShowRoomFilesWait(true);  // the bar follows the fetch
            return;
        }
        PerformChangeScene(task);
        return;
    }
    WorldState& w = Engine::world();
    objScene* current = w.curScene;
    objScene* previous = w.PrevScene;
    if (!(task.FadeScene && w.SceneFadeEnabled) || !previous || previous == current ||
        !previous->Movie || !current || !current->Movie) {
        task.Finish();
        return;
    }
    rt::Clip& from = *previous->Movie;
    rt::Clip& to = *current->Movie;
    if (from.alpha() > 0) {
        // Whole per cents, so that the steps add up exactly.
        const int step = FadeStepOf(task.FadeSpeed);
        const double fromPercent = std::round(from.alpha() * 100);
        const double toPercent = std::round(to.alpha() * 100);
        from.setAlpha(std::max(0.0, fromPercent - step) / 100);
        to.setAlpha(std::min(100.0, toPercent + step) / 100);
        if (to.alpha() >= 1) {
            to.setAlpha(1);
            from.setAlpha(0);
        }
    }
    if (from.alpha() <= 0) {
        CompleteSwitch(previous, current);
        task.Finish();
    }
}

}  // namespace tasks
