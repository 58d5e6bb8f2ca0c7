// CUARTO_TV: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoTvTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_TV", "CuartoTv");
    (void)room;
}
