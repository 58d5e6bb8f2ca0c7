/*
 * Keeps the list of hints and decides on each frame whether the player may ask for one.
 * ProcessTips counts a wait up to TipWaitFrames, draws it as a progress bar and then shows the
 * button; GetNextTip picks the first hint whose actions are both undone, and Init chooses the tips
 * screen's frame from it. RunHintFlow starts the flow that presents a tip. TipsShown, TipWaitCount
 * and TipsDisabled govern the whole cycle.
 */
#include "ui/hints.h"

#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "tasks/scheduler.h"

objHint::objHint(std::string id, std::string textSpanish, std::string textOther, std::string action,
                 const std::string& action2)
    : HintName(std::move(id)),
      TextSpanish(std::move(textSpanish)),
      TextOther(std::move(textOther)),
      Action(std::move(action)),
      Action2(action2.empty() ? Action : action2) {}

objHintManager::objHintManager(int maxTips, double tipWaitMinutes, double third) {
    rt::Clip* root = Engine::ctx().root;
    TipsScreen = game::find<rt::Clip>(root, "mcTips");
    TipButton = game::find<rt::Clip>(root, "mcTipButton");
    // Returning early leaves TipWaitFrames at 0, which makes Ready() false and keeps ProcessTips
    // idle.
    for (const auto& [clip, name] : {std::pair{TipsScreen, "mcTips"}, {TipButton, "mcTipButton"}})
        if (!clip) {
            game::WriteLog(std::string("NO SE HA ENCONTRADO EL MOVIE: ") + name);
            return;
        }
    if (auto* bar = TipButton->getChildByName("mcProgressTip")) ProgressFullWidth = bar->width();
    MaxTips = maxTips;
    TipWaitMinutes = tipWaitMinutes;
    ThirdSetting = third;
    TipsScreen->setVisible(false);
    TipsScreen->gotoAndStop(1);
    for (const char* part : {"mcProgressTip", "mcProgressTipBorder", "mcShowTipDisabledSpanish",
                             "mcShowTipDisabledEnglish", "btnShowTipSpanish", "btnShowTipEnglish"})
        game::hide(TipButton, part);
    // The wait is counted in calls of ProcessTips: 2 minutes give 25 * 60 * 2 = 3000.
    TipWaitFrames = static_cast<int>(25 * 60 * TipWaitMinutes);
    // The count starts full, so the first tip needs no waiting.
    TipWaitCount = TipWaitFrames;
    TipsDisabled = false;
}

objHint* objHintManager::AddHint(const std::string& id, const std::string& textSpanish,
                                 const std::string& textOther, const std::string& action,
                                 const std::string& action2) {
    Hints.push_back(std::make_shared<objHint>(id, textSpanish, textOther, action, action2));
    // The hint is owned by its shared_ptr, so this pointer stays good when the vector grows.
    return Hints.back().get();
}

objHint* Engine::AddHint(const std::string& id, const std::string& textSpanish,
                         const std::string& textOther, const std::string& action,
                         const std::string& action2) {
    // The constructor looks up its clips under the root at once, so the root must be in place
    // before the first hint is added.
    if (!ui().HintManager) ui().HintManager = std::make_shared<objHintManager>();
    return ui().HintManager->AddHint(id, textSpanish, textOther, action, action2);
}

namespace {

std::string LanguageName() {
    const Main* root = Main::Root();
    return root ? root->Language : std::string();
}

bool Shown(rt::DisplayObject* parent, const std::string& name) {
    rt::DisplayObject* part = parent ? game::find(parent, name) : nullptr;
    return part && part->visible();
}

}  // namespace

