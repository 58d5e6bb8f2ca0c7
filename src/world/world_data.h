// The world data: the scene list (the room table), the character start table and the stored
// walk grids. The loader runs them once per page load.
#pragma once

namespace world {
// Registers the scenes of the room table in its order: each scene's clip is the main
// timeline's child of the room's clip name, or else a fresh clip of the room's art class put
// under the game frame's interface. A room without art is refused by AddScene, with its line.
void AddScenes();
// Sets each movie character's start values and disguise parts from the start table.
void InitCharacters();
// Hands every scene its stored run lists; a scene without them gets a log line and a blocked
// grid.
void AddTerrainMaps();
// Hands the items their stored base caches (only when the grids come from the stored lists).
void AddItemBaseCaches();
}  // namespace world
