// The test switch: development views of walk grids, bases and paths. Switching it on uncovers
// the stage by hiding the root's covering clips.
#pragma once

class Monitor {
public:
    Monitor() = delete;

    static inline bool ShowMapAtFlowEnd = false;

    static bool TestMode() { return testMode_; }
    static void SetTestMode(bool on);

    static void Reset();

private:
    static inline bool testMode_ = false;
};
