// CUARTO_LEYENDA: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoLeyendaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_LEYENDA", "CuartoLeyenda");
    (void)room;
}
