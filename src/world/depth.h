// Depth sorting: the order of a scene clip's children decides what is drawn in front. In a scene
// with one character every item the character touches is put behind or in front of it by its
// front blocks (or its graph), and the items of a sort rule are then ordered among themselves;
// multi-character scenes place every character between the items of the scene's first rule.
#pragma once

#include "runtime/geom.h"

class objItem;
class objScene;
namespace rt {
class DisplayObject;
}

namespace world {

void SortCharacterVisibility();
// "FRONT" (the item behind the character), "BACK" (the item in front) or "AUTO" (untouched).
void GetSortType(objItem* item, rt::DisplayObject* block, const rt::Rect& rect, bool forced);
void SortSceneDepths(objScene& scene);
void ProcessSortRules();

}  // namespace world
