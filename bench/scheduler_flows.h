// The scheduler's measured load, the same natively and in the browser: one room with a main
// flow of 200 tasks and 50 free flows of 10 tasks each, plus three armed watchers, built
// through the builder in a fresh game session. In the steady load each flow has one task
// waiting its end frames and the rest ready behind it (every pass visits every task); in the
// busy load the flows are chains of tasks that finish at once, started again as they end.
#pragma once

namespace bench {

enum class FlowLoad { Steady, Busy };

// A fresh session holding the load's room and flows, all of them started.
void BuildSchedulerLoad(FlowLoad load);
// One frame of the flows (the main loop's task step); the busy load restarts ended flows.
void SchedulerFrame(FlowLoad load);
// Milliseconds per frame over `frames` frames of a freshly built load (the session is reset
// afterwards).
double MeasureScheduler(FlowLoad load, int frames, double (*nowMs)());

}  // namespace bench
