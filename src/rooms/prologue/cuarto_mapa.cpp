// CUARTO_MAPA: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoMapaTasks::InitTasks() {
    // The map keeps the walking defaults: bases near the walker and a blocked target freed.
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_MAPA", "CuartoMapa", {rooms::Walking::Defaults});
    (void)room;
}
