/*
 * Sorts the rooms into running and parked ones: the clips awaited by the current flow and the free
 * flows are gathered once, then every room is tested against that one list.
 */
#include "world/parked_rooms.h"

#include <vector>

#include "engine/engine.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/scene.h"

namespace world {

namespace {

// The animations that the running flows' tasks wait on (started and not finished).
void AddAwaited(const objFriend* flow, std::vector<const rt::DisplayObject*>& out) {
    if (!flow) return;
    for (const objTask* task : flow->Tasks)
        if (task && task->State != 0 && task->State != 3 && task->AniMovieTarget)
            out.push_back(task->AniMovieTarget);
}

bool HoldsAny(const rt::Container& room, const std::vector<const rt::DisplayObject*>& clips) {
    // With nothing awaited the answer is false, so a hidden room can be parked.
    for (const rt::DisplayObject* clip : clips)
        if (room.contains(clip)) return true;
    return false;
}

}  // namespace

void ParkHiddenRooms() {
    WorldState& w = Engine::world();
    std::vector<const rt::DisplayObject*> awaited;
    AddAwaited(Engine::tasks().curFlowFriend, awaited);
    for (const objFriend* flow : Engine::tasks().FreeFlows) AddAwaited(flow, awaited);
    for (const auto& scene : w.Scenes) {
        rt::Clip* room = scene ? scene->Movie.get() : nullptr;
        if (!room) continue;
        // The cheap tests come first, so the search through a room's clips runs only for hidden
        // rooms.
        const bool away = scene.get() != w.curScene && scene.get() != w.NewScene &&
                          !room->visible() && !HoldsAny(*room, awaited);
        // Called only on a change, not every frame.
        if (room->parked() != away) room->setParked(away);
    }
}

}  // namespace world
