// CUARTO_HANGAR51: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoHangar51Tasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_HANGAR51", "CuartoHangar51");
    (void)room;
}
