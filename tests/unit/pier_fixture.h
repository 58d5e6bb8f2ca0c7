// A new game on the headless host with the game's own art, run until play begins on the pier
// (or in the room startScene names), with the development log recorded, and the steps of play:
// the log's lines, presses at stage points and on inventory boxes. Tests of what happens in play
// start from here.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/test_hooks.h"
#include "game_fixture.h"
#include "host/native/headless_host.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"
#include "ui/interface_state.h"
#include "world/scene.h"

class PlayingOnThePier : public SessionTest {
protected:
    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> log;
    // What a test puts in place before the game starts (a room script standing in, a setting).
    virtual void BeforeStart() {}
    // False for a start that may rightly end before play (a saved game refused).
    bool mustPlay = true;
    // The scene the new game begins in, "" for the pier (where every game begins): the room's
    // test start kit, its STARTUP flow, runs there (game::StartInSceneForTest). The one start
    // to a room of the tests, as the script's new-game and the browser's newGameIn.
    std::string startScene;
    // As the host's option: the other regions' art held back for that many frames after the game
    // asks for it (negative: every file in from the start).
    int lateArtFrames = -1;

    void SetUp() override {
        SessionTest::SetUp();
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        options.lateArtFrames = lateArtFrames;
        std::string error;
        ASSERT_TRUE(host->init(options, &error)) << error;
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) { log.push_back(line); };
        BeforeStart();
        if (!startScene.empty()) {
            ASSERT_TRUE(game::StartInSceneForTest(startScene)) << startScene;
        }
        ASSERT_NE(game::StartGame(host->services()), nullptr);
        host->tick();
        Main::Root()->SkipPresentation = true;
        for (int n = 0; n < 300 && Engine::state().GameState != Engine::STATE_PLAYING &&
                        !Engine::state().GameOver;
             ++n)
            host->tick();
        if (mustPlay) {
            ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
            if (!startScene.empty()) {
                ASSERT_NE(Engine::world().curScene, nullptr);
                ASSERT_EQ(Engine::world().curScene->Name, startScene);
            }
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
    // The same, then `frames` frames run.
    void press(rt::Point p, int frames = 3) {
        press(p.x, p.y);
        for (int i = 0; i < frames; ++i) host->tick();
    }
    // The middle of inventory box b (from 0) on the stage, where a press reaches its object.
    rt::Point boxPoint(int b) {
        rt::DisplayObject* back =
            Engine::ui().Boxes[static_cast<size_t>(b)].Movie->getChildByName("mcFondo");
        const rt::Rect r = back->getRect(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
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
