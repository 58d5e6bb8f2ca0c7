// CUARTO_ESTATUA: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoEstatuaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_ESTATUA", "CuartoEstatua");
    (void)room;
}
