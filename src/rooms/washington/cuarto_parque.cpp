// CUARTO_PARQUE: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoParqueTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE", "CuartoParque");
    (void)room;
}
