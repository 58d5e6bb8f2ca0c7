// The pier, saved from the pause menu as a player does it, and continued in a fresh game from
// what storage kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/state_summary.h"
#include "pier_fixture.h"
#include "shell/pause_menu.h"

class SavingOnThePier : public PlayingOnThePier {
protected:
    static constexpr const char* kSlot = "vantor_murkel_slot1.txt";
    static constexpr const char* kVersion = "vantor_murkel_game_version.txt";
    // What the next start finds in storage (set before a fresh game continues).
    static constexpr const char* kSettings = "vantor_murkel_settings.txt";
    std::optional<std::string> storedBundle, storedVersion, storedSettings;
    bool continuing = false;

    void BeforeStart() override {
        if (storedBundle) Store(kSlot, *storedBundle);
        if (storedVersion) Store(kVersion, *storedVersion);
        if (storedSettings) Store(kSettings, *storedSettings);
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
        // Done on the frame the game resumes, before a frame of play.
        for (n = 0; n < maxFrames && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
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

    // Where two bundles part: the first record that differs and its first differing line.
    static std::string BundleDiff(const std::string& a, const std::string& b) {
        const auto records = [](const std::string& bundle) {
            std::vector<std::string> out;
            std::size_t at = 0;
            while ((at = bundle.find("_$#|_", at)) != std::string::npos) {
                at += 5;
                const std::size_t end = bundle.find("_$#|_", at);
                if (end == std::string::npos) break;
                out.push_back(bundle.substr(at, end - at));
                at = end;
            }
            return out;
        };
        const auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            std::size_t at = 0, end;
            while ((end = text.find("\r\n", at)) != std::string::npos) {
                out.push_back(text.substr(at, end - at));
                at = end + 2;
            }
            out.push_back(text.substr(at));
            return out;
        };
        const auto ra = records(a), rb = records(b);
        std::string report;
        for (std::size_t i = 0; i < std::max(ra.size(), rb.size()); ++i) {
            const std::string x = i < ra.size() ? ra[i] : "(none)";
            const std::string y = i < rb.size() ? rb[i] : "(none)";
            if (x == y) continue;
            const auto la = lines(x), lb = lines(y);
            for (std::size_t k = 0; k < std::max(la.size(), lb.size()); ++k) {
                const std::string p = k < la.size() ? la[k] : "(none)";
                const std::string q = k < lb.size() ? lb[k] : "(none)";
                if (p != q) {
                    report += x.substr(0, x.find("_$|#_")) + " line " + std::to_string(k) + ": " +
                              p.substr(0, 160) + " | " + q.substr(0, 160) + "\n";
                    break;
                }
            }
        }
        return report.empty() ? "same" : report;
    }

    // Starts a fresh game that continues from the given saved game, else from what storage
    // holds now.
    void ContinueInAFreshGame(const std::optional<std::string>& bundle = std::nullopt) {
        storedBundle = bundle ? bundle : Stored(kSlot);
        storedVersion = Stored(kVersion);
        storedSettings = Stored(kSettings);
        continuing = true;
        TearDown();
        SetUp();
        continuing = false;
    }
};
