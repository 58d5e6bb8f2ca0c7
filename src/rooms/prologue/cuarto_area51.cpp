// CUARTO_AREA51: the room's own items.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoArea51Tasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_AREA51", "CuartoArea51");
    (void)room;
}
