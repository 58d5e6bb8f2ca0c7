#include "rooms/room_scripts.h"

#include <cctype>
#include <cstring>

#include "rooms/room_classes.h"

namespace rooms {

namespace {

// One line a row of rooms.tsv (made from it while CMake configures).
const RoomScript kRoomScripts[] = {
#include "rooms/room_scripts.inc"
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string RoomScriptClassName(const std::string& sceneId) {
    std::string name;
    const std::size_t room = sceneId.find("_ROOM");
    if (room != std::string::npos && room > 0) {
        name = sceneId.substr(0, 1) + Lower(sceneId.substr(1));
    } else if (sceneId.find("CUARTO_") != std::string::npos) {
        std::size_t start = 0;
        while (start <= sceneId.size()) {
            const std::size_t cut = sceneId.find('_', start);
            const std::string piece =
                sceneId.substr(start, cut == std::string::npos ? cut : cut - start);
            if (!piece.empty())
                name += static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0]))) +
                        Lower(piece.substr(1));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
    } else {
        name = sceneId.empty() ? "" : sceneId.substr(0, 1) + Lower(sceneId.substr(1));
    }
    return "ZQ_" + name + "Tasks";
}

const RoomScript* FindRoomScript(const std::string& className) {
    for (const RoomScript& s : kRoomScripts)
        if (className == s.className) return &s;
    return nullptr;
}

}  // namespace rooms
