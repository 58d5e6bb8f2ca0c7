// CUARTO_PASADIZO: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoPasadizoTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PASADIZO", "CuartoPasadizo");
    (void)room;
}
