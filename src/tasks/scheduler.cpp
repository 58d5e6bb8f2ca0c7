// The task scheduler's frame step. Flows and tasks arrive with the content; with none
// registered there is nothing to run.
#include "engine/engine.h"

void Engine::ProcessTasks() {
    TimerRunning = false;
}
void Engine::ProcessRequestAdAfterSave(objTask*) {
    ForceAutoSaveAd = false;
}
