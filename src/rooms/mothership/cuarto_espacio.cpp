// CUARTO_ESPACIO: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoEspacioTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_ESPACIO", "CuartoEspacio");
    (void)room;
}
