// The records of flows and tasks, and the two bundle records "Friends.txt" and "Tasks.txt": the
// running flows and their tasks, and every scene's event tasks, each by its serial number.
// Flows and tasks that do not run keep what the loader gave them.
#include "save/flow_records.h"

#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "save/record_lists.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace save {

// The ok() test keeps the message of the first failure: once a field has failed, later conditions
// may look at values that were never read, and their messages must not replace the real reason.
void Require(RecordSync& s, bool holds, const std::string& what) {
    if (s.isLoading() && s.ok() && !holds) s.fail(what);
}

void SyncOptional(RecordSync& s, const char* name, std::optional<bool>& v) {
    // An unset optional becomes an empty value and a set one a flag, so an unset choice and a
    // stored false stay apart in the record.
    rt::Value value = v ? rt::Value(*v) : rt::Value();
    s.sync(name, value);
    // When writing, or after a failed read, v must stay as it is; only the temporary value has
    // been touched so far.
    if (!s.isLoading() || !s.ok()) return;
    // The kind of the value is tested, not converted: a number or a text in a flag's place fails
    // the load instead of being turned into some truth value.
    if (value.isEmpty())
        v.reset();
    else if (value.isBool())
        v = value.toBool();
    else
        s.fail(std::string("el campo ") + name + " no es un sí o no");
}

void SyncOptional(RecordSync& s, const char* name, std::optional<std::string>& v) {
    rt::Value value = v ? rt::Value(*v) : rt::Value();
    s.sync(name, value);
    if (!s.isLoading() || !s.ok()) return;
    if (value.isEmpty())
        v.reset();
    else if (value.isText())
        v = value.text();
    else
        s.fail(std::string("el campo ") + name + " no es un texto");
}

void SyncNothing(RecordSync& s, const char* name) {
    rt::Value value;
    // The value starts out empty, so writing yields the empty mark; when reading, anything that
    // replaced it fails the check below.
    s.sync(name, value);
    Require(s, value.isEmpty(), std::string("el campo ") + name + " debe estar vacío");
}

void RequireFinite(RecordSync& s, std::initializer_list<double> values, const char* what) {
    // Stops at the first NaN or infinity. The sign checks elsewhere cannot do this work, because
    // infinity passes a test such as >= 0.
    for (double v : values)
        if (!std::isfinite(v)) return Require(s, false, std::string(what) + " no son números");
}

void SyncFriend(RecordSync& s, objFriend& f) {
    // Reading replaces both lists, so the lengths the loader gave them must be noted before the
    // first sync; taken later, the comparison below would compare a list with itself.
    const std::size_t languages = f.Messages.size(), languages2 = f.Messages2.size();
    s.sync("TargetItem", f.TargetItem);
    // The event task and the task list are compared, not restored: a record naming other tasks is
    // refused and the flow keeps the ones it was built with.
    SyncKept(s, "EventTask", f.EventTask);
    SyncKept(s, "Tasks", f.Tasks);
    s.sync("DragMovie", f.DragMovie);
    s.sync("DragItem", f.DragItem);
    s.sync("nMessages", f.nMessages);
    s.sync("Messages", f.Messages);
    s.sync("Messages2", f.Messages2);
    s.sync("FinishedTasks", f.FinishedTasks);
    s.sync("PassedFrames", f.PassedFrames);
    s.sync("LastWalkTask", f.LastWalkTask);
    s.sync("FreeFlow", f.FreeFlow);
    s.sync("State", f.State);
    s.sync("conFinalizado", f.conFinalizado);
    // The caption task writes a language's slot in place, so the lists keep their length.
    Require(s, f.Messages.size() == languages && f.Messages2.size() == languages2,
            "los textos del flujo no tienen un lugar por idioma");
    // The length used here is the one just read, which the check above has already tied to the
    // built one. With three languages nMessages may be 0, 1 or 2; with an empty list no value
    // passes.
    Require(s, f.nMessages >= 0 && f.nMessages < static_cast<int>(f.Messages.size()),
            "nMessages fuera de rango");
    Require(s, f.State == 0 || f.State == 1, "estado de flujo desconocido");
    Require(s, f.FinishedTasks >= 0 && f.PassedFrames >= 0 && f.conFinalizado >= 0,
            "contadores del flujo negativos");
}

