// Hooks the hosts' tests use to reach parts of the game that no room shows yet; they change the
// game the way a room's task would.
#pragma once

#include <string>

namespace game {

// Opens a task screen (a child of the game frame) at a label, as a room's SCREEN task does, in
// play only; false when nothing is open to show it in.
bool OpenScreenForTest(const std::string& clip, const std::string& label);
// Opens the inventory menu over a carried item's box as a room's inventory flow does: "look"
// (the hero names the item) and "use" (picks it up); false when the item is not in the bar.
bool OpenInventoryMenuForTest(const std::string& itemId);

}  // namespace game
