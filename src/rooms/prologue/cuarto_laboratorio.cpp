// CUARTO_LABORATORIO: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoLaboratorioTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_LABORATORIO", "CuartoLaboratorio");
    (void)room;
}