void objHintManager::ProcessTips() {
    // A manager whose clips were missing has nothing to fill or show.
    if (!Ready()) return;
    rt::DisplayObject* bar = game::find(TipButton, "mcProgressTip");
    if (TipsDisabled && bar && bar->visible()) {
        game::hide(TipButton, "mcProgressTip");
        game::hide(TipButton, "mcProgressTipBorder");
    }
    if (TipsShown > MaxTips) return;
    if (TipsScreen->visible()) return;
    // This runs once: the extra increment takes TipsShown past MaxTips, and later frames leave at
    // the test above.
    if (TipsShown == MaxTips) {
        ++TipsShown;
        HideTipButtons();
        return;
    }
    // With neither mark visible the wait stands still. HideDisabledMarks therefore also stops the
    // count.
    if (!Shown(TipButton, "mcShowTipDisabledSpanish") &&
        !Shown(TipButton, "mcShowTipDisabledEnglish"))
        return;
    if (TipWaitCount < TipWaitFrames) {
        ++TipWaitCount;
        if (!TipsDisabled && bar && !bar->visible()) {
            game::show(TipButton, "mcProgressTip");
            game::show(TipButton, "mcProgressTipBorder");
        }
        // At 1500 of 3000 frames a bar 200 wide is drawn 100 wide. Ready() has ruled out a zero
        // divisor.
        if (bar) bar->setWidth(std::floor(ProgressFullWidth * TipWaitCount / TipWaitFrames));
    }
    // A running main flow takes the button away, but the wait above has already advanced for this
    // frame.
    if (Engine::tasks().curFlowFriend) {
        if (TipButtonShown) HideTipButtons();
        return;
    }
    if (!TipButtonShown && TipWaitCount >= TipWaitFrames && !TipsDisabled)
        ShowTipButton();
    else if (TipButtonShown && TipWaitCount < TipWaitFrames)
        HideTipButtons();
}

void objHintManager::ShowTipButton() {
    // Both languages' buttons go first, so that a language change cannot leave two showing.
    HideTipButtons();
    if (TipsShown >= MaxTips || !TipButton) return;
    game::show(TipButton, "btnShowTip" + LanguageName());
    TipButtonShown = true;
    game::hide(TipButton, "mcProgressTip");
    game::hide(TipButton, "mcProgressTipBorder");
    ShowDisabledMark();
}

void objHintManager::HideTipButtons() {
    game::hide(TipButton, "btnShowTipSpanish");
    game::hide(TipButton, "btnShowTipEnglish");
    TipButtonShown = false;
}

void objHintManager::ShowDisabledMark() {
    HideDisabledMarks();
    game::show(TipButton, "mcShowTipDisabled" + LanguageName());
}

void objHintManager::HideDisabledMarks() {
    game::hide(TipButton, "mcShowTipDisabledSpanish");
    game::hide(TipButton, "mcShowTipDisabledEnglish");
}

void objHintManager::DisableTips() {
    // The progress bar is not touched here; the next ProcessTips hides it when it sees this flag.
    TipsDisabled = true;
    HideDisabledMarks();
    HideTipButtons();
}

void objHintManager::ShowTipButtonClip() {
    if (TipButton) TipButton->setVisible(true);
}

void objHintManager::HideTipButtonClip() {
    if (TipButton) TipButton->setVisible(false);
}

std::string objHintManager::GetNextTip() {
    for (std::size_t n = 0; n < Hints.size(); ++n) {
        const objHint& hint = *Hints[n];
        // Either action being done retires the hint. A hint made with one action holds it in both
        // fields.
        if (Engine::HaveAction(hint.Action) || Engine::HaveAction(hint.Action2)) continue;
        // CurHintIndex counts from 1, and keeps its last value when no hint is left.
        CurHintIndex = static_cast<int>(n) + 1;
        return LanguageName() == "Spanish" ? hint.TextSpanish : hint.TextOther;
    }
    return "NO_MORE_TIPS";
}

void objHintManager::Init() {
    CurTipText = GetNextTip();
    if (!TipsScreen) return;
    const char* label = "ConfirmTip";
    // The order matters: a repeated text goes straight to "ShowTip", even when it is the end
    // marker or no tip has been counted yet.
    if (CurTipText == LastTipText)
        label = "ShowTip";
    else if (TipsShown == 0)
        label = "TipIntro";
    else if (CurTipText == "NO_MORE_TIPS")
        label = "ShowTip";
    TipsScreen->gotoAndStop(label);
}

void objHintManager::RunHintFlow() {
    // A hint flow never starts over a main flow that is already running.
    if (Engine::tasks().curFlowFriend) return;
    objFriend* flow = Engine::ui().HintFriend;
    if (!flow) {
        game::WriteLog("No hay flujo de pistas (HintFriend) ... no se lanza nada");
        return;
    }
    tasks::InitTasks(flow);
}
