/*
 * Puts each walking character in its start room and reads from its clips how its walk labels are
 * laid out. DetectStartScene settles the start scene's name and places every character whose start
 * scene exists; InitMovieCharacters then sizes the character clips, probes the labels, marks the
 * start items and sets up the clips in all rooms. The second compares rooms with the start scene
 * name that the first may still have to fill in, so it relies on running after it.
 */
#include "world/movie_character.h"

#include "engine/engine.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/walking.h"

objMovieCharacter::objMovieCharacter(std::string movieName, objScene* scene)
    : MovieName(std::move(movieName)) {
    if (scene) ++scene->nVisibleChars;
}

void objMovieCharacter::SetAllBlocked(bool blocked) {
    // Unblocking clears the enabled and disabled lists below just as blocking does, so exceptions
    // must be set after this call, not before.
    WalkBlocked = MenuSceneBlocked = InventoryBlocked = SceneDragBlocked = InventoryDragBlocked =
        blocked;
    EnabledMenuItems = DisabledMenuItems = EnabledInventoryItems = DisabledInventoryItems = "";
    EnabledSceneDragItems = DisabledSceneDragItems = "";
    EnabledInventoryDragItems = DisabledInventoryDragItems = "";
}

namespace world {

namespace {

// With the alias "X", "Walk_Front" becomes "Walk_Front@X"; an empty alias leaves the label as it
// is.
std::string WithAlias(const std::string& label, const objMovieCharacter& m) {
    return m.WalkAlias.empty() ? label : label + "@" + m.WalkAlias;
}

}  // namespace

void PlaceCharacter(const std::string& name, objScene* scene) {
    if (name.empty()) return;
    objMovieCharacter* m = Engine::FindMovieCharacter(name);
    if (!m) return;
    // The old room's count drops here and the new room's rises only at the end, so placing a
    // character again in the same room goes from 3 to 2 and back to 3.
    if (m->CurrentScene) --m->CurrentScene->nVisibleChars;
    if (!scene) return;
    rt::DisplayObject* clip = scene->FindSceneMovie(name);
    if (!clip) {
        game::WriteLog("WARNING!!:  EL CARACTER : " + name + " arranca en la escena : " +
                       scene->Name + " pero no existe el movie en dicha escena");
        return;
    }
    m->CurrentScene = scene;
    m->CurItem = ItemOf(clip->fields.get("padre"));
    if (m->CurItem) m->CurItem->MovieCharacter = m;
    m->CurMovie = clip->asClip();
    // A group that lacks this scene is only logged: the character is still placed and counted.
    if (objSceneGroup* g = Engine::FindGroupOfCharacterScene(name, scene->Name)) {
        g->SetCurrentScene(scene->Name);
    } else if (objSceneGroup* any = Engine::FindGroupOfCharacter(name)) {
        game::WriteLog("WARNING!!!!! El grupo:" + any->ID + " asociado al caracter: " + name +
                       " no tiene la escena : " + scene->Name +
                       ", revisar el layer: 'Scene Family Groups'");
    }
    ++scene->nVisibleChars;
}

void DetectStartScene() {
    WorldState& w = Engine::world();
    game::WriteLog("Entra a DetectStartScene StartSceneName=" + w.StartSceneName);
    // A name already set wins over the root clip's field, and both win over the start table read
    // in the loop below.
    if (w.StartSceneName.empty() && Engine::ctx().root) {
        const rt::Value fromRoot = Engine::ctx().root->fields.get("StartSceneName");
        if (!fromRoot.isEmpty()) w.StartSceneName = fromRoot.toText();
    }
    for (const auto& m : w.MovieCharacters) {
        objScene* scene = Engine::FindScene(m->StartScene);
        // Skipped before the fallback below, so a missing scene never becomes the start scene.
        if (m->StartCharacter && !scene) {
            game::WriteLog("FATAL ERROR!!!! .... no se está incluyendo la escena : " +
                           m->StartScene + " del caracter de arranque: " + m->MovieName);
            continue;
        }
        // The first start character in table order decides; later ones find the name filled.
        if (m->StartCharacter && w.StartSceneName.empty()) w.StartSceneName = m->StartScene;
        if (scene) PlaceCharacter(m->MovieName, scene);
    }
}

void ProbeFrontLabel(objMovieCharacter& character, rt::Clip& clip) {
    const int remembered = clip.currentFrame();
    clip.gotoAndStop(WithAlias("Walk_Lateral", character));
    const int lateral = clip.currentFrame();
    clip.gotoAndStop(WithAlias("Walk_Front", character));
    // Equal frames mean both labels lead to one pose: if both stop at frame 12, the front walk is
    // the lateral one.
    if (clip.currentFrame() == lateral) character.FrontIsLateral = true;
    clip.gotoAndStop(remembered);
}

void ProbeLateralLabels(objMovieCharacter& character, rt::Clip& clip) {
    const int remembered = clip.currentFrame();
    // The jump's result is the answer: when it fails there is no separate "Walk_Lateral_D", and
    // one lateral label serves both sides.
    character.SingleLateral = !clip.gotoAndStop(WithAlias("Walk_Lateral_D", character));
    clip.gotoAndStop(remembered);
}

void InitMovieCharacters() {
    WorldState& w = Engine::world();
    // Every character clip takes its size from where it stands in its room.
    for (const auto& scene : w.Scenes)
        for (objItem* item : scene->Items)
            if (item->IsCharacter && item->mc) ProcessProximity(item->mc.get());
    for (const auto& m : w.MovieCharacters) {
        // Labels are probed on the first matching clip only, and the result stands for the
        // character's clips in every room.
        bool probed = false;
        for (const auto& scene : w.Scenes) {
            for (objItem* item : scene->Items) {
                if (!item->IsCharacter || !item->mc || item->mc->name() != m->MovieName) continue;
                if (!probed) {
                    ProbeFrontLabel(*m, *item->mc);
                    ProbeLateralLabels(*m, *item->mc);
                    probed = true;
                }
                if (scene->Name == m->StartScene) {
                    item->StartScene = true;
                    m->CurrentScene = scene.get();
                    m->CurMovie = item->mc.get();
                    m->CurItem = item;
                }
                // Tests the item's flag, which the block above has just set if this is the start
                // room.
                if (item->StartScene && m->StartCharacter) {
                    item->StartCharacter = true;
                    if (scene->Name == w.StartSceneName)
                        w.StartCharacterMovieName = item->mc->name();
                }
                // Looked up anew in each room, so the setup below gets the marker of the room it
                // works on.
                if (!m->StartPositionName.empty())
                    m->StartPositionMovie = scene->Movie->getChildByName(m->StartPositionName);
                scene->SetupCharacter(item->ID, m->Expresion, m->Position, m->StartPositionMovie,
                                      m->StartScaleSign);
            }
        }
    }
}

}  // namespace world
