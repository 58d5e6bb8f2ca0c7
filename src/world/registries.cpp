// The engine's registries of the world: scenes, items and movie characters, and the item
// index through which ids become items once the room scripts have run.
#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented letters can give where char is signed. AddItem stores ids this way, while the lookups
// by id compare them exactly.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string Engine::SceneMovieName(const std::string& id) {
    return "mc" + ToCamelCase(id);
}

// A missing clip, a clip of several frames and a taken id all give null, but only the several
// frames also stop the engine. The checks come before the clip is changed, so a refused clip keeps
// its visibility and fields.
objScene* Engine::AddScene(const std::string& id, const std::shared_ptr<rt::Clip>& clip,
                           const std::string& ambientSound) {
    if (!clip) {
        game::WriteLog("ERROR!!!: no se encontro el movie :" + SceneMovieName(id) +
                       " para  LA ESCENA :" + id);
        return nullptr;
    }
    if (clip->totalFrames() > 1) {
        game::WriteLog("ERROR!!!: La escena: " + SceneMovieName(id) +
                       " tiene mas de un frame!!!!!");
        StopEngine();
        return nullptr;
    }
    if (FindScene(id)) {
        game::WriteLog("La escena: " + id + " ya existe");
        return nullptr;
    }
    // The room stays hidden until objScene::Start shows it. The walk range is made transparent
    // rather than invisible, and test mode leaves it drawn.
    clip->setVisible(false);
    if (!Monitor::TestMode())
        if (auto* range = clip->getChildByName("mcWalkRange")) range->setAlpha(0);
    if (clip->getChildByName("mcProximityLine1")) {
        game::hide(clip.get(), "mcProximityLine1");
        game::hide(clip.get(), "mcProximityLine2");
    }
    // The scene must be owned by a shared_ptr before SceneValue is called, since that takes
    // weak_from_this, which is empty until then. The local pointer keeps the scene alive until
    // Scenes.add below receives it.
    auto scene = std::make_shared<objScene>(id, clip, ambientSound);
    // The clip's way back to its scene, once the record is owned.
    clip->fields.set("Scene", SceneValue(scene.get()));
    // Set before the AddItem call below, because AddItem attaches each new item to the current
    // scene. Items registered after this call therefore go to this room until another scene
    // becomes current.
    world().curScene = scene.get();
    // The ANY item is made once for the whole world and so belongs to the first scene added. The
    // typed empty pointer selects the clip overload of AddItem, not the one that takes a clip
    // name.
    if (!world().AnyItemAdded) {
        AddItem(std::shared_ptr<rt::Clip>(), "ANY", "A");
        world().AnyItemAdded = true;
    }
    scene->HideBlockWalks();
    objScene* added = world().Scenes.add(scene);
    world().nScenes = world().Scenes.count();
    return added;
}

// CURRENT_SCENE is a reserved id and gives null while no scene is current. Other ids must match in
// case too.
objScene* Engine::FindScene(const std::string& id) {
    if (id == "CURRENT_SCENE") return world().curScene;
    return world().Scenes.find([&](const objScene& s) { return s.Name == id; });
}

objScene* Engine::FindSceneByMovieName(const std::string& name) {
    return world().Scenes.find(
        [&](const objScene& s) { return s.Movie && s.Movie->name() == name; });
}

namespace {

// The art draws a room's walk range as a plain shape; the ground item listens to presses, which
// only clips receive, so the shape goes into a clip of its own name at its place.
std::shared_ptr<rt::Clip> WrapInClip(rt::Clip& room, rt::DisplayObject& shape) {
    auto clip = std::make_shared<rt::Clip>();
    clip->setName(shape.name());
    // The index is read before the removal so that the new clip takes the shape's place in the
    // drawing order. The shared pointer taken next keeps the shape alive while it has no parent.
    const int index = room.getChildIndex(&shape);
    auto held = shape.shared_from_this();
    room.removeChild(&shape);
    // The name now belongs to the clip; clearing it here leaves a search by that name one match,
    // the clip.
    shape.setName("");
    clip->addChild(held);
    room.addChildAt(clip, index);
    return clip;
}

}  // namespace

// Resolves the name among the current scene's children and hands over to the clip overload. A name
// that is not found still registers an item, one without a clip; only kind W logs it.
objItem* Engine::AddItem(const std::string& clipName, const std::string& id,
                         const std::string& kind, const std::optional<std::string>& caption,
                         bool hideAllParts) {
    std::shared_ptr<rt::Clip> clip;
    objScene* scene = world().curScene;
    if (!clipName.empty() && scene && scene->Movie) {
        // The child found may be a plain shape. Kind T gets it wrapped in a clip, while for other
        // kinds the item is left without one.
        rt::DisplayObject* found = scene->Movie->getChildByName(clipName);
        if (auto* child = dynamic_cast<rt::Clip*>(found))
            clip = std::static_pointer_cast<rt::Clip>(child->shared_from_this());
        else if (found && kind == "T")
            clip = WrapInClip(*scene->Movie, *found);
    }
    if (!clip && !clipName.empty() && kind == "W")
        game::WriteLog("WARNING: NO EXISTE EL MOVIE:" + clipName + " en la escena = " +
                       (scene && scene->Movie ? scene->Movie->name() : std::string()));
    return AddItem(clip, id, kind, caption, hideAllParts);
}

