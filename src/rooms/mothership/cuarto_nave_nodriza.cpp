// CUARTO_NAVE_NODRIZA: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoNaveNodrizaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_NAVE_NODRIZA", "CuartoNaveNodriza");
    (void)room;
}
