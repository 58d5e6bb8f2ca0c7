// A room script for the disguise tests only (never part of the game): the pier as the game
// builds it, with disguise parts on some of its items and on the hero's record.
#pragma once

#include <string>

class objTask;

struct ZQ_CuartoDisfracesTasks {
    static void InitTasks();
    // A flow "<name>" on the pier's delay item: BEGIN, then one task "<name>" as given.
    static objTask* AddTaskFlow(const std::string& name, const std::string& type,
                                const std::string& subtype = "", const std::string& value = "",
                                const std::string& item = "");
};
