// The shell's small clips: the roll-over buttons (more games, ranking), the store badge, the
// global sound toggle, the start button's caption and the option rows of the menus. Which of
// them the main timeline places, and where, is the art's choice.
#pragma once

#include "runtime/clip.h"

namespace rt {
class Library;
}

// A roll-over button: its hit area mcFondo takes the mouse, its look mcMovie (frame 1 normal,
// 2 highlighted) does not. A click runs Clicked.
class mcRollOverButton : public rt::Clip {
public:
    mcRollOverButton();
    void OnButtonRollOver(rt::Event& e);
    void OnButtonRollOut(rt::Event& e);
    virtual void OnButtonClick(rt::Event& e);

protected:
    // The main timeline's OpenMoreGames when it has one (the ending frame sets it).
    static void OpenMoreGames();
    // The button's own OnRelease hook, which its owner may set as a function field.
    void CallOnRelease() const;
};

class mcBotonMoreGames2_1862 : public mcRollOverButton {
public:
    void OnButtonClick(rt::Event& e) override;
};

class mcBotonMoreGames_1890 : public mcRollOverButton {
public:
    void OnButtonClick(rt::Event& e) override;
};

class mcBotonRanking_1858 : public mcRollOverButton {
public:
    void OnButtonClick(rt::Event& e) override;
};

// The store badge: its look is deaf to the mouse and a click opens the more-games address.
class mcGooglePlayButton_1887 : public rt::Clip {
public:
    mcGooglePlayButton_1887();
};

// The global sound: frame 1 sound on, frame 2 off. It shows frame 1 only while the volume is
// exactly 1; a click turns a volume of 1 to 0, and any other to 1.
class movBotonAudio_1893 : public rt::Clip {
public:
    movBotonAudio_1893();
    void ToggleSound();
    void OnSoundButtonClick(rt::Event& e);
    // Shows the frame of the volume now.
    void ShowVolume();
};

// The start button's caption: the frame of the current language.
class mcCastfolk_ComenzarQuenna_1836 : public rt::Clip {
public:
    mcCastfolk_ComenzarQuenna_1836();
};

// An option row of a menu: frame 1 for Spanish and English, frame 2 for the other languages.
class mcOptionRow : public rt::Clip {
public:
    mcOptionRow();

private:
    bool shown_ = false;
};

namespace shell {
void RegisterShellButtons(rt::Library& library);
}
