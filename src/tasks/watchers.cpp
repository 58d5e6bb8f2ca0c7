// Event watchers (CHECK_EVENT tasks): their builder calls, their preparation once every room is
// built (the exclusion lists split from their texts, the countdown clip pointed back to its
// watcher, the danger zone of a HIT_CHAR watcher found among the scene clip's children), and
// their run: armed and disarmed by actions, tested once a frame by the scheduler's event pass,
// firing into the pending flow; a countdown counts one second per 26 tests.
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Empty names are dropped, so an empty list gives an empty vector. "A;;B;" yields A and B: the gap
// between the two semicolons and the one after the last are both read as empty names and skipped.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t cut = list.find(';', start);
        const std::string name =
            list.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!name.empty()) out.push_back(name);
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return out;
}

// Keeps the text and the split names in step. The separator goes in only when there is text
// already, so "A" followed by "B;C" becomes "A;B;C" with three names.
void Append(std::string& text, std::vector<std::string>& names, const std::string& list) {
    for (const std::string& name : Split(list)) names.push_back(name);
    text = text.empty() ? list : text + ";" + list;
}

}  // namespace

void objTask::SetExcludedFlows(const std::string& list) {
    Append(ExcludedFlowsText, ExcludedFlows, list);
}

void objTask::SetExcludedItems(const std::string& list) {
    Append(ExcludedItemsText, ExcludedItems, list);
}

// Replaces the former list, text and names alike, where the two exclusion setters above add to
// theirs.
void objTask::SetAllowedFlows(const std::string& list) {
    AllowedFlowsText = list;
    AllowedFlows = Split(list);
}

namespace tasks {

// False when the engine had to stop (a HIT_CHAR zone missing from the scene clip).
bool PrepareWatcher(objTask& task, objFriend& flow) {
    objItem* owner = flow.Item;
    objScene* scene = owner ? owner->Scene : nullptr;
    // A watcher that names no item, or names CURRENT_DELAY, takes the item that owns its flow.
    // With no owner the name stays as it was.
    if ((task.ItemName.empty() || task.ItemName == "CURRENT_DELAY") && owner)
        task.ItemName = owner->ID;
    // The enabling action is put in play here; EnableCheck takes it out again when the watcher is
    // armed.
    if (task.AutoStart) Engine::AddAction(task.EnableAction);
    if (task.mcTimer) task.mcTimer->fields.set("padre", rt::Value(task.SerialIndex));
    if (task.Subtype == "HIT_CHAR") {
        rt::DisplayObject* zone =
            scene && scene->Movie ? scene->Movie->getChildByName(task.HitMovieName) : nullptr;
        // Fires looks the zone up anew by the same name on each test. A flow without an item, a
        // scene or a scene clip also ends here, with the engine stopped and the lists below left
        // unsplit.
        if (!zone) {
            game::WriteLog("FATAL ERROR ... no se encontro el movie: " + task.HitMovieName +
                           " para el check event hitchar... " + flow.Name + "!!!!!!");
            Engine::StopEngine();
            return false;
        }
        // The zone only marks an area, so it is drawn in test mode alone.
        zone->setVisible(Monitor::TestMode());
    }
    // Only an empty list is split from its text. Names that a setter has already split stay as
    // they are and are not added twice.
    if (task.ExcludedFlows.empty()) task.ExcludedFlows = Split(task.ExcludedFlowsText);
    if (task.ExcludedItems.empty()) task.ExcludedItems = Split(task.ExcludedItemsText);
    if (task.AllowedFlows.empty()) task.AllowedFlows = Split(task.AllowedFlowsText);
    return true;
}

}  // namespace tasks

// ---- Running: arming, disarming, the tests and the countdown ----

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& n : list)
        if (n == name) return true;
    return false;
}

