/*
 * Finds which scene holds a character, moves it to another and looks up masked clips. A move keeps
 * three things in step: the character's record, the visibility of its clip in each scene, and the
 * blocked bases of the items that own those clips.
 */
#include "tasks/character_moves.h"

#include "engine/engine.h"
#include "game/lookup.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace tasks {

objScene* GetCharacterScene(const std::string& movieName) {
    if (movieName.empty()) return nullptr;
    objMovieCharacter* m = Engine::FindMovieCharacter(movieName);
    return m ? m->CurrentScene : nullptr;
}

void MoveCharacterToScene(const std::string& movieName, const std::string& sceneId,
                          bool refreshBases, bool hideOld) {
    WorldState& w = Engine::world();
    // Taken before PlaceCharacter changes the record, because the clip and base left behind are
    // looked up through it.
    objScene* old = GetCharacterScene(movieName);
    objScene* scene = sceneId.empty() ? w.curScene : Engine::FindScene(sceneId);
    // The active character is the one whose clip is the current scene's Personaje; its bases are
    // not touched here.
    const bool active =
        w.curScene && w.curScene->Personaje && w.curScene->Personaje->name() == movieName;
    const std::string refused =
        "FATAL ERROR: La escena : " + sceneId +
        " no está registrada NO SE PODRA CAMBIAR el caracter :" + movieName +
        " a la escena: " + sceneId;
    bool move = false;
    if (!old) {
        if (!scene) {
            game::WriteLog(refused);
            return;
        }
        move = true;
    } else {
        if (!scene) {
            game::WriteLog(refused);
            Engine::StopEngine();
            return;
        }
        // Asking for the scene it is already in places nothing and hides nothing, but the last
        // block still shows the clip and blocks its base.
        move = old->Name != scene->Name;
    }
    if (move) {
        world::PlaceCharacter(movieName, scene);
        if (hideOld && old) {
            if (rt::DisplayObject* clip = old->FindSceneMovie(movieName)) {
                clip->setVisible(false);
                if (!active && refreshBases)
                    if (objItem* owner = ItemOf(clip->fields.get("padre")))
                        world::BlockItemBase(old, owner, false, true);
            } else {
                game::WriteLog("Al parecer el character: " + movieName +
                               " esta arrancando en la escena: " + old->Name +
                               " en Init Characters pero no existe como Movie");
            }
        }
    }
    if (rt::DisplayObject* clip = game::findChild(scene->Movie.get(), movieName)) {
        if (!active && refreshBases)
            if (objItem* owner = ItemOf(clip->fields.get("padre")))
                world::BlockItemBase(scene, owner, true, true);
        clip->setVisible(true);
    }
}

int FindMaskIndex(const rt::DisplayObject* clip) {
    const WorldState& w = Engine::world();
    // Bounded by both the count and the vector's size, so a count ahead of the vector cannot read
    // past its end. The first entry gives 1.
    for (int i = 0; i < w.nMasks && i < static_cast<int>(w.MaskedMovies.size()); ++i)
        if (w.MaskedMovies[static_cast<std::size_t>(i)] == clip) return i + 1;
    return -1;
}

}  // namespace tasks
