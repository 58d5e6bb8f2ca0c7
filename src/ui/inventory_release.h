// The release road that clicks on room items, presses on the ground and drops of inventory
// objects share: the blocking rules, the cutting short of a running walk to an earlier click
// point, and the start of the partner flow. The drag state lives here too.
#pragma once

#include <vector>

class objItem;
class objFriend;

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
};

namespace ui {

// Always 0, as the road's callers expect.
int ProcessRelease(objItem* source, objItem* target, objFriend* flow, bool fromClick);
// 1: go on; 0: stop (a main flow still runs, or the new point cannot be walked on).
int CancelCurrentMouseWalkIfPossible(bool checkWalkable);

}  // namespace ui
