// CUARTO_LEYENDA: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoLeyendaTasks::InitTasks() {
    // The caption card keeps the walking defaults: bases near the walker and a blocked target
    // freed.
    const rooms::Room room = rooms::BeginRoom("CUARTO_LEYENDA", "CuartoLeyenda", true, true);
    (void)room;
}
