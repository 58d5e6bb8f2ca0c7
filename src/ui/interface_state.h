// The interface's state: the dialog window, the text panels' tasks and reading delays, the
// block administrator. One instance lives in the game session; its defaults are written here once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/none.h"
#include "runtime/clip.h"

// A phrase of a phrase pool: its first-language text, head expression and stand position.
struct objFrase {
    std::string Text, Expresion, Position;
};

// One box of the inventory bar: its clip and its row ("UP" or "DOWN").
struct InventoryBox {
    std::shared_ptr<rt::Clip> Movie;
    std::string Position;
};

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
    double PopUpTextWidth = game::kNoNumber;
    double PopUp2TextWidth = game::kNoNumber;
    std::shared_ptr<objFrase> EmptyFrase;
    std::string LastPopUpSource;
    bool DialogWindowVisible = false;
    int OptionFrame1 = 3;
    int OptionFrame2 = 4;
    // The inventory's boxes, mcBox1 to mcBox26 in order.
    std::vector<InventoryBox> Boxes;
};
