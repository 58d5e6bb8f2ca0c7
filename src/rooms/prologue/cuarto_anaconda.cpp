// CUARTO_ANACONDA: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoAnacondaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_ANACONDA", "CuartoAnaconda");
    (void)room;
}
