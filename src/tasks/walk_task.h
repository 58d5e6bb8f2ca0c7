// The WALK task: a character walks to the clicked point (MOUSE), to an item's target (ITEM,
// TARGET), to a clip of the room (MOVIE) or beside another character (CHARACTER). PerformWalk is
// the type's handler in the scheduler's dispatch; FinishWalkEffects is what finishing a WALK
// task does beyond finishing any task (stand in Position, block the walker's base).
#pragma once

class objTask;
class objFriend;
class objItem;

namespace tasks {

void PerformWalk(objTask& task);
void FinishWalkEffects(objTask& task, bool keepPosition);

// Where walking meets the scheduler (walk_seam.cpp): finishing a walk task, stopping the flow of
// a walk that cannot go on, and starting a flow for a click or a drop.
void FinishWalkTask(objTask& task, bool keepPosition = false);
void StopFlowOfWalk(objFriend* flow);
void StartFlow(objFriend* flow, objItem* target);
// A clip's end frame reports the end of the animation its waiting task plays.
void FinishClipTask(objTask& task);

}  // namespace tasks
