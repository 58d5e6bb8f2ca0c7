// CUARTO_PILOT: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoPilotTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PILOT", "CuartoPilot");
    (void)room;
}
