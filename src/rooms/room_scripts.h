// The room scripts: one class per room, "ZQ_" + the room's name + "Tasks", whose InitTasks
// builds the room's items, flows and tasks through the builder. The loader finds a room's
// class in a fixed table by the name made from its scene id, never by an arbitrary text.
#pragma once

#include <string>

namespace rooms {

// InitAnswers, where a room has it, builds what the room added after its first tables (look
// lines, words after a pick-up): the loader runs it once every room's InitTasks has run, so
// that those objects come after all others and a game saved before they existed reads back
// into the same positions.
struct RoomScript {
    const char* className;
    void (*InitTasks)();
    void (*InitAnswers)() = nullptr;
};

// "CUARTO_PARQUE2" gives "ZQ_CuartoParque2Tasks".
std::string RoomScriptClassName(const std::string& sceneId);
// The class of that name in the table, or nullptr.
const RoomScript* FindRoomScript(const std::string& className);

}  // namespace rooms
