// CUARTO_VENTILACION: the mothership's air plant. The room itself comes with the mothership; for
// now it defines the partner's formula, POISON, which the laboratory gives and this room's air
// machine will take, the plunger, PLUNGER, which the yard outside the laboratory gives back at its
// gate and this room's wall will hold, and the magnet, MAGNET, which the Area 51 hangar gives with
// its ladder. Texts: cuarto_ventilacion.texts.tsv.
#include "rooms/texts/cuarto_ventilacion.h"
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"
#include "world/item.h"

namespace {

namespace T = rooms::texts::cuarto_ventilacion;

// Built after every room's first tables, so that a game saved before keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_VENTILACION", "CuartoVentilacion");
    if (!room.scene) return;
    if (objItem* formula = rooms::AddItem("mcPoison", "POISON", T::POISON))
        formula->AddFriend("MOUSE", "", "");
    if (objItem* plunger = rooms::AddItem("mcPlunger", "PLUNGER", T::PLUNGER))
        plunger->AddFriend("MOUSE", "", "");
    if (objItem* magnet = rooms::AddItem("mcMagnet", "MAGNET", T::MAGNET))
        magnet->AddFriend("MOUSE", "", "");
}

}  // namespace

void ZQ_CuartoVentilacionTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_VENTILACION", "CuartoVentilacion");
    rooms::AnswerLater(room, &LaterAnswers);
}
