// CUARTO_MAPA: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoMapaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_MAPA", "CuartoMapa");
    (void)room;
}
