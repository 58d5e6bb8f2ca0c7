/*
 * Runs one room: its items, active character, poses, music and walk grid. The constructor records
 * the clip's geometry and turns off mouse input on unmarked children; Engine::AddItem then fills
 * the item list, from which the hit list is built and the characters are set up. Music and input
 * blocks live in the shared engine state, so a change made here reaches beyond the room.
 * StandCharacter does the posing, and SetupCharacter relies on it for the first pose. InitMap
 * replaces both grids, so UnzipTerrainMap has to come after it.
 */
#include "world/scene.h"

#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/as2.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/walking.h"

namespace {

// Containers need both flags, since mouseEnabled alone leaves their children receiving input.
void SetMouse(rt::DisplayObject* o, bool on) {
    o->mouseEnabled = on;
    if (auto* c = o->asContainer()) c->mouseChildren = on;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The walking record of a character item: its own link, else the one of its clip's name.
objMovieCharacter* CharacterOf(const objItem* item) {
    if (!item) return nullptr;
    if (item->MovieCharacter) return item->MovieCharacter;
    return item->mc ? Engine::FindMovieCharacter(item->mc->name()) : nullptr;
}

}  // namespace

// The clip must not be null, as it is used here unchecked; Engine::AddScene refuses a missing one
// beforehand.
objScene::objScene(std::string id, const std::shared_ptr<rt::Clip>& clip, std::string ambientSound)
    : Name(std::move(id)), Movie(clip), AmbientalSound(std::move(ambientSound)) {
    DisableUnmarkedChildren();
    OriginalX = CurrentX = Movie->x();
    OriginalY = CurrentY = Movie->y();
    OriginalXScale = CurrentXScale = Movie->scaleX();
    OriginalYScale = CurrentYScale = Movie->scaleY();
    OriginalWidth = Movie->width();
    OriginalHeight = Movie->height();
    // The bounds are measured in the scene clip's own coordinates, so moving or scaling the room
    // does not change them. Without mcWalkRange they stay empty and InitMap makes no grid.
    if (auto* range = Movie->getChildByName("mcWalkRange"))
        BoundsTerreno = range->getRect(Movie.get());
    // The bottom line alone decides whether the room has proximity lines, so ProximityLineFront
    // may still be null when this flag is true.
    HasProximityLines = Movie->getChildByName("mcProximityLineBottom") != nullptr;
    if (HasProximityLines) {
        game::hide(Movie.get(), "mcProximityLineFront");
        game::hide(Movie.get(), "mcProximityLineBottom");
        ProximityLineFront = Movie->getChildByName("mcProximityLineFront");
        ProximityLineBottom = Movie->getChildByName("mcProximityLineBottom");
    }
}

// A character is recognised here by its mcBlock child, not by IsCharacter. The lists hold plain
// pointers; the items are owned by the world's registry.
void objScene::AddItem(objItem* item) {
    Items.push_back(item);
    if (item->mc && item->mc->getChildByName("mcBlock")) Characters.push_back(item);
}

// Either the same clip name or the same id counts as a duplicate. Items without a clip are passed
// over, so an id held by one of them can be registered again.
bool objScene::HasItem(const rt::Clip* clip, const std::string& id) const {
    for (objItem* item : Items) {
        if (!item->mc) continue;
        if ((clip && item->mc->name() == clip->name()) || item->ID == id) {
            game::WriteLog("!!! WARNING !!!!  El item : (" + (clip ? clip->name() : std::string()) +
                           "," + id + ") ya se agregó a la escena");
            return true;
        }
    }
    return false;
}

void objScene::AddHitItem(objItem* item) {
    HitItems.push_back(item);
}

// Appends without clearing, so a second call would list the items twice. Run it once the room's
// items are registered; later ones are not picked up.
void objScene::BuildHitItems() {
    for (objItem* item : Items)
        if (item->mc && item->Tipo != "T" &&
            (item->mc->getChildByName("mcGraph") || item->IsCharacter))
            AddHitItem(item);
}

// Stops at the first item that reports -2, leaving the rectangles of the items after it as they
// were.
int objScene::UpdateAllGraphRects() {
    for (objItem* item : HitItems)
        if (item->UpdateGraphRect() == -2) return -2;
    return 0;
}

// Searches this room alone and needs no index, unlike Engine::FindItem. A miss is logged as fatal
// but only returns null, so callers must check.
objItem* objScene::FindItem(const std::string& id) const {
    for (objItem* item : Items)
        if (item->ID == id) return item;
    game::WriteLog("FATAL ERROR ... NO SE ENCONTRO EL ITEM: " + id + " EN LA ESCENA: " + Name);
    return nullptr;
}

objItem* objScene::FindItemByMovie(const std::string& name) const {
    for (objItem* item : Items)
        if (item->mc && item->mc->name() == name) return item;
    return nullptr;
}

rt::DisplayObject* objScene::FindSceneMovie(const std::string& path) const {
    rt::DisplayObject* found = game::findChild(Movie.get(), path);
    if (!found) {
        game::WriteLog("WARNING!!: El nombre: " + path + " no es un clip de la escena " +
                       Movie->name());
        return nullptr;
    }
    return found;
}

// Here the mere presence of KeepMouseEnabled spares a child, while EnableMarkedChildren needs its
// value to be true. A child marked false is left alone by both.
void objScene::DisableUnmarkedChildren() {
    for (const auto& child : Movie->children())
        if (child->asClip() && !child->fields.has("KeepMouseEnabled")) SetMouse(child.get(), false);
}

void objScene::EnableMarkedChildren() {
    for (const auto& child : Movie->children())
        if (child->asClip() && child->fields.get("KeepMouseEnabled").toBool())
            SetMouse(child.get(), true);
}

// MaxDepth moves the room to its parent's last child index, in front of its siblings.
void objScene::Start(bool playMusic) {
    if (MaxDepth && Movie->parent())
        Movie->parent()->setChildIndex(Movie.get(), Movie->parent()->numChildren() - 1);
    Movie->setVisible(true);
    if (playMusic) PlayAmbientSound();
}

// Saves the clip's place and scale so that ResumeScene can undo changes made in between. Without
// an earlier suspension, resuming returns the clip to where the constructor found it.
void objScene::SuspendScene() {
    SetMouse(Movie.get(), false);
    CurrentY = Movie->y();
    CurrentX = Movie->x();
    CurrentXScale = Movie->scaleX();
    CurrentYScale = Movie->scaleY();
    NewVersionSube = Engine::state().NewVersion;
}

void objScene::ResumeScene() {
    Movie->setY(CurrentY);
    Movie->setX(CurrentX);
    Movie->setScaleX(CurrentXScale);
    Movie->setScaleY(CurrentYScale);
    NewVersionSube = Engine::state().NewVersion;
    Movie->mouseEnabled = true;
    Movie->mouseChildren = true;
}

// An empty name means the scene's own music, and if that is empty too nothing changes, so a silent
// room lets the previous music play on.
void objScene::PlayAmbientSound(std::string sound, bool remember, bool force) {
    EngineState& e = Engine::state();
    const bool musicOff = Engine::ctx().config && Engine::ctx().config->MusicOff;
    const bool ambientMusic = Engine::saves().AmbientMusic;
    if (sound.empty()) sound = AmbientalSound;
    if (sound.empty()) return;
    // The last name is kept for the whole engine, so two rooms with the same music pass from one
    // to the other without a restart. It also outlives StopAmbientSound, after which the same
    // music needs force to start again.
    if (!e.PrevAmbSound.empty() && e.PrevAmbSound == sound && !force) return;
    if (e.PrevAmbSound.empty()) Engine::StopAllSounds();
    // With the music off, the name is still recorded below, so PrevAmbSound does not prove that
    // something is playing. The old channel is stopped before its replacement starts, or both
    // would sound together.
    if (!musicOff) {
        if (e.AmbientChannel) e.AmbientChannel->stop();
        e.AmbientChannel.reset();
        if (ambientMusic) e.AmbientChannel = Engine::PlaySceneMusic(sound);
        e.PlayingSceneMusic = true;
    }
    e.PrevAmbSound = sound;
    if (remember) AmbientalSound = sound;
}

void objScene::PlayAmbientSound2(const std::string& sound, bool remember, bool force) {
    PlayAmbientSound(sound, remember, force);
}

// The channel is shared by the engine, so a room that is not current must not stop it: it would
// cut the music of another room.
void objScene::StopAmbientSound() {
    if (Engine::world().curScene != this) {
        game::WriteLog("La escena :" + Name +
                       " no es la actual, no puede detener su sonido ambiental");
        return;
    }
    EngineState& e = Engine::state();
    if (!e.PlayingSceneMusic) return;
    if (e.AmbientChannel) e.AmbientChannel->stop();
    e.AmbientChannel.reset();
    e.PlayingSceneMusic = false;
}

void objScene::SetAmbientSound(const std::string& sound) {
    AmbientalSound = sound;
}

void objScene::SetAmbientSound2(const std::string& sound) {
    AmbientalSound = sound;
}

void objScene::ToggleAuxGraphs() {
    for (objItem* item : Items) {
        if (!item->mc || item->mc->name().find("mcAux") == std::string::npos) continue;
        // A graph with a non-zero alpha goes to 0 and one at 0 goes to 0.2. One that starts at 1
        // is thus hidden first and never returns to 1.
        if (auto* graph = item->mc->getChildByName("mcGraph"))
            graph->setAlpha(graph->alpha() != 0 ? 0 : 0.2);
    }
}

// Chooses the label and mirror, moves the clip there, stores the side, and then updates what
// depends on the pose: head, disguises, hit rectangle and proximity.
void objScene::StandCharacter(const std::string& direction, objItem* item, bool force,
                              const std::string& mode) {
    if (!item) item = CurCharacterItem;
    rt::Clip* clip = item ? item->mc.get() : nullptr;
    if (!item) {
        game::WriteLog(
            "!!! WARNING NO SE APLICA STANDCHARACTER PORQUE LA ESCENA NO TIENE CARACTER ACTUAL!!!");
        return;
    }
    if (item->Frozen && !force) {
        game::WriteLog("!!! WARNING NO SE APLICA STANDCHARACTER PORQUE EL CARACTER ESTA CONGELADO");
        return;
    }
    if (!clip) return;
    objMovieCharacter* mch = Engine::FindMovieCharacter(clip->name());
    // Without a walking record the character counts as having one lateral drawing that faces left
    // at positive scale. LateralSide names the side faced when scaleX is positive.
    const bool single = !mch || mch->SingleLateral;
    const bool leftSide = !mch || mch->LateralSide == "LEFT";
    const bool frontIsLateral = mch && mch->FrontIsLateral;
    const double ax = std::fabs(clip->scaleX());
    const bool positive = clip->scaleX() == ax;
    std::string label;
    std::string last = clip->fields.get("LastPosition").toText();
    const std::string dir = Upper(direction);
    if (dir == "FRONT" || dir == "BACK") {
        label = mode + (dir == "FRONT" ? "_Front" : "_Back");
        // Front and back views drop the mirror, unless the character's front is drawn as a lateral
        // one, whose sign still tells the side.
        if (!frontIsLateral) clip->setScaleX(ax);
        last = dir;
    } else if (dir == "LEFT" || dir == "RIGHT") {
        label = mode + (single ? "_Lateral" : (dir == "LEFT" ? "_Lateral_I" : "_Lateral_D"));
        // With LateralSide LEFT and a scale of 0.8, RIGHT gives scale -0.8 and LEFT gives 0.8.
        // With LateralSide RIGHT the signs swap. The size is kept in both cases.
        const bool makePositive = (dir == "LEFT") == leftSide;
        clip->setScaleX(makePositive ? ax : -ax);
        last = dir;
    } else if (dir == "LATERAL") {
        // LATERAL keeps the mirror and reads the side back from it: with LateralSide RIGHT and a
        // scale of -1, the character is recorded as facing LEFT.
        if (single) {
            label = mode + "_Lateral";
            const std::string side = leftSide ? "LEFT" : "RIGHT";
            const std::string other = leftSide ? "RIGHT" : "LEFT";
            last = positive ? side : other;
        } else if (positive) {
            label = mode + (leftSide ? "_Lateral_I" : "_Lateral_D");
            last = leftSide ? "LEFT" : "RIGHT";
        } else {
            label = mode + (leftSide ? "_Lateral_D" : "_Lateral_I");
            last = leftSide ? "RIGHT" : "LEFT";
        }
    } else if (dir.empty()) {
        // An empty direction keeps both the mirror and the recorded side, and notes the lateral
        // walk mode.
        label = mode + "_Lateral";
        if (mch) mch->LastWalkMode = "LATERAL";
    } else {
        // Uses the text as given, not its upper-case copy, so the label keeps its case. The mode
        // prefix is not added.
        label = direction;
    }
    // The alias is appended to custom labels as well. An alias of Wet turns Stand_Front into
    // Stand_Front@Wet, so the clip needs a label for each such pair.
    if (mch && !mch->WalkAlias.empty()) label += "@" + mch->WalkAlias;
    // A missing label is logged and the character falls back to frame 1; the rest of the pose is
    // still applied.
    if (!clip->gotoAndStop(label)) {
        game::WriteLog("FATAL ERROR STANDCHARACTER: No se encontró el label : " + label +
                       " en el caracter: " + clip->name() +
                       " !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        clip->gotoAndStop(1);
    }
    if (!last.empty()) {
        clip->fields.set("LastPosition", rt::Value(last));
        // The side the balloons and the conditions read.
        clip->fields.set("Facing", rt::Value(last));
    }
    clip->fields.set("InPlayAnimation", rt::Value(false));
    if (auto* panel = clip->getChildByName("mcPanel"); panel && panel->visible())
        panel->setVisible(false);
    // While a dialog task is active the head is left to it. Otherwise a locked expression takes
    // precedence over the clip's own, and one without a label leaves the head as it is.
    if (!Engine::ui().DialogTask)
        if (auto* head = dynamic_cast<rt::Clip*>(clip->getChildByName("mcCabeza"))) {
            const std::string expression = !item->LockedExpresion.empty()
                                               ? item->LockedExpresion
                                               : clip->fields.get("Expresion").toText();
            if (head->hasLabel(expression)) head->gotoAndStop(expression);
        }
    // Disguises are processed through the walking record. Those counted on the item alone are only
    // logged.
    if (mch && mch->nDisfraces > 0)
        Engine::ProcessDisfraces("STAND_CHARACTER", false, mch);
    else if (item->nDisfraces > 0)
        game::WriteLog(
            "FATAL ERROR!!!!! Los disfraces de los caracteres deben añadirse en "
            "InitCharacters!!!!!! " +
            item->ID);
    // The walk mode belongs to the whole engine, so it is cleared only when the character standing
    // is the active one of the current scene.
    if (objScene* current = Engine::world().curScene;
        current && current->CurCharacterItem && current->CurCharacter == item->ID)
        Engine::state().curWalkMode = "";
    // Comes after the frame and mirror changes, since both can alter the graph's rectangle.
    item->UpdateGraphRect();
    if (mch && mch->CurItem && mch->CurItem->mc) world::ProcessProximity(mch->CurItem->mc.get());
    Engine::world().CheckVisibilityEnterFrame = true;
}

bool objScene::IsCurrent() const {
    const objScene* current = Engine::world().curScene;
    return current && current->Name == Name;
}

void objScene::ChangeCharacter(const std::string& id, bool keep, bool freeBase, bool skipState) {
    // The character is already active, so the bases and clicks stay as they are; it is only placed
    // again, unless keep is set.
    if (!id.empty() && id == CurCharacter) {
        objItem* same = Engine::FindItem(id);
        if (!keep && same && same->mc) world::PlaceCharacter(same->mc->name(), this);
        if (!skipState && IsCurrent()) ApplyCharacterMouseState();
        return;
    }
    // Looked up before anything changes, so an unknown id leaves the previous character active.
    // The lookup covers the whole world and therefore depends on the item index being built.
    objItem* item = Engine::FindItem(id);
    if (!item) {
        game::WriteLog("CHANGECHARACTER .... NO EXISTE EL ITEM : " + id);
        return;
    }
    if (freeBase) world::BlockItemBase(this, item, false, true);
    objItem* old = CurCharacter.empty() ? nullptr : Engine::FindItem(CurCharacter);
    item->DisableMouse();
    if (old) {
        old->EnableMouse();
        if (old->mc) {
            const objMovieCharacter* m = CharacterOf(old);
            const objScene* current = Engine::world().curScene;
            // A character without a walking record counts as being elsewhere. Even then its clip
            // stays visible if it is the active character of the current scene.
            const bool elsewhere = !m || m->CurrentScene != this;
            if (elsewhere &&
                (!current || !current->CurCharacterItem || current->CurCharacterItem != old))
                old->mc->setVisible(false);
            // Must follow the hiding above, because the clip's visibility decides whether the base
            // is blocked: a character just hidden must not leave an obstacle behind.
            if (!old->AlwaysWalkable) world::BlockItemBase(this, old, old->mc->visible(), true);
        }
        old->ActiveCharacter = false;
    }
    CurCharacter = id;
    CurCharacterItem = item;
    Personaje = item->mc.get();
    item->ActiveCharacter = true;
    if (!skipState && IsCurrent()) ApplyCharacterMouseState();
}

// Unlike ChangeCharacter, this clears the old character's flag before the lookup, so an unknown id
// leaves the scene with no active character.
void objScene::ActivateCharacter(const std::string& id) {
    game::WriteLog("-------------------------------Entra a ActivateCharacter para " + id);
    if (CurCharacterItem) CurCharacterItem->ActiveCharacter = false;
    CurCharacter = id;
    CurCharacterItem = Engine::FindItem(id);
    if (!CurCharacterItem) {
        game::WriteLog("ACTIVATECHARACTER .... NO EXISTE EL ITEM : " + id);
        CurCharacter.clear();
        Personaje = nullptr;
        return;
    }
    CurCharacterItem->ActiveCharacter = true;
    Personaje = CurCharacterItem->mc.get();
}

void objScene::DeactivateCharacter() {
    if (objItem* item = CurCharacterItem) {
        item->ActiveCharacter = false;
        const objMovieCharacter* m = CharacterOf(item);
        if (item->mc && (!m || m->CurrentScene != this)) item->mc->setVisible(false);
    }
    CurCharacter.clear();
    CurCharacterItem = nullptr;
    Personaje = nullptr;
}

// Overwrites the engine's blocks without saving them. With no active character or no walking
// record, they stay as the previous character left them.
void objScene::ApplyCharacterMouseState() {
    EngineState& e = Engine::state();
    if (!e.MouseStateCharacterMode) return;
    const objMovieCharacter* m = CharacterOf(CurCharacterItem);
    if (!m) {
        game::WriteLog("WARNING!!: La escena " + Name +
                       " no tiene un caracter actual para copiar sus bloqueos");
        return;
    }
    e.WalkBlocked = m->WalkBlocked;
    e.MenuSceneBlocked = m->MenuSceneBlocked;
    e.InventoryBlocked = m->InventoryBlocked;
    e.EnabledMenuItems = m->EnabledMenuItems;
    e.DraggableItems = m->EnabledInventoryItems;
    e.DisabledMenuItems = m->DisabledMenuItems;
    e.NotDraggableItems = m->DisabledInventoryItems;
    e.SceneDragBlocked = m->SceneDragBlocked;
    e.EnabledSceneDragItems = m->EnabledSceneDragItems;
    e.DisabledSceneDragItems = m->DisabledSceneDragItems;
    e.InventoryDragBlocked = m->InventoryDragBlocked;
    e.EnabledInventoryDragItems = m->EnabledInventoryDragItems;
    e.DisabledInventoryDragItems = m->DisabledInventoryDragItems;
    if (e.InventoryBlocked) ui::ApplyInventoryBlock();
}

void objScene::SetupCharacter(const std::string& id, const std::string& expression,
                              const std::string& position, rt::DisplayObject* startPosition,
                              const std::string& scaleSign) {
    objItem* item = nullptr;
    // There is no break, so the last item with this id is taken, whereas FindItem returns the
    // first.
    for (objItem* i : Items)
        if (i->ID == id) item = i;
    if (!item || !item->mc) return;
    rt::Clip* clip = item->mc.get();
    // A character that does not start in this room is hidden and gets no pose, but the graph and
    // helper clips below are still prepared for it.
    if (!item->StartScene) {
        clip->setVisible(false);
    } else {
        if (startPosition) {
            clip->setX(startPosition->x());
            clip->setY(startPosition->y());
        }
        clip->fields.set("Expresion", rt::Value(expression));
        if (auto* head = dynamic_cast<rt::Clip*>(clip->getChildByName("mcCabeza"))) {
            if (!head->gotoAndStop(expression) && head->totalFrames() > 1)
                game::WriteLog("FATAL ERROR!!!!! .... El caracter: " + clip->name() +
                               ".mcCabeza no tiene el label: " + expression);
        }
        // Forced, so that a character frozen from the start still gets its first pose.
        StandCharacter(position.empty() ? "FRONT" : position, item, true);
        // Applied after StandCharacter, which sets the mirror itself and would undo it. POSITIVE
        // turns -0.8 into 0.8; other non-empty text gives -0.8.
        if (!scaleSign.empty()) {
            const double ax = std::fabs(clip->scaleX());
            clip->setScaleX(scaleSign == "POSITIVE" ? ax : -ax);
        }
    }
    if (item->StartCharacter) item->ScanBase = false;
    auto* graph = clip->getChildByName("mcGraph");
    if (!graph) graph = clip->getChildByName("mcBlock");
    // Off mobile the whole graph is hidden. On mobile it stays visible and only its inner
    // mcGraphJuego is made transparent; a character without that part stops the engine.
    if (!Engine::state().IsMobile) {
        if (graph) graph->setVisible(false);
    } else if (auto* touch = graph ? game::find(graph, "mcGraphJuego") : nullptr) {
        touch->setAlpha(0);
    } else {
        game::WriteLog("FATAL ERROR .... " + id +
                       " EL MOVIE mcGraph debe tener dentro un movie de nombre mcGraphJuego!!!!! "
                       "... copiar la nueva version de algun juego reciente");
        Engine::StopEngine();
    }
    game::hide(clip, "mcBlock");
    item->HideAuxMovies();
}

// The cell sizes must be set before this call, since the numbers of columns and rows come from
// them. Calling it again discards what both grids held.
void objScene::InitMap() {
    if (!BoundsTerreno) {
        game::WriteLog("WARNING!!! Entro a InitMap de la escena: " + Name +
                       " BoundsTerreno=undefined .... la unica posiblidad es que WalkRange no "
                       "existe");
        return;
    }
    nCols = world::GridCells(BoundsTerreno->left(), BoundsTerreno->right(), CellWidth);
    nRows = world::GridCells(BoundsTerreno->top(), BoundsTerreno->bottom(), CellHeight);
    WalkMap = world::MakeGrid(nRows, nCols);
    // The grid is new, so it needs a new change number; otherwise the path search could go on
    // using what it found on the old one.
    WalkMapChanged();
    TerrainMap = world::MakeGrid(nRows, nCols);
    Mapped = true;
}

void objScene::UnzipTerrainMap() {
    world::ReadRunList(TerrainMapZip, TerrainMap);
}

namespace {

// The reference is weak because the scene owns its clip and the clip's field holds this object. A
// shared pointer would close a cycle and neither would be freed.
struct SceneRef : rt::GameObject {
    explicit SceneRef(std::weak_ptr<objScene> s) : scene(std::move(s)) {}
    std::weak_ptr<objScene> scene;
};

}  // namespace

// The scene must already be owned by a shared_ptr; otherwise the weak reference is empty and
// SceneOf gives null.
rt::Value SceneValue(objScene* scene) {
    if (!scene) return rt::Value(nullptr);
    return rt::Value(
        std::shared_ptr<rt::GameObject>(std::make_shared<SceneRef>(scene->weak_from_this())));
}

// Gives null for a value that is no object, an object of another type, or a scene that is gone.
// The plain pointer returned does not keep the scene alive, so it relies on the registry owning
// it.
objScene* SceneOf(const rt::Value& value) {
    if (!value.isObject()) return nullptr;
    auto* ref = dynamic_cast<SceneRef*>(value.objectRef().get());
    return ref ? ref->scene.lock().get() : nullptr;
}