// The root is searched before the current scene's clip, so a path that exists in both gives the
// one under the root. A path found in neither gives null, without a log line.
rt::DisplayObject* FindMovie(const std::string& path) {
    if (path.empty()) return nullptr;
    if (rt::DisplayObject* found = game::findChild(Engine::ctx().root, path)) return found;
    objScene* scene = Engine::world().curScene;
    return scene && scene->Movie ? game::findChild(scene->Movie.get(), path) : nullptr;
}

// A clip a test names; a missing one is logged each time and the test does not fire.
rt::DisplayObject* FindNamed(const std::string& path) {
    rt::DisplayObject* clip = FindMovie(path);
    if (!clip) game::WriteLog("EL MOVIE :" + path + " no existe");
    return clip;
}

rt::Point StagePoint(rt::DisplayObject& o) {
    return o.localToGlobal({0, 0});
}

// Tests one point, the source's own (0,0) carried to stage coordinates, against the drawn shape of
// the target. Overlapping outlines are not enough, and a missing clip on either side counts as no
// hit.
bool OriginInShape(rt::DisplayObject* source, rt::DisplayObject* target) {
    if (!source || !target) return false;
    const rt::Point p = StagePoint(*source);
    return target->hitTestPoint(p.x, p.y, true);
}

// Both ends of the range count: with FirstFrame 10 and LastFrame 12, frames 10, 11 and 12 pass.
// The cast turns a missing object, or one that has no frames, into null, which fails the test.
bool FrameWithin(const objTask& task) {
    auto* clip = dynamic_cast<rt::Clip*>(FindNamed(task.FrameMovieName));
    return clip && clip->currentFrame() >= task.FirstFrame &&
           clip->currentFrame() <= task.LastFrame;
}

// The sign of scaleX tells which way a clip is mirrored. No clip named means no condition, while a
// named clip that is missing fails. Any OrientSign other than POSITIVE asks for a negative scale,
// and a scale of 0 counts as positive.
bool OrientationHolds(const objTask& task) {
    if (task.OrientMovie.empty()) return true;
    rt::DisplayObject* clip = FindMovie(task.OrientMovie);
    if (!clip) return false;
    return task.OrientSign == "POSITIVE" ? clip->scaleX() >= 0 : clip->scaleX() < 0;
}

// Decides whether the event holds at this moment, without changing the task; PerformCheck acts on
// the answer. HIT_MOVIE_FRAME is answered before CheckActionRules, so the required and forbidden
// actions do not bear on it. An unknown subtype never fires.
bool Fires(objTask& task) {
    const std::string& kind = task.Subtype;
    if (kind == "HIT_MOVIE_FRAME") {
        if (!FrameWithin(task)) return false;
        rt::DisplayObject* source = game::findChild(Engine::ctx().root, task.HitSourceMovie);
        rt::DisplayObject* target = game::findChild(Engine::ctx().root, task.HitTargetMovie);
        if (!source || !target) return false;
        // HitByPoint narrows the test to the source's origin inside the target's shape; otherwise
        // the two objects are tested against each other.
        return task.HitByPoint ? OriginInShape(source, target) : source->hitTestObject(*target);
    }
    if (!task.CheckActionRules()) return false;
    if (kind == "HIT_CHAR") {
        if (!OrientationHolds(task)) return false;
        objScene* scene = Engine::world().curScene;
        rt::Clip* hero = scene ? scene->Personaje : nullptr;
        if (!hero) return false;
        rt::DisplayObject* zone = FindNamed(task.HitMovieName);
        if (!zone) return false;
        // The point tested is the origin of the character's mcBase child when there is one, else
        // that of the character clip itself.
        rt::DisplayObject* base = hero->getChildByName("mcBase");
        return OriginInShape(base ? base : hero, zone);
    }
    if (kind == "HIT_MOVIE")
        return OrientationHolds(task) &&
               OriginInShape(FindNamed(task.HitSourceMovie), FindNamed(task.HitTargetMovie));
    if (kind == "MATCH_FRAME") return OrientationHolds(task) && FrameWithin(task);
    if (kind == "FAMILY") {
        objFamily* family = tasks::FindFamily(task.Family);
        return family && family->IsComplete();
    }
    if (kind == "X_VALUE") {
        rt::DisplayObject* clip = FindNamed(task.XValueMovieName);
        // The margin is open at both ends: for an XValue of 400 the clip must be beyond 350 and
        // short of 450.
        return clip && std::fabs(clip->x() - task.XValue) < 50;
    }
    // The action rules passed above are the whole condition of this kind.
    if (kind == "HAVE_ACTION") return true;
    if (kind == "TIMER") return task.TimerCounter == 0;
    return false;
}

