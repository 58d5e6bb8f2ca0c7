// CUARTO_LANDING: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoLandingTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_LANDING", "CuartoLanding");
    (void)room;
}
