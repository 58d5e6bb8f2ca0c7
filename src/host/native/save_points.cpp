/*
 * Forks copies of the running game to survey a played script, to save at chosen frames and to
 * continue those saves in fresh games. The survey's copy turns frame views into stretches and
 * sends them back through a pipe; a plan picks frames from them, and the saver, called after a
 * frame of the real run, forks a copy when one is due. What a copy does stays in its own memory,
 * so results come back as exit codes, files or pipe text. Output must be flushed before a fork and
 * before a copy exits, and the plan must be in frame order.
 */
#include "host/native/save_points.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/engine.h"
#include "host/native/script.h"
#include "runtime/display_object.h"
#include "runtime/sound.h"
#include "shell/log.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "ui/interface_state.h"
#include "world/scene.h"

namespace headless {

namespace {

// Indexed by the number of the PointKind, so the order must follow the enum. The words also go
// into the names of the saved files, not just the report.
const char* const kKindNames[kPointKinds] = {"entry", "walk", "line", "dialog", "timer", "loss"};

// Frames after a loss begins at which its copy saves (the first before the game-over screen,
// the last with it showing, where the loss's flow still waits).
constexpr long kLossOffsets[] = {2, 20, 60};
// Copies saving or playing out a countdown at once, besides the run.
constexpr std::size_t kCopiesAtOnce = 4;
// How long a copy waits for a countdown to run out.
constexpr long kLossWait = 25 * 90;

// A clip that is not there counts as not shown. Only its own flag is read, not its parents'.
bool shows(const char* name) {
    const rt::DisplayObject* clip = Engine::ctx().rootChild(name);
    return clip && clip->visible();
}

// Takes null for no flow, so engine pointers can be passed in unchecked. The word may stand
// anywhere in the Name.
bool isLossFlow(const objFriend* flow) {
    return flow && flow->Name.find("PIERDE") != std::string::npos;
}

// Frame 1234 in a scene R1 as a walk gives F001234-R1-walk. The padding to six digits lets
// ContinuePoints sort the names as text and get frame order, up to frame 999999.
std::string pointName(long frame, const std::string& scene, PointKind kind) {
    std::ostringstream name;
    name << 'F' << std::setw(6) << std::setfill('0') << frame << '-'
         << (scene.empty() ? "none" : scene) << '-' << PointKindName(kind);
    return name.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Nothing comes back when the file cannot be opened; an empty file gives an empty string, so
// callers can tell the two apart.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fork duplicates text still waiting in the output buffers, and both processes would then print
// it, while std::_Exit drops such text unwritten. So this runs before a fork and again before a
// copy exits.
void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// Waits for a copy; its exit code, or -1 when it died.
int waitFor(pid_t pid) {
    // A copy ended by a signal has no exit code. It and a failed wait both give -1, which no real
    // exit code (0 to 255) can be.
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A copy's log lines stay in its game (the run prints its own).
void quietCopy() {
    // Runs after the fork, so the sink changes in the copy's memory alone and the run keeps its
    // own.
    Log::state().LineSink = [](const std::string&) {};
}

// Why a continuing copy stopped, by its exit code.
std::string continueFailure(int code) {
    // These are the std::_Exit codes of the copy in ContinuePoints, so a new exit there needs a
    // case here. A copy that died or could not be forked comes as -1 and gets the general text at
    // the end.
    switch (code) {
        case 3:
            return "the game did not start";
        case 5:
            return "its saved game or version file cannot be read";
        case 6:
            return "the title offered no Continue (the saved game refused?)";
        case 7:
            return "its state could not be written";
        case 8:
            return "play did not begin after the continue";
        case 9:
            return "it could not be saved again";
        case 10:
            return "the saved game was never read back (the load refused it?)";
    }
    return "the copy failed (exit " + std::to_string(code) + ")";
}

}  // namespace

const char* PointKindName(PointKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

FrameView ViewFrame() {
    FrameView v;
    const EngineState& e = Engine::state();
    // Until loading has passed its last step the default view goes back, with no scene and all
    // flags false, and the world is not read.
    if (!Main::Root() || e.LoadStepIndex <= e.LoadSteps) return v;
    const WorldState& w = Engine::world();
    v.scene = w.curScene ? w.curScene->Name : "";
    // A pause, a return from one or a save already under way rules a new pause out, as do the exit
    // window and switched-off storage. Survey, countdown and loss saves all test this flag, so a
    // looser rule here would plan frames at which the pause menu cannot save.
    v.canPause = e.GameState == Engine::STATE_PLAYING && !e.GameOver && !e.BackPending &&
                 !e.BackPausing && !e.BackResuming && !e.SaveRequested && !shows("mcExit") &&
                 Engine::saves().LocalStorageEnabled;
    v.walking = !w.WalkingMovieCharacters.empty();
    const InterfaceState& ui = Engine::ui();
    // Both tests are needed: a balloon that is visible but has no text is not a line.
    v.line = (shows("mcPopUp") && !ui.mcPopUp.texto.empty()) ||
             (shows("mcPopUp2") && !ui.mcPopUp2.texto.empty());
    v.dialog = ui.DialogTask && ui.BlockAdmin && ui.DialogWindow && ui.DialogWindow->visible();
    v.timer = shows("mcTimer") || shows("mcTimer2");
    const TasksState& t = Engine::tasks();
    // The losing flow may be the current one, the one in FriendToLunch or one of the free flows,
    // so all three are searched; the last clip test covers the game-over screen itself.
    v.loss = isLossFlow(t.curFlowFriend) || isLossFlow(w.FriendToLunch) || shows("mcPerdiste") ||
             std::any_of(t.FreeFlows.begin(), t.FreeFlows.end(), isLossFlow);
    return v;
}

void PointSurvey::observe(long frame, const FrameView& v) {
    // A new scene only arms entering_; the entry is noted at the first frame that can be paused. A
    // room entered at frame 100 whose play starts at 130 gives an entry at 130. If the scene
    // changes again before that, the earlier room gets no entry.
    if (!v.scene.empty() && v.scene != entered_) {
        entered_ = v.scene;
        entering_ = true;
    }
    if (entering_ && v.canPause) {
        done_.push_back({PointKind::Entry, frame, frame, v.scene});
        entering_ = false;
    }
    // The first and last slots stay false: entries are noted above, and losses come from the
    // countdowns' copies.
    const bool now[kPointKinds] = {false, v.walking, v.line, v.dialog, v.timer, false};
    for (int k = 1; k < kPointKinds; ++k) {
        // A walk over frames 10 to 40 that cannot be paused at 20 becomes two stretches, 10 to 19
        // and 21 to 40.
        std::optional<Stretch>& open = open_[k];
        // A stretch holds the frames a player could pause in; a change of scene ends it.
        if (open && (!now[k] || !v.canPause || open->scene != v.scene)) {
            done_.push_back(*open);
            open.reset();
        }
        // Comes after the closing step, so a change of scene can end one stretch and begin the
        // next of the same kind in one frame.
        if (now[k] && v.canPause) {
            if (!open) open = Stretch{static_cast<PointKind>(k), frame, frame, v.scene};
            open->last = frame;
        }
    }
}

// A stretch still open when the script ends reaches done_ here, so call this before reading
// stretches().
void PointSurvey::finish() {
    for (auto& open : open_)
        if (open) done_.push_back(*open), open.reset();
}

std::vector<PlannedPoint> PlanPoints(const std::vector<Stretch>& stretches, int further) {
    std::vector<const Stretch*> byKind[kPointKinds];
    for (const Stretch& s : stretches) byKind[static_cast<int>(s.kind)].push_back(&s);
    for (auto& list : byKind)
        std::sort(list.begin(), list.end(),
                  [](const Stretch* a, const Stretch* b) { return a->first < b->first; });
    std::vector<PlannedPoint> plan;
    for (const Stretch* s : byKind[static_cast<int>(PointKind::Entry)])
        plan.push_back({s->first, PointKind::Entry});
    // The shares: each kind as many as the others, a kind with fewer stretches giving the rest
    // to the kinds that have more.
    const PointKind shared[] = {PointKind::Walk, PointKind::Line, PointKind::Dialog,
                                PointKind::Timer};
    // Deals one frame per kind in turn until `further` is used up or a round adds nothing. With 5
    // walks, 1 line, no dialogs, 3 timers and further = 6, the rounds give 3 walks, 1 line and 2
    // timers.
    int quota[kPointKinds] = {};
    int left = further;
    for (bool grew = true; left > 0 && grew;) {
        grew = false;
        for (PointKind k : shared) {
            const int i = static_cast<int>(k);
            if (left > 0 && quota[i] < static_cast<int>(byKind[i].size())) {
                ++quota[i];
                --left;
                grew = true;
            }
        }
    }
    for (PointKind k : shared) {
        const int i = static_cast<int>(k);
        const auto& list = byKind[i];
        // With 10 stretches and a quota of 4 the indexes are 0, 3, 6 and 9. A quota of 1 takes the
        // middle one, which also avoids dividing by zero.
        for (int n = 0; n < quota[i]; ++n) {
            // Evenly over the kind's stretches, the first and the last included.
            const std::size_t at = quota[i] == 1 ? list.size() / 2
                                                 : static_cast<std::size_t>(n) * (list.size() - 1) /
                                                       static_cast<std::size_t>(quota[i] - 1);
            // The middle keeps away from both edges of the stretch: frames 120 to 181 give 150.
            plan.push_back({(list[at]->first + list[at]->last) / 2, k});
        }
    }
    // afterFrame walks the plan forward once, so an unsorted point would be passed over. Points of
    // different kinds may share a frame.
    std::sort(plan.begin(), plan.end(), [](const PlannedPoint& a, const PlannedPoint& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.kind < b.kind;
    });
    return plan;
}

PointSaver::PointSaver(std::string dir, std::vector<PlannedPoint> plan, PointHooks hooks,
                       std::ostream& log)
    : dir_(std::move(dir)), plan_(std::move(plan)), hooks_(std::move(hooks)), log_(log) {}

// Does not return: it ends the copy with 0 when all files are written and 4 otherwise, which
// ended() reads in the parent.
void PointSaver::saveHere(long frame, PointKind kind) {
    quietCopy();
    const std::string scene = ViewFrame().scene;
    const std::string base = dir_ + "/" + pointName(frame, scene, kind);
    // From the pause menu as a player saves; done on the frame play resumes.
    auto save = [&]() {
        // saveStep gives 0 when done, a negative number on failure and a positive one while the
        // save still needs frames. The limit keeps a stuck save from holding up the parent, which
        // waits for this copy.
        for (long i = 0; i <= 500; ++i) {
            const std::optional<int> step = hooks_.probe->saveStep();
            if (!step || *step < 0) return false;
            if (*step == 0) return true;
            hooks_.tick();
        }
        return false;
    };
    // The saved game and the state it leaves.
    bool written = save();
    const std::optional<std::string> bundle = hooks_.readRecord("slot1.txt");
    const std::optional<std::string> version = hooks_.readRecord("game_version.txt");
    // The bundle is written last, so when it exists the version and state were written before it.
    // ContinuePoints and saveInCopy both look for the bundle alone.
    written = written && bundle && version && writeFile(base + ".version", *version) &&
              hooks_.writeState(base + ".json") && writeFile(base + ".bundle", *bundle);
    if (!written) std::cerr << "save point " << base << ": the game was not saved\n";
    flushAll();
    std::_Exit(written ? 0 : 4);
}

bool PointSaver::saveInCopy(long frame, PointKind kind, bool wait) {
    const std::string name = pointName(frame, ViewFrame().scene, kind);
    if (std::filesystem::exists(dir_ + "/" + name + ".bundle"))
        return false;  // the same game saved already (two countdowns' losses met)
    flushAll();
    const pid_t pid = fork();
    // The copy ends inside saveHere, so the code below runs in the parent alone.
    if (pid == 0) saveHere(frame, kind);
    if (pid < 0) {
        failures_.push_back(name + " (no copy)");
        return false;
    }
    if (!wait) {
        started(pid, {name, kind, false, frame});
        return true;
    }
    return ended({name, kind, false, frame}, waitFor(pid));
}

// With a limit of 4, the fourth copy makes the run wait here until one ends, so at most 3 are
// still running when this returns.
void PointSaver::started(int pid, Copy copy) {
    running_[pid] = std::move(copy);
    while (running_.size() >= kCopiesAtOnce) reapOne();
}

void PointSaver::reapOne() {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid <= 0) {
        running_.clear();  // nothing left to wait for
        return;
    }
    // The wait takes whichever child ends first; one not listed in running_ is dropped without
    // being counted.
    const auto it = running_.find(pid);
    if (it == running_.end()) return;
    const Copy copy = it->second;
    running_.erase(it);
    ended(copy, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

bool PointSaver::ended(const Copy& copy, int code) {
    // The exit code has two meanings. From a countdown's copy it is the number of losses saved, so
    // 0 is a valid result; from a plain save 0 is success and anything else a failure.
    if (copy.branch) {
        if (code < 0) {
            failures_.push_back(copy.name + " (the copy died)");
            return false;
        }
        counts_[static_cast<int>(PointKind::Loss)] += code;
        if (code == 0)
            log_ << "save points: the countdown at frame " << copy.frame << " led to no loss\n";
        return true;
    }
    if (code != 0) {
        failures_.push_back(copy.name);
        return false;
    }
    ++counts_[static_cast<int>(copy.kind)];
    return true;
}

// In a copy: no more input, the countdown runs out, and saves while the loss runs. The copy's
// exit code is how many it saved.
void PointSaver::lossBranch(long frame) {
    const std::string name = pointName(frame, ViewFrame().scene, PointKind::Loss);
    flushAll();
    const pid_t pid = fork();
    if (pid < 0) {
        failures_.push_back(name + " (no copy)");
        return;
    }
    if (pid > 0) {
        started(pid, {name, PointKind::Loss, true, frame});
        return;
    }
    quietCopy();
    // The fork also copied the run's earlier failures, which would otherwise be printed a second
    // time below.
    failures_.clear();
    running_.clear();  // the run's copies are not this copy's to wait for
    int saved = 0;
    long lossFrames = 0;
    std::size_t offset = 0;
    for (long i = 0; i < kLossWait && offset < std::size(kLossOffsets); ++i) {
        hooks_.tick();
        const FrameView v = ViewFrame();
        if (!v.loss) continue;
        ++lossFrames;
        // lossFrames counts frames on which the loss shows, not frames since the fork. An offset
        // is used up even when its frame cannot be paused, so it is not tried again later.
        if (lossFrames < kLossOffsets[offset]) continue;
        // The tick for i = 0 played the frame after `frame`, hence the + 1. Waiting for the save
        // lets its success be counted into this copy's exit code, since the counts_ kept here are
        // lost with the copy.
        if (v.canPause && saveInCopy(frame + i + 1, PointKind::Loss, true)) ++saved;
        ++offset;
    }
    for (const auto& f : failures_) std::cerr << "save point failed: " << f << "\n";
    flushAll();
    std::_Exit(saved);
}

void PointSaver::afterFrame(long frame) {
    const FrameView v = ViewFrame();
    // The first frame of a countdown: a copy lets it run out.
    if (v.timer && !timerShown_ && v.canPause) lossBranch(frame);
    // Remembered even when no copy was made, so one countdown forks once, and the clip must go
    // before another can count as new.
    timerShown_ = v.timer;
    // Takes several points due on one frame, and steps past points of earlier frames without
    // saving them.
    while (next_ < plan_.size() && plan_[next_].frame <= frame) {
        const PlannedPoint& p = plan_[next_++];
        if (p.frame == frame) saveInCopy(frame, p.kind, false);
    }
}

bool PointSaver::report(std::ostream& out) {
    while (!running_.empty()) reapOne();
    int total = 0;
    out << "save points:";
    for (int k = 0; k < kPointKinds; ++k) {
        out << ' ' << kKindNames[k] << ' ' << counts_[k];
        total += counts_[k];
    }
    out << ", " << total << " in all, " << plan_.size() << " planned on the way";
    out << ", " << failures_.size() << " failed\n";
    for (const auto& f : failures_) out << "save point failed: " << f << "\n";
    return failures_.empty();
}

std::optional<std::vector<Stretch>> SurveyInCopy(
    const std::function<bool(const std::function<void(long)>& observe)>& play, std::string* why) {
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe for the survey";
        return std::nullopt;
    }
    flushAll();
    const pid_t pid = fork();
    if (pid < 0) {
        *why = "no copy for the survey";
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        PointSurvey survey;
        // The script is played to its end inside this process, so the parent's game is untouched
        // and can play the same script from the start.
        const bool passed = play([&](long frame) { survey.observe(frame, ViewFrame()); });
        survey.finish();
        // One line per stretch: the kind's number, first frame, last frame and scene.
        std::string text;
        for (const Stretch& s : survey.stretches())
            text += std::to_string(static_cast<int>(s.kind)) + ' ' + std::to_string(s.first) + ' ' +
                    std::to_string(s.last) + ' ' + s.scene + '\n';
        // A write to a pipe may take just part of the text, so it goes on from where the last one
        // stopped.
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        flushAll();
        std::_Exit(passed ? 0 : 1);
    }
    // While the parent held its own write end open, the read loop below would not see the end of
    // the data. The reading must also come before the wait: a copy blocked on a full pipe would
    // not exit.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    if (waitFor(pid) != 0) {
        *why = "the survey's copy of the script did not pass";
        return std::nullopt;
    }
    std::vector<Stretch> stretches;
    std::istringstream lines(text);
    for (int kind; lines >> kind;) {
        Stretch s{PointKind::Entry, 0, 0, {}};
        lines >> s.first >> s.last >> s.scene;
        // The number is checked before the cast, since PlanPoints uses the kind as an array index.
        if (kind < 0 || kind >= kPointKinds) continue;
        s.kind = static_cast<PointKind>(kind);
        stretches.push_back(s);
    }
    return stretches;
}

bool ContinuePoints(const std::string& dir, int part, int parts, const std::function<bool()>& start,
                    PointHooks hooks, std::ostream& out,
                    const std::function<bool(const std::string& script)>& runScript) {
    std::vector<std::string> bases;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.path().extension() == ".bundle")
            bases.push_back((entry.path().parent_path() / entry.path().stem()).string());
    if (error || bases.empty()) {
        out << "continue points: no saved games in " << dir << "\n";
        return false;
    }
    std::sort(bases.begin(), bases.end());
    // Neighbouring parts share a bound, so no game is skipped or done twice: 10 games in 3 parts
    // give 0 to 3, 3 to 6 and 6 to 10, each end excluded.
    const std::size_t from = bases.size() * static_cast<std::size_t>(part) / parts;
    const std::size_t to = bases.size() * static_cast<std::size_t>(part + 1) / parts;
    int failed = 0;
    for (std::size_t i = from; i < to; ++i) {
        const std::string& base = bases[i];
        flushAll();
        const pid_t pid = fork();
        if (pid == 0) {
            // The records are put in place before start(), so the new game finds them. The parent
            // does not start a game itself, so the next copy begins from the same unstarted state.
            const std::optional<std::string> bundle = readFile(base + ".bundle");
            const std::optional<std::string> version = readFile(base + ".version");
            if (!bundle || !version) std::_Exit(5);
            hooks.writeRecord("slot1.txt", *bundle);
            hooks.writeRecord("game_version.txt", *version);
            if (!start()) std::_Exit(3);
            hooks.tick();
            // The title's Continue, until the saved game is read back: the frame it waits in
            // the pause that loading leaves, before a frame of play. It saves again there.
            if (!runScript("wait 6\nclick-clip mcPresentation.btnMainJugar\n"
                           "click-clip mcPresentation.btnMainContinuar\n"))
                std::_Exit(6);
            auto restored = [] {
                const WorldState& w = Engine::world();
                return Engine::state().ContinueSavedGame && w.nScenes > 0 &&
                       Engine::state().GameState == Engine::STATE_PAUSED &&
                       w.TerrainSceneIndex == w.nScenes + 1;
            };
            // Ticks one frame at a time, so the loop stops on the first frame that meets all the
            // conditions, before play moves the restored state on.
            for (int n = 0; n < 3000 && !restored(); ++n) hooks.tick();
            if (!restored()) std::_Exit(10);
            // Saved as the pause menu's save is, inside the main timeline's exit of a frame.
            Engine::state().ProcessingExitFrame = true;
            const std::optional<int> saved = Engine::SaveGame(Engine::saves().PlayerSlotName);
            Engine::state().ProcessingExitFrame = false;
            const std::optional<std::string> again = hooks.readRecord("slot1.txt");
            if ((saved && *saved == 2) || !again || !writeFile(base + ".resaved", *again))
                std::_Exit(9);
            // Then play begins, and the game is the one that was saved.
            if (!runScript("wait-play 1500\n")) std::_Exit(8);
            if (!hooks.writeState(base + ".continued.json")) std::_Exit(7);
            // The room's music comes back once the sound gate opens, a few frames on: the
            // state again once it plays (or after two seconds without it).
            auto music = [] {
                const EngineState& e = Engine::state();
                auto plays = [](const std::shared_ptr<rt::SoundChannel>& c) {
                    return c && c->playing();
                };
                return plays(e.AmbientChannel) || plays(e.IntroMusicChannel);
            };
            for (int n = 0; n < 50 && !music(); ++n) hooks.tick();
            if (!hooks.writeState(base + ".music.json")) std::_Exit(7);
            flushAll();
            std::_Exit(0);
        }
        // The parent waits for each copy before forking the next, so these games run one after
        // another.
        const int code = pid < 0 ? -1 : waitFor(pid);
        if (code != 0) {
            ++failed;
            out << "continue point " << base << ": " << continueFailure(code) << "\n";
        }
    }
    out << "continue points: " << (to - from - failed) << " of " << (to - from)
        << " continued and saved again\n";
    return failed == 0;
}

}  // namespace headless
