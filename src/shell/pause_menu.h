// The pause menu: the options form before play (the option block and Continue), the pause form
// in play (Continue, Save, how to play and the options) and the saving notice. The engine opens
// and closes it (engine/pause.cpp); each box writes the player's choice to the settings record.
#pragma once

#include "runtime/clip.h"

class mcExitMovie_73 : public rt::Clip {
public:
    mcExitMovie_73();

    double ContinueY = 0;
    bool Initialised = false;

    void Init();
    void ShowOptionsMenu();
    void AddMenuListeners();
    void RemoveMenuListeners();
    void LayoutMenuButtons(bool show);
    void ShowOptions(bool show);
    // Every text part to the frame of the current language.
    void ChangeLanguage();
    void EnableAmbientMusic();
    // Every box from the current settings.
    void ShowSettings();

    void ShowHowToPlay(rt::Event&);
    void OnCloseHowToPlay(rt::Event&);
    void OnContinueClick(rt::Event&);
    void OnSaveClick(rt::Event&);
    void OnSoundEffectsClick(rt::Event&);
    void OnAmbientMusicClick(rt::Event&);
    void OnShortTimeClick(rt::Event&);
    void OnNormalTimeClick(rt::Event&);
    void OnLongTimeClick(rt::Event&);
    void OnAutoSaveClick(rt::Event&);
    void SwallowClick(rt::Event&);

private:
    void FirstShow();
    void ArmBoxes();
    void SetReadingTime(int value);
    bool InPlay() const;
    bool StorageOffered() const;
};
