/*
 * Builds a flow's tasks one after another, working out each one's parent so that room scripts need
 * not name it. The step methods go through Add, which picks the parent, has the flow make the task
 * and remembers it for the next step; the methods then fill in the fields their kind of task
 * needs. Order of calls therefore matters twice: it sets the tasks' positions in the flow and
 * their parents. With a null flow the steps give null.
 */
#include "rooms/steps.h"

#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "tasks/task.h"

namespace rooms {

const char* Word(Side side) {
    switch (side) {
        case Side::Left:
            return "LEFT";
        case Side::Right:
            return "RIGHT";
        case Side::Front:
            return "FRONT";
        case Side::Back:
            return "BACK";
    }
    // Reached only by a value outside the enum.
    return "";
}

Steps::Steps(objFriend* flow, const char* firstParent) : flow_(flow), next_(firstParent) {}

// Steps added meanwhile are still remembered, so Chain() goes on from the last of them: after
// Together("BEGIN"), steps A and B, then Chain() and C, both A and B hang from BEGIN and C hangs
// from B.
Steps& Steps::Together(const char* parent) {
    together_ = parent;
    sticky_ = true;
    return *this;
}

Steps& Steps::Chain() {
    sticky_ = false;
    // Before any step is added there is no last task, and the parent stays what it was, START by
    // default.
    next_ = last_ ? last_->ID : next_;
    return *this;
}

// It also ends Together(). The empty parent serves one step only: Add then makes that step the
// parent of the one after it.
Steps& Steps::Manual() {
    sticky_ = false;
    next_.clear();
    return *this;
}

// The parent is chosen before next_ moves on to this step, or the task would hang from itself. A
// null flow returns early and leaves the chain as it was.
objTask* Steps::Add(const char* id, const char* type, const char* subtype,
                    const std::string& value) {
    if (!flow_) return nullptr;
    const std::string parent = sticky_ ? together_ : next_;
    objTask* task = flow_->AddTask(id, type, subtype, value, parent);
    last_ = task;
    next_ = id;
    // A CONDITIONAL is no parent: what follows it is a branch target.
    if (std::string(type) == "CONDITIONAL") Manual();
    return task;
}

objTask* Steps::Begin(const char* id, int framesAtEnd) {
    objTask* t = Add(id, "BEGIN", "", "");
    if (t) t->FramesAtEnd = framesAtEnd;
    return t;
}

objTask* Steps::Luncher(const char* id) {
    return Add(id, "LUNCHER", "", "");
}

// Add has already called Manual(), so the first branch target written next has no parent. A second
// target needs its own Manual() before it, or it hangs from the end of the first branch.
objTask* Steps::Decide(const char* id, std::initializer_list<Branch> branches) {
    objTask* t = Add(id, "CONDITIONAL", "", "");
    if (t)
        for (const Branch& b : branches) t->AddCondition(b.condition, b.target);
    return t;
}

// The task's id is fixed, so steps that hang from it by name use MOUSE_DISABLED. Walking, the
// scene menu and scene drags are blocked in each case, with menuItems and dropItems as the
// exceptions; the two inventory blocks follow wholeBar.
objTask* Steps::BlockInput(const char* menuItems, const char* dropItems, bool wholeBar) {
    objTask* block = Add("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "");
    if (!block) return nullptr;
    block->WalkBlocked = true;
    block->MenuSceneBlocked = true;
    block->EnabledMenuItems = menuItems;
    block->DisabledMenuItems = "";
    block->InventoryBlocked = wholeBar;
    block->EnabledInventoryItems = "";
    block->DisabledInventoryItems = "";
    block->SceneDragBlocked = true;
    block->EnabledSceneDragItems = dropItems;
    block->DisabledSceneDragItems = "";
    block->InventoryDragBlocked = wholeBar;
    block->EnabledInventoryDragItems = "";
    block->DisabledInventoryDragItems = "";
    return block;
}

objTask* Steps::Launch(const char* id, const std::string& item, const std::string& flowName) {
    objTask* t = Add(id, "DELAY", "", "0");
    if (t) {
        t->ItemName = item;
        t->FriendToLunch = flowName;
    }
    return t;
}

objTask* Steps::Walk(const char* id, const char* guide, Side side) {
    objTask* t = Add(id, "WALK", "MOVIE", "");
    if (t) {
        t->MovieName = guide;
        t->Position = Word(side);
    }
    return t;
}

objTask* Steps::WalkToTarget(const char* id, Side side) {
    objTask* t = Add(id, "WALK", "TARGET", "");
    if (t) t->Position = Word(side);
    return t;
}

objTask* Steps::WalkToClick(const char* id) {
    return Add(id, "WALK", "MOUSE", "");
}

objTask* Steps::Face(const char* id, Side side) {
    return Add(id, "DIRECTION", "", Word(side));
}

objTask* Steps::MoveDirect(const char* id, const char* item, const char* guide) {
    objTask* move = Add(id, "MOVE", "ITEM", "");
    if (move) {
        move->ItemName = item;
        move->TargetMovieName = guide;
        move->MoveMode = "DIRECT";
    }
    return move;
}

namespace {
// Takes Add's result directly and passes a null on, so callers can wrap the call without a check
// of their own.
objTask* OnItem(objTask* t, const char* item, int framesAtEnd) {
    if (!t) return t;
    t->ItemName = item;
    t->FramesAtEnd = framesAtEnd;
    return t;
}
}  // namespace

// The label goes in twice, as the task's value and as FrameLabel. WaitMode is written only for
// Wait::Wait; otherwise it keeps what the new task came with.
objTask* Steps::Play(const char* id, const char* item, const char* label, int framesAtEnd,
                     Wait wait) {
    objTask* t = OnItem(Add(id, "ITEM", "GOTOANDPLAY", label), item, framesAtEnd);
    if (t) {
        t->FrameLabel = label;
        if (wait == Wait::Wait) t->WaitMode = "WAIT";
    }
    return t;
}

objTask* Steps::Stop(const char* id, const char* item, const char* label, int framesAtEnd) {
    objTask* t = OnItem(Add(id, "ITEM", "GOTOANDSTOP", label), item, framesAtEnd);
    if (t) t->FrameLabel = label;
    return t;
}

objTask* Steps::Show(const char* id, const char* item, bool visible, int framesAtEnd) {
    return OnItem(Add(id, "ITEM", "VISIBLE", visible ? "true" : "false"), item, framesAtEnd);
}

objTask* Steps::GraphLabel(const char* id, const char* item, const char* label) {
    return OnItem(Add(id, "ITEM", "GRAPH_LABEL", label), item, 0);
}

// The Spanish caption is the task's own value, and Translate adds the other languages.
objTask* Steps::Info(const char* id, const char* item, TextId caption) {
    const Texts texts = Text(caption);
    objTask* t = OnItem(Add(id, "ITEM", "INFO", texts.es), item, 0);
    Translate(t, texts);
    return t;
}

objTask* Steps::SetFlag(const char* id, const char* flag) {
    return Add(id, "ACTION", "ADD", flag);
}
objTask* Steps::ClearFlag(const char* id, const char* flag) {
    return Add(id, "ACTION", "DELETE", flag);
}

objTask* Steps::Gain(const char* id, const char* item) {
    return OnItem(Add(id, "INVENTORY", "ITEM", "ADD"), item, 0);
}
objTask* Steps::Lose(const char* id, const char* item) {
    return OnItem(Add(id, "INVENTORY", "ITEM", "DELETE"), item, 0);
}
objTask* Steps::ShowInventory(const char* id, bool visible) {
    return Add(id, "INVENTORY", "VISIBLE", visible ? "true" : "false");
}

objTask* Steps::Say(const char* id, TextId text) {
    return Say(id, text, SayOptions{});
}

// Both fields are written from the options each time, so the short form gives a skippable line
// with no frames at its end.
objTask* Steps::Say(const char* id, TextId text, SayOptions options) {
    const Texts texts = Text(text);
    objTask* t = Add(id, "TEXT", "0", texts.es);
    Translate(t, texts);
    if (t) {
        t->Skippable = options.skippable;
        t->FramesAtEnd = options.framesAtEnd;
    }
    return t;
}

// Built on the short form, which turns the fade off; only this one writes Position and MovieName.
objTask* Steps::ChangeScene(const char* id, const char* scene, Side side, const char* entry) {
    objTask* t = ChangeScene(id, scene);
    if (t) {
        t->Position = Word(side);
        t->MovieName = entry;
    }
    return t;
}

objTask* Steps::ChangeScene(const char* id, const char* scene) {
    objTask* t = Add(id, "SCENE", "CHANGE", scene);
    if (t) t->FadeScene = false;
    return t;
}

objTask* Steps::ZoomDirect(const char* id, const char* frame, int frames) {
    objTask* t = Add(id, "ZOOM", "DIRECT", "");
    if (t) {
        t->MovieName = frame;
        t->ZoomFrames = frames;
    }
    return t;
}

objTask* Steps::ZoomReset(const char* id) {
    return Add(id, "ZOOM", "RESET", "");
}

// The wait is told by the subtype here, not by WaitMode as in Play.
objTask* Steps::PlaySound(const char* id, const char* sound, Wait wait, int loops) {
    objTask* t = Add(id, "SOUND", wait == Wait::Wait ? "WAIT_END" : "ASYNC", "");
    if (t) {
        t->SoundName = sound;
        t->SoundLoops = loops;
    }
    return t;
}

}  // namespace rooms
