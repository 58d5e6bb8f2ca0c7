// The headless driver's script language: one command a line, '#' starts a comment.
//
//   wait N            run N ticks
//   click X Y         press and release at a stage point (press X Y, release X Y, move X Y)
//   key CODE          key down and up
//   click-clip PATH   click the centre of the visible part of the clip at a dotted path
//                     from the root, e.g. mcPresentation.btnMainJugar
//   expect-label L    the root's current label is L
//
// Commands about the game itself (wait-idle [MAX]: until play is idle, failing after MAX frames;
// wait-walk [MAX]: until no character walks, failing after MAX frames, 500 unless given;
// expect-standing ID X Y: the character item ID stands still, on a stand label, at the stage
// point X Y within half a pixel; click-item, drag-item ID TARGET, click-box, expect-scene,
// expect-action, expect-no-action, expect-inventory, expect-no-inventory, expect-log,
// expect-text TEXT: a balloon or caption shows TEXT, skip: a press that cuts a line short,
// click-answer N: a click on answer row N, 1 to 3, of the open dialog window; wait-answers
// [MAX]: until a dialog window shows its answers, failing after MAX frames; wait-scene ID [MAX]:
// until the scene is ID, failing after MAX frames; wait-log TEXT: until a line of the log holds
// TEXT, failing after 15000 frames; expect-sounds
// [NAME...]: the sounds started since the last expect-sounds (or the start) were these, in this
// order, and no others; new-game SCENE: from the title, Play and the instructions' Continue to
// a new game that begins in SCENE (the room's test start kit), until play begins; pause [MAX] and
// resume [MAX]: the request that the gear or Continue makes, then frames until the menu shows
// and the game stands still, or until play goes on, failing after MAX frames, 10 unless given) are
// answered by the game's probe; without one they stop the script as not available yet.
//
//   soak FRAMES SEED  FRAMES frames of random input drawn from SEED (host/native/soak.h): the
//                     pointer on the stage and the keys the game answers. The title, when the
//                     pause menu's way out or the win screen's leads there, is answered as a
//                     player who goes on playing: Play, then Continue. The seed and what the
//                     hands did are printed.
//   expect-control [MAX]  hands off: the held button and keys let go, an open pause menu closed
//                     (its Continue), the title answered with Play and Continue; then within MAX
//                     frames (7500 unless given) the player has the game again: play idle (as
//                     wait-idle), a dialog window showing its answers, a task screen showing a
//                     button that takes clicks (the loss screen's way back, a keypad, a close-up),
//                     or the win screen with its way to the title.
//
//   expect-score [N]  the win screen shows the score that the frames counted give: 20,000
//                     points, 100,000 for finishing and 300,000,000 over the frames of the
//                     score's clock (rounded), the clock counting no more frames than were
//                     played; with N, the score is N too. The numbers are printed.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/geom.h"

namespace rt {
class Stage;
class Clip;
class DisplayObject;
}  // namespace rt

