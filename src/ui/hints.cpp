#include "ui/hints.h"

#include "engine/engine.h"
#include "game/lookup.h"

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
    TipWaitFrames = static_cast<int>(25 * 60 * TipWaitMinutes);
    TipWaitCount = TipWaitFrames;
    TipsDisabled = false;
}

objHint* objHintManager::AddHint(const std::string& id, const std::string& textSpanish,
                                 const std::string& textOther, const std::string& action,
                                 const std::string& action2) {
    Hints.push_back(std::make_shared<objHint>(id, textSpanish, textOther, action, action2));
    return Hints.back().get();
}

objHint* Engine::AddHint(const std::string& id, const std::string& textSpanish,
                         const std::string& textOther, const std::string& action,
                         const std::string& action2) {
    if (!ui().HintManager) ui().HintManager = std::make_shared<objHintManager>();
    return ui().HintManager->AddHint(id, textSpanish, textOther, action, action2);
}
