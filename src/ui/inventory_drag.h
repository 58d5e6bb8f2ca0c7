// Picking an inventory object up and putting it down: who may be picked up and dropped on, who
// owns what, the press on a box, the hit test that finds what the picked object is over, the
// drop that starts the partner flow, the touch selection of a box and the cancel of a pick-up.
//
// One press picks an object up and the next press drops it. In touch mode (the game's mode) the
// picked box shows its border and the target is looked up once, under the pointer, at the
// dropping press; in pointer mode the copy follows the pointer and the target is looked up
// every frame.
#pragma once

#include <string>

class objItem;
namespace rt {
class Clip;
struct Event;
}  // namespace rt

namespace ui {

// The item may be picked up from its box under the input blocks.
bool CanPress(const objItem* item);
// A drop on the target (in the bar or in the room) is allowed under the drag blocks.
bool CanDrop(const objItem* target);
// Carried, not given away and owned by that character clip.
bool OwnsItem(const std::string& owner, const objItem* item);

// A press on the background of box `box` (0-based); it may consume the press.
void OnBoxPress(int box, rt::Event* event);
// Picks up the item of the box that holds `dragClip` (its mcDragBox), or runs the item's
// inventory flow; `forced` comes from a menu entry or a task and skips the flow and the mouse
// blocks.
void StartDrag(rt::Clip* dragClip, bool forced);
// Finds what the picked object is over: CurTargetItem, CurFriend, TouchTargetBox, the caption.
int ProcessDragHit();
// The target of the combination monitor when the hit test found none.
int FindSceneTarget();
// Handles a press that reached the root: drops the picked object, or closes open verb menus.
void ProcessDrop();

// Touch selection without a flow: the item's box border shows and the item is picked up; an
// item that is not carried drops the selection.
void SelectItem(objItem* item);
void SelectLastDragged();
void ReselectItem();
// Puts a picked-up item back without a drop.
void CancelDrag();
// Cancels a pick-up that the inventory block no longer allows.
void ApplyInventoryBlock();

}  // namespace ui
