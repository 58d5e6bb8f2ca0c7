// The captions of what the pointer is over, all shown in balloon 1 (kind "A"): a room item's or
// a carried item's name (source DRAGGED), a box's item (source INV). A task's text in the
// balloon is never replaced or hidden by them.
#pragma once

class objItem;
class objFriend;

namespace ui {

// The caption of `item` reached from `source` through `flow`: a room item's flow caption or its
// own caption, a carried item's inventory caption. `fromHit` marks a caption found by the drag
// hit test. Always 0.
int ShowItemCaption(objItem* source, objItem* item, objFriend* flow, bool fromHit = false);
// The pointer left an item: its caption goes.
int ItemRollOut(objItem* source, objItem* item, objFriend* flow);
// The pointer came onto or left a box's background (0-based): its item's caption shows or goes,
// while nothing is picked up and no flow or dialog of the main flow runs.
void OnBoxRollOver(int box);
void OnBoxRollOut(int box);
// The caption of the box under the pointer, or, with an item picked up, of the box the picked
// copy's drop zone meets; the last matching box wins.
void RefreshBoxCaption();
// After a release: the captions that no flow holds are hidden.
int ClearCaption();

}  // namespace ui
