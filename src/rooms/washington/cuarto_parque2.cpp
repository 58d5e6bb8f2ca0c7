// CUARTO_PARQUE2: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoParque2Tasks::InitTasks() {
    // The second park names its inventory, mouse and floor items after the first park's.
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE2", "CuartoParque");
    (void)room;
}
