// Flows and tasks: the records the room scripts build. A flow (objFriend) is the ordered list
// of tasks an item runs when one partner meets it; a task (objTask) is one step with a type,
// subtype and value keyword, parents that must finish before it starts, texts per language
// and option fields. Everything is made while loading and lives for the whole run. The
// builder calls (AddTask, AddTranslation, AddParent, AddCondition, AddMenuItem, ...) write
// them; PrepareTasks resolves the parent names once every room is built. How tasks run is the
// scheduler's business.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class objItem;
class objScene;
class objFriend;

// One branch of a CONDITIONAL task.
class objCondition {
public:
    objCondition(std::string text, std::string taskName)
        : ConditionText(std::move(text)), TaskName(std::move(taskName)) {}
    std::string ConditionText;
    std::string TaskName;
    std::string ItemName, MovieName, MovieA, MovieB, CharacterName;
    double DeltaX = 20, DeltaY = 20;
    bool UseRealMouse = false;
};

// One entry of a MENU_INV task's menu; its label per language from 1.
class objMenuItem {
public:
    objMenuItem(const std::string& text, std::string taskName);
    std::string Text;
    std::string TaskName;
    std::vector<std::string> Messages{"", ""};
    int nMessages = 1;
    void AddTranslation(const std::string& text);
};

// The reverse of a flow, kept by the partner item.
class objBackFriend {
public:
    objBackFriend(objItem* target, objItem* drag, objFriend* flow)
        : TargetItem(target), DragItem(drag), FriendFlow(flow) {}
    objItem* TargetItem;
    objItem* DragItem;
    objFriend* FriendFlow;
    bool SkipIntro = false;
};

class objTask {
public:
    objTask(std::string id, std::string type, std::string subtype, std::string value,
            objFriend* flow, const std::string& parent);

    // ---- Identity and structure ----
    std::string ID;
    std::string Type;
    std::string Subtype;
    std::string val;
    objFriend* Friend = nullptr;
    int SerialIndex = 0;
    std::vector<std::string> ParentNames;
    std::vector<objTask*> Parents;
    std::vector<std::string> FinishParentNames;
    std::vector<objTask*> FinishParents;
    int nParents() const { return static_cast<int>(ParentNames.size()); }
    int nFinishParents() const { return static_cast<int>(FinishParentNames.size()); }
    bool IsStartTask = false;
    std::string LaunchMode = "NORMAL";

    // ---- Run state ----
    int State = 0;
    int StartFrame = 0;
    int FramesAtEnd = 0;
    int WaitFramesAtEnd = 0;
    bool pRefreshTerrain = false;
    bool WaitTerrainUntilFinish = false;
    bool Waiting = false;

    // ---- Common targets, texts and options ----
    std::string ItemName;
    std::string CharacterName;
    std::string Position;
    std::string SceneName;
    std::string Expresion;
    std::string Orientation;
    std::vector<std::string> Messages{""};
    int nMessages = 0;
    std::string PanelText;
    std::vector<std::shared_ptr<objCondition>> Conditions;
    std::vector<std::shared_ptr<objMenuItem>> MenuItems;

    // ---- Per-type fields the builder and the loader fill ----
    std::string CurActionName, InventoryOp, VisibleValue, FriendName;
    int DelayFrames = 0;
    std::string FriendToLunch;
    std::string TextFrames;
    std::string XFilesCaption;
    int XFilesHoldFrames = 0;
    int DeltaAlpha = 0;
    std::string ItemOp, ItemOpValue;
    std::string BlockName;
    std::string StateValue;
    std::string CharacterMovieName;
    std::string FinalLabel, FinalScene;
    bool UnblockMouseAtStart = false;
    bool FinishFlowOnClose = true;
    std::string FrameLabel;
    std::string WaitMode = "NOWAIT";
    std::string MovieName;
    std::string TimerState;
    std::string EnableAction;
    bool AutoStart = false;
    std::string HitMovieName;
    objScene* ParentScene = nullptr;
    std::optional<bool> ReleaseNearBases;
    std::optional<bool> FreeTargetPointIfBlocked;
    bool StopFlowIfUnreachable = true;

    // ---- Builder calls ----
    void AddTranslation(const std::string& text);
    objCondition* AddCondition(const std::string& text, const std::string& taskName);
    objMenuItem* AddMenuItem(const std::string& label, const std::string& taskName);
    void AddParent(const std::string& name);
    void AddParentTask(const std::string& name) { AddParent(name); }
    void AddFinishParent(const std::string& name);
    void AddFinishParentTask(const std::string& name) { AddFinishParent(name); }
};

class objFriend {
public:
    explicit objFriend(std::string name) : Name(std::move(name)) {}

    std::string Name;
    objItem* Item = nullptr;
    objItem* TargetItem = nullptr;
    objItem* DragItem = nullptr;
    std::vector<objTask*> Tasks;  // numbered from 0
    int nTasks() const { return static_cast<int>(Tasks.size()); }
    objTask* StartTask = nullptr;
    objTask* StartInvTask = nullptr;
    objTask* EventTask = nullptr;
    int State = 0;
    bool FreeFlow = false;
    int conFinalizado = 2;
    int PassedFrames = 0;
    bool SkipIntro = false;
    bool NoFriendHandle = false;
    bool AllowInvFriend = true;
    bool ShowCaption = true;
    bool ShowInvCaption = true;
    std::vector<std::string> Messages{"", ""};
    std::vector<std::string> Messages2{"", ""};
    int nMessages = 1;
    int SerialIndex = 0;

    // The builder call: a task of this flow (type aliases rewritten), registered with the
    // engine. A second START (or START_INV) task is a content error: logged, the engine's
    // ScriptError set, the task made all the same.
    objTask* AddTask(const std::string& id, std::string type, std::string subtype,
                     const std::string& value, const std::string& parent);
    void AddTranslation(const std::string& text, const std::string& text2 = "");
    objTask* GetTask(const std::string& id) const;
    bool HasTaskType(const std::string& type, const std::string* subtype = nullptr) const;
    std::string CurTranslation() const;
    // -2 when a task names as parent a task that may not be one (the engine is then stopped).
    std::optional<int> PrepareTasks();
};

namespace tasks {
// The content language's fixed words: what the room scripts pass as types, subtypes, parent
// markers and modes. True for a word of the table.
bool IsContentKeyword(const std::string& word);
// The rows of the table, for tests and the log.
struct Keyword {
    const char* word;
    const char* role;
};
const std::vector<Keyword>& ContentKeywords();
}  // namespace tasks