namespace {

bool KnownTaskState(int state) {
    // The known states are not one range: 5 or 15 is refused. A state added to the tasks must be
    // added here too, since saving does not check it and the record would then fail to load.
    for (int known : {0, 1, 2, 3, 4, 10, 20})
        if (state == known) return true;
    return false;
}

// The clip tasks rewrite a GOTOANDPLAY or GOTOANDSTOP on a whole clip once, at their start.
bool SubtypeFits(const std::string& read, const std::string& built) {
    // Here b is the short keyword and a the same word with "MC" added. GOTOANDPLAYMC against
    // GOTOANDPLAY passes, while any other keyword with "MC" added does not.
    auto rewritten = [](const std::string& a, const std::string& b) {
        return a == b + "MC" && (b == "GOTOANDPLAY" || b == "GOTOANDSTOP");
    };
    // Tested both ways, because either side may be the one already rewritten: the saved task may
    // have started while the present one has not, or the other way round.
    return read == built || rewritten(read, built) || rewritten(built, read);
}

}  // namespace

// The task's keywords and names written by the room scripts (its value, the flow it launches,
// its characters) never change in play: a saved game may not change them either.
void SyncTask(RecordSync& s, objTask& t) {
    // Must be copied before the Subtype sync further down overwrites the field; SubtypeFits needs
    // the value the task had on entry.
    const std::string builtSubtype = t.Subtype;
    SyncOptional(s, "ReleaseNearBases", t.ReleaseNearBases);
    SyncOptional(s, "FreeTargetPointIfBlocked", t.FreeTargetPointIfBlocked);
    s.sync("HasEnableAction", t.HasEnableAction);
    s.sync("HasDisableAction", t.HasDisableAction);
    s.sync("mcTarget", t.mcTarget);
    s.sync("State", t.State);
    SyncKept(s, "val", t.val);
    s.sync("DeltaAlpha", t.DeltaAlpha);
    s.sync("curWaitFramesAtEnd", t.curWaitFramesAtEnd);
    s.sync("mcMenuInv", t.mcMenuInv);
    s.sync("mcMenuScene", t.mcMenuScene);
    s.sync("CurrentMovie", t.CurrentMovie);
    s.sync("Waiting", t.Waiting);
    s.sync("CheckCode", t.CheckCode);
    s.sync("AniMovieTarget", t.AniMovieTarget);
    SyncKept(s, "FriendToLunch", t.FriendToLunch);
    s.sync("PlayingSound", t.PlayingSound);
    s.sync("PlayingSoundID", t.PlayingSoundID);
    s.sync("PlayingSoundPosition", t.PlayingSoundPosition);
    s.sync("ItemName", t.ItemName);
    s.sync("Item", t.Item);
    SyncNothing(s, "AsyncItem");  // no task of ours loads an item on the side
    s.sync("Position", t.Position);
    s.sync("SceneName", t.SceneName);
    SyncKept(s, "SceneNameVar", t.SceneNameVar);
    s.sync("Scene", t.Scene);
    s.sync("TextoXFilesCurDelay", t.TextoXFilesCurDelay);
    s.sync("pRefreshTerrain", t.pRefreshTerrain);
    s.sync("RefreshTerrainState", t.RefreshTerrainState);
    s.sync("WaitTerrainUntilFinish", t.WaitTerrainUntilFinish);
    s.sync("MovingClip", t.MovingClip);
    s.sync("DistanceX", t.DistanceX);
    s.sync("DistanceY", t.DistanceY);
    s.sync("TargetX", t.TargetX);
    s.sync("TargetY", t.TargetY);
    s.sync("DeltaX", t.DeltaX);
    s.sync("DeltaY", t.DeltaY);
    s.sync("CurrentX", t.CurrentX);
    s.sync("CurrentY", t.CurrentY);
    s.sync("TargetMovie", t.TargetMovie);
    s.sync("Expresion", t.Expresion);
    s.sync("CurScreenDelay", t.CurScreenDelay);
    s.sync("curCharXFiles", t.curCharXFiles);
    s.sync("CharXFileDelay", t.CharXFileDelay);
    s.sync("CharXFileCurDelay", t.CharXFileCurDelay);
    s.sync("TimerState", t.TimerState);
    s.sync("TimerCounter", t.TimerCounter);
    s.sync("TimerFrameCounter", t.TimerFrameCounter);
    s.sync("ItemCharacter", t.ItemCharacter);
    s.sync("CharacterName", t.CharacterName);
    s.sync("CharacterMovieName", t.CharacterMovieName);
    SyncKept(s, "TargetCharacterMovieName", t.TargetCharacterMovieName);
    SyncKept(s, "TargetMovieCharacter", t.TargetMovieCharacter);
    s.sync("TargetCharMovie", t.TargetCharMovie);
    s.sync("StartFrame", t.StartFrame);
    // The record's name and the member's name differ for these two scales. ZoomXScale and
    // ZoomYScale are separate fields synced later under their own names, so renaming a member must
    // not change the string.
    s.sync("DeltaXScale", t.ZoomStepXScale);
    s.sync("DeltaYScale", t.ZoomStepYScale);
    s.sync("TargetXScale", t.TargetXScale);
    s.sync("TargetYScale", t.TargetYScale);
    s.sync("TargetWidth", t.TargetWidth);
    s.sync("TargetHeight", t.TargetHeight);
    s.sync("DeltaWidth", t.DeltaWidth);
    s.sync("DeltaHeight", t.DeltaHeight);
    s.sync("CurWaitForActionFrames", t.CurWaitForActionFrames);
    s.sync("CurZoomFrame", t.CurZoomFrame);
    s.sync("ZoomFrames", t.ZoomFrames);
    SyncKept(s, "PositionType", t.PositionType);
    // What our tasks change as they run beyond the fields above: the clip tasks' subtype on a
    // whole clip, a dialog line's balloon choice, a phrase pool's text, a scene change that
    // stays in its scene, the walk and move choices made at the start, the zoom's clip and
    // running steps, this run's silent end frames and the sound watchdog.
    s.sync("Subtype", t.Subtype);
    s.sync("PopUpForcePanel", t.PopUpForcePanel);
    s.sync("PanelText", t.PanelText);
    s.sync("StartNewScene", t.StartNewScene);
    SyncOptional(s, "DirectWalk", t.DirectWalk);
    SyncOptional(s, "ProcessProximity", t.ProcessProximity);
    s.sync("TargetMovieName", t.TargetMovieName);
    s.sync("VarName", t.VarName);
    s.sync("ZoomClip", t.ZoomClip);
    s.sync("ZoomStepX", t.ZoomStepX);
    s.sync("ZoomStepY", t.ZoomStepY);
    s.sync("ZoomX", t.ZoomX);
    s.sync("ZoomY", t.ZoomY);
    s.sync("ZoomXScale", t.ZoomXScale);
    s.sync("ZoomYScale", t.ZoomYScale);
    s.sync("RunExtraFrames", t.RunExtraFrames);
    s.sync("StallCounter", t.StallCounter);
    s.sync("LastSoundPosition", t.LastSoundPosition);

    // The checks look at the task's own fields, so they must come after the last sync. A failed
    // check refuses the record, but the fields already read keep their new values.
    Require(s, KnownTaskState(t.State), "estado de tarea desconocido");
    Require(s, SubtypeFits(t.Subtype, builtSubtype), "el subtipo no es el de la tarea");
    Require(s, t.RefreshTerrainState == 1 || t.RefreshTerrainState == 2,
            "RefreshTerrainState fuera de rango");
    Require(
        s,
        t.TimerState.empty() || t.TimerState == "S" || t.TimerState == "E" || t.TimerState == "P",
        "estado de cuenta atrás desconocido");
    // Zero is accepted for every one of these. curCharXFiles is left out because it may be -1; its
    // range below comes from XFilesCaption, which this routine does not sync, so a caption of 10
    // characters allows -1 to 10.
    Require(s,
            t.curWaitFramesAtEnd >= 0 && t.CurScreenDelay >= 0 && t.TextoXFilesCurDelay >= 0 &&
                t.CharXFileDelay >= 0 && t.CharXFileCurDelay >= 0 && t.TimerCounter >= 0 &&
                t.TimerFrameCounter >= 0 && t.CurWaitForActionFrames >= 0 && t.CurZoomFrame >= 0 &&
                t.ZoomFrames >= 0 && t.RunExtraFrames >= 0 && t.StallCounter >= 0 &&
                t.CheckCode >= 0,
            "contadores de la tarea negativos");
    // The typed caption steps through its text from before its first character.
    Require(s, t.curCharXFiles >= -1 && t.curCharXFiles <= static_cast<int>(t.XFilesCaption.size()),
            "curCharXFiles fuera del texto");
    // Any double synced above or added later belongs in this list, as no other check here stops a
    // NaN or an infinity from entering the task's positions and steps.
    RequireFinite(s,
                  {t.DeltaAlpha,
                   t.PlayingSoundPosition,
                   t.DistanceX,
                   t.DistanceY,
                   t.TargetX,
                   t.TargetY,
                   t.DeltaX,
                   t.DeltaY,
                   t.CurrentX,
                   t.CurrentY,
                   t.ZoomStepXScale,
                   t.ZoomStepYScale,
                   t.TargetXScale,
                   t.TargetYScale,
                   t.TargetWidth,
                   t.TargetHeight,
                   t.DeltaWidth,
                   t.DeltaHeight,
                   t.ZoomStepX,
                   t.ZoomStepY,
                   t.ZoomX,
                   t.ZoomY,
                   t.ZoomXScale,
                   t.ZoomYScale,
                   t.LastSoundPosition},
                  "las posiciones y los pasos de la tarea");
}

