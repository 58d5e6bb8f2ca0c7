// CUARTO_RETURN_EARTH: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoReturnEarthTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_RETURN_EARTH", "CuartoReturnEarth");
    (void)room;
}
