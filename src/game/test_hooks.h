// Hooks the hosts' tests use to reach parts of the game that no room shows yet; they change the
// game the way a room's task would.
#pragma once

#include <optional>
#include <string>

#include "runtime/geom.h"

namespace game {

// A new game begins in this scene instead of the pier: the room's own start kit (its STARTUP
// flow, which runs only where a game begins) puts the world in place. Valid until the loader
// picks the start scene; false for a scene of no room, or once it has.
bool StartInSceneForTest(const std::string& scene);

// Where a press reaches an item, as a player's would: its box while carried, else a point of
// its picture in the current scene that the stage gives to the item's clip, else the middle of
// its picture on the stage (a drop spot that takes no clicks). Empty before play or for an item
// of another scene.
std::optional<rt::Point> ItemPressPoint(const std::string& id);
// The middle of inventory box n (1 to 26) on the stage while it shows an item.
std::optional<rt::Point> BoxPressPoint(int n);

// Opens a task screen (a child of the game frame) at a label, as a room's SCREEN task does, in
// play only; false when nothing is open to show it in.
bool OpenScreenForTest(const std::string& clip, const std::string& label);
// Opens the inventory menu over a carried item's box as a room's inventory flow does: "look"
// (the hero names the item) and "use" (picks it up); false when the item is not in the bar.
bool OpenInventoryMenuForTest(const std::string& itemId);

// Changes the scene as an exit's SCENE task does: entering at the clip `entry` (a path from the
// main timeline, else from the room's clip; "" keeps the character's place), facing `position`,
// with the active character carried over or not. The change completes at once, without the
// scheduler's visit, unless the room's files are not in: it then waits for them as an exit's
// change does (the loading screen over the stage) and goes on by itself once they came. In play
// only; true when the scene entered is current.
bool ChangeSceneForTest(const std::string& scene, const std::string& entry,
                        const std::string& position, bool carry);

// A test's start kit for a room played on its own (what another room would have given or
// done): the item put into the inventory as an INVENTORY task gives it, in play only (false when
// no room defines it, or it has no clip); the flag added as an ACTION task adds it.
bool GiveForTest(const std::string& itemId);
// The item taken out of the inventory as an INVENTORY DELETE task takes it (false when it is not
// carried): a state a test needs that the kit gave away.
bool TakeForTest(const std::string& itemId);
bool AddActionForTest(const std::string& flag);

}  // namespace game
