// CUARTO_FORTACHON: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoFortachonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_FORTACHON", "CuartoFortachon");
    (void)room;
}
