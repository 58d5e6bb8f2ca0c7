// The task screens: full-stage clips of the game frame that a SCREEN task opens at a label over
// the room and that stay until the player closes them, which finishes the task: the game over,
// the code keypad, the close-up pictures and the share dialog. Each screen's own set-up at its
// label lives in its clip class; opening and closing are the engine's.
#pragma once

#include <functional>
#include <string>

#include "runtime/clip.h"

class objTask;
namespace rt {
class Library;
}

namespace ui {

// A screen clip: the task that waits for it in its field Task, and its page set-up.
class ScreenClip : public rt::Clip {
public:
    // Prepares the page at the label; false when the page cannot be made.
    virtual bool Init(const std::string& label);
    objTask* WaitingTask() const;
    // Closing the screen is finishing the task that waits for it.
    void FinishWaitingTask();
};

// The close button of a screen (mcCloseScreen): its click runs what its screen installed.
class mcCloseScreen_1708 : public rt::Clip {
public:
    mcCloseScreen_1708();
    std::function<void()> OnClose;
};

class mcPerdiste_1727 : public ScreenClip {
public:
    mcPerdiste_1727();
    bool Init(const std::string& label) override;
    void CloseGameOver();
};

// The game over's back-to-game clip, which holds btnCerrarSpanish.
class mcVolverJuegoGameOver_1729 : public rt::Clip {
public:
    mcVolverJuegoGameOver_1729();
};

class mcIngresoCodigo_1695 : public ScreenClip {
public:
    mcIngresoCodigo_1695();
    bool Init(const std::string& label) override;
    void CloseScreen();
    void TypeDigit(char digit);
    void Clear();
    void Accept();
    std::string Display() const;
    // The field's text, also kept for a saved game.
    void SetDisplay(const std::string& text);
    int MaxDigits = 4;

private:
    void OnKey(rt::Event& e);
};

class mcScreenEspejoTocador_1722 : public ScreenClip {
public:
    mcScreenEspejoTocador_1722();
    bool Init(const std::string& label) override;
    void CloseScreen();
};

class mcFacebook_1841 : public ScreenClip {
public:
    mcFacebook_1841();
};

// Registers the screen classes with the art library.
void RegisterScreenClips(rt::Library& library);

}  // namespace ui
