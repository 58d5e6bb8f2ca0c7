// CUARTO_LEYENDA: the caption card that tells how much time has passed between two cut-scenes
// ("30Minutos", "5Minutes", "2Horas", "10Minutos"). Other rooms change to it, stop the card at
// their label and go on after a while; the player never acts here.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"
#include "rooms/steps.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"

void ZQ_CuartoLeyendaTasks::InitTasks() {
    // The caption card keeps the walking defaults: bases near the walker and a blocked target
    // freed.
    const rooms::Room room = rooms::BeginRoom("CUARTO_LEYENDA", "CuartoLeyenda",
                                              {rooms::Walking::Defaults, rooms::Entry::Own});
    if (!room.scene) return;
    // A game begun here would be one already won.
    rooms::Steps(room.startFlow, "BEGIN").Add("FIN_JUEGO", "FINISH_GAME", "", "Ganaste");

    // The card on its own for a minute's worth of frames, then the prologue (no room runs it).
    rooms::Steps s(room.introFlow);
    s.Begin();
    s.Together("BEGIN");
    s.ChangeScene("A_CUARTO_LEYENDA", "CUARTO_LEYENDA");
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Together("A_CUARTO_LEYENDA");
    s.Begin("DUMMY_2", 60);
    s.Chain();
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_INTRO");

    if (objItem* card = rooms::AddSilentItem("mcLeyendaTexto", "LEYENDA_TEXTO"))
        card->DisableMouse();
}
