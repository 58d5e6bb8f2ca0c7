/*
 * Turns script entries into linked tasks. A flow's AddTask rewrites type aliases, and the objTask
 * constructor then derives the task's kind, launch mode and type-specific fields from the
 * rewritten words. Parents are first kept as names, because a parent may be added later than its
 * child; PrepareTasks resolves them to pointers once the flow's tasks exist. Texts sit in lists
 * that count from 1 in the order of the AddTranslation calls, so that order must follow the
 * language numbers LanguageIndex uses.
 */
#include "tasks/flow.h"

#include <cmath>

#include "engine/engine.h"
#include "world/item.h"
#include "world/scene.h"

// ---- Menu entries ----

objMenuItem::objMenuItem(const std::string& text, std::string taskName)
    : Text(text), TaskName(std::move(taskName)) {
    // Slot 0 stays unused, so a text's index equals its language number.
    Messages[1] = text;
}

// The counter goes up first and is then the new slot. With nMessages at 1 and LanguageIndex 2, the
// next call writes slot 2 and replaces Text; a third text is stored but leaves Text alone.
void objMenuItem::AddTranslation(const std::string& text) {
    ++nMessages;
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
    if (nMessages == Engine::state().LanguageIndex || nMessages == 1) Text = text;
}

// ---- Tasks ----

namespace {

// Seconds in the task's value, in frames at the content's fixed rate (2.5 s are 37.5 frames).
// A value that is no number, negative or beyond a day of frames is logged and waits nothing.
double DelayFramesOf(const objTask& task) {
    const double frames = rt::Value(task.val).toNumber() * Engine::state().DelayFramesFactor;
    constexpr double kMaxFrames = 24.0 * 60 * 60 * 15;
    // The range test is negated as a whole so that NaN, which fails every comparison, lands here
    // too. A value of "-1" gives -15 frames, is logged and waits 0. An empty value skips the
    // warning.
    if (!task.val.empty() && !(std::isfinite(frames) && frames >= 0 && frames <= kMaxFrames)) {
        game::WriteLog("WARNING!!! La tarea DELAY: " + task.ID +
                       " tiene una espera que no es un numero valido de segundos: " + task.val +
                       " ... no espera");
        return 0;
    }
    // Still needed for the empty value, which bypassed the check above and may not convert to a
    // finite number.
    return std::isfinite(frames) ? frames : 0;
}

}  // namespace

