// Item bases on the walk grid: the cells whose centres lie on an item's mcBase are blocked in
// its scene's WalkMap while the base is blocked, and freed (where the bare terrain is walkable)
// when it is freed. The cells found the first time are cached per item and reused; freeing a
// base first frees the blocked bases overlapping it and blocks them again afterwards, so shared
// cells stay blocked. The cache's text form is "row;column;count" runs joined by "|".
#pragma once

#include <optional>
#include <string>

class objScene;
class objItem;
namespace rt {
class DisplayObject;
}

namespace world {

// swBlockNearBases is required: without it the engine stops (a content error).
void BlockItemBase(objScene* scene, objItem* item, bool block, std::optional<bool> swBlockNearBases,
                   bool noRestore = false);
// 0 when the scan window was set; 1 without a clip; 2 without mcBase (not the terrain item).
int ComputeBaseCells(objScene* scene, objItem* item);
// One batch of six rows: 0 while rows remain, 2 when the window is done or nothing to scan.
int RasterizeBase(objScene* scene, objItem* item, bool block);
// The point (offsets from the walk rectangle's top-left corner) lies on the clip's shapes.
bool CellHitsBase(objScene* scene, double x, double y, const rt::DisplayObject* clip);
void FreeOverlappingBases(objItem* item);
void ReblockWalkItemBases(objItem* item);
void ReblockNearBases();
void AddItemBaseCache(const std::string& id, const std::string& text);

}  // namespace world
