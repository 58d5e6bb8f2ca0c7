// Saved games made along a played script and continued in fresh games.
//
// A first copy of the run (a forked process) plays the script through and notes, frame by
// frame, what the game shows: a room newly entered, a character walking, a balloon, a dialog's
// answers, a countdown. From those stretches a plan picks the frames: every room's entry and a
// number of further frames spread over the game, each in the middle of its stretch. The run then
// plays the script itself and, at each planned frame, forks a copy that saves from the pause menu
// as a player does and writes the saved game; the run itself never pauses, so the script plays
// as it always does. At the first frame of each countdown a copy stops playing and lets the
// countdown run out, and saves a few times while the loss that follows runs.
//
// Continuing: each saved game is put into the storage of a fresh game (a forked copy of a host
// that has loaded the art but never started a game), which continues it from the title, writes
// its state and saves again on its first frame of play.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace headless {

class GameProbe;

enum class PointKind { Entry, Walk, Line, Dialog, Timer, Loss };
constexpr int kPointKinds = 6;
const char* PointKindName(PointKind kind);

// What the current frame of the game shows, read from the game's state.
struct FrameView {
    bool canPause = false;  // play runs and a player's pause would be taken now
    std::string scene;      // the current scene once the world is loaded
    bool walking = false;   // some character walks, with steps still ahead
    bool line = false;      // a balloon shows a text
    bool dialog = false;    // a dialog window shows its answers
    bool timer = false;     // a countdown shows
    bool loss = false;      // a game-over flow runs or its screen shows
};
FrameView ViewFrame();

// A run of frames of one kind (an entry is one frame).
struct Stretch {
    PointKind kind;
    long first = 0, last = 0;
    std::string scene;
};

// Notes the stretches frame by frame.
class PointSurvey {
public:
    void observe(long frame, const FrameView& view);
    void finish();
    const std::vector<Stretch>& stretches() const { return done_; }

private:
    std::vector<Stretch> done_;
    std::optional<Stretch> open_[kPointKinds];
    std::string entered_;  // the scene of the last entry
    bool entering_ = false;
};

struct PlannedPoint {
    long frame = 0;
    PointKind kind;
};
// Every entry, and `further` frames of the other kinds (losses excluded: they come from the
// countdowns' copies), shared among the kinds as evenly as their stretches allow and spread
// evenly over each kind's stretches, each at its stretch's middle frame. Sorted by frame.
std::vector<PlannedPoint> PlanPoints(const std::vector<Stretch>& stretches, int further);

// What the saving and continuing need from the driver.
struct PointHooks {
    std::function<void()> tick;  // one frame of the host (the per-frame hook switched off)
    GameProbe* probe = nullptr;
    std::function<bool(const std::string& path)> writeState;
    std::function<std::optional<std::string>(const std::string& record)> readRecord;
    std::function<void(const std::string& record, const std::string& text)> writeRecord;
};

// The saving run's hook, called after every frame of the script.
class PointSaver {
public:
    PointSaver(std::string dir, std::vector<PlannedPoint> plan, PointHooks hooks,
               std::ostream& log);
    void afterFrame(long frame);
    void setProbe(GameProbe* probe) { hooks_.probe = probe; }
    // Waits for the copies still running, then prints the counts by kind and the failures;
    // false when any copy failed.
    bool report(std::ostream& out);

private:
    struct Copy {
        std::string name;
        PointKind kind;
        bool branch = false;  // a countdown played out: its exit code counts its saves
        long frame = 0;
    };
    // Forks a copy that saves now; with `wait`, true once it wrote its saved game, else true
    // once it runs (its end is counted when it is reaped).
    bool saveInCopy(long frame, PointKind kind, bool wait);
    void lossBranch(long frame);
    void saveHere(long frame, PointKind kind);  // in the copy: save, write, exit
    void started(int pid, Copy copy);           // waits while too many copies run
    void reapOne();
    bool ended(const Copy& copy, int code);

    std::string dir_;
    std::vector<PlannedPoint> plan_;
    std::size_t next_ = 0;
    PointHooks hooks_;
    std::ostream& log_;
    std::map<int, Copy> running_;
    int counts_[kPointKinds] = {};
    std::vector<std::string> failures_;
    bool timerShown_ = false;
};

// Runs the script's survey copy: `play` plays the script with `observe` called after every
// frame and returns whether it passed. The stretches, or nothing when the copy failed.
std::optional<std::vector<Stretch>> SurveyInCopy(
    const std::function<bool(const std::function<void(long)>& observe)>& play, std::string* why);

// Continues every saved game in dir (those of stretch `part` of `parts`, by frame order) each in
// a fresh game made by `start`, writing NAME.continued.json and NAME.resaved; `runScript` plays
// script lines in that game. False when any could not be continued or saved again.
bool ContinuePoints(const std::string& dir, int part, int parts, const std::function<bool()>& start,
                    PointHooks hooks, std::ostream& out,
                    const std::function<bool(const std::string& script)>& runScript);

}  // namespace headless