// Null entries are skipped, so the result holds only real flows. With main flow A, free flows A
// and null, and one event task whose flow is B, the result is A, A, B.
std::vector<objFriend*> SavedFlows() {
    const TasksState& tasks = Engine::tasks();
    std::vector<objFriend*> flows;
    if (tasks.curFlowFriend) flows.push_back(tasks.curFlowFriend);
    for (objFriend* flow : tasks.FreeFlows)
        if (flow) flows.push_back(flow);
    // An event task's flow is taken whether or not it is running; the only conditions are that the
    // task exists and has a flow.
    for (const auto& scene : Engine::world().Scenes)
        for (objTask* task : scene->EventTasks)
            if (task && task->Friend) flows.push_back(task->Friend);
    return flows;
}

// An event task adds just itself here. Its flow is in SavedFlows, but that flow's own task list is
// walked only when the flow is also the main one or a free one.
std::vector<objTask*> SavedTasks() {
    const TasksState& tasks = Engine::tasks();
    std::vector<objTask*> chosen;
    // Accepts a null flow, since there may be no main flow and the free list may have empty
    // places.
    auto flowTasks = [&](const objFriend* flow) {
        if (!flow) return;
        for (objTask* task : flow->Tasks)
            if (task) chosen.push_back(task);
    };
    flowTasks(tasks.curFlowFriend);
    for (const objFriend* flow : tasks.FreeFlows) flowTasks(flow);
    for (const auto& scene : Engine::world().Scenes)
        for (objTask* task : scene->EventTasks)
            if (task) chosen.push_back(task);
    return chosen;
}

}  // namespace save

// Writing gets only the chosen flows, whereas LoadFriends hands over the whole registry, because a
// serial number in the record has to be looked up among all flows.
std::optional<int> Engine::SaveFriends() {
    return save::WriteSerialList("Friends.txt", save::SavedFlows(), save::SyncFriend);
}

std::optional<int> Engine::LoadFriends() {
    return save::ReadSerialList("Friends.txt", tasks().Friends, save::SyncFriend);
}

// The same SyncTask must serve here and in LoadTasks: it is what keeps the written and the read
// field order equal.
std::optional<int> Engine::SaveTasks() {
    return save::WriteSerialList("Tasks.txt", save::SavedTasks(), save::SyncTask);
}

std::optional<int> Engine::LoadTasks() {
    return save::ReadSerialList("Tasks.txt", tasks().Tasks, save::SyncTask);
}
