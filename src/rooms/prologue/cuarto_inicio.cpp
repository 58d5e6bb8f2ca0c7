// CUARTO_INICIO: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoInicioTasks::InitTasks() {
    // The prologue keeps the walking defaults: bases near the walker and a blocked target freed.
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_INICIO", "CuartoInicio", {rooms::Walking::Defaults});
    (void)room;
}
