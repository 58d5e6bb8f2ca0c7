// CUARTO_ESPACIO: the flight to space, a short cut-scene between the Area 51 hangar and the
// mothership. The airship that rose through the hangar's roof flies in over the Earth to the
// mothership's bay, the inventory bar hidden meanwhile, and the mothership's hangar takes over
// (DELAY_CUARTO_NAVE_NODRIZA_INTRO). Nobody walks here and nothing takes clicks: the entry flow
// runs as the main flow from its start to its end.
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

using rooms::Steps;

// The entry: launched by the hangar once its roof has cracked, or by a game begun here.
void TheFlight(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    s.Together("LUNCHER");
    // Nobody is carried in: the hero flies inside the ship, and the mothership's hangar takes
    // him over from the hangar he left.
    if (objTask* in = s.ChangeScene("A_CUARTO_ESPACIO", "CUARTO_ESPACIO"))
        in->CarryCharacter = false;
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Play("NAVE_ENTRA_GPLAY_ENTRA", "NAVE_ENTRA", "Entra", 10);
    s.Together("NAVE_ENTRA_GPLAY_ENTRA");
    s.ShowInventory("MUESTRA_INVENTARIO", true);
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_NAVE_NODRIZA", "DELAY_CUARTO_NAVE_NODRIZA_INTRO");
}

// A game begun here arrives as from the hangar: with the joke box the mothership's hangar asks
// for and the magnet the ladder hid (the mothership's own object of that name), the bar hidden.
void StartKit(const rooms::Room& room) {
    Steps s = rooms::StartKit(room, {"MAGNET", "CAJA_LAZO_INV"});
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_ESPACIO", "DELAY_CUARTO_ESPACIO_INTRO");
}

void LaterAnswers();

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoEspacioTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_ESPACIO", "CuartoEspacio");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_ESPACIO", "CuartoEspacio");
    if (!room.scene || !room.introFlow || !room.startFlow) return;
    StartKit(room);
    TheFlight(room);
    if (objItem* ship = rooms::AddSilentItem("mcNaveEntra", "NAVE_ENTRA")) ship->DisableMouse();
    // The room's clip of the hero (no item: no one stands in space) stays out of sight.
    rooms::HideClips(room, {"mcVantor"});
}

}  // namespace
