// CUARTO_PREVIO_FORTACHON: the corridor before the strong alien's room. For now it holds the hero,
// so that the way on from the mothership's hangar brings him here; its cage, paper and tube come
// with the rest of the room.
#include "rooms/room_classes.h"
#include "rooms/room_kit.h"

namespace {

// Built after every room's first tables, so that a game saved before keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_PREVIO_FORTACHON", "CuartoPrevioFortachon");
    if (!room.scene) return;
    rooms::AddHero(room);
}

}  // namespace

void ZQ_CuartoPrevioFortachonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PREVIO_FORTACHON", "CuartoPrevioFortachon");
    rooms::AnswerLater(room, &LaterAnswers);
}
