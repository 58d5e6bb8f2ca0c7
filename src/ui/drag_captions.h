// What the inventory's pick-up and drop show in the main balloon: the caption of a picked box,
// the caption of a combination found by the hit test, and the hiding of either. A task's text
// in the balloon is never hidden from here.
#pragma once

#include <string>

class objItem;
class objFriend;

namespace ui {

// Shows the item's caption beside the background of its box's drag copy (source INV).
void ShowPickedCaption(objItem* item);
// Shows what dropping `dragged` on `target` through `flow` would do (source DRAGGED).
void ShowDropCaption(objItem* dragged, objItem* target, objFriend* flow);
// Hides the main balloon unless it holds a task's text; the tag says who asks.
void HideCaptionBalloon(const std::string& tag);
// With nothing picked up: the caption of the box under the pointer, or none.
void RefreshPickCaption();

}  // namespace ui