// Expects a type already rewritten by RewriteAliases, since the comparisons below know just the
// final words. A type without a row in the table, such as MOVE or DELAY, keeps the default Kind
// and has to be recognised by Type, as Finish does for MOVE.
objTask::objTask(std::string id, std::string type, std::string subtype, std::string value,
                 objFriend* flow, const std::string& parent)
    : ID(std::move(id)),
      Type(std::move(type)),
      Subtype(std::move(subtype)),
      val(std::move(value)),
      Friend(flow) {
    static const struct {
        const char* type;
        TaskKind kind;
    } kKinds[] = {{"ACTION", TaskKind::Action},
                  {"SCENE", TaskKind::Scene},
                  {"FACEBOOK_SHARE", TaskKind::FacebookShare},
                  {"XFILESTEXT", TaskKind::XFilesText},
                  {"DIRECTION", TaskKind::Direction},
                  {"ITEM", TaskKind::Item},
                  {"MENU_SCENE", TaskKind::MenuScene},
                  {"WALK", TaskKind::Walk},
                  {"MENU_INV", TaskKind::MenuInv},
                  {"SCREEN", TaskKind::Screen},
                  {"TALK", TaskKind::Talk},
                  {"MOVIE", TaskKind::Movie},
                  {"TEXT", TaskKind::Text},
                  {"CHECK_EVENT", TaskKind::CheckEvent},
                  {"SOUND", TaskKind::Sound},
                  {"WATCH", TaskKind::Watch},
                  {"NULL_TASK", TaskKind::Null}};
    for (const auto& k : kKinds)
        if (Type == k.type) Kind = k.kind;
    // START and START_INV are markers, not task IDs: they set a flag and stay out of ParentNames,
    // otherwise PrepareTasks would search for a task of that name. A task without a parent is
    // MANUAL until AddParent or AddFinishParent makes it NORMAL.
    if (parent.empty()) {
        LaunchMode = "MANUAL";
    } else if (parent == "START" || parent == "START_INV") {
        IsStartTask = true;
    } else {
        ParentNames.push_back(parent);
    }
    if (val == "POSITIVE" || val == "NEGATIVE") Orientation = val;
    // The value's meaning depends on the type, so it is copied to several fields at once; the
    // branches below add those that belong to one type.
    SceneName = CurActionName = InventoryOp = VisibleValue = FriendName = val;
    if (Type == "DELAY") {
        DelayFrames = DelayFramesOf(*this);
        FriendToLunch.clear();
    } else if (Type == "TEXT") {
        TextFrames = Subtype;
        PanelText = val;
        // The blank fills slot 0 and the value becomes text 1, so the first AddTranslation call
        // writes slot 2.
        Messages = {"", val};
        nMessages = 1;
        UnblockMouseAtStart = true;
        FinishFlowOnClose = false;
    } else if (Type == "XFILESTEXT") {
        XFilesCaption = val;
        XFilesHoldFrames = 40;
        Messages = {"", val};
        nMessages = 1;
        DeltaAlpha = 10;
    } else if (Type == "ITEM") {
        ItemOp = Subtype;
        ItemOpValue = val;
        if (Subtype == "INFO") {
            Messages = {"", val};
            nMessages = 1;
        }
    } else if (Type == "DISABLE_ITEM") {
        ItemName = val;
    } else if (Type == "DIRECTION") {
        Position = val;
    } else if (Type == "TALK") {
        BlockName = val;
    } else if (Type == "EXPRESSION") {
        Expresion = val;
    } else if (Type == "MOUSE_STATE") {
        StateValue = val;
    } else if (Type == "CHARACTER" && Subtype == "ACTIVATE") {
        CharacterMovieName = val;
    } else if (Type == "FINISH_GAME") {
        FinalLabel = val;
        StopAllSounds = true;  // the ending stops every sound unless a script says otherwise
    }
    // Finish reads pRefreshTerrain to send the task back to a waiting state for the rescan.
    // VISIBLE is also in Finish's own list of exceptions, so an ITEM task with that subtype keeps
    // the state it had reached there.
    static const char* const kRefreshing[] = {
        "RESIZE_DIRECT", "RESIZE",        "GOTOANDSTOP", "GOTOANDPLAY",
        "GOTOANDPLAYMC", "GOTOANDSTOPMC", "VISIBLE",     "RESTORE_VISUAL_PROPERTIES",
        "SYNC"};
    if (Type == "ITEM")
        for (const char* s : kRefreshing)
            if (Subtype == s) pRefreshTerrain = true;
    if (Type == "MOVE" || Type == "DIRECTION" || Type == "CHARACTER" || Type == "WALK")
        pRefreshTerrain = true;
    // Makes Finish leave a walk in state 20 instead of 1 while the rescan is pending.
    if (Type == "WALK") WaitTerrainUntilFinish = true;
}

// Texts of other types, such as ITEM with INFO, are stored in Messages without changing a
// displayed field here.
void objTask::AddTranslation(const std::string& text) {
    ++nMessages;
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
    if (nMessages == Engine::state().LanguageIndex || nMessages == 1) {
        if (Type == "TEXT") PanelText = text;
        if (Type == "XFILESTEXT") XFilesCaption = text;
    }
}

// The list shares ownership and the caller gets a plain pointer. It survives growth of the list,
// because the condition itself does not move, but must not be deleted by the caller.
objCondition* objTask::AddCondition(const std::string& text, const std::string& taskName) {
    Conditions.push_back(std::make_shared<objCondition>(text, taskName));
    return Conditions.back().get();
}

objMenuItem* objTask::AddMenuItem(const std::string& label, const std::string& taskName) {
    MenuItems.push_back(std::make_shared<objMenuItem>(label, taskName));
    return MenuItems.back().get();
}

