// A room script for the dialog tests only (never part of the game): the pier as the game builds
// it, with a talking head beside the hero and flows of TALK tasks on its delay item, built
// through the same builder calls as the rooms' dialogs.
#pragma once

struct ZQ_CuartoDialogosTasks {
    static void InitTasks();
};
