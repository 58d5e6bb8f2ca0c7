// A room script for the clip and move tasks' tests only (never part of the game): the pier's
// scene on the test room mcTestClipRoom (art/test/test_clips.art) with the box CAJA, the small box
// CAJA_CHICA_IZQUIERDA, the lamp FAROL, the flag mcBandera and the guides mcGuiaA and mcGuiaB, and
// one flow per case on its delay item, built through the same builder calls as the game's rooms.
#pragma once

#include "clips/clip_contract.h"

struct ZQ_CuartoClipsTasks {
    static void InitTasks();
    // The end frames of the test room's animated classes, as the game's contract table gives
    // them for its own.
    static const std::vector<clips::ClipContract>& Contracts();
};
