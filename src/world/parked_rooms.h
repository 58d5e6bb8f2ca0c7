// Rooms put away. Every scene clip stays on the stage for the whole game; a room that a scene
// change has put away (hidden, and neither the current scene nor the one being entered) is
// parked, so that the stage's tick skips it whole: its clips stand where they stood and go on
// from there when the room is shown again. A room keeps running while a running flow's task
// waits on an animation in it, so that the flow still finishes.
#pragma once

namespace world {

// Parks the rooms put away and wakes the others. Run at the end of every
// play frame so that the next tick sees the rooms as they now stand.
void ParkHiddenRooms();

}  // namespace world
