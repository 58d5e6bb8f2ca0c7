// The world's state: the current scene, the scene groups of the map's regions and the walk-grid
// build. One instance lives in the game session; its defaults are written here once.
#pragma once

#include <string>

#include "game/registry.h"
#include "world/scene_group.h"

class objScene;
class objFriend;

struct WorldState {
    objScene* curScene = nullptr;
    int nScenes = 0;
    std::string StartSceneName;
    objFriend* FriendToLunch = nullptr;
    bool AnyItemAdded = false;
    bool CheckVisibilityEnterFrame = false;
    bool SceneFadeEnabled = true;
    double HiddenSceneY = -3000;

    // ---- Scene groups (numbered from 1) ----
    game::Registry<objSceneGroup> SceneGroups;

    // ---- Walk grids ----
    bool TerrainReady = false;
    int TerrainSceneIndex = 1;
    bool UseStoredTerrain = true;
    bool IgnoreTerrain = false;
};
