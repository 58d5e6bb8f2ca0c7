// A fresh game for every test: every static back to a new page, and the development log on,
// recording its lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ResetGame();
        lines.clear();
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) { lines.push_back(line); };
    }
    void TearDown() override { game::ResetGame(); }

    // A line written exactly so.
    bool Logged(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    std::vector<std::string> lines;
};
