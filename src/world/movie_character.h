// A walking character: one record per clip instance name (mcVantor), shared by the clips of
// that name in every scene. It knows the scene the character is in now, its item and clip
// there, how its stand and walk labels are laid out, and its start values from the character
// start table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/geom.h"
#include "world/disfraz.h"

class objScene;
class objItem;
class objTask;

class objMovieCharacter {
public:
    objMovieCharacter(std::string movieName, objScene* scene);

    int SerialIndex = 0;
    std::string MovieName;
    objScene* CurrentScene = nullptr;
    objItem* CurItem = nullptr;
    rt::Clip* CurMovie = nullptr;

    // ---- Start values (the character start table) ----
    std::string StartScene;
    bool StartCharacter = false;
    std::string Expresion = "Normal";
    std::string Position = "Front";
    std::string LateralSide = "LEFT";
    std::string StartPositionName;
    rt::DisplayObject* StartPositionMovie = nullptr;
    std::string StartScaleSign;

    // ---- Labels ----
    std::string WalkAlias;
    bool SingleLateral = true;
    bool FrontIsLateral = false;
    bool ProcessProximity = true;
    std::string LastWalkMode;

    // ---- Walking (a path of scene points from the target, entry 0, back to the start) ----
    bool swWalking = false;
    objTask* WalkTask = nullptr;
    std::optional<std::vector<rt::Point>> fPath;
    int curWalking = -1;
    std::string curWalkMode;
    int VWalkCounter = 0;
    int HWalkCounter = 0;
    double MouseX = -1, MouseY = -1;
    std::string WalkDirection;
    std::vector<double> fPath1, fPath2;
    // Ends a running walk at once: stands the character in its walk direction and finishes the
    // walk task keeping its position. Nothing while not walking.
    void StopWalking();
    void SavePath();
    void RestorePath();

    // ---- Disguise parts, in the order added (from 1 in the table; here from 0) ----
    // Shared by the same-named clips of every scene; the character joins the engine's
    // disguised characters with its first part.
    std::vector<std::shared_ptr<objDisfraz>> Disfraces;
    int nDisfraces = 0;
    void AddDisfraz(const std::string& path, const std::string& conditions);
    // The parts inside the current clip, by its x-scale for ORIENTATION, and the same parts
    // in the same-named clip of the scene left last; nothing without a clip or its item.
    void RefreshDisfraces();

    // ---- Input blocks of the character ----
    bool WalkBlocked = false, MenuSceneBlocked = false, InventoryBlocked = false;
    bool SceneDragBlocked = false, InventoryDragBlocked = false;
    std::string EnabledMenuItems, DisabledMenuItems, EnabledInventoryItems, DisabledInventoryItems,
        EnabledSceneDragItems, DisabledSceneDragItems, EnabledInventoryDragItems,
        DisabledInventoryDragItems;
    void SetAllBlocked(bool blocked);
};

namespace world {
// The start placement while loading (after the room scripts and the start table).
void DetectStartScene();
void InitMovieCharacters();
void PlaceCharacter(const std::string& name, objScene* scene);
void ProbeFrontLabel(objMovieCharacter& character, rt::Clip& clip);
void ProbeLateralLabels(objMovieCharacter& character, rt::Clip& clip);
}  // namespace world
