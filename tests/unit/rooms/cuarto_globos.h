// A room script for the balloon tests only (never part of the game): the pier as the game
// builds it, with flows of text tasks on its delay item, built through the same builder calls.
#pragma once

#include <string>

class objFriend;
class objTask;

struct ZQ_CuartoGlobosTasks {
    static void InitTasks();
    // A flow "<name>" on the pier's delay item: BEGIN, then one TEXT task "<name>" (subtype as
    // given) with the text in all seven languages given as the Spanish one.
    static objTask* AddTextFlow(const std::string& name, const std::string& text,
                                const std::string& subtype = "0");
};
