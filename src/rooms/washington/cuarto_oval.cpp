// CUARTO_OVAL: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoOvalTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_OVAL", "CuartoOval");
    (void)room;
}
