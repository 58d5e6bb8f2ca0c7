// Minigames, the start button and the loader bar. No minigame is registered until a room
// adds one.
#include "engine/engine.h"

void Engine::ProcessMinigames() {}

void Engine::SetFrameRate(double rate) {
    state().GameFrameRate = rate;
    game::WriteLog("2.Cambiamos frameRate a " + rt::js::numberToText(rate));
    if (Engine::ctx().stage) Engine::ctx().stage->setFrameRate(rate);
}

void Engine::SetStartButton(const std::shared_ptr<rt::Clip>& button) {
    state().StartButtonMovie = button;
    if (!button) return;
    button->setVisible(false);
    button->addEventListener(rt::event::CLICK, "OnStartButtonClick", OnStartButtonClick);
}

void Engine::OnStartButtonClick(rt::Event&) {
    StopIntroMusic();
    BeginPlay();
}

void Engine::SetStageLoader(const std::shared_ptr<rt::Clip>& loader) {
    state().StageLoaderMovie = loader;
    if (!loader) return;
    if (auto* bar = loader->getChildByName("mcBar")) {
        state().LoaderBarWidth = bar->width();
        bar->setWidth(0);
    }
    loader->setVisible(true);
}
