// CUARTO_INICIO: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoInicioTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_INICIO", "CuartoInicio");
    (void)room;
}
