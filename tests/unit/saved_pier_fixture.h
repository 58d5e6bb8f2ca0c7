// The pier, saved from the pause menu as a player does it, and continued in a fresh game from
// what storage kept.
#pragma once

#include <optional>
#include <string>

#include "game/state_summary.h"
#include "pier_fixture.h"
#include "shell/pause_menu.h"

class SavingOnThePier : public PlayingOnThePier {
protected:
    static constexpr const char* kSlot = "vantor_murkel_slot1.txt";
    static constexpr const char* kVersion = "vantor_murkel_game_version.txt";
    // What the next start finds in storage (set before a fresh game continues).
    std::optional<std::string> storedBundle, storedVersion;
    bool continuing = false;

    void BeforeStart() override {
        if (storedBundle) Store(kSlot, *storedBundle);
        if (storedVersion) Store(kVersion, *storedVersion);
        if (continuing) Engine::state().ContinueSavedGame = true;
    }

    void Store(const std::string& name, const std::string& text) {
        host->storage().write(name, text, 0, nullptr);
    }
    std::optional<std::string> Stored(const std::string& name) {
        return host->storage().read(name);
    }

    // Gear, then the menu's Save; true once the game plays again.
    bool SaveFromMenu(int maxFrames = 200) {
        Engine::HandleBackPressed();
        int n = 0;
        for (; n < maxFrames && !(Engine::state().GameState == Engine::STATE_PAUSED &&
                                  Engine::state().PauseStep >= 3);
             ++n)
            host->tick();
        auto* menu = dynamic_cast<mcExitMovie_73*>(Engine::ctx().rootChild("mcExit"));
        if (!menu || n == maxFrames) return false;
        rt::Event click;
        click.type = rt::event::CLICK;
        menu->OnSaveClick(click);
        for (n = 0; n < maxFrames && (Engine::state().SaveRequested ||
                                      Engine::state().GameState != Engine::STATE_PLAYING);
             ++n)
            host->tick();
        return n < maxFrames;
    }

    // The state a player sees, for comparing two games.
    static nlohmann::json Seen() {
        nlohmann::json j = game::StateSummary();
        for (const char* moving : {"NewVersion", "NewVersion2", "ContinueSavedGame", "nSavedGames"})
            j.erase(moving);
        return j;
    }

    // Starts a fresh game that continues from what storage holds now.
    void ContinueInAFreshGame() {
        storedBundle = Stored(kSlot);
        storedVersion = Stored(kVersion);
        continuing = true;
        TearDown();
        SetUp();
        continuing = false;
    }
};