namespace headless {

struct ScriptCommand {
    int line = 0;
    std::string text;  // the line as written, for messages
    std::string verb;
    std::vector<std::string> args;
};

// Parses a whole script; a malformed line is an error naming its line number.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string* error);

// What the game tells the driver about itself. Each answer is empty while the game cannot
// give it, and the driver then reports the command as not available yet.
// Where a character is and what it shows.
struct CharacterPose {
    bool found = false;  // the item exists and has a clip
    bool walking = false;
    std::string label;  // the clip's current frame label
    rt::Point at;       // the clip's position on the stage
};

// Where the pause stands: settled behind the menu, or running with the menu closed; both false
// while a request is being carried out.
struct PauseView {
    bool paused = false;
    bool running = false;
};

// The score of a finished game as the win screen shows it, and the frames the game counted.
struct ScoreView {
    std::string shown;     // the score as written on the win screen; empty while none shows
    long scoreFrames = 0;  // frames of the score's clock (play, less the spans it was stopped)
    long playFrames = 0;   // every frame of play since the game began
};

class GameProbe {
public:
    virtual ~GameProbe() = default;
    virtual std::optional<bool> idle() { return std::nullopt; }
    virtual std::optional<bool> walking() { return std::nullopt; }
    virtual std::optional<CharacterPose> pose(const std::string&) { return std::nullopt; }
    virtual std::optional<rt::Point> itemPoint(const std::string&) { return std::nullopt; }
    virtual std::optional<rt::Point> boxPoint(int) { return std::nullopt; }
    // The next new game begins in this scene; false once the start scene is chosen.
    virtual bool startIn(const std::string&) { return false; }
    virtual std::optional<std::string> currentScene() { return std::nullopt; }
    virtual std::optional<bool> hasAction(const std::string&) { return std::nullopt; }
    virtual std::optional<bool> hasInventory(const std::string&) { return std::nullopt; }
    virtual std::optional<bool> logContains(const std::string&) { return std::nullopt; }
    // A shown balloon or caption holds the text (the whole text, or a part of it).
    virtual std::optional<bool> showsText(const std::string&) { return std::nullopt; }
    // A press that reaches the main timeline's press handler, as one that cuts a line short.
    virtual std::optional<bool> skip() { return std::nullopt; }
    // One frame's step of saving from the pause menu, as the player does it: 1 still going,
    // 0 saved and playing again, -1 the save failed or cannot be made.
    virtual std::optional<int> saveStep() { return std::nullopt; }
    // Play has begun (or resumed) and is not paused.
    virtual std::optional<bool> playing() { return std::nullopt; }
    // The middle of answer row n of the open dialog window; nothing inside while no window
    // shows that row.
    virtual std::optional<std::optional<rt::Point>> answerPoint(int) { return std::nullopt; }
    virtual std::optional<PauseView> pauseView() { return std::nullopt; }
    // The names of the sounds started since the last call, in the order they started.
    virtual std::optional<std::vector<std::string>> soundsStarted() { return std::nullopt; }
    // Asks for the menu to open or close, as the gear and Continue do; false when it cannot.
    virtual bool requestBack() { return false; }
    // A test's start kit for a room played on its own: the item put into the inventory as an
    // INVENTORY task gives it (false: no room defines it), a flag added as an ACTION task adds
    // it (what another room's puzzle would have left).
    virtual std::optional<bool> give(const std::string&) { return std::nullopt; }
    virtual std::optional<bool> addAction(const std::string&) { return std::nullopt; }
    // The item taken out of the inventory as an INVENTORY DELETE task takes it (false: it is not
    // carried): a state a test needs that the kit gave away.
    virtual std::optional<bool> take(const std::string&) { return std::nullopt; }
    virtual std::optional<ScoreView> score() { return std::nullopt; }
    // What gives the player the game right now ("play", "the dialog's answers", a screen's
    // name, "the win screen"); "" while nothing does.
    virtual std::optional<std::string> control() { return std::nullopt; }
    // What holds the game while control() gives nothing, for a failure's message.
    virtual std::string busyText() { return {}; }
    // The points that take a press right now: the room's items, the inventory's boxes.
    virtual std::vector<rt::Point> pressPoints() { return {}; }
};

enum class ExitCode { Ok = 0, ExpectationFailed = 1, Unavailable = 2 };

// Runs commands against a stage; `tick` advances the whole host by one frame.
class ScriptRunner {
public:
    ScriptRunner(rt::Stage& stage, std::function<void()> tick, GameProbe* probe, std::ostream& out);
    ExitCode run(const std::vector<ScriptCommand>& commands);
    // The script stops on the first frame that shows this scene (a walkthrough cut where a room
    // is first entered); reached() tells whether it did.
    void stopAtScene(const std::string& scene) { stopScene_ = scene; }
    bool reached() const { return reached_; }
    // A short summary of where the run stands, printed with a failure.
    std::string stateText() const;

private:
    ExitCode runOne(const ScriptCommand& c);
    ExitCode expectScore(const ScriptCommand& c);
    ExitCode soak(const ScriptCommand& c);
    ExitCode expectControl(const ScriptCommand& c);
    // One step of the title's Play then Continue; false when no title shows.
    bool answerTitle();
    // The points of buttons that take clicks, and the probe's press points.
    std::vector<rt::Point> targets();
    ExitCode fail(const ScriptCommand& c, const std::string& why);
    ExitCode unavailable(const ScriptCommand& c);
    void clickAt(double x, double y);

    rt::Stage& stage_;
    std::function<void()> tick_;
    GameProbe* probe_;
    std::ostream& out_;
    std::string stopScene_;
    bool reached_ = false;
};

// The clip at a dotted path below the root ("a.b.c", "root.a.b"), following fields and named
// children (rt::resolvePath); nullptr when a piece is missing or empty.
rt::DisplayObject* findByPath(rt::Stage& stage, const std::string& path);
// Centre of the part of an object's bounds that lies on the stage.
std::optional<rt::Point> visibleCentre(rt::Stage& stage, const rt::DisplayObject& obj);

}  // namespace headless
