// The task scheduler's state: the running flows, the placeholder task and the countdown.
// One instance lives in the game session; its defaults are written here once.
#pragma once

class objFriend;
class objTask;

struct TasksState {
    objTask* NullTask = nullptr;
    objFriend* curFlowFriend = nullptr;
    int nFreeFlows = 0;
    int curFramesDelay = 0;
    int TotalFramesDelay = 0;
    bool TimerRunning = false;
    objTask* TimerTask = nullptr;
    objTask* RequestAdTask = nullptr;
    bool ScriptError = false;
};
