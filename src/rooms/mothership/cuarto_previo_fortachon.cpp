// CUARTO_PREVIO_FORTACHON: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoPrevioFortachonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PREVIO_FORTACHON", "CuartoPrevioFortachon");
    (void)room;
}
