// Picking an inventory object up and putting it down: who may be picked up and dropped on, who
// owns what, the press on a box, the hit test that finds what the picked object is over, the
// drop that starts the partner flow, the touch selection of a box and the cancel of a pick-up.
//
// One press picks an object up and the next press drops it; the release of the picking press
// over anything but the object's own box drops it too, so a drag and release works as well as
// two presses. Under a finger (touch mode) the picked box shows its border and the target is
// looked up at the drop, under the pointer; under a mouse or pen (pointer mode) the copy
// follows the pointer, lifted and half transparent, and the target is looked up every frame
// and again at the drop. The kind of the pointer that picks the object up chooses the mode.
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
// Picks up `item` of box b: the border or the copy under the pointer by the pointer's kind;
// `pressHeld` when a held press picked it (its release may drop it).
void LiftItem(int b, objItem* item, bool forced, bool pressHeld);
// Finds what the picked object is over: CurTargetItem, CurFriend, TouchTargetBox, the caption.
int ProcessDragHit();
// The target of the combination monitor when the hit test found none.
int FindSceneTarget();
// Handles a press that reached the root: drops the picked object, or closes open verb menus.
void ProcessDrop();
// The release of a press, at stage point (x, y): after the press that picked the object up,
// anywhere but on its own box, it drops the object there.
void ProcessReleaseDrop(double x, double y);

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
