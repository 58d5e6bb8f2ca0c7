// CUARTO_PREVIO_FORTACHON: the corridor before the strong alien's room. For now it holds the hero
// and the way back to the mothership's hangar, so that the hangar's way on brings him here and he
// can go back; its cage, paper and tube come with the rest of the room.
// Texts: cuarto_previo_fortachon.texts.tsv.
#include "rooms/texts/cuarto_previo_fortachon.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "world/item.h"

namespace {

// Built after every room's first tables, so that a game saved before keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_PREVIO_FORTACHON", "CuartoPrevioFortachon");
    if (!room.scene) return;
    rooms::AddHero(room);
    if (objItem* arrow =
            rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PREVIO_FORTACHON")) {
        rooms::ExitArrow(arrow, {rooms::Side::Left, "CUARTO_NAVE_NODRIZA",
                                 "mcFlechaDerecha.mcTarget", std::nullopt});
        rooms::SetCaption(arrow, rooms::texts::cuarto_previo_fortachon::FLECHA_IZQUIERDA);
    }
}

}  // namespace

void ZQ_CuartoPrevioFortachonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PREVIO_FORTACHON", "CuartoPrevioFortachon");
    rooms::AnswerLater(room, &LaterAnswers);
}