std::string TwoDigits(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

void ShowTimerText(objTask& task) {
    if (!task.mcTimer) return;
    if (auto* text = game::find<rt::TextField>(task.mcTimer.get(), "txtTimer"))
        text->setText(task.GetTimerText());
}

}  // namespace

// An empty name sets no condition. When both are named, the required action must be present and
// the forbidden one absent.
bool objTask::CheckActionRules() const {
    if (!RequireAction.empty() && !Engine::HaveAction(RequireAction)) return false;
    if (!ForbidAction.empty() && Engine::HaveAction(ForbidAction)) return false;
    return true;
}

bool objTask::IsExcludedFlowRunning() const {
    const objFriend* main = Engine::tasks().curFlowFriend;
    return main && Contains(ExcludedFlows, main->Name);
}

bool objTask::IsExcludedItemRunning() const {
    const objFriend* main = Engine::tasks().curFlowFriend;
    return main && main->Item && Contains(ExcludedItems, main->Item->ID);
}

// Without a main flow the answer is false, and an empty list allows no flow.
bool objTask::IsInAllowedFlows() const {
    const objFriend* main = Engine::tasks().curFlowFriend;
    return main && Contains(AllowedFlows, main->Name);
}

// Arms the watcher, first removing the actions of an earlier firing and the two that switch it on
// and off. A countdown in state E or S is reset to S and so starts again from TimerSeconds; one in
// state P skips the reset and resumes with the count it had.
void objTask::EnableCheck() {
    HasEnableAction = false;
    Engine::RemoveAction(ActionsOnFire);
    tasks::RemoveActions(ActionsOnFire2);
    Engine::RemoveAction(DisableAction);
    Engine::RemoveAction(EnableAction);
    if (Subtype == "TIMER" && TimerState != "P") ResetTimer();
    Finish();
    Waiting = true;
    if (Subtype == "TIMER") {
        if (TimerState == "S")
            StartTimer();
        else if (TimerState == "P")
            ResumeTimer();
    }
}

void objTask::DisableCheck() {
    HasDisableAction = false;
    if (Subtype == "TIMER") {
        // A countdown that is not running leaves at once, so Waiting and the pending flow stay
        // untouched.
        if (TimerState == "S") {
            game::WriteLog(
                "No está corriendo el timer ... no se tiene que deshabilitar nada, se invoco de "
                "Engine!!!!");
            return;
        }
        StopTimer();
    }
    Waiting = false;
    Finish();
    // A reference to the world's own pointer, so clearing it below cancels the launch. The pending
    // flow is matched by name against the flow this watcher launches; another watcher's flow stays
    // pending.
    objFriend*& pending = Engine::world().FriendToLunch;
    if (pending && pending->Name == FriendToLunch) pending = nullptr;
}

// A free flow runs beside the others, so nothing is stopped for it. Otherwise StopMainFlowOnly
// limits the stop to the main flow's tasks, and does nothing when there is no main flow.
void objTask::StopFlowsAfterCheck() {
    if (LaunchAsFreeFlow) return;
    if (!StopMainFlowOnly)
        tasks::StopAllTasks();
    else if (objFriend* main = Engine::tasks().curFlowFriend)
        tasks::StopAllTasks(main);
}

