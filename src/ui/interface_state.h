// The interface's state: the dialog window, the text panels' tasks and reading delays, the
// block administrator. One instance lives in the game session; its defaults are written here once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/none.h"
#include "game/registry.h"
#include "runtime/clip.h"
#include "runtime/sound.h"
#include "ui/inventory_release.h"
#include "ui/inventory_tray.h"
#include "ui/phrase_pool.h"
#include "ui/voices.h"

class objItem;

// One box of the inventory bar: its clip, its row ("UP" or "DOWN"), the item it shows with
// that item's place in the list (-1 when empty) and the item's two copies.
struct InventoryBox {
    std::shared_ptr<rt::Clip> Movie;
    std::string Position;
    objItem* Item = nullptr;
    int ItemListIndex = -1;
    std::shared_ptr<rt::Clip> ShowMovie, DragMovie;
};

class objTask;
class objFriend;
class objBlockAdmin;
class objHintManager;

struct InterfaceState {
    // The inventory's drag and release state (Inventario).
    InventoryState Inventario;
    // The phone tray that shows the boxes on a small touch screen.
    ui::InventoryTrayState Tray;
    std::shared_ptr<rt::Clip> DialogWindow;
    // Made by the main loop's first processed frame, before the room scripts add their blocks.
    std::shared_ptr<objBlockAdmin> BlockAdmin;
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
    bool SkipIntroVisible = false;  // the skip-intro text mcSkipIntroText shows
    double PopUp2TextWidth = game::kNoNumber;
    // ---- Phrase pools (from 0), the empty phrase and the combination monitor ----
    std::vector<std::shared_ptr<objFrasePool>> FrasePools;
    std::shared_ptr<objFrase> EmptyFrase;
    objComboMonitor CombinationMonitor;
    bool MonitorState = false;
    bool MonitorCounterState = false;
    // Made by the first hint added.
    std::shared_ptr<objHintManager> HintManager;
    objFriend* HintFriend = nullptr;  // the flow a tip starts; no room names one
    // The source of the text each balloon shows ("" while hidden).
    std::string LastPopUpSource;
    std::string LastPopUpSourceFreeFlow;
    // What redraws a balloon as it was last shown (the mcPopUp_ and mcPopUp2_ records).
    struct PopUpLayout {
        bool visible = false;
        double x = 0, y = 0;
        double width = 0, height = 0;  // the text field's final size
        std::string fondo;             // the balloon kind
        bool rounded = false;
        bool shadow = false;  // single line, drawn outlined
        std::string texto;
        double font_size = 15;
    };
    PopUpLayout mcPopUp, mcPopUp2;
    bool DialogWindowVisible = false;
    int OptionFrame1 = 3;
    int OptionFrame2 = 4;
    // ---- Task screens ----
    // The screen clip shown now and the one shown last.
    rt::Clip* curMovieScreen = nullptr;
    rt::Clip* LastMovieScreen = nullptr;
    // The game over: the label last shown and the channel of its losing sound while it plays.
    std::string GameOverLabel;
    std::shared_ptr<rt::SoundChannel> GameOverSound;
    // The keypad: the code accepted last, and the display's text kept for a saved game.
    std::string CodigoIngresado;
    std::string TextoIngresoCodigo;
    // ---- Voices: every voice, every line of every voice, four gestures per voice ----
    game::Registry<objVoice> Voices;
    game::Registry<objDialog> VoiceDialogs;
    game::Registry<objGesture> Gestures;
    // The inventory's boxes, mcBox1 to mcBox26 in order.
    std::vector<InventoryBox> Boxes;
};
