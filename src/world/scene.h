// A scene: one room. Its clip (exactly one frame: the room's art with its props, characters,
// walkable floor mcWalkRange and auxiliary clips as named children), the items its room script
// registers, its active character, its walk grid and its music. Scenes are made only by
// Engine::AddScene in the first loader step and live for the whole run; one is current.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/geom.h"
#include "runtime/value.h"
#include "world/walk_grid.h"

class objItem;
class objFriend;
class objTask;
class objSortRule;

class objScene : public std::enable_shared_from_this<objScene> {
public:
    objScene(std::string id, const std::shared_ptr<rt::Clip>& clip, std::string ambientSound);

    // ---- Identity, clip and music ----
    std::string Name;
    int SerialIndex = 0;
    std::shared_ptr<rt::Clip> Movie;
    std::string AmbientalSound;
    bool MaxDepth = false;
    std::string SceneGroup;
    // Built before its art came (the page fetches the other regions' art while the first one
    // plays): its clip is an empty stand-in, its items have none, and the saved game leaves
    // them to the game built with every room.
    bool FilesPending = false;

    // ---- Position and scale of the clip ----
    double OriginalX = 0, OriginalY = 0, OriginalXScale = 1, OriginalYScale = 1;
    double OriginalWidth = 0, OriginalHeight = 0;
    double CurrentX = 0, CurrentY = 0, CurrentXScale = 1, CurrentYScale = 1;
    bool InZoom = false;  // a zoom task has scaled the clip; the Original values undo it
    int NewVersionSube = 0;

    // ---- Items and characters (in registration order) ----
    std::vector<objItem*> Items;
    std::vector<objItem*> Characters;
    std::vector<objItem*> HitItems;
    std::vector<objItem*> SortCharacters;
    std::vector<objItem*> VisibleSortCharacters;
    int nItems() const { return static_cast<int>(Items.size()); }
    objItem* MouseItem = nullptr;
    objItem* InventoryItem = nullptr;
    bool HasStartFriend = false;
    objFriend* StartFriend = nullptr;
    std::string CurCharacter;
    objItem* CurCharacterItem = nullptr;
    rt::Clip* Personaje = nullptr;
    int nVisibleChars = 0;

    // ---- Perspective ----
    double ProximityPercent = 15;
    bool HasProximityLines = false;
    rt::DisplayObject* ProximityLineFront = nullptr;
    rt::DisplayObject* ProximityLineBottom = nullptr;

    // ---- Walk grid and walking defaults ----
    bool FineGrid = false;
    int CellWidth = 7;
    int CellHeight = 5;
    std::optional<rt::Rect> BoundsTerreno;
    int nCols = 0;
    int nRows = 0;
    world::Grid WalkMap;
    // A new number after every change of WalkMap (WalkMapChanged), which lets the path search
    // skip comparing the grid with the one it searched last. Whatever writes WalkMap calls it.
    std::uint64_t WalkMapChange = world::NextGridChange();
    void WalkMapChanged() { WalkMapChange = world::NextGridChange(); }
    world::Grid TerrainMap;
    std::vector<int> WalkMapZip;
    std::vector<int> TerrainMapZip;
    bool HasStoredTerrain = false;
    bool Mapped = false;
    int curScanItem = 0;  // the computed build's item in this scene (0: grids not made yet)
    bool ReleaseNearBases = true;
    bool FreeTargetPointIfBlocked = true;

    // ---- Depth sorting ----
    bool MultiCharacter = false;
    bool SceneSort = true;
    bool SortOnStart = true;
    // The scene's rules in the order added (from 1 in the saved numbering; here from 0); the
    // first is the default rule.
    std::vector<objSortRule*> SortRules;
    int nSortRules = 0;
    objSortRule* DefaultSortRule = nullptr;
    bool HasSortRules = false;
    // The builder call: a new rule of this scene, also registered with the engine.
    objSortRule* AddSortRule(const std::string& name);
    objSortRule* FindSortRule(const std::string& name) const;
    // The characters the depth sort orders: every character item and every item sorted as
    // one, in the scene's order. Once, while loading.
    void BuildSortCharacters();

