// Walking: a walk request turns a target point of the current scene into a path on its walk grid
// (or a jump, or a refusal); the main loop then moves each walking character one path point per
// frame, picks its walk label and facing, puts it on the exact target and stands it a frame
// later, which finishes its walk task. Cells and points use the current scene's walk rectangle
// and cell size. Refusals are logged with the game's texts and never leave a character half
// walking.
#pragma once

#include <string>

#include "runtime/geom.h"
#include "world/path_search.h"

class objMovieCharacter;
class objItem;
class objScene;
namespace rt {
class Clip;
}

namespace world {

// The configuration's fast-testing switch: every point walkable, every walk a jump.
bool FastTesting();

// Grid cells of the current scene: column floor((x - left) / CellWidth), row likewise.
Cell GetCellFromPoint(double x, double y);
rt::Point GetPointFromCell(double row, double col);
// Inside the grid and walkable (every cell while the terrain is ignored or in fast testing).
bool IsCellOnGrid(const Grid& grid, int row, int col);

// The request: true when a walk started or a jump was made; false when refused or failed.
bool ProcessTerrainClick(double x, double y, objMovieCharacter* character = nullptr);
// Fills fPath and starts the walk; false (nothing changed) when there is no path.
bool BuildWalkPath(objMovieCharacter& character);

void ProcessWalking(objMovieCharacter& character);
void WalkStep(objMovieCharacter& character);
void SetWalkEndPosition(objMovieCharacter& character);

void AddWalkingCharacter(objMovieCharacter* character);
void RemoveWalkingCharacter(objMovieCharacter* character);
// The first walking character whose walk task walks to a clicked point.
objMovieCharacter* FindWalkingCharacter();

// Perspective: the scales of a character clip from its y (the current scene's Personaje when
// none is given).
void ProcessProximity(rt::Clip* clip = nullptr, bool force = false);

}  // namespace world
