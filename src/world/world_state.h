// The world's state: the current scene, the scene groups of the map's regions and the walk-grid
// build. One instance lives in the game session; its defaults are written here once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/registry.h"
#include "world/path_search.h"
#include "world/scene_group.h"

class objScene;
class objItem;
class objFriend;
class objMovieCharacter;
class objSortRule;
namespace rt {
class Clip;
class DisplayObject;
}  // namespace rt

struct WorldState {
    // ---- Registries (numbered from 1) ----
    game::Registry<objScene> Scenes;
    game::Registry<objItem> Items;
    game::Registry<objMovieCharacter> MovieCharacters;
    game::Registry<objSortRule> SortRules;
    // The owners of disguise parts, each once (items by ID, characters by clip name).
    std::vector<objItem*> DisfrazItems;
    std::vector<objMovieCharacter*> DisfrazCharacters;
    std::vector<objScene*> EventScenes;
    std::vector<objItem*> HeadItems;
    // The item index: ids to serial numbers, the first registered item of an id winning;
    // empty until the loader builds it after the room scripts.
    std::map<std::string, int> ItemIndex;
    bool ItemIndexBuilt = false;

    objScene* curScene = nullptr;
    int nScenes = 0;
    int nPendingScenes = 0;  // scenes built before their art came (objScene::FilesPending)
    std::string StartSceneName;
    std::string StartCharacterMovieName;
    // The art class a room's clip is made from when the main timeline has no child of the
    // room's clip name: the room table's clip name unless a test puts another class here.
    std::map<std::string, std::string> RoomClasses;
    // A room's script when a test puts another in its place (by scene id); none in the game.
    std::map<std::string, void (*)()> RoomScripts;
    objFriend* FriendToLunch = nullptr;
    // ---- Scene changes: the scene being entered, the one left last, the scene of the character
    // activated last and the walking record of the last active character ----
    objScene* NewScene = nullptr;
    objScene* PrevScene = nullptr;
    objScene* ActivatedScene = nullptr;
    objMovieCharacter* LastActiveMovieChar = nullptr;
    // ---- Masks: parallel lists of the masked clips and their masks (from 1 in the saved
    // numbering; here from 0) ----
    std::vector<rt::DisplayObject*> MaskedMovies;
    std::vector<rt::DisplayObject*> MaskMovies;
    int nMasks = 0;
    bool AnyItemAdded = false;
    bool CheckVisibilityEnterFrame = false;
    bool SceneFadeEnabled = true;
    double HiddenSceneY = -3000;

    // ---- Scene groups (numbered from 1) ----
    game::Registry<objSceneGroup> SceneGroups;
    std::string LastSceneGroupUsed;  // the group whose current scene was set last

    // ---- Walk grids ----
    bool TerrainReady = false;
    int TerrainSceneIndex = 1;
    int TerrainItemsDone = 0;
    bool UseStoredTerrain = true;
    bool IgnoreTerrain = false;
    // The developer export of the computed grids and base caches (0 not started, 1 running,
    // 2 done), one scene per request, the next sent when the previous one has been answered.
    int TerrainExportState = 0;
    int TerrainExportIndex = 1;
    int ItemBaseExportState = 0;
    int ItemBaseExportIndex = 1;
    bool ItemBaseExportStarted = false;
    struct ExportAnswer {
        bool grid = true;      // a grid request, else a cache request
        bool ioError = false;  // the request failed: no server, no answer
        std::string text;      // the answer, or the error's text
    };
    std::vector<ExportAnswer> ExportAnswers;  // answers waiting for the next frame

    // ---- Walking ----
    world::PathWork PathWork;  // the path search's buffers, reused by every search
    int StartRow = 0, StartCol = 0, EndRow = 0, EndCol = 0;
    bool JumpToArrows = true;
    std::vector<objMovieCharacter*> WalkingMovieCharacters;  // from 0 here
    double DeltaX = 0, DeltaY = 0;
    bool CheckProximity = true;
    // The pointer on the root at the last item click or ground press.
    double ReleaseXMouse = 0, ReleaseYMouse = 0;
    objItem* MouseOverItem = nullptr;
    int LastCheckEventDelayFrame = -1;

    // ---- Depth sorting ----
    bool VisibilityDisabled = false;
    bool CharacterAlwaysForward = false;
    bool CharacterAlwaysBackward = false;
    bool MultiCharacterMode = false;
    rt::Clip* CurWalkingMovie = nullptr;
    bool ShowVisDebug = false;
    bool ShowVisDebug2 = false;
};
