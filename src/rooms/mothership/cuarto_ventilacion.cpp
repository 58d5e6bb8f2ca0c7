// CUARTO_VENTILACION: the room's own items.
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"

void ZQ_CuartoVentilacionTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_VENTILACION", "CuartoVentilacion");
    (void)room;
}
