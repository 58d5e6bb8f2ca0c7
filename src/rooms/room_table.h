// The table of rooms: every scene of the game with its clip, ambient music, map region and room
// script, in the order of their serial numbers (1 to 26). It is written in rooms.tsv and made
// into these rows when the build is configured; the world's scene list, the map's regions and
// the art checks all read it here, so a room is declared once.
#pragma once

#include <string>
#include <vector>

namespace rooms {

struct RoomRow {
    int serial;           // the scene's SerialIndex
    const char* sceneId;  // "CUARTO_MUELLE"
    const char* clip;     // the main timeline's child of the game frame: "mcCuartoMuelle"
    const char* music;    // the ambient music's sound, "" for none
    const char* region;   // the scene group (a region of the world map, or the ship), "" for none
    int regionPlace;      // the room's place in the map's order of rooms (0 without a region)
    const char* script;   // the room script's class: "ZQ_CuartoMuelleTasks"
};

// Every room, by serial.
const std::vector<RoomRow>& RoomTable();
// The room of a scene id, or nullptr.
const RoomRow* FindRoom(const std::string& sceneId);
// The rooms that have a region, in the map's order.
std::vector<const RoomRow*> MapRooms();

}  // namespace rooms
