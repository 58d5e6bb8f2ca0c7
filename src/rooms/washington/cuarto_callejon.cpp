// CUARTO_CALLEJON: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoCallejonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_CALLEJON", "CuartoCallejon");
    (void)room;
}
