// Hooks the hosts' tests use to reach parts of the game that no room shows yet; they change the
// game the way a room's task would.
#pragma once

#include <string>

namespace game {

// Opens a task screen (a child of the game frame) at a label, as a room's SCREEN task does, in
// play only; false when nothing is open to show it in.
bool OpenScreenForTest(const std::string& clip, const std::string& label);

}  // namespace game
