// The task handlers: one function per task type, grouped in one file per family, reached
// through one table from the content keyword of the type to its handler (handler_table.cpp).
// A handler receives the task after Perform has applied the common defaults; it either
// finishes the task at once (Finish), leaves it running for something to finish later, or
// makes it a per-frame task (State 10).
#pragma once

#include <string>

class objTask;

namespace tasks {

using Handler = void (*)(objTask&);

// The handler of a task type, or nullptr for a word that names no type.
Handler FindHandler(const std::string& type);

// ---- Flow control (flow_tasks.cpp) ----
void PerformBegin(objTask&);
void PerformDelay(objTask&);
void PerformFreeFlow(objTask&);
void PerformFinishMainFlow(objTask&);
void PerformJumpFlow(objTask&);
void PerformMap(objTask&);
void PerformLuncher(objTask&);

// ---- State and input (state_tasks.cpp) ----
void PerformAction(objTask&);
void PerformVariable(objTask&);
void PerformMouseState(objTask&);
void PerformItemRestriction(objTask&);
void PerformFreeze(objTask&);
void PerformPool(objTask&);
void PerformFrameRate(objTask&);
void PerformScoreTimer(objTask&);
void PerformTestMode(objTask&);
void PerformData(objTask&);

// ---- Conditions (conditions.cpp) ----
void PerformConditional(objTask&);

// ---- Sounds and small engine tasks (sound_tasks.cpp) ----
void PerformSound(objTask&);
void PerformDisfraz(objTask&);
void PerformFacebookShare(objTask&);
// The completion of a task's sound, the stall check of a waiting one, and the engine's pause.
void OnTaskSoundComplete(objTask&);
void CheckSoundStalled(objTask&);
void PauseSound(objTask&);
void ResumeSound(objTask&);

// ---- Event watchers (watchers.cpp) ----
void PerformCheckTaskEnable(objTask&);

// ---- Walks (walk_task.cpp, reached through walk_seam.cpp) ----
void StartWalkTask(objTask&);
// ---- Clip tasks (item_task.cpp, movie_task.cpp) ----
void PerformMovieItem(objTask&);  // ITEM
void PerformMovie(objTask&);      // MOVIE
void PerformSceneTask(objTask&);  // scene_tasks.cpp: SCENE
// The scheduler's visit of a running scene change: one step of its cross-fade, or its end.
void StepSceneChange(objTask&);
void PerformInterfaceTask(objTask&);  // interface_tasks.cpp: TEXT, TALK, SCREEN, ...
// ---- The verb menus and the replayed inventory press (menu_tasks.cpp) ----
void PerformMenuScene(objTask&);
void PerformMenuInv(objTask&);
void PerformClickInventory(objTask&);
// ---- Dialogs (talk_task.cpp) ----
void PerformTalk(objTask&);
// ---- Task screens (screen_task.cpp) ----
void PerformScreen(objTask&);
void ProcessScreenFrames(objTask&);
// ---- Captions (caption_tasks.cpp): the typed caption and a flow's caption text ----
void PerformXFilesText(objTask&);
void ProcessXFilesText(objTask&);
void PerformFriendText(objTask&);
// ---- The camera on the room (zoom_task.cpp) ----
void PerformZoom(objTask&);
void ProcessZoom(objTask&);
// ---- Turning to look, named functions, waiting for a flag (watch_task.cpp,
// function_task.cpp, wait_task.cpp) ----
void PerformWatch(objTask&);
void PerformFunction(objTask&);
void PerformWaitForAction(objTask&);
void ProcessWaitForAction(objTask&);
// ---- The end of the game, links and advertisement breaks (game_tasks.cpp) ----
void PerformFinishGame(objTask&);
void PerformLinkYoutube(objTask&);
void PerformRequestAd(objTask&);
void PerformShowAd(objTask&);
// The address of a video-site user's page, the user name encoded; nothing for an empty name.
std::string VideoUserPageAddress(const std::string& base, const std::string& user);
// ---- Characters and items ----
void PerformInventory(objTask&);       // inventory_task.cpp
void PerformCharacterTask(objTask&);   // character_tasks.cpp: DIRECTION, CHARACTER, ALIGN,
                                       // CHARACTER_POSITION, EXPRESSION
void PerformItemSwitchTask(objTask&);  // item_tasks.cpp: DISABLE_ITEM, DISABLE, ENABLE, MASK,
                                       // VISIBILITY, SORT_RULE, PROXIMITY
void PerformMove(objTask&);            // move_task.cpp

}  // namespace tasks
