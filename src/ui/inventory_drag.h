// Picking an inventory object up and putting it back: who may be picked up and dropped on,
// who owns what, the touch selection of a box and the cancel of a pick-up.
#pragma once

#include <string>

class objItem;

namespace ui {

// The item may be picked up from its box under the input blocks.
bool CanPress(const objItem* item);
// A drop on the target (in the bar or in the room) is allowed under the drag blocks.
bool CanDrop(const objItem* target);
// Carried, not given away and owned by that character clip.
bool OwnsItem(const std::string& owner, const objItem* item);
// Touch selection without a flow: the item's box border shows and the item is picked up; an
// item that is not carried drops the selection.
void SelectItem(objItem* item);
void SelectLastDragged();
// Puts a picked-up item back without a drop.
void CancelDrag();
// Cancels a pick-up that the inventory block no longer allows.
void ApplyInventoryBlock();

}  // namespace ui
