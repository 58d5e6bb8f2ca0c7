// A room script for the scheduler's tests only (never part of the game): small flows on the
// room's delay item, built through the same builder calls as the game's rooms.
#pragma once

#include "rooms/room_kit.h"

struct ZQ_CuartoPruebaTasks {
    static void InitTasks();
    static rooms::Room room;
};
