// CUARTO_ESTATUA: the aliens' gallery of trophies. The room itself comes with the mothership; for
// now it defines the sleeping draught, SOMNIFERO_INV, which the Area 51 hangar gives with its
// ladder. Texts: cuarto_estatua.texts.tsv.
#include "rooms/texts/cuarto_estatua.h"
#include "rooms/mothership/mothership_rooms.h"
#include "rooms/room_kit.h"
#include "world/item.h"

namespace {

namespace T = rooms::texts::cuarto_estatua;

// Built after every room's first tables, so that a game saved before keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_ESTATUA", "CuartoEstatua");
    if (!room.scene) return;
    if (objItem* draught = rooms::AddItem("mcSomniferoInv", "SOMNIFERO_INV", T::SOMNIFERO_INV))
        draught->AddFriend("MOUSE", "", "");
}

}  // namespace

void ZQ_CuartoEstatuaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_ESTATUA", "CuartoEstatua");
    rooms::AnswerLater(room, &LaterAnswers);
}
