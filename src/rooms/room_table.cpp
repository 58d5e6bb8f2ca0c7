/*
 * Keeps the rooms in one constant static vector, built on first use, and hands out pointers into
 * it that stay valid while the game runs.
 */
#include "rooms/room_table.h"

#include <algorithm>

namespace rooms {

const std::vector<RoomRow>& RoomTable() {
    static const std::vector<RoomRow> rows = {
#include "rooms/room_rows.inc"
    };
    return rows;
}

const RoomRow* FindRoom(const std::string& sceneId) {
    for (const RoomRow& r : RoomTable())
        if (sceneId == r.sceneId) return &r;
    return nullptr;
}

std::vector<const RoomRow*> MapRooms() {
    std::vector<const RoomRow*> out;
    for (const RoomRow& r : RoomTable())
        if (r.regionPlace > 0) out.push_back(&r);
    // Stable, so rooms with an equal regionPlace keep their table order.
    std::stable_sort(out.begin(), out.end(), [](const RoomRow* a, const RoomRow* b) {
        return a->regionPlace < b->regionPlace;
    });
    return out;
}

}  // namespace rooms
