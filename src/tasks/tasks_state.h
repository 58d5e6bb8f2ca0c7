// The task scheduler's state: the registries of flows and tasks, the running main and free
// flows, the tasks that interface elements, sounds and timers wait for, the item restriction
// and the families. One instance lives in the game session; its defaults are written here once.
// (The pending flow FriendToLunch is the world's; its frame counters are here.)
#pragma once

#include <string>
#include <vector>

#include "game/registry.h"

class objFriend;
class objTask;

// An item family: its members and how many of them are collected.
class objFamily {
public:
    explicit objFamily(std::string name) : Name(std::move(name)) {}
    std::string Name;
    int Number = 0;
    int nItems = 0;
    int nCollected = 0;
    int SerialIndex = 0;
    bool IsComplete() const { return nItems == nCollected; }
};

struct TasksState {
    // ---- Registries (numbered from 1); Tasks' entry 1 is NullTask ----
    game::Registry<objFriend> Friends;
    game::Registry<objTask> Tasks;
    std::vector<objTask*> SoundTasks;
    objFriend* SkipIntroFriend = nullptr;
    objFriend* NoFriendHandle = nullptr;

    objTask* NullTask = nullptr;

    // ---- Running flows ----
    objFriend* curFlowFriend = nullptr;
    // The main flow a fast-testing restart of the delay flows cancelled (none in play).
    objFriend* FastTestingMainFlow = nullptr;
    std::vector<objFriend*> FreeFlows;  // in the order started
    int nFreeFlows = 0;
    int curFramesDelay = 0;
    double TotalFramesDelay = 0;
    int LastCheckEventDelayFrame = 0;

    // ---- Tasks that something else finishes ----
    objTask* MenuSceneTask = nullptr;
    objTask* MenuInvTask = nullptr;
    objTask* ScreenTask = nullptr;
    objTask* SceneChangeTask = nullptr;
    objTask* SoundTask = nullptr;
    objTask* DelayTask = nullptr;
    objTask* TimerTask = nullptr;
    objTask* RequestAdTask = nullptr;
    objTask* ShowAdTask = nullptr;
    objTask* FacebookShareTask = nullptr;

    // ---- Countdowns, restriction and families ----
    bool TimerRunning = false;
    objTask* RestrictionTask = nullptr;
    std::vector<std::string> AllowedItems;  // upper case; a removed entry is ""
    game::Registry<objFamily> Families;

    // The last unset finish-parent line, so that an identical one is not repeated.
    std::string LastFinishParentWarning;
    bool ScriptError = false;
};
