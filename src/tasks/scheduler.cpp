// The task scheduler's frame step. Flows and tasks arrive with the content; with none
// registered there is nothing to run.
#include "engine/engine.h"

void Engine::ProcessTasks() {
    tasks().TimerRunning = false;
}
void Engine::ProcessRequestAdAfterSave(objTask*) {
    saves().ForceAutoSaveAd = false;
}
