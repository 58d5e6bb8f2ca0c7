// A new game on the headless host with the game's own art, run until play begins on the pier,
// with the development log recorded. Tests of what happens in play start from here.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "host/native/headless_host.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"

class PlayingOnThePier : public SessionTest {
protected:
    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> log;
    // What a test puts in place before the game starts (a room script standing in, a setting).
    virtual void BeforeStart() {}
    // False for a start that may rightly end before play (a saved game refused).
    bool mustPlay = true;

    void SetUp() override {
        SessionTest::SetUp();
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        ASSERT_TRUE(host->init(options, &error)) << error;
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) { log.push_back(line); };
        BeforeStart();
        ASSERT_NE(game::StartGame(host->services()), nullptr);
        host->tick();
        Main::Root()->SkipPresentation = true;
        for (int n = 0; n < 300 && Engine::state().GameState != Engine::STATE_PLAYING &&
                        !Engine::state().GameOver;
             ++n)
            host->tick();
        if (mustPlay) {
            ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
        }
    }

    // A line of the log holds the text.
    bool logged(const std::string& text) const {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // A press and release at a stage point, as the pointer gives them.
    void press(double x, double y) {
        host->stage().mouseMove(x, y);
        host->stage().mouseDown(x, y);
        host->stage().mouseUp(x, y);
    }

    // Runs frames until the pier's entry has played and the player has control: no main flow
    // runs and none waits to start.
    void WaitForControl(int maxFrames = 3000) {
        for (int n = 0; n < maxFrames &&
                        (Engine::tasks().curFlowFriend || Engine::world().FriendToLunch || n < 2);
             ++n)
            host->tick();
        ASSERT_EQ(Engine::tasks().curFlowFriend, nullptr) << "the player never got control";
    }
};
