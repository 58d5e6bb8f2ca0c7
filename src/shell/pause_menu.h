// The pause menu: the options form before play (the option block and Continue), the pause form
// in play (Continue, Save, how to play, back to the title and the options), the saving notice
// and the saved notice. The engine opens
// and closes it (engine/pause.cpp); each box writes the player's choice to the settings record.
#pragma once

#include "runtime/clip.h"

class mcExitMovie_73 : public rt::Clip {
public:
    mcExitMovie_73();

    double ContinueY = 0;
    // The bottom row as placed: the how-to-play button and its caption (the options form), the
    // border of the option block.
    double HowToPlayX = 0, HowToPlayY = 0, HowToPlayCaptionX = 0, HowToPlayCaptionY = 0;
    double ExitX = 0, ExitY = 0;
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
    // Back to the title: the game starts afresh on its title screen, and the saved game stays
    // as it was, for Continue.
    void OnExitClick(rt::Event&);
    // The saved notice after a save from the menu, or neither notice.
    void ShowSaved(bool show);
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
    void PlaceBottomRow(bool inPlay, bool autosaveRow);
    void SetReadingTime(int value);
    bool InPlay() const;
    bool StorageOffered() const;
};
