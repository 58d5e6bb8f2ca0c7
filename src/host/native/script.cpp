/*
 * Parses test scripts into commands and plays them by sending input to the stage, ticking frames
 * and asking a probe about the game. parseScript checks verbs and argument counts, and the runner
 * relies on that when it indexes arguments. Commands run in order until one does not return Ok;
 * those that wait check first and then tick, through a wrapped tick that can throw to end the
 * script at a chosen scene. Stage commands work without a probe, while game commands report that
 * they are unavailable when there is no probe or it has no answer.
 */
#include "host/native/script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>

#include "host/native/soak.h"
#include "runtime/clip_path.h"
#include "runtime/events.h"
#include "runtime/stage.h"

namespace headless {

namespace {

// The argument bounds are enforced in parseScript, so a verb that reads a[0] must have a minimum
// of at least 1 here or test the size itself.
struct VerbInfo {
    const char* verb;
    int minArgs, maxArgs;
    bool gameLevel;
};

// A new verb needs a row here and a branch in runOne. Without the row the script is refused; with
// a row alone the command ends as unavailable.
const VerbInfo kVerbs[] = {
    {"wait", 1, 1, false},
    {"click", 2, 2, false},
    {"press", 2, 2, false},
    {"release", 2, 2, false},
    {"move", 2, 2, false},
    {"pointer", 1, 1, false},
    {"screen", 2, 2, false},
    {"key", 1, 1, false},
    {"click-clip", 1, 1, false},
    {"expect-label", 1, 1, false},
    {"wait-idle", 0, 1, true},
    {"wait-walk", 0, 1, true},
    {"expect-standing", 3, 3, true},
    {"click-item", 1, 1, true},
    {"drag-item", 2, 3, true},
    {"click-box", 1, 1, true},
    {"expect-scene", 1, 1, true},
    {"expect-action", 1, 1, true},
    {"expect-no-action", 1, 1, true},
    {"expect-inventory", 1, 1, true},
    {"expect-no-inventory", 1, 1, true},
    {"expect-log", 1, 1, true},
    {"expect-text", 1, 1, true},
    {"expect-sounds", 0, 64, true},
    {"skip", 0, 0, true},
    {"save", 0, 0, true},
    {"wait-play", 0, 1, true},
    {"new-game", 1, 1, true},
    {"click-answer", 1, 1, true},
    {"wait-answers", 0, 1, true},
    {"wait-scene", 1, 2, true},
    {"wait-log", 1, 1, true},
    {"pause", 0, 1, true},
    {"resume", 0, 1, true},
    {"give", 1, 1, true},
    {"add-action", 1, 1, true},
    {"take", 1, 1, true},
    {"expect-score", 0, 1, true},
    {"soak", 2, 2, true},
    {"expect-control", 0, 1, true},
};

// The pointer leads into the static table, so it stays valid and must not be freed.
const VerbInfo* findVerb(const std::string& v) {
    for (const auto& info : kVerbs)
        if (v == info.verb) return &info;
    return nullptr;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so "12px" is refused, and the finite test refuses "nan",
    // "inf" and numbers too large for a double. `out` is written even on failure, so callers must
    // test the result first.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Whole numbers up to a billion: enough for any count a script needs, and never a run that
// cannot end.
bool parseInt(const std::string& s, long& out) {
    // The length is tested before converting, so a long row of digits is refused early. As in
    // parseNumber, `out` may have changed when this returns false.
    if (s.empty() || s.size() > 12) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() + s.size() && out >= -1000000000L && out <= 1000000000L;
}

// The score a game finished in `frames` frames of the score's clock earns: a hundred times a
// thousand and 2000 minutes' worth of frames (25 a second) over the frames, rounded, and 20,000.
double ScoreOfFrames(long frames) {
    // 2000 * 25 * 60 is 3,000,000. For 30,000 frames that gives 100, plus 1000 is 1100, times 100
    // is 110,000, and with the 20,000 the score is 130,000. Fewer frames score higher. `frames`
    // must be at least 1, which expectScore checks first.
    return std::floor(100 * (2000.0 * 25 * 60 / static_cast<double>(frames) + 1000) + 0.5) + 20'000;
}

}  // namespace

// Commands are added to `out` as they are read, so after an error it still holds those from the
// lines before.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string* error) {
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers in messages match the script's text.
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise stay
        // in the text shown by messages.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A # starts a comment wherever it stands, so no argument can hold one. The full line is
        // still kept in c.text for messages.
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        ScriptCommand c;
        c.line = number;
        c.text = line;
        if (!(words >> c.verb)) continue;
        // expect-log and the label/path commands take the rest of the line as one argument.
        const VerbInfo* info = findVerb(c.verb);
        if (!info) {
            if (error)
                *error = "line " + std::to_string(number) + ": unknown command '" + c.verb + "'";
            return false;
        }
        // These three verbs alone keep the spaces inside their argument: "expect-log saved the
        // game" has one argument, where another verb would get three words.
        if (c.verb == "expect-log" || c.verb == "expect-text" || c.verb == "wait-log") {
            std::string rest;
            std::getline(words, rest);
            // When nothing but blanks follow, the search finds no position and the erase empties
            // the string. No argument is then added, and the count check below refuses the line.
            rest.erase(0, rest.find_first_not_of(" \t"));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
            if (!rest.empty()) c.args.push_back(rest);
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        const int n = static_cast<int>(c.args.size());
        if (n < info->minArgs || n > info->maxArgs) {
            if (error)
                *error =
                    "line " + std::to_string(number) + ": '" + c.verb + "' takes " +
                    std::to_string(info->minArgs) +
                    (info->maxArgs != info->minArgs ? "-" + std::to_string(info->maxArgs) : "") +
                    " argument(s)";
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

rt::DisplayObject* findByPath(rt::Stage& stage, const std::string& path) {
    // Paths start at the stage's first child; an empty stage has nothing to find.
    if (stage.numChildren() == 0) return nullptr;
    rt::DisplayObject* root = stage.getChildAt(0);
    // A leading "root" names the root itself: "root", "root.mcPresentation".
    constexpr std::string_view kRoot = "root";
    std::string_view rest = path;
    if (rest == kRoot) return root;
    // The dot is required, so a child whose name just begins with "root" is not cut short.
    // "root.mcPresentation" is looked up as "mcPresentation".
    if (rest.size() > kRoot.size() && rest.substr(0, kRoot.size()) == kRoot &&
        rest[kRoot.size()] == '.')
        rest.remove_prefix(kRoot.size() + 1);
    return rt::resolvePath(root, rest);
}

// Cuts the object's bounds to the stage and takes the middle of what is left: bounds from x = -20
// to 60 give 30, not 20. An object wholly outside, or without any area, gives nothing. The visible
// flag and objects lying on top are not looked at.
std::optional<rt::Point> visibleCentre(rt::Stage& stage, const rt::DisplayObject& obj) {
    const rt::Rect b = obj.getBounds(&stage);
    const double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
    const double x1 = std::min(stage.stageWidth(), b.right());
    const double y1 = std::min(stage.stageHeight(), b.bottom());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return rt::Point{(x0 + x1) / 2, (y0 + y1) / 2};
}

namespace {

// Thrown by a frame that shows the scene the script stops at, out of whatever command waits.
struct SceneReached {};

}  // namespace

ScriptRunner::ScriptRunner(rt::Stage& stage, std::function<void()> tick, GameProbe* probe,
                           std::ostream& out)
    : stage_(stage), probe_(probe), out_(out) {
    // The lambda holds `this`, so the runner must stay at its address for as long as tick_ may be
    // called.
    tick_ = [this, tick = std::move(tick)] {
        tick();
        // The frame has been played by now, so the stop is noticed right after the frame that
        // brought the scene. Without a stop scene or a probe this is a plain tick.
        if (stopScene_.empty() || !probe_) return;
        const std::optional<std::string> scene = probe_->currentScene();
        if (scene && *scene == stopScene_) {
            // Cleared before the throw, so that later ticks on this runner go on instead of
            // stopping again at once.
            stopScene_.clear();
            reached_ = true;
            throw SceneReached{};
        }
    };
}

// Leaves out whatever is not there: the label when the root is no Clip, the scene when the probe
// is missing or has no answer.
std::string ScriptRunner::stateText() const {
    std::ostringstream s;
    s << "tick " << stage_.tickCount();
    if (stage_.numChildren() > 0)
        if (auto* root = dynamic_cast<rt::Clip*>(stage_.getChildAt(0)))
            s << ", root frame " << root->currentFrame() << " label \"" << root->currentLabel()
              << "\"";
    if (probe_)
        if (auto scene = probe_->currentScene()) s << ", scene " << *scene;
    return s.str();
}

// Prints the reason and hands back the code, so a command can end with `return fail(...)`; run()
// then stops at that command.
ExitCode ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    out_ << "line " << c.line << ": " << c.text << "\n  failed: " << why
         << "\n  state: " << stateText() << "\n";
    return ExitCode::ExpectationFailed;
}

ExitCode ScriptRunner::unavailable(const ScriptCommand& c) {
    out_ << "line " << c.line << ": '" << c.verb << "' not available yet\n";
    return ExitCode::Unavailable;
}

// All three events go out between two ticks. The move comes first, so the pointer is already at
// the spot when it is pressed. What the click leads to may need a later tick to show.
void ScriptRunner::clickAt(double x, double y) {
    stage_.mouseMove(x, y);
    stage_.mouseDown(x, y);
    stage_.mouseUp(x, y);
}

ExitCode ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& c : commands) {
        // The throw may come from deep inside a waiting command; catching it here drops the rest
        // of that command and of the script, and counts as success.
        try {
            const ExitCode r = runOne(c);
            if (r != ExitCode::Ok) return r;
        } catch (const SceneReached&) {
            out_ << "line " << c.line << ": " << c.text << "\n  stopped: the scene "
                 << (probe_ ? probe_->currentScene().value_or("") : "") << " shows\n";
            return ExitCode::Ok;
        }
    }
    return ExitCode::Ok;
}

// Checks the number on the screen against one worked out from the frames counted, then against the
// script's own number if it gave one.
ExitCode ScriptRunner::expectScore(const ScriptCommand& c) {
    auto view = probe_->score();
    if (!view) return unavailable(c);
    if (view->shown.empty()) return fail(c, "no score shows");
    // The shown score's digits, whatever marks group its thousands.
    std::string digits;
    // "130,000" and "130.000" both become 130000. A text without digits leaves an empty string,
    // which parseInt refuses.
    for (char ch : view->shown)
        if (ch >= '0' && ch <= '9') digits += ch;
    long shown = 0;
    if (!parseInt(digits, shown))
        return fail(c, "the score shown, \"" + view->shown + "\", is no whole number");
    out_ << "score " << shown << " for " << view->scoreFrames << " frames of the score's clock, "
         << view->playFrames << " frames of play\n";
    // Must come before ScoreOfFrames, which divides by this count. The score's clock may run for
    // fewer frames than were played, but not for more.
    if (view->scoreFrames < 1 || view->scoreFrames > view->playFrames)
        return fail(c, "the score's clock counted " + std::to_string(view->scoreFrames) +
                           " frames of " + std::to_string(view->playFrames) + " played");
    const double earned = ScoreOfFrames(view->scoreFrames);
    // Both sides are whole numbers that a double holds exactly, so a plain comparison is enough.
    if (static_cast<double>(shown) != earned)
        return fail(c, "the score shown is " + std::to_string(shown) + ", the frames give " +
                           std::to_string(static_cast<long long>(earned)));
    long wanted = 0;
    if (!c.args.empty() && (!parseInt(c.args[0], wanted) || wanted != shown))
        return fail(c, "the score is " + std::to_string(shown) + ", not " + c.args[0]);
    return ExitCode::Ok;
}

namespace {

// Shown on the stage: the object and every parent visible.
bool shown(const rt::DisplayObject& o) {
    // Visible flags alone would not do: a clip taken off the stage can still have its flag set.
    if (!o.isOnStage()) return false;
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// The shown objects below `c` that answer the pointer themselves (buttons, keys, close boxes).
void collectButtons(rt::Stage& stage, const rt::Container& c, std::vector<rt::Point>& out) {
    // With mouseChildren off nothing below is collected.
    if (!c.mouseChildren) return;
    for (int i = 0; i < c.numChildren(); ++i) {
        const rt::DisplayObject* child = c.getChildAt(i);
        // A child that is hidden or takes no mouse is skipped with everything inside it.
        if (!child || !child->visible() || !child->mouseEnabled) continue;
        // A listener for any of the three events makes a target, if part of the child lies on the
        // stage. The walk still goes on inside it, so a button within a clickable window gives a
        // point of its own.
        if (child->hasEventListener(rt::event::CLICK) ||
            child->hasEventListener(rt::event::MOUSE_DOWN) ||
            child->hasEventListener(rt::event::MOUSE_UP))
            if (auto p = visibleCentre(stage, *child)) out.push_back(*p);
        if (const rt::Container* inner = child->asContainer()) collectButtons(stage, *inner, out);
    }
}

}  // namespace

// Joins two sources: the clips found by their listeners and the points the probe names. Doubles
// are not removed, so a spot named by both is listed twice.
std::vector<rt::Point> ScriptRunner::targets() {
    std::vector<rt::Point> points;
    if (stage_.numChildren() > 0)
        if (const rt::Container* root = stage_.getChildAt(0)->asContainer())
            collectButtons(stage_, *root, points);
    if (probe_)
        for (const rt::Point& p : probe_->pressPoints()) points.push_back(p);
    return points;
}

// Presses at most one button per call and tells whether it did, so callers can use it as their
// title test. Play is tried before Continue.
bool ScriptRunner::answerTitle() {
    for (const char* button : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"})
        if (rt::DisplayObject* o = findByPath(stage_, button); o && shown(*o)) {
            if (auto p = visibleCentre(stage_, *o)) {
                clickAt(p->x, p->y);
                return true;
            }
        }
    return false;
}

ExitCode ScriptRunner::soak(const ScriptCommand& c) {
    long frames = 0, seed = 0;
    if (!parseInt(c.args[0], frames) || frames < 0)
        return fail(c, "the frame count must be a whole number");
    if (!parseInt(c.args[1], seed) || seed < 0) return fail(c, "the seed must be a whole number");
    if (!probe_->currentScene()) return unavailable(c);
    out_ << "soak: seed " << seed << ", " << frames << " frames from "
         << probe_->currentScene().value_or("") << "\n";
    // The hands get a function rather than a list, so the targets are worked out from the stage as
    // it is when they ask.
    SoakHands hands(stage_, static_cast<uint64_t>(seed), [this] { return targets(); });
    long titles = 0;
    std::vector<std::string> scenes;
    bool onTitle = false;
    for (long i = 0; i < frames; ++i) {
        // The title is no place for random hands: its language and other pages lead away from
        // the game. Play, then Continue, as a player who goes on.
        if (answerTitle()) {
            // Counts visits, not presses: title buttons pressed on several frames in a row add
            // one. forget() is called at the start of a visit, before random input can go on.
            if (!onTitle) {
                ++titles;
                hands.forget();
            }
            onTitle = true;
        } else {
            onTitle = false;
            hands.step();
        }
        // The title press or the random step comes first, so the game handles it in this frame and
        // the scene is read after it.
        tick_();
        // The rooms played in (not the pier that a loading world shows before its restore).
        if (const auto scene = probe_->currentScene();
            scene && !scene->empty() && probe_->playing().value_or(false))
            if (std::find(scenes.begin(), scenes.end(), *scene) == scenes.end())
                scenes.push_back(*scene);
    }
    // Called after the last frame, before the counts are read.
    hands.letGo();
    const SoakCounts& n = hands.counts();
    out_ << "soak: seed " << seed << " done: " << n.clicks << " clicks, " << n.drags << " drags, "
         << n.longPresses << " long presses, " << n.moves << " moves, " << n.keys << " keys ("
         << n.escapes << " Escape), " << n.rests << " rests, " << n.touches << " by finger, "
         << titles << " returns from the title; scenes:";
    for (const auto& s : scenes) out_ << " " << s;
    out_ << "\n";
    return ExitCode::Ok;
}

ExitCode ScriptRunner::expectControl(const ScriptCommand& c) {
    // 7500 frames are five minutes at 25 a second.
    long max = 7500;
    if (!c.args.empty() && (!parseInt(c.args[0], max) || max < 0))
        return fail(c, "the frame limit must be a whole number");
    stage_.touchInput = false;
    // The probe's answer has three cases: none at all means it cannot tell, an empty text that
    // nobody is in control yet, and anything else names who is. The check comes before the tick,
    // so a limit of 0 looks at the current frame and plays none.
    for (long i = 0;; ++i) {
        const std::optional<std::string> who = probe_->control();
        if (!who) return unavailable(c);
        if (!who->empty()) {
            out_ << "in control after " << i << " frames: " << *who << " in "
                 << probe_->currentScene().value_or("") << "\n";
            return ExitCode::Ok;
        }
        if (i >= max)
            return fail(c, "the player has no control after " + std::to_string(max) +
                               " frames: " + probe_->busyText());
        // A player's hands: the menu's Continue when the pause menu shows, the title's Play
        // and Continue.
        if (const auto pause = probe_->pauseView(); pause && pause->paused)
            probe_->requestBack();
        else
            answerTitle();
        tick_();
    }
}

ExitCode ScriptRunner::runOne(const ScriptCommand& c) {
    const auto& a = c.args;
    double x = 0, y = 0;
    // Worked out once for the four pointer verbs; for other verbs the result is not used, so words
    // that are no numbers do no harm here.
    const bool point = a.size() == 2 && parseNumber(a[0], x) && parseNumber(a[1], y);
    if (c.verb == "wait") {
        long n = 0;
        if (!parseInt(a[0], n) || n < 0) return fail(c, "a frame count must be a whole number");
        for (long i = 0; i < n; ++i) tick_();
        return ExitCode::Ok;
    }
    // A press leaves the button down until a later release, so waits and moves between them make a
    // long press or a drag. None of the four ticks.
    if (c.verb == "click" || c.verb == "press" || c.verb == "release" || c.verb == "move") {
        if (!point) return fail(c, "needs two numbers X Y");
        if (c.verb == "click")
            clickAt(x, y);
        else if (c.verb == "press") {
            stage_.mouseMove(x, y);
            stage_.mouseDown(x, y);
        } else if (c.verb == "release")
            stage_.mouseUp(x, y);
        else
            stage_.mouseMove(x, y);
        return ExitCode::Ok;
    }
    if (c.verb == "pointer") {
        // What the next pointer input comes from: a finger, or a mouse or pen.
        if (a[0] != "touch" && a[0] != "mouse" && a[0] != "pen")
            return fail(c, "the pointer is touch, mouse or pen");
        // Stays in force for the commands after it until it is set again; expect-control sets it
        // back to mouse.
        stage_.touchInput = a[0] == "touch";
        return ExitCode::Ok;
    }
    if (c.verb == "screen") {
        // What the browser says of its screen: CSS pixels per stage unit and its main pointer
        // ("screen 0.65 touch" is a phone in landscape).
        char* end = nullptr;
        const double scale = std::strtod(a[0].c_str(), &end);
        // Beside the range this refuses words that do not start with a number and words with
        // something after it, such as "0.65x".
        if (end == a[0].c_str() || *end || !std::isfinite(scale) || scale <= 0 || scale > 100)
            return fail(c, "the scale is a number of CSS pixels per stage unit");
        if (a[1] != "touch" && a[1] != "mouse") return fail(c, "the screen is touch or mouse");
        stage_.cssScale = scale;
        stage_.touchScreen = a[1] == "touch";
        return ExitCode::Ok;
    }
    if (c.verb == "key") {
        long code = 0;
        // Code 49 is sent with the text "1"; codes outside 48 to 57 are sent with an empty text.
        if (!parseInt(a[0], code) || code < 0 || code > 255) return fail(c, "key codes are 0-255");
        // A digit's key also carries its character, as a browser's does (the keypad reads it).
        const std::string key =
            code >= '0' && code <= '9' ? std::string(1, static_cast<char>(code)) : std::string();
        // Down and up go out between the same two ticks, so code that looks at held keys once a
        // frame will not see this one.
        stage_.keyDown(static_cast<int>(code), key);
        stage_.keyUp(static_cast<int>(code));
        return ExitCode::Ok;
    }
    if (c.verb == "click-clip") {
        rt::DisplayObject* o = findByPath(stage_, a[0]);
        if (!o) return fail(c, "no clip at '" + a[0] + "'");
        // Tests where the clip is, not whether it is visible, so a hidden clip on the stage is
        // still clicked at its place.
        auto p = visibleCentre(stage_, *o);
        if (!p) return fail(c, "'" + a[0] + "' is not on the visible stage");
        clickAt(p->x, p->y);
        return ExitCode::Ok;
    }
    if (c.verb == "expect-label") {
        // An empty stage, or a root that is no Clip, reads as an empty label and so fails the
        // comparison with the actual root label in the message.
        auto* root = stage_.numChildren() ? dynamic_cast<rt::Clip*>(stage_.getChildAt(0)) : nullptr;
        const std::string label = root ? root->currentLabel() : "";
        if (label != a[0]) return fail(c, "root label is \"" + label + "\", not \"" + a[0] + "\"");
        return ExitCode::Ok;
    }

    // Game-level commands.
    if (!probe_) return unavailable(c);
    if (c.verb == "wait-idle") {
        long max = 25 * 60;
        if (!a.empty() && (!parseInt(a[0], max) || max < 0))
            return fail(c, "the frame limit must be a whole number");
        // The waiting loops here share this shape: ask, then give up at the limit, then tick.
        // "wait-idle 3" asks four times and plays at most three frames, and a state already
        // reached costs none.
        for (long i = 0;; ++i) {
            auto idle = probe_->idle();
            if (!idle) return unavailable(c);
            if (*idle) return ExitCode::Ok;
            if (i >= max) return fail(c, "still busy after " + std::to_string(max) + " frames");
            tick_();
        }
    }
    if (c.verb == "wait-walk") {
        long max = 500;
        if (!a.empty() && (!parseInt(a[0], max) || max < 0))
            return fail(c, "the frame limit must be a whole number");
        for (long i = 0;; ++i) {
            auto walking = probe_->walking();
            if (!walking) return unavailable(c);
            if (!*walking) return ExitCode::Ok;
            if (i >= max)
                return fail(c, "a character still walks after " + std::to_string(max) + " frames");
            tick_();
        }
    }
    if (c.verb == "pause" || c.verb == "resume") {
        const bool pausing = c.verb == "pause";
        long max = 10;
        if (!a.empty() && (!parseInt(a[0], max) || max < 0))
            return fail(c, "the frame limit must be a whole number");
        const std::optional<PauseView> before = probe_->pauseView();
        if (!before) return unavailable(c);
        // Refuses to start from the wrong state, since the same back request serves both verbs and
        // would do the opposite.
        if (pausing ? !before->running : !before->paused)
            return fail(c, pausing ? "the game is not running" : "the game is not paused");
        if (!probe_->requestBack()) return unavailable(c);
        // Ticks before it asks, so the request gets a frame to act in: a limit of 0 still plays
        // one and the usual 10 plays up to 11. paused and running are read separately because the
        // change may pass through frames where neither holds.
        for (long i = 0;; ++i) {
            tick_();
            const std::optional<PauseView> now = probe_->pauseView();
            if (!now) return unavailable(c);
            if (pausing ? now->paused : now->running) return ExitCode::Ok;
            if (i >= max)
                return fail(c, std::string(pausing ? "not paused" : "still paused") + " after " +
                                   std::to_string(max) + " frames");
        }
    }
    if (c.verb == "expect-standing") {
        double wantX = 0, wantY = 0;
        if (!parseNumber(a[1], wantX) || !parseNumber(a[2], wantY))
            return fail(c, "needs an item id and two numbers X Y");
        auto pose = probe_->pose(a[0]);
        if (!pose) return unavailable(c);
        if (!pose->found) return fail(c, "no character clip for " + a[0]);
        if (pose->walking) return fail(c, a[0] + " is walking");
        // A test of the beginning only, so any label that starts with Stand passes.
        if (pose->label.rfind("Stand", 0) != 0)
            return fail(c, a[0] + " shows \"" + pose->label + "\", not a stand label");
        // Half a stage unit is allowed on each axis: for a wanted x of 100, 99.6 passes and 100.6
        // fails.
        if (std::fabs(pose->at.x - wantX) > 0.5 || std::fabs(pose->at.y - wantY) > 0.5) {
            std::ostringstream where;
            where << a[0] << " stands at " << pose->at.x << " " << pose->at.y;
            return fail(c, where.str());
        }
        return ExitCode::Ok;
    }
    if (c.verb == "click-item" || c.verb == "click-box") {
        std::optional<rt::Point> p;
        if (c.verb == "click-item")
            p = probe_->itemPoint(a[0]);
        else {
            long n = 0;
            if (!parseInt(a[0], n) || n < 1 || n > 26) return fail(c, "boxes are numbered 1-26");
            p = probe_->boxPoint(static_cast<int>(n));
        }
        // An item or box without a point ends as unavailable, not as a failed expectation.
        if (!p) return unavailable(c);
        clickAt(p->x, p->y);
        return ExitCode::Ok;
    }
    if (c.verb == "click-answer") {
        long n = 0;
        if (!parseInt(a[0], n) || n < 1 || n > 3) return fail(c, "answer rows are numbered 1-3");
        const auto p = probe_->answerPoint(static_cast<int>(n));
        // Two layers of optional: the outer one empty means the probe cannot tell, the inner one
        // empty that no such row shows.
        if (!p) return unavailable(c);
        if (!*p) return fail(c, "no dialog window shows answer row " + a[0]);
        clickAt((*p)->x, (*p)->y);
        return ExitCode::Ok;
    }
    if (c.verb == "wait-answers") {
        // Until an options window shows its answers (the lines before it said or skipped).
        long max = 25 * 60;
        if (!a.empty() && (!parseInt(a[0], max) || max < 0))
            return fail(c, "the frame limit must be a whole number");
        for (long i = 0;; ++i) {
            const auto p = probe_->answerPoint(1);
            // Unlike click-answer this does not separate the two empty cases; it goes on waiting
            // through both until the limit.
            if (p && *p) return ExitCode::Ok;
            if (i >= max)
                return fail(c, "no answers shown after " + std::to_string(max) + " frames");
            tick_();
        }
    }
    if (c.verb == "wait-log") {
        // Until a line of the development log holds TEXT (ten minutes of play at most).
        for (long i = 0;; ++i) {
            const auto found = probe_->logContains(a[0]);
            if (!found) return unavailable(c);
            if (*found) return ExitCode::Ok;
            if (i >= 25 * 600) return fail(c, "not logged after 15000 frames");
            tick_();
        }
    }
    if (c.verb == "wait-scene") {
        // Until the scene is ID (a cut-scene that goes on through several rooms).
        long max = 25 * 60;
        if (a.size() > 1 && (!parseInt(a[1], max) || max < 0))
            return fail(c, "the frame limit must be a whole number");
        for (long i = 0;; ++i) {
            const auto scene = probe_->currentScene();
            if (!scene) return unavailable(c);
            // Checked before the first tick, so a scene that already shows passes at once.
            if (*scene == a[0]) return ExitCode::Ok;
            if (i >= max)
                return fail(c, "the scene is still " + *scene + " after " + std::to_string(max) +
                                   " frames");
            tick_();
        }
    }
    if (c.verb == "drag-item") {
        // One press picks the carried item up from its box, the next drops it on the target;
        // with "hold" the press is held, carried over the target in a few steps and released
        // there.
        const bool hold = a.size() == 3;
        if (hold && a[2] != "hold") return fail(c, "the third word of drag-item is hold");
        const std::optional<rt::Point> from = probe_->itemPoint(a[0]);
        if (!from) return unavailable(c);
        if (hold) {
            stage_.mouseMove(from->x, from->y);
            stage_.mouseDown(from->x, from->y);
        } else {
            clickAt(from->x, from->y);
        }
        // Gives the game a frame to take the press in. The target's point is asked for after it,
        // so it fits the stage as it is once the item has been picked up.
        tick_();
        const std::optional<rt::Point> to = probe_->itemPoint(a[1]);
        if (!to) return unavailable(c);
        if (!hold) {
            clickAt(to->x, to->y);
            return ExitCode::Ok;
        }
        const int steps = 4;
        // From x = 100 to x = 300 the moves go to 150, 200, 250 and 300 with a frame after each,
        // so the game sees the item pass along the way and reach the target before the release.
        for (int i = 1; i <= steps; ++i) {
            stage_.mouseMove(from->x + (to->x - from->x) * i / steps,
                             from->y + (to->y - from->y) * i / steps);
            tick_();
        }
        stage_.mouseUp(to->x, to->y);
        return ExitCode::Ok;
    }
    if (c.verb == "new-game") {
        // The start scene is named before the loader picks it; then the title's Play and the
        // instructions' Continue, each pressed once it shows, and frames until play begins.
        if (!probe_->startIn(a[0]))
            return fail(c, "no new game can begin in " + a[0] + " (no such room, or too late)");
        for (const char* button :
             {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) {
            std::optional<rt::Point> p;
            // Looks before it ticks, so a button already there is pressed without a wait. Each of
            // the two has its own limit of about 600 frames, 24 seconds at 25 a second.
            for (int i = 0; i <= 600 && !p; ++i) {
                if (rt::DisplayObject* o = findByPath(stage_, button))
                    p = visibleCentre(stage_, *o);
                if (!p) tick_();
            }
            if (!p) return fail(c, std::string(button) + " never showed");
            clickAt(p->x, p->y);
        }
        for (long i = 0;; ++i) {
            auto playing = probe_->playing();
            if (!playing) return unavailable(c);
            if (*playing) return ExitCode::Ok;
            if (i >= 25 * 60) return fail(c, "not playing after 1500 frames");
            tick_();
        }
    }
    if (c.verb == "wait-play") {
        long max = 25 * 60;
        if (!a.empty() && (!parseInt(a[0], max) || max < 0))
            return fail(c, "the frame limit must be a whole number");
        for (long i = 0;; ++i) {
            auto playing = probe_->playing();
            if (!playing) return unavailable(c);
            if (*playing) return ExitCode::Ok;
            if (i >= max) return fail(c, "not playing after " + std::to_string(max) + " frames");
            tick_();
        }
    }
    if (c.verb == "save") {
        for (long i = 0;; ++i) {
            // 0 means saved, a negative number failed, and a positive one still at work, so a
            // frame is played and the step asked for again.
            auto step = probe_->saveStep();
            if (!step) return unavailable(c);
            if (*step == 0) return ExitCode::Ok;
            if (*step < 0) return fail(c, "the game was not saved");
            if (i >= 25 * 20) return fail(c, "still saving after 500 frames");
            tick_();
        }
    }
    if (c.verb == "skip") {
        auto done = probe_->skip();
        // Only a missing answer matters here; what the answer holds is not looked at.
        if (!done) return unavailable(c);
        return ExitCode::Ok;
    }
    if (c.verb == "expect-sounds") {
        auto started = probe_->soundsStarted();
        if (!started) return unavailable(c);
        // The lists must match in order and in number. Without arguments the command passes only
        // when no sound was started.
        if (*started == a) return ExitCode::Ok;
        std::string heard;
        for (const auto& name : *started) heard += (heard.empty() ? "" : " ") + name;
        return fail(c, "the sounds started were: " + (heard.empty() ? "none" : heard));
    }
    if (c.verb == "give" || c.verb == "add-action") {
        // An empty answer means the probe cannot do it, false that the game refused the id; the
        // two end with different exit codes.
        auto done = c.verb == "give" ? probe_->give(a[0]) : probe_->addAction(a[0]);
        if (!done) return unavailable(c);
        return *done ? ExitCode::Ok : fail(c, "no room defines it");
    }
    if (c.verb == "take") {
        auto done = probe_->take(a[0]);
        if (!done) return unavailable(c);
        return *done ? ExitCode::Ok : fail(c, "it is not carried");
    }
    if (c.verb == "expect-score") return expectScore(c);
    if (c.verb == "soak") return soak(c);
    if (c.verb == "expect-control") return expectControl(c);
    if (c.verb == "expect-scene") {
        auto s = probe_->currentScene();
        if (!s) return unavailable(c);
        return *s == a[0] ? ExitCode::Ok : fail(c, "the scene is " + *s);
    }
    using Check = std::function<std::optional<bool>(const std::string&)>;
    // One row per yes-or-no question: which to ask, the answer wanted and the reason given when it
    // differs. The two -no- verbs ask the same question as their partners with `want` turned
    // round.
    const struct {
        const char* verb;
        Check check;
        bool want;
        const char* what;
    } checks[] = {
        {"expect-action", [&](const std::string& s) { return probe_->hasAction(s); }, true,
         "action not done"},
        {"expect-no-action", [&](const std::string& s) { return probe_->hasAction(s); }, false,
         "action done"},
        {"expect-inventory", [&](const std::string& s) { return probe_->hasInventory(s); }, true,
         "not in the inventory"},
        {"expect-no-inventory", [&](const std::string& s) { return probe_->hasInventory(s); },
         false, "in the inventory"},
        {"expect-log", [&](const std::string& s) { return probe_->logContains(s); }, true,
         "no such log line"},
        {"expect-text", [&](const std::string& s) { return probe_->showsText(s); }, true,
         "no balloon or caption shows it"},
    };
    for (const auto& k : checks)
        if (c.verb == k.verb) {
            auto r = k.check(a[0]);
            if (!r) return unavailable(c);
            // A missing answer was dealt with above, so it cannot pass as a "no" for the verbs
            // that want false.
            return *r == k.want ? ExitCode::Ok : fail(c, k.what);
        }
    // Reached by a verb that has a row in kVerbs but no branch above.
    return unavailable(c);
}

}  // namespace headless
