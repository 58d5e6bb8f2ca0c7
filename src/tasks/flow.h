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

#include "tasks/task.h"

class objItem;
class objScene;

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
    int FinishedTasks = 0;
    bool LastWalkTask = false;
    // While this flow runs as the main flow: the mouse, the scene menu, the inventory and
    // walking are blocked.
    bool BlockUserInput = false;
    rt::Clip* DragMovie = nullptr;  // the clip a menu entry's drag action drags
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
// Prepares an event watcher of the flow once every room is built; false when a HIT_CHAR zone is
// missing, which stops the engine.
bool PrepareWatcher(objTask& task, objFriend& flow);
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
