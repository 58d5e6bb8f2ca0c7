// CUARTO_MUELLE: the room's own items and the hero, who starts the game here.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoMuelleTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_MUELLE", "CuartoMuelle");
    rooms::AddHero(room);
}
