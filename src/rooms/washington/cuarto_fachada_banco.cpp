// CUARTO_FACHADA_BANCO: the room's own items.
#include "rooms/room_kit.h"
#include "rooms/washington/washington_rooms.h"

void ZQ_CuartoFachadaBancoTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_FACHADA_BANCO", "CuartoFachadaBanco");
    (void)room;
}
