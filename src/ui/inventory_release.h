// The release road that clicks on room items, presses on the ground and drops of inventory
// objects share: the blocking rules, the cutting short of a running walk to an earlier click
// point, and the start of the partner flow. The drag state lives here too.
#pragma once

#include <vector>

class objItem;
class objFriend;
namespace rt {
class DisplayObject;
}

// The inventory (Inventario): the carried items and the bar's switches, with the drag state.
struct InventoryState {
    // The carried items, newest first; given-away items stay listed with Used set.
    std::vector<objItem*> Items;
    int nItems = 0;
    int nBoxes = 0;
    int nBoxesVisible = 0;
    int MaxMultipleCount = 99;
    bool DisplayOwner = false;
    bool Visible = true;
    int FirstIndex = 0;
    bool Dragging = false;
    int BoxDragged = -1;
    objItem* ItemDragged = nullptr;
    objItem* CurTargetItem = nullptr;
    objFriend* CurFriend = nullptr;
    objItem* LastItemDragged = nullptr;
    objItem* LastItemTargeted = nullptr;
    objItem* ItemRolled = nullptr;
    bool AuxRelease = false;
    bool swDrag = false;
    // The last filled box whose item the probe touched in the last hit test; -1 none.
    int TouchTargetBox = -1;
    // The background of the box pressed last.
    rt::DisplayObject* LastBoxPressed = nullptr;
    // Marks kept for what reads them in saved games: a drop or cancel with no target, the end
    // of a pick-up, a caption shown by the hit test, the never-set box flag.
    bool AnulaBoxOnPress = false;
    bool swAuxDrag = false;
    bool LabelFromDragHit = false;
    bool AnularDragBoxOnPress = false;
    // Touch selections made while fewer than 13 boxes were filled, counted up to 20.
    int ConMsgInvBorde = 0;
    // How the current pick-up shows: the box's border for a finger (touch mode; also a task's
    // selection), the copy under the pointer for a mouse or pen (pointer mode).
    bool TouchDrag = true;
    // The press that picked the object up is still held: released over anything but its own
    // box, it drops the object there.
    bool PickPressHeld = false;
    // Pointer mode: the picked copy follows the pointer at this offset (parent coordinates).
    bool Following = false;
    double FollowDX = 0, FollowDY = 0;
};

namespace ui {

// Always 0, as the road's callers expect.
int ProcessRelease(objItem* source, objItem* target, objFriend* flow, bool fromClick);
// The pointer over the shape of the scene's verb menu, of the inventory's menu (shown or not),
// or over the graph of a room item that takes the mouse (not the floor).
bool IsMouseOverMenuScene();
bool IsMouseOverMenuInv();
bool IsMouseOverItem();
// 1: go on; 0: stop (a main flow still runs, or the new point cannot be walked on).
int CancelCurrentMouseWalkIfPossible(bool checkWalkable);

}  // namespace ui