    // ---- Disguised items of the scene, each once ----
    std::vector<objItem*> DisfrazItems;
    void AddDisfrazItem(objItem* item);
    // The given item's parts, or every disguised item of the scene, animating or not.
    void ProcessDisfraces(const std::string& label, objItem* item = nullptr);

    // ---- Event tasks (numbered from 1 in the record; here from 0) ----
    std::vector<objTask*> EventTasks;
    int nEventTasks = 0;
    bool FirstInitDone = false;
    bool SkipFirstInit = false;

    // ---- Items ----
    void AddItem(objItem* item);
    bool HasItem(const rt::Clip* clip, const std::string& id) const;
    void AddHitItem(objItem* item);
    void BuildHitItems();
    int UpdateAllGraphRects();  // -2 when an item has no graph
    objItem* FindItem(const std::string& id) const;
    objItem* FindItemByMovie(const std::string& name) const;
    // Any display object of the scene clip at that path (logged and nothing when there is none).
    rt::DisplayObject* FindSceneMovie(const std::string& path) const;
    void EnableMarkedChildren();
    void DisableUnmarkedChildren();

    // ---- Starting, suspending and resuming ----
    void Start(bool playMusic);
    void SuspendScene();
    void ResumeScene();
    void FirstInit() {}
    void PlayAmbientSound(std::string sound = "", bool remember = false, bool force = false);
    void PlayAmbientSound2(const std::string& sound = "", bool remember = false,
                           bool force = false);
    // Only the current scene stops its music; the music's name stays remembered.
    void StopAmbientSound();
    // The scene's music from now on; nothing plays.
    void SetAmbientSound(const std::string& sound);
    void SetAmbientSound2(const std::string& sound);
    // The talking items' voices step once a frame (ui/voices.cpp); no item of this game has one.
    void ProcessVoices();
    // The development switch of the auxiliary graphs mcAux*: hidden, or faintly shown.
    void ToggleAuxGraphs();

    // ---- Characters ----
    // Stands a character (the active one without an item) still in a direction: "FRONT",
    // "BACK", "LEFT", "RIGHT" or "LATERAL" in any case choose the label and mirror, any other
    // text is a label of its own. A frozen character stands only with force.
    void StandCharacter(const std::string& direction, objItem* item = nullptr, bool force = false,
                        const std::string& mode = "Stand");
    // Makes the item of that id the scene's active character: it loses its clicks (and, with
    // freeBase, its base on the walk grid); the one before gets its clicks back, its base
    // blocked while its clip stays visible here, and is hidden when its character is elsewhere.
    // On the current scene the new character's input blocks are copied (unless skipState).
    void ChangeCharacter(const std::string& id, bool keep, bool freeBase = true,
                         bool skipState = false);
    // Only the active-character fields: bases, clicks, visibility and blocks stay as they are.
    void ActivateCharacter(const std::string& id);
    // Clears the active character; its clip hides when its character is in another scene.
    void DeactivateCharacter();
    // While the engine's character input mode is on, the active character's own input blocks
    // become the engine's.
    void ApplyCharacterMouseState();
    bool IsCurrent() const;
    void SetupCharacter(const std::string& id, const std::string& expression,
                        const std::string& position, rt::DisplayObject* startPosition,
                        const std::string& scaleSign);

    // ---- Walk grid ----
    void InitMap();
    void UnzipTerrainMap();
    std::string DumpMap(std::optional<double> x = std::nullopt,
                        std::optional<double> y = std::nullopt) const;

    // ---- Walkability (points in stage coordinates unless said otherwise) ----
    // Nothing for a missing useBlockWalk: the caller forgot to say; logged and refused.
    bool PointIsWalkable(double x, double y, std::optional<bool> useBlockWalk, bool log = true);
    bool IsBlockedPoint(double x, double y) const;  // scene-clip coordinates
    bool OpenTempWalk(double x, double y);          // scene-clip coordinates
    void CloseTempWalk();
    void HideBlockWalks();
    std::vector<int> TempWalkRows, TempWalkCols;  // newest first
};

// What a scene clip's field "Scene" holds: a reference back to its scene that does not keep
// the scene alive.
rt::Value SceneValue(objScene* scene);
objScene* SceneOf(const rt::Value& value);