objItem* Engine::AddItem(const std::shared_ptr<rt::Clip>& clip, const std::string& rawId,
                         const std::string& kind, const std::optional<std::string>& caption,
                         bool hideAllParts) {
    const std::string id = upper(rawId);
    objScene* scene = world().curScene;
    // Only an item with a clip is checked for duplicates. Clipless items may repeat an id, and the
    // index then keeps the first of them.
    if (clip && scene && scene->HasItem(clip.get(), id)) return nullptr;
    auto item = std::make_shared<objItem>(clip, id, kind);
    item->Scene = scene;
    if (caption) item->Messages[1] = *caption;
    objItem* added = world().Items.add(item);
    if (clip) {
        clip->fields.set("padre", ItemValue(added));
        // The back link goes on mcGraph, except for a character without one, which gets it on
        // mcBlock. A character with both parts gets it on mcGraph.
        if (auto* graph = clip->getChildByName(
                added->IsCharacter && !clip->getChildByName("mcGraph") ? "mcBlock" : "mcGraph"))
            graph->fields.set("padre", ItemValue(added));
        if (added->IsCharacter) AddMovieCharacter(added);
    }
    if (scene) scene->AddItem(added);
    if (scene && kind == "M") scene->MouseItem = added;
    if (scene && kind == "I") scene->InventoryItem = added;
    // Kind T skips this whole step: its parts stay shown and it gets no OwnerItem field.
    if (clip && kind != "T") {
        for (const char* part :
             {"mcBase", "mcFront", "mcTarget", "mcDrag", "mcPanel", "mcRoll", "mcSincro"})
            game::hide(clip.get(), part);
        if (auto* fondo = clip->getChildByName("mcFondo")) fondo->setAlpha(0);
        if (Monitor::TestMode() || hideAllParts) game::hide(clip.get(), "mcSombra");
        // Must precede SyncItemParts, which reads this field to tell a character from other items
        // and to reach its front blocks.
        clip->fields.set("OwnerItem", ItemValue(added));
        SyncItemParts(clip.get());
    }
    return added;
}

// Brings the helper parts to the frame the graph shows. For a character the clip itself is the
// graph; for other items it is the mcGraph child, and without one neither the parts nor the front
// blocks are touched.
void Engine::SyncItemParts(rt::Clip* clip) {
    if (!clip) return;
    objItem* owner = ItemOf(clip->fields.get("OwnerItem"));
    rt::Clip* graph = owner && owner->IsCharacter
                          ? clip
                          : dynamic_cast<rt::Clip*>(clip->getChildByName("mcGraph"));
    if (!graph) return;
    for (const char* part :
         {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcRoll", "mcSombra"})
        SyncFrame(clip->getChildByName(part), graph);
    if (owner) owner->InitFrontBlocks();
}

void Engine::SyncFrame(rt::DisplayObject* part, rt::Clip* graph) {
    auto* clip = part ? part->asClip() : nullptr;
    if (!clip || !graph) return;
    // With the graph on frame 3, a part of 5 frames goes to frame 3, while a part of 2 frames or
    // of a single one stays where it is.
    if (clip->totalFrames() > 1 && clip->totalFrames() >= graph->currentFrame())
        clip->gotoAndStop(graph->currentFrame());
}

objItem* Engine::FindItem(const std::string& id, objTask* task) {
    if (id == "CURRENT_CHARACTER" || id == "PLAYER")
        return world().curScene ? world().curScene->CurCharacterItem : nullptr;
    // TARGET and DRAGGED_ITEM have their special meaning only for a task with a Friend; otherwise
    // they are evaluated below like other ids.
    if (task && task->Friend) {
        if (id == "TARGET") return task->Friend->TargetItem;
        if (id == "DRAGGED_ITEM") return task->Friend->DragItem;
    }
    const int serial = FindItemIndex(EvalExpression(rt::Value(id)).toText());
    return serial < 0 ? nullptr : world().Items.at(serial);
}

// The first registered item of an id wins; the start items are left out.
void Engine::BuildItemIndex() {
    // Clearing first lets the index be rebuilt. emplace leaves an existing key alone, which is
    // what makes the first item win. AddItem does not update the index, so items added later stay
    // unknown to it until the next build.
    world().ItemIndex.clear();
    for (const auto& item : world().Items)
        if (item->ID != "STARTUP") world().ItemIndex.emplace(item->ID, item->SerialIndex);
    world().ItemIndexBuilt = true;
}

// Gives -1 both for an unknown id and while the index is not built, so until then FindItem finds
// only its reserved words.
int Engine::FindItemIndex(const std::string& id) {
    if (!world().ItemIndexBuilt) return -1;
    auto it = world().ItemIndex.find(id);
    return it == world().ItemIndex.end() ? -1 : it->second;
}

// Items whose clips share a name share one record. A character placed in three rooms under one
// clip name gets a single record, made with the scene that was current at the first placing.
void Engine::AddMovieCharacter(objItem* item) {
    if (!item || !item->mc) return;
    const std::string& name = item->mc->name();
    objMovieCharacter* character = FindMovieCharacter(name);
    if (!character) character = world().MovieCharacters.emplace(name, world().curScene);
    item->MovieCharacter = character;
}

objMovieCharacter* Engine::FindMovieCharacter(const std::string& movieName) {
    return world().MovieCharacters.find(
        [&](const objMovieCharacter& m) { return m.MovieName == movieName; });
}

// Only stores the run lists; objScene::UnzipTerrainMap expands the terrain one later. An unknown
// scene id is ignored without a log line.
void Engine::AddTerrainMap(const std::string& id, const std::vector<int>& walk,
                           const std::vector<int>& terrain) {
    objScene* scene = FindScene(id);
    if (!scene) return;
    scene->WalkMapZip = walk;
    scene->TerrainMapZip = terrain;
    scene->HasStoredTerrain = true;
}
