// A room script for the tests of phrase pools, hints and the small interface tasks only (never
// part of the game): the pier as the game builds it, plus three pools, two hints with their own
// tip clips on the main timeline, and a way to add one-task flows to the pier's delay item.
#pragma once

#include <string>

class objFriend;
class objTask;

struct ZQ_CuartoFrasesTasks {
    static void InitTasks();
    // A flow "<name>" on the pier's delay item: BEGIN, then one task "<name>" of that type, then
    // an ACTION that records "SIGUE_<name>" when the flow went on past it.
    static objTask* AddFlow(const std::string& name, const std::string& type,
                            const std::string& subtype = "", const std::string& value = "");
};
