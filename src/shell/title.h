// The title screen: main menu, new-game confirmation, instructions, language choice, storage
// permission and the page for a saved game that cannot be used. It decides between a new game
// and the saved one, applies the language choice, runs the storage test and leaves through
// the main timeline's game frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/clip.h"

class mcPresentation_29 : public rt::Clip {
public:
    mcPresentation_29();

    int LanguageIndex = 0;
    int ChosenLanguage = 0;
    std::optional<double> PageTimeMilliseconds;
    double MinutesSinceLastLoad = 0;

    void OnIntro();
    void Init();
    void SavePageTime();
    void RequestPlayScreen();
    void OnLanguagesClick(rt::Event&);
    void OnPlayClick(rt::Event&);
    void NewGame(rt::Event&);
    void OnConfirmYes(rt::Event&);
    void OnConfirmNo(rt::Event&);
    void StartGame(rt::Event&);
    void OnStartStorageAnswer(int answer);
    void ChangeLanguage(rt::Event& e);
    void ApplyLanguageChoice(const std::string& name);
    void OnStorage();
    void OnEnableStorageClick(rt::Event&);
    void OnDisableStorageClick(rt::Event&);
    void WatchSettingsPanel();
    void OnSettingsPanelFocus(rt::Event& e);
    void RetryStorageTest();
    void OnRetryStorageAnswer(int answer);
    void OnLanguage();
    void OnIncompatible();
    void OnIncompatibleContinue(rt::Event&);

private:
    void arm(const char* child, const char* key, void (mcPresentation_29::*handler)(rt::Event&));
    void armStorageButtons();
    void relabelCaptions();
    void startPlay(bool storage);
    std::function<void(int)> later(void (mcPresentation_29::*handler)(int));
};