void objTask::PerformCheck(bool checkOnly) {
    TasksState& ts = Engine::tasks();
    // The pause action is used up by the test that sees it, and that test goes no further. A
    // running countdown moves to P and waits there until EnableCheck resumes it.
    if (!PauseAction.empty() && Engine::HaveAction(PauseAction)) {
        Engine::RemoveAction(PauseAction);
        if (Subtype == "TIMER" && TimerState == "E") PauseTimer();
        State = 1;
        return;
    }
    // The countdown ticks before checkOnly and the exclusions are looked at, so it goes on while
    // firing is held back. If it reaches 0 during an excluded flow, it fires on the first full
    // test after that flow ends.
    if (Subtype == "TIMER") TickTimer();
    if (checkOnly) return;
    if (IsExcludedFlowRunning() || IsExcludedItemRunning() || ts.SceneChangeTask) {
        State = 1;
        return;
    }
    if (!Fires(*this)) {
        Finish();
        return;
    }
    // Firing disarms the watcher; EnableCheck sets Waiting again.
    Waiting = false;
    if (Subtype == "TIMER") {
        if (mcTimer) mcTimer->setVisible(false);
        ts.TimerTask = nullptr;
        game::WriteLog("***************TIMER ALCANZADO :" + (Friend ? Friend->Name : "") +
                       " (ENTERFRAME=" + std::to_string(Engine::state().NewVersion) + ")");
    }
    tasks::PerformDelay(*this);
    StopFlowsAfterCheck();
    CheckCode = 5;
    Engine::AddAction(ActionsOnFire);
    tasks::AddActions(ActionsOnFire2);
}

// TimerState is S when stopped, E when running and P when paused.
void objTask::ResetTimer() {
    TimerCounter = TimerSeconds;
    TimerFrameCounter = 0;
    TimerState = "S";
}

namespace {

// A development run (the test configuration) shows the panel's timer buttons and lets them act
// on the countdown that runs.
bool DevelopmentRun() {
    return Engine::ctx().shell && Engine::ctx().shell->TestVersion;
}

void ShowTimerButtons(bool paused) {
    game::show(Engine::ctx().root, "btnTimerAlcanzar", true);
    game::show(Engine::ctx().root, "btnTimerPausar", !paused);
    game::show(Engine::ctx().root, "btnTimerContinuar", paused);
}

}  // namespace

void objTask::StartTimer() {
    TimerCounter = TimerSeconds;
    TimerFrameCounter = 0;
    if (mcTimer) mcTimer->setVisible(true);
    ShowTimerText(*this);
    TimerState = "E";
    if (DevelopmentRun()) {
        ShowTimerButtons(false);
        Engine::tasks().TimerTask = this;
    }
}

void objTask::PauseTimer() {
    TimerState = "P";
    if (DevelopmentRun()) {
        ShowTimerButtons(true);
        Engine::tasks().TimerTask = this;
    }
}

void objTask::ResumeTimer() {
    TimerState = "E";
}

// The panel's buttons are hidden only if they act on this countdown; another one that holds them
// keeps them.
void objTask::StopTimer() {
    TimerState = "S";
    if (mcTimer) {
        mcTimer->setVisible(false);
        mcTimer->setAlpha(1);
    }
    if (Engine::tasks().TimerTask == this) {
        Engine::tasks().TimerTask = nullptr;
        for (const char* b : {"btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"})
            game::show(Engine::ctx().root, b, false);
    }
}

// The frame counter climbs from 0 to 25 and the next tick takes a second off, so a TimerSeconds of
// 2 reaches 0 on the 52nd tick. At 0 the count stays put and never goes negative.
void objTask::TickTimer() {
    if (TimerState != "E" || TimerCounter <= 0) return;
    if (TimerFrameCounter < 25) {
        ++TimerFrameCounter;
        return;
    }
    TimerFrameCounter = 0;
    --TimerCounter;
    ShowTimerText(*this);
}

// A count of 125 gives "02:05".
std::string objTask::GetTimerText() const {
    return TwoDigits(TimerCounter / 60) + ":" + TwoDigits(TimerCounter % 60);
}

namespace tasks {

void PerformCheckTaskEnable(objTask& task) {
    task.EnableCheck();
}

}  // namespace tasks
