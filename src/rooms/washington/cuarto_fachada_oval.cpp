// CUARTO_FACHADA_OVAL: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoFachadaOvalTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_FACHADA_OVAL", "CuartoFachadaOval");
    (void)room;
}
