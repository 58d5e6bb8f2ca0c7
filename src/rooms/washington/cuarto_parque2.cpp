// CUARTO_PARQUE2: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoParque2Tasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE2", "CuartoParque2");
    (void)room;
}
