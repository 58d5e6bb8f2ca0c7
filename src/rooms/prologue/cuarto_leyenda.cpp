// CUARTO_LEYENDA: the caption card that tells how much time has passed between two cut-scenes
// ("30Minutos", "5Minutes", "2Horas", "10Minutos"). Other rooms change to it, stop the card at
// their label and go on after a while; the player never acts here.
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"

void ZQ_CuartoLeyendaTasks::InitTasks() {
    // The caption card keeps the walking defaults: bases near the walker and a blocked target
    // freed.
    const rooms::Room room = rooms::BeginRoom("CUARTO_LEYENDA", "CuartoLeyenda", true, true, true);
    if (!room.scene) return;
    // A game begun here would be one already won.
    room.startFlow->AddTask("FIN_JUEGO", "FINISH_GAME", "", "Ganaste", "BEGIN");

    // The card on its own for a minute's worth of frames, then the prologue (no room runs it).
    objFriend* entry = room.introFlow;
    entry->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* change =
        entry->AddTask("A_CUARTO_LEYENDA", "SCENE", "CHANGE", "CUARTO_LEYENDA", "BEGIN");
    change->FadeScene = false;
    entry->AddTask("OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", "false", "BEGIN");
    entry->AddTask("DUMMY_2", "BEGIN", "", "", "A_CUARTO_LEYENDA")->FramesAtEnd = 60;
    rooms::AddLaunch(entry, "DELAY_INTRO", "DUMMY_2", "DELAY_CUARTO_INICIO",
                     "DELAY_CUARTO_INICIO_INTRO");

    if (objItem* card = rooms::AddSilentItem("mcLeyendaTexto", "LEYENDA_TEXTO"))
        card->DisableMouse();
}
