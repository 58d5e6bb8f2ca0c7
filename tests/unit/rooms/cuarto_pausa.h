// A room script for the pause tests only (never part of the game): the clip tasks' test room
// (tests/unit/rooms/cuarto_clips) with a text flow TEXTO and a sound flow SONIDO, which plays
// psicosis and waits for its end, on its delay item.
#pragma once

struct ZQ_CuartoPausaTasks {
    static void InitTasks();
};
