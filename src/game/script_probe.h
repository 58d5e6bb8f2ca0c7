// What a test driver asks the game between its commands: the answers the headless driver's
// script and the page's walkthrough both wait on, written once. Reads only.
#pragma once

#include <optional>
#include <string>

#include "runtime/geom.h"

namespace game {

// Play has begun, no main flow runs or waits to start and the mouse is free.
bool PlayIsIdle();
// Play runs and the game is not over.
bool PlayRuns();
// The world is loaded (the loader's steps are done): the answers below about it hold.
bool WorldLoaded();
// Some character of the game walks.
bool SomeoneWalks();
// The current scene's id once the world is loaded; "" before.
std::string CurrentSceneId();
// A balloon or caption shows a text holding `text`.
bool ShowsText(const std::string& text);
// A line of the development log (the start-up's or the game's) holds `text`.
bool LogHolds(const std::string& text);

// A press at the stage point reaches the item: its box while carried, else its clip in the
// scene (what a player's press there would touch).
bool PressReaches(const std::string& itemId, double x, double y);

// The character clip of an item: whether it walks, its label and its place on the stage.
struct Pose {
    bool found = false;  // the item exists and has a clip on the stage
    bool walking = false;
    std::string label;
    rt::Point at;
};
Pose PoseOf(const std::string& itemId);

// The win screen's score as written (empty while none shows) and the frames the game counted.
struct Score {
    std::string shown;
    long scoreFrames = 0;
    long playFrames = 0;
};
Score ScoreShown();

}  // namespace game
