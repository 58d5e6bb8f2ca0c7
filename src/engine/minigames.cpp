// Minigames, the start button and the loader bar. No minigame is registered until a room
// adds one.
#include "engine/engine.h"
#include "save/minigame.h"

// A clip without this hook, or whose field is not a function, is passed over, so a clip defines
// just the hooks it needs.
void objMinigame::Hook(const std::string& name) const {
    if (!Movie) return;
    const rt::Value hook = Movie->fields.get(name);
    if (hook.isFunction()) hook.call();
}

objCustomData* Engine::AddCustomData(const std::string& name) {
    auto record = std::make_shared<objCustomData>();
    record->Name = name;
    state().CustomDataList.push_back(record);
    return record.get();
}

std::optional<int> Engine::FindCustomData(const std::string& name) {
    const auto& list = state().CustomDataList;
    // The answer counts from 1: a match at n = 0 returns 1. With duplicate names the first added
    // wins.
    for (std::size_t n = 0; n < list.size(); ++n)
        if (list[n]->Name == name) return static_cast<int>(n) + 1;
    game::WriteLog("No se encontró el elemento Data : " + name);
    return std::nullopt;
}

objMinigame* Engine::AddMinigame(const std::string& name, const std::shared_ptr<rt::Clip>& clip) {
    auto game = std::make_shared<objMinigame>();
    game->Name = name;
    game->Movie = clip;
    state().Minigames.push_back(game);
    // Taken after the push, so the first minigame gets 1.
    game->SerialIndex = static_cast<int>(state().Minigames.size());
    return game.get();
}

objMinigame* Engine::FindMinigame(const std::string& name) {
    for (const auto& game : state().Minigames)
        if (game->Name == name) return game.get();
    return nullptr;
}

// The lists are walked over a copy: a hook may register another minigame.
void Engine::ProcessMinigames() {
    const auto games = state().Minigames;
    for (const auto& game : games)
        if (game->State == objMinigame::MINIGAME_RUNNING) game->Hook("Process");
}

void Engine::PauseMinigames() {
    const auto games = state().Minigames;
    for (const auto& game : games)
        if (game->State == objMinigame::MINIGAME_RUNNING) {
            // The hook still sees the minigame as running. The state is written after it, so
            // whatever the hook sets there ends as paused, which is what RestartMinigames looks
            // for.
            game->Hook("Pause");
            game->State = objMinigame::MINIGAME_PAUSED;
        }
}

// A restarted minigame stays paused until its clip sets it running, as at its first start.
void Engine::RestartMinigames() {
    const auto games = state().Minigames;
    for (const auto& game : games)
        if (game->State == objMinigame::MINIGAME_PAUSED) game->Hook("Restart");
}

void Engine::ResetMinigames() {
    const auto games = state().Minigames;
    for (const auto& game : games) {
        // Unlike pause and restart, this takes in minigames in whatever state they are, and the
        // reset state overwrites one set by the hook.
        game->Hook("Reset");
        game->State = objMinigame::MINIGAME_RESET;
    }
}

void Engine::SetFrameRate(double rate) {
    state().GameFrameRate = rate;
    game::WriteLog("2.Cambiamos frameRate a " + rt::js::numberToText(rate));
    // The rate is kept even with no stage, since PlayRate in pause.cpp reads it when the game
    // resumes.
    if (Engine::ctx().stage) Engine::ctx().stage->setFrameRate(rate);
}

void Engine::SetStartButton(const std::shared_ptr<rt::Clip>& button) {
    state().StartButtonMovie = button;
    if (!button) return;
    // Hidden at first, because inTitleState in sound_gate.cpp takes a visible start button as a
    // sign that the title is still on.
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
        // The full width must be read before the bar is shrunk to 0, or it would be lost.
        state().LoaderBarWidth = bar->width();
        bar->setWidth(0);
    }
    loader->setVisible(true);
}
