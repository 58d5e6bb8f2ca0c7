// CUARTO_AFUERA_LABORATORIO: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoAfueraLaboratorioTasks::InitTasks() {
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_AFUERA_LABORATORIO", "CuartoAfueraLaboratorio");
    (void)room;
}
