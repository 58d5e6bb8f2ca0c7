// A room script for the scene-change and character-task tests only (never part of the game):
// the pier as the game builds it with one-task flows on its delay item, and stand-ins for the
// prologue's hideout, the second park and the oval office that give those rooms the hero (and
// the office its partner), so that he can be carried there and back and control can pass to
// the partner. The hideout plays the partner's theme instead of the pier's music.
#pragma once

#include <string>

class objTask;

struct ZQ_CuartoCambiosTasks {
    // Puts the three scripts in place of the rooms' own (before the game starts).
    static void Install();
    static void InitPier();
    static void InitInicio();
    static void InitParque2();
    static void InitOval();
    // A flow "<name>" on the pier's delay item: BEGIN, the task "<name>", then an ACTION that
    // adds "HECHO_<name>", so a test sees that the flow went on past the task.
    // Also a flow CONDICION whose CONDITIONAL launches SI (HECHO_SI) on its first condition
    // and NO (HECHO_NO) on its ELSE.
    static objTask* AddTaskFlow(const std::string& name, const std::string& type,
                                const std::string& subtype, const std::string& value);
};
