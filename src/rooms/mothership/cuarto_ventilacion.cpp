// CUARTO_VENTILACION: the mothership's air plant. The room itself comes with the mothership; for
// now it defines the partner's formula, POISON, which the laboratory gives and this room's air
// machine will take. Texts: cuarto_ventilacion.texts.tsv.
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
    // The magnet, given in the Area 51 hangar and used in the mothership's hangar.
    if (objItem* magnet = rooms::AddItem("mcMagnetInv", "MAGNET", T::MAGNET))
        magnet->AddFriend("MOUSE", "", "");
}

}  // namespace

void ZQ_CuartoVentilacionTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_VENTILACION", "CuartoVentilacion");
    rooms::AnswerLater(room, &LaterAnswers);
}
