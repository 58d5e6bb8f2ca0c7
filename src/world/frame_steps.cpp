// The world's per-frame steps: walking characters, depth sorting and the
// walk-grid build that follows the loader.
#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/monitor.h"
#include "world/depth.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/terrain_export.h"
#include "world/walking.h"

// Every character walking when the frame begins makes its step (or arrives); those still
// walking are scaled by perspective and ask for a depth sort at the end of the frame.
void Engine::ProcessWalkingCharacters() {
    const std::vector<objMovieCharacter*> walking = world().WalkingMovieCharacters;
    for (objMovieCharacter* m : walking) world::ProcessWalking(*m);
    for (objMovieCharacter* m : world().WalkingMovieCharacters) {
        world::ProcessProximity(m->CurItem && m->CurItem->mc ? m->CurItem->mc.get() : m->CurMovie);
        world().CheckVisibilityEnterFrame = true;
    }
}

// The depth sort of the current scene: multi-character scenes by their sort rules, otherwise
// each walking character in turn (or the active character) against the items it touches.
void Engine::ProcessVisibility() {
    WorldState& w = world();
    objScene* scene = w.curScene;
    if (w.VisibilityDisabled || !scene) return;
    w.MultiCharacterMode = scene->nVisibleChars > 1 && scene->MultiCharacter;
    if (scene->MultiCharacter) {
        if (scene->SceneSort)
            world::SortSceneDepths(*scene);
        else
            world::ProcessSortRules();
        return;
    }
    if (!w.WalkingMovieCharacters.empty()) {
        const std::vector<objMovieCharacter*> walking = w.WalkingMovieCharacters;
        for (objMovieCharacter* m : walking) {
            w.CurWalkingMovie = m->CurMovie;
            world::SortCharacterVisibility();
        }
        return;
    }
    w.CurWalkingMovie = scene->Personaje;
    world::SortCharacterVisibility();
}

namespace {

// An item whose base takes part in the walk grid.
bool CountsForGrid(const objScene& scene, const objItem& item) {
    return item.mc && item.ScanBase && !item.AlwaysWalkable &&
           (item.mc->visible() || item.Tipo == "T") && item.ID != scene.CurCharacter;
}

// Every scene clip but the current one waits off the stage.
void ParkScenes() {
    for (const auto& scene : Engine::world().Scenes)
        if (scene.get() != Engine::world().curScene)
            scene->Movie->setY(Engine::world().HiddenSceneY);
}

void FinishBuild() {
    ParkScenes();
    if (Engine::state().StageLoaderMovie) Engine::state().StageLoaderMovie->setVisible(false);
    Engine::BeginPlay();
    game::hide(Engine::ctx().root, "btnAudio2");
}

// The computed mode, one unit of work per frame: a scene's grids are made, then each of its
// items that counts is rasterised, six rows of its base a frame (the terrain item first, which
// makes the floor walkable). When the last scene is done the export begins.
void ComputedTerrainStep(objScene* scene) {
    WorldState& w = Engine::world();
    if (scene->curScanItem == 0) {
        scene->curScanItem = 1;
        if (!scene->Mapped) scene->InitMap();
        return;
    }
    if (scene->curScanItem <= scene->nItems()) {
        objItem* item = scene->Items[static_cast<std::size_t>(scene->curScanItem - 1)];
        if (scene->Movie->getChildByName("mcWalkRange") && CountsForGrid(*scene, *item) &&
            (item->ScanningBase || world::ComputeBaseCells(scene, item) == 0)) {
            if (world::RasterizeBase(scene, item, true) == 0) return;
            item->BaseBlocked = true;
            if (item->PerformBaseCache && !item->BaseCacheRows.empty()) item->BaseCached = true;
        }
        ++w.TerrainItemsDone;
        ++scene->curScanItem;
    }
    if (scene->curScanItem > scene->nItems()) {
        Engine::GrowLoaderBar(1);
        game::WriteLog("Grilla calculada de la escena " + std::to_string(w.TerrainSceneIndex) +
                       ": " + scene->Name + " (" +
                       std::to_string(world::CountWalkable(scene->WalkMap)) +
                       " celdas caminables)");
        ++w.TerrainSceneIndex;
    }
    if (w.TerrainSceneIndex > w.nScenes) {
        ParkScenes();
        world::StartTerrainExport();
    }
}

}  // namespace

// One scene per frame, its grids read from the stored run lists (or computed from the art in
// the development configuration, then exported). The first scene's own start hook takes a
// frame before it.
bool Engine::BuildTerrainStep() {
    WorldState& w = world();
    if (state().GameOver) return false;
    if (world::TerrainExportStep()) return true;
    if (w.TerrainSceneIndex > w.nScenes) return false;
    objScene* scene = w.Scenes.at(w.TerrainSceneIndex);
    if (w.TerrainSceneIndex == 1 && !scene->SkipFirstInit && !scene->FirstInitDone) {
        scene->FirstInitDone = true;
        scene->FirstInit();
        return true;
    }
    if (w.IgnoreTerrain) {
        for (const auto& s : w.Scenes) {
            s->InitMap();
            for (objItem* item : s->Items) item->AlwaysWalkable = true;
        }
        w.TerrainSceneIndex = w.nScenes + 1;
        w.TerrainItemsDone = w.Items.count();
        FinishBuild();
        return true;
    }
    if (!w.UseStoredTerrain) {
        ComputedTerrainStep(scene);
        return true;
    }
    if (!scene->Mapped) scene->InitMap();
    world::ReadRunList(scene->WalkMapZip, scene->WalkMap);
    scene->WalkMapChanged();
    scene->UnzipTerrainMap();
    for (objItem* item : scene->Items)
        if (CountsForGrid(*scene, *item)) {
            item->BaseBlocked = true;
            if (item->PerformBaseCache && !item->BaseCacheRows.empty()) item->BaseCached = true;
        }
    game::WriteLog("Grilla de la escena " + std::to_string(w.TerrainSceneIndex) + ": " +
                   scene->Name + " (" + std::to_string(scene->nRows) + "x" +
                   std::to_string(scene->nCols) + ", " +
                   std::to_string(world::CountWalkable(scene->WalkMap)) + " celdas caminables)");
    GrowLoaderBar(1);
    ++w.TerrainSceneIndex;
    if (w.TerrainSceneIndex > w.nScenes) FinishBuild();
    return true;
}