// Records just the name; Parents is not touched until PrepareTasks runs, so a name added after
// that needs another pass.
void objTask::AddParent(const std::string& name) {
    ParentNames.push_back(name);
    LaunchMode = "NORMAL";
}

void objTask::AddFinishParent(const std::string& name) {
    FinishParentNames.push_back(name);
    LaunchMode = "NORMAL";
}

// ---- Flows ----

namespace {

std::string OwnerId(const objFriend& f) {
    return f.Item ? f.Item->ID : std::string();
}
std::string OwnerScene(const objFriend& f) {
    return f.Item && f.Item->Scene ? f.Item->Scene->Name : std::string();
}

// The aliases of task types, rewritten in this order (each rule sees the earlier ones').
void RewriteAliases(std::string& type, std::string& subtype) {
    // The word as written is kept because the SLOTS_VISIBLE rule further down must tell INV from
    // INVENTORY after both have become the same type. INV with SLOTS_VISIBLE ends as INVENTORY
    // with VISIBLE, while a written INVENTORY keeps SLOTS_VISIBLE.
    const std::string written = type;
    if (type == "INV") type = "INVENTORY";
    if (type == "MENU") type = "MENU_INV";
    if (type == "MOVIEITEM") type = "ITEM";
    if (type == "CHANGE_SCENE_SOUND") {
        type = "SCENE";
        subtype = "CHANGE_SOUND";
    }
    // Runs after the CHANGE_SCENE_SOUND rule, whose subtype is already filled and so is not
    // replaced by CHANGE.
    if (type == "SCENE" && subtype.empty()) subtype = "CHANGE";
    if (type == "DIALOG" && subtype == "TALK") {
        type = "TALK";
        subtype = "";
    }
    if (type == "RESUME_SCENE_SOUND" && subtype.empty()) {
        type = "SCENE";
        subtype = "RESUME_SOUND";
    }
    if (type == "CHAR_DIRECTION" && subtype.empty()) type = "DIRECTION";
    if (written == "INV" && subtype == "SLOTS_VISIBLE") subtype = "VISIBLE";
    if (type == "ITEM_OP") type = "ITEM";
    if (type == "EXIT") type = "FINISH_GAME";
}

}  // namespace

// The task is created in the engine-wide Tasks container; the flow and the sound and event lists
// hold plain pointers to it.
objTask* objFriend::AddTask(const std::string& id, std::string type, std::string subtype,
                            const std::string& value, const std::string& parent) {
    RewriteAliases(type, subtype);
    objTask* task = Engine::tasks().Tasks.emplace(id, type, subtype, value, this, parent);
    Tasks.push_back(task);
    if (task->Type == "SOUND") Engine::tasks().SoundTasks.push_back(task);
    if (parent == "START" || parent == "START_INV") {
        // The first start task keeps the place. A second one is logged and raises ScriptError, yet
        // remains in Tasks with IsStartTask set.
        objTask*& holder = parent == "START" ? StartTask : StartInvTask;
        if (holder) {
            game::WriteLog(
                "FATAL ERROR: EL FLUJO: " + Name + " perteneciente al Item: " + OwnerId(*this) +
                " de la escena: " + OwnerScene(*this) + " tiene mas de una tarea " + parent);
            Engine::tasks().ScriptError = true;
        } else {
            holder = task;
        }
    }
    if (task->Type == "CHECK_EVENT") {
        task->Waiting = false;
        if (task->Subtype == "TIMER") task->TimerState = "S";
        // The watcher is tied to the scene that is current at this moment, so the scene must be
        // made current before its flows are built. nEventTasks is refreshed from the list's size
        // to keep the two equal.
        if (objScene* scene = Engine::world().curScene) {
            scene->EventTasks.push_back(task);
            scene->nEventTasks = static_cast<int>(scene->EventTasks.size());
            task->ParentScene = scene;
        }
        EventTask = task;
    }
    return task;
}

