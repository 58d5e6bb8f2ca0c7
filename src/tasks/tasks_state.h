// The task scheduler's state: the running flows, the placeholder task and the countdown.
// One instance lives in the game session; its defaults are written here once.
#pragma once

#include <vector>

#include "game/registry.h"

class objFriend;
class objTask;

struct TasksState {
    // ---- Registries (numbered from 1); Tasks' entry 1 is NullTask ----
    game::Registry<objFriend> Friends;
    game::Registry<objTask> Tasks;
    std::vector<objTask*> SoundTasks;
    objFriend* SkipIntroFriend = nullptr;
    objFriend* NoFriendHandle = nullptr;

    objTask* NullTask = nullptr;
    objFriend* curFlowFriend = nullptr;
    int nFreeFlows = 0;
    int curFramesDelay = 0;
    double TotalFramesDelay = 0;
    bool TimerRunning = false;
    objTask* TimerTask = nullptr;
    objTask* RequestAdTask = nullptr;
    bool ScriptError = false;
};
