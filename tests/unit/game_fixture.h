// Every test of the game starts from a fresh game session (every subsystem's state at its
// defaults) and leaves a fresh one behind. GameTest also switches the development log on and
// records its lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { game::ResetGame(); }
    void TearDown() override { game::ResetGame(); }
};

class GameTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        lines.clear();
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) { lines.push_back(line); };
    }

    // A line written exactly so.
    bool Logged(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    std::vector<std::string> lines;
};