// Both lists grow together, so one index gives the two texts of the same language.
void objFriend::AddTranslation(const std::string& text, const std::string& text2) {
    ++nMessages;
    Messages.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages2.resize(static_cast<std::size_t>(nMessages) + 1);
    Messages[static_cast<std::size_t>(nMessages)] = text;
    Messages2[static_cast<std::size_t>(nMessages)] = text2;
}

// Falls back to the first text when the language has none: with LanguageIndex 3 and two texts,
// slot 1 is returned.
std::string objFriend::CurTranslation() const {
    const int language = Engine::state().LanguageIndex;
    if (language >= 1 && nMessages >= language) return Messages[static_cast<std::size_t>(language)];
    return Messages[1];
}

// With duplicate IDs the task added first wins; an unknown ID gives null, which callers must test.
objTask* objFriend::GetTask(const std::string& id) const {
    for (objTask* t : Tasks)
        if (t->ID == id) return t;
    return nullptr;
}

// A null subtype accepts any subtype, while a pointer to an empty string matches just tasks
// without one. Types are compared in rewritten form, so ask for INVENTORY, not INV.
bool objFriend::HasTaskType(const std::string& type, const std::string* subtype) const {
    for (objTask* t : Tasks)
        if (t->Type == type && (!subtype || t->Subtype == *subtype)) return true;
    return false;
}

// Returns -2 when a parent is of a forbidden type, after stopping the engine; the other exits
// return no value.
std::optional<int> objFriend::PrepareTasks() {
    for (objTask* task : Tasks) {
        // Parents stays parallel to ParentNames, with null for a blank or unknown name. Names A,
        // blank and B, where B does not exist, give A, null, null. Assigning afresh also clears
        // the links of an earlier pass.
        task->Parents.assign(task->ParentNames.size(), nullptr);
        for (std::size_t i = 0; i < task->ParentNames.size(); ++i) {
            const std::string& name = task->ParentNames[i];
            if (name.empty()) continue;
            objTask* parent = GetTask(name);
            if (parent && (parent->Type == "CONDITIONAL" || parent->Type == "MENU_SCENE" ||
                           parent->Type == "MENU_INV")) {
                game::WriteLog("CRITICAL ERROR!!!!! ESCENA: " + OwnerScene(*this) + " La tarea: " +
                               task->ID + " del flujo: " + Name + " sobre: " + OwnerId(*this) +
                               " tiene como padre a una tarea que no puede ser padre: " + name +
                               " por ser de tipo : " + parent->Type);
                Engine::StopEngine();
                return -2;
            }
            if (!parent) {
                game::WriteLog("No se encontró la tarea padre : " + name + " para la tarea: " +
                               task->ID + " del flujo: " + Name + " sobre: " + OwnerId(*this));
                if (task->ParentScene) game::WriteLog(task->ParentScene->Name);
                continue;
            }
            task->Parents[i] = parent;
        }
        // Finish parents are resolved more leniently: an unknown name leaves null without a log
        // line, and the parent's type is not checked.
        task->FinishParents.assign(task->FinishParentNames.size(), nullptr);
        for (std::size_t i = 0; i < task->FinishParentNames.size(); ++i)
            if (!task->FinishParentNames[i].empty())
                task->FinishParents[i] = GetTask(task->FinishParentNames[i]);
        objScene* scene = Item ? Item->Scene : nullptr;
        if (task->Type == "WALK") {
            // A flag the walk already has set is kept; otherwise the scene's setting is taken, or
            // false when the flow has no item or the item no scene.
            if (!task->ReleaseNearBases) task->ReleaseNearBases = scene && scene->ReleaseNearBases;
            if (!task->FreeTargetPointIfBlocked)
                task->FreeTargetPointIfBlocked = scene && scene->FreeTargetPointIfBlocked;
        }
        // The watcher's own parents are linked by now. A false result ends the pass, so tasks
        // behind it in the list are not linked in this call.
        if (task->Type == "CHECK_EVENT" && !tasks::PrepareWatcher(*task, *this))
            return std::nullopt;
    }
    return std::nullopt;
}
