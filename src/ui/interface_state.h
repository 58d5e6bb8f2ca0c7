// The interface's state: the dialog window, the text panels' tasks and reading delays, the
// block administrator. One instance lives in the game session; its defaults are written here once.
#pragma once

#include <memory>

#include "runtime/clip.h"

class objTask;
class objBlockAdmin;

struct InterfaceState {
    std::shared_ptr<rt::Clip> DialogWindow;
    objBlockAdmin* BlockAdmin = nullptr;
    bool CreateBlockAdminPending = true;
    objTask* DialogTask = nullptr;
    bool DialogsLocked = false;
    objTask* PanelTask = nullptr;
    objTask* PanelTaskFreeFlow = nullptr;
    int curDelay = 0;
    int curDelayTexto = 0;
    int curDelayFreeFlow = 0;
    int curDelayTextoFreeFlow = 0;
};
