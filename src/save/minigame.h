// Room clips that take part in the game's frames and saved games. A custom data record has a
// name and the two calls its clip fills in: the text it saves and what it does with that text
// when a game is continued. A minigame runs in a clip of its own, which sets it running and may
// offer the hooks Process, Pause, Restart, Reset and Save as function fields; a hook the clip
// lacks is skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/clip.h"

class objCustomData {
public:
    std::string Name;
    std::function<std::string()> Save;
    std::function<void(const std::string&)> Load;
};

class objMinigame {
public:
    static constexpr int MINIGAME_RESET = 101;
    static constexpr int MINIGAME_RUNNING = 102;
    static constexpr int MINIGAME_PAUSED = 103;
    static constexpr int MINIGAME_FINISHED = 104;  // named, never set

    std::string Name;
    std::shared_ptr<rt::Clip> Movie;
    int SerialIndex = 0;  // its place in the engine's list, from 1
    int State = MINIGAME_RESET;

    // Calls the clip's hook of that name when it has one.
    void Hook(const std::string& name) const;
};
