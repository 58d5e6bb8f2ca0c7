// A flow written as its list of steps. Each step is one builder call (a task of the flow, in the
// order written: saved games find tasks by position) and hangs from the step before it, unless
// the flow is told otherwise:
//   Together(name)  the next steps all hang from `name` (they start together), until Chain();
//   Chain()         the next step hangs from the step before it again;
//   Manual()        the next step has no parent: a branch target, started by name only.
// A CONDITIONAL is never a parent (the engine refuses one), so the step after a Decide is manual.
// The sets that are closed are typed: the sides a walker faces, the wait of an animation.
#pragma once

#include <initializer_list>
#include <string>

#include "rooms/text_table.h"

class objFriend;
class objTask;

namespace rooms {

// The branch target that starts nothing.
inline constexpr const char* kNada = "NADA";
// A task item that means whoever the player steers.
inline constexpr const char* kCurrentCharacter = "CURRENT_CHARACTER";

enum class Side { Left, Right, Front, Back };
const char* Word(Side side);

// An animation the flow waits for to end, or one it leaves running.
enum class Wait { NoWait, Wait };

struct Branch {
    const char* condition;  // "HAVE@FLAG", "DONTHAVE@FLAG", "ELSE" ...
    const char* target;     // a task of the flow, or kNada
};

class Steps {
public:
    explicit Steps(objFriend* flow, const char* firstParent = "START");

    Steps& Together(const char* parent);
    Steps& Chain();
    Steps& Manual();

    // ---- Flow control ----
    objTask* Begin(const char* id = "BEGIN", int framesAtEnd = 0);
    objTask* Luncher(const char* id = "LUNCHER");
    objTask* Decide(const char* id, std::initializer_list<Branch> branches);
    // A DELAY that launches `flowName` of `item` once this flow has ended.
    objTask* Launch(const char* id, const std::string& item, const std::string& flowName);

    // ---- Walking and facing ----
    objTask* Walk(const char* id, const char* guide, Side side);  // WALK MOVIE to a guide
    objTask* WalkToTarget(const char* id, Side side);             // WALK TARGET: the owner's mark
    objTask* WalkToClick(const char* id = "CAMINAR");             // WALK MOUSE
    objTask* Face(const char* id, Side side);                     // DIRECTION
    // MOVE ITEM DIRECT: the item's clip put on a guide at once.
    objTask* MoveDirect(const char* id, const char* item, const char* guide);

    // ---- An item's clip ----
    objTask* Play(const char* id, const char* item, const char* label, int framesAtEnd = 0,
                  Wait wait = Wait::Wait);
    objTask* Stop(const char* id, const char* item, const char* label, int framesAtEnd = 0);
    objTask* Show(const char* id, const char* item, bool visible, int framesAtEnd = 0);
    objTask* GraphLabel(const char* id, const char* item, const char* label);
    objTask* Info(const char* id, const char* item, TextId caption);

    // ---- Flags and the inventory ----
    objTask* SetFlag(const char* id, const char* flag);
    objTask* ClearFlag(const char* id, const char* flag);
    objTask* Gain(const char* id, const char* item);
    objTask* Lose(const char* id, const char* item);
    objTask* ShowInventory(const char* id, bool visible);
    // MOUSE_STATE DISABLED ("MOUSE_DISABLED"): no walking; the scene's menu and its drops only on
    // the named items (";" between them); the bar stays usable, or is blocked too with `wholeBar`.
    objTask* BlockInput(const char* menuItems, const char* dropItems, bool wholeBar = false);

    // ---- Words, scenes, the view ----
    struct SayOptions {
        bool skippable = true;
        int framesAtEnd = 0;
    };
    objTask* Say(const char* id, TextId text);
    objTask* Say(const char* id, TextId text, SayOptions options);
    // SCENE CHANGE without a fade; `entry` is where the walker appears (none: where he stands).
    objTask* ChangeScene(const char* id, const char* scene, Side side, const char* entry = "");
    objTask* ChangeScene(const char* id, const char* scene);  // the walker keeps his facing
    objTask* ZoomDirect(const char* id, const char* frame, int frames);
    objTask* ZoomReset(const char* id);
    // A sound that plays on while the flow goes on (ASYNC), or one the flow waits for.
    objTask* PlaySound(const char* id, const char* sound, Wait wait = Wait::NoWait, int loops = 1);

    // A task of any other kind, hung the same way.
    objTask* Add(const char* id, const char* type, const char* subtype, const std::string& value);

    objFriend* flow() const { return flow_; }
    objTask* last() const { return last_; }

private:
    objFriend* flow_;
    std::string next_;  // the next step's parent
    std::string together_;
    bool sticky_ = false;
    objTask* last_ = nullptr;
};

}  // namespace rooms
