// The room scripts: one class per room, "ZQ_" + the room's name + "Tasks", whose InitTasks
// builds the room's items, flows and tasks through the builder. The loader finds a room's
// class in a fixed table by the name made from its scene id, never by an arbitrary text. The
// classes and the table are made from rooms.tsv (rooms/room_classes.h, rooms/room_scripts.inc);
// what a room adds after its first tables it hands to the loader from its InitTasks
// (rooms::AnswerLater, rooms/room_kit.h).
#pragma once

#include <string>

namespace rooms {

struct RoomScript {
    const char* className;
    void (*InitTasks)();
};

// "CUARTO_PARQUE2" gives "ZQ_CuartoParque2Tasks".
std::string RoomScriptClassName(const std::string& sceneId);
// The class of that name in the table, or nullptr.
const RoomScript* FindRoomScript(const std::string& className);

}  // namespace rooms
