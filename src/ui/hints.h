// Hints: up to three tips the player may ask for during play, each retired as soon as one of
// its two action flags is done. The manager is made by the first hint added (the engine's
// AddHint) and takes the root's tips screen mcTips and tip button mcTipButton; a missing one is
// logged and leaves the manager without its settings. The game's rooms add no hint; how a tip
// is asked for and shown is the hint screen's business.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"

class objHint {
public:
    // Without a second action the first one alone retires the hint.
    objHint(std::string id, std::string textSpanish, std::string textOther, std::string action,
            const std::string& action2 = "");
    std::string HintName;
    std::string TextSpanish;  // shown when the page is Spanish
    std::string TextOther;    // shown in every other language
    std::string Action, Action2;
};

class objHintManager {
public:
    objHintManager(int maxTips = 3, double tipWaitMinutes = 2, double third = 5000);

    rt::Clip* TipsScreen = nullptr;
    rt::Clip* TipButton = nullptr;
    double ProgressFullWidth = 0;
    int MaxTips = 3;
    double TipWaitMinutes = 2;
    double ThirdSetting = 5000;
    int TipWaitFrames = 0;
    int TipWaitCount = 0;
    int TipsShown = 0;
    bool TipButtonShown = false;
    bool TipsDisabled = false;
    std::vector<std::shared_ptr<objHint>> Hints;  // from 1 in the saved numbering; here from 0
    int nHints() const { return static_cast<int>(Hints.size()); }
    int CurHintIndex = 0;
    std::string CurTipText, LastTipText;

    objHint* AddHint(const std::string& id, const std::string& textSpanish,
                     const std::string& textOther, const std::string& action,
                     const std::string& action2 = "");

    // The per-frame step: while a disabled mark shows, the wait fills the progress bar; once
    // it is full and no main flow runs, the show-tip button of the page's language shows.
    void ProcessTips();
    // The tips screen at the frame for the next tip.
    void Init();
    // The text of the first hint not retired yet, or "NO_MORE_TIPS".
    std::string GetNextTip();
    void RunHintFlow();
    void ShowTipButton();
    void HideTipButtons();
    void ShowDisabledMark();
    void HideDisabledMarks();
    void DisableTips();
    void ShowTipButtonClip();
    void HideTipButtonClip();
    // Creation found both clips and made its settings.
    bool Ready() const { return TipsScreen && TipButton && TipWaitFrames > 0; }
};
