// The inventory bar and the list of carried items: 26 boxes placed by the art (mcBox1 to
// mcBox26 on the root), filled from the list newest first, with the items that must stand first,
// second or third taken before the rest and an owner filter for the active character. Every
// change of the list refills the boxes with fresh copies of the items' library clips.
#pragma once

#include <string>

class objItem;

namespace ui {

// Registers box n (0-based) of the bar, which the loader found on the root.
void AddBox(int index);
// Puts an item into the inventory (at the front unless told otherwise); the owner defaults to
// the active character.
void AddItem(objItem* item, bool toFront = true, const std::string& owner = "",
             bool refresh = true);
// Gives one unit of the item away: it stays listed, used, once its last unit goes.
void DropItem(objItem* item, bool refresh = true);
// Puts the item in at the place of the carried item `otherId`, or adds it as usual.
void InsertItemAt(objItem* item, const std::string& otherId);
// Takes a used item out of the list.
void RemoveItem(objItem* item);
void MoveToFront(objItem* item);
// Refills the boxes from `firstBox` with the list from `firstIndex`; -1 when that index is -1.
int Refresh(int firstBox = 0, int firstIndex = 0);
void FillBox(int box, int itemIndex);
void EmptyBox(int box);
void ClearBoxItems(int firstBox);
// The box that shows the item, or -1.
int FindBox(const objItem* item);
void ResyncBoxes();
void HideBorders();
void ShowInventory(bool visible);
void SetBoxesAlpha(double alpha);
// The item is carried and shown or waiting for a box (not given away).
bool Carries(const objItem* item);

}  // namespace ui
