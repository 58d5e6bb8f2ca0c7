// Clip tasks (ITEM, MOVIE) and the MOVE task: what they share. An ITEM task works on an item's
// clip and the clip its animations run on (mcTarget: the item clip's mcGraph, or the item clip
// itself for a character, a clip without mcGraph or a clip of more than 2 frames); a MOVIE task on
// any clip by path. A play that waits puts the task in the animated clip's Task field, and the
// clip's end frame finishes it (src/clips/clip_contract.h); a missing item, clip or label is
// logged and never leaves a flow waiting on a task that cannot start.
#pragma once

#include <string>

class objTask;
class objItem;
namespace rt {
class Clip;
class DisplayObject;
}  // namespace rt

namespace tasks {

// The clip at a path ("mcA.mcB" or "mcA/mcB"), below the root clip first, then below the
// current scene's clip; nullptr when there is none.
rt::DisplayObject* FindClip(const std::string& path);
// A value text the scripts write for a switch: "true" (any case) or "1".
bool IsTrue(const std::string& value);
// The clip's Task field: the task (by its serial number), or the engine's NullTask.
void SetClipTask(rt::Clip* clip, objTask* task);
// The clip's animation flag InPlayAnimation.
void SetPlaying(rt::DisplayObject* clip, bool playing);
// Fast testing that skips animations: a play lands on its label's end at once.
bool SkipAnimations();
// Plays the clip from the label (with animations skipped: stops it where the label's animation
// ends, the frame looked up under `parentName`); false, with the log line, when it has no such
// label.
bool PlayLabel(rt::Clip& clip, const std::string& parentName, const std::string& label);

// Resolves an ITEM task's item and clips; false (the task finished when asked) when the item or
// its clip is missing.
bool FindTaskItem(objTask& task, bool finishOnError);
// Resolves a MOVIE task's clip; false (the task finished when asked) when there is none.
bool FindTaskMovie(objTask& task, bool finishOnError);

// The ITEM subtypes that change an item's texts, graph label or owner (item_info_task.cpp).
void PerformItemInfo(objTask& task);
void PerformChangeOwner(objTask& task);

// Per-frame steps.
void ProcessAlpha(objTask& task);
void ProcessResize(objTask& task);
void ProcessGotoAndPlay(objTask& task);
void ProcessMove(objTask& task);

// What finishing an ITEM or MOVIE task does to its clips (clip_finish.cpp): before the task's
// end state (false when the call was only the end of a play nobody waits for any more, and
// Finish returns), and after it.
bool FinishClipBefore(objTask& task);
void FinishClipAfter(objTask& task);
// What finishing a MOVE task does: the owner's front line and graph rectangle.
void FinishMoveEffects(objTask& task);

}  // namespace tasks
