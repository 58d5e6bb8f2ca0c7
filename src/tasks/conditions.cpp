// The condition language of CONDITIONAL tasks: conditions tried in order, each the keyword ELSE
// or terms joined by ";" that must all hold; a term is a key alone or a key, "@" and an
// argument. The first condition that holds launches its task of the same flow; none holding
// is a content error that stops the engine. A key the language does not know holds.
#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// PerformConditional walks a task's conditions and TestCondition takes each one apart: it cuts the
// text into terms, evaluates the argument and looks the key up in the table built by Keys. The
// test found there reads the world as it is at that moment and answers with an Outcome. Fails
// moves on to the next condition, while Stop ends the whole task without a launch, because the
// test has already ended what it had to. Paired keys often share one function with a flag, and a
// missing object can make both keys of a pair fail.
std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and bytes of accented letters are
    // negative where char is signed, hence the cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Empty pieces are kept: "a;;b" cut at ";" gives "a", "" and "b", and an empty text gives one
// empty piece, so element 0 is there for every caller. The cut must not be empty, or the search
// would find it at the same place forever.
std::vector<std::string> SplitAt(const std::string& text, const std::string& cut) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(cut, start);
        out.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) return out;
        start = at + cut.size();
    }
}

// What a term is tested with.
struct Term {
    // The references point at locals of TestCondition and at its arguments, so a test must not
    // keep a Term beyond its call.
    objTask& task;
    const objCondition& condition;
    const std::string& key;
    std::string arg;  // evaluated (and upper-cased where the key asks)
    // The text after "@" as written, before evaluation; DYNVAR_IS needs it in this form.
    const std::string& raw;
};

// How a test ends: the term holds or not, or the evaluation stops (the task finished, the
// flows or the engine stopped).
enum class Outcome { Holds, Fails, Stop };

Outcome Of(bool b) {
    return b ? Outcome::Holds : Outcome::Fails;
}

objScene* Scene() {
    return Engine::world().curScene;
}

// Null without a scene or an active character, so each use has to test it.
rt::Clip* ActiveClip() {
    return Scene() ? Scene()->Personaje : nullptr;
}

// An empty path finds nothing, which lets TermClip fall through from an unset field to the next
// source.
rt::DisplayObject* FromRoot(const std::string& path) {
    return path.empty() ? nullptr : game::findChild(Engine::ctx().root, path);
}

rt::DisplayObject* InScene(const std::string& path) {
    objScene* s = Scene();
    return path.empty() || !s || !s->Movie ? nullptr : game::findChild(s->Movie.get(), path);
}

// The clip of the hit and mouse-over keys: the condition's clip, its first clip, the argument
// from the root, the argument in the scene.
rt::DisplayObject* TermClip(const Term& t) {
    if (auto* c = FromRoot(t.condition.MovieName)) return c;
    if (auto* c = FromRoot(t.condition.MovieA)) return c;
    if (auto* c = FromRoot(t.arg)) return c;
    return InScene(t.arg);
}

// The character of the match, hit and depth keys.
rt::DisplayObject* TermCharacter(const Term& t) {
    // The active character stands in only when no name is given. A name that matches no item
    // yields null, not the active one.
    if (t.condition.CharacterName.empty()) return ActiveClip();
    objItem* item = Engine::FindItem(t.condition.CharacterName, &t.task);
    return item ? item->mc.get() : nullptr;
}

// The clip's origin on the stage on the walk grid and the item bases (the block-walk clips
// do not count here).
bool Walkable(rt::DisplayObject* clip) {
    objScene* s = Scene();
    if (!clip || !s) return false;
    // x and y are counted in the parent, so the parent converts them to the stage. A clip without
    // a parent is tested at (0, 0).
    const rt::Point p =
        clip->parent() ? clip->parent()->localToGlobal({clip->x(), clip->y()}) : rt::Point{};
    return s->PointIsWalkable(p.x, p.y, false, false);
}

// Gives -1 for a null object or one without a parent, which sorts below any real index.
int ChildIndex(rt::DisplayObject* o) {
    return o && o->parent() ? o->parent()->getChildIndex(o) : -1;
}

Outcome Dynvar(const Term& t) {
    // The order matters, because the first operator found anywhere in the text is used. With ">"
    // ahead of ">=", "Score>=10" would be cut into "Score" and "=10"; likewise "=" must follow all
    // those that contain it.
    static const char* const kOperators[] = {"!=", ">=", "<=", ">", "<", "==", "="};
    for (const char* op : kOperators) {
        if (t.arg.find(op) == std::string::npos) continue;
        // "Score>=10" fails the search for "!=", then is cut at ">=": the variable Score is read
        // and its value compared with the evaluated "10". Pieces after a second operator are
        // ignored.
        const std::vector<std::string> parts = SplitAt(t.arg, op);
        const std::optional<std::string> value = Engine::GetDynamicVar(parts[0], &t.task);
        const rt::Value right =
            Engine::EvalExpression(rt::Value(parts.size() > 1 ? parts[1] : ""), &t.task);
        // A variable that does not exist is compared as an empty value.
        const rt::Value left = value ? rt::Value(*value) : rt::Value();
        // A comparison that gives no answer counts as not holding.
        return Of(Engine::CompareValues(left, op, right).value_or(false));
    }
    game::WriteLog("No se detectó el operador de la condicional de variable: " + t.arg);
    return Outcome::Fails;
}

Outcome DynvarIs(const Term& t, bool equal) {
    // Both keys split an upper-case text, so the variable's name is looked up in upper case.
    // DYNVAR_ISNOT arrives evaluated and upper-cased; DYNVAR_IS arrives unevaluated, so its raw
    // text is raised here and just the right side is evaluated.
    const std::vector<std::string> parts = SplitAt(equal ? Upper(t.raw) : t.arg, "=");
    const std::optional<std::string> value = Engine::GetDynamicVar(parts[0], &t.task);
    const rt::Value right =
        Engine::EvalExpression(rt::Value(parts.size() > 1 ? parts[1] : ""), &t.task);
    // A comparison without an answer counts as different, so it makes DYNVAR_IS fail and
    // DYNVAR_ISNOT hold.
    const bool same =
        Engine::CompareValues(value ? rt::Value(*value) : rt::Value(), "=", right).value_or(false);
    return Of(same == equal);
}

// Expects a clip name and a facing, as in "mcA=LEFT". Without exactly one "=" the term quietly
// fails, but a clip without an item in the scene stops the engine.
Outcome CharFacing(const Term& t) {
    const std::vector<std::string> parts = SplitAt(t.arg, "=");
    if (parts.size() != 2) return Outcome::Fails;
    objItem* item = Scene() ? Scene()->FindItemByMovie(parts[0]) : nullptr;
    if (!item || !item->mc) {
        game::WriteLog("FATAL ERROR!!! ... el caracter : " + parts[0] +
                       " no existe en la escena actual");
        Engine::StopEngine();
        return Outcome::Stop;
    }
    // Facing goes first and LastPosition fills in when it is empty. The match is exact, and the
    // argument is not raised to upper case for these keys.
    rt::Value facing = item->mc->fields.get("Facing");
    if (facing.isEmpty()) facing = item->mc->fields.get("LastPosition");
    return Of(facing.toText() == parts[1]);
}

Outcome Hit(const Term& t, bool inside) {
    rt::DisplayObject* zone = TermClip(t);
    // Without a zone neither answer would mean anything, so the task is finished and then all
    // flows are stopped, for both keys.
    if (!zone) {
        t.task.Finish();
        tasks::StopAllTasks();
        return Outcome::Stop;
    }
    rt::DisplayObject* character = TermCharacter(t);
    // No character makes both HIT_CHAR and DONTHIT_CHAR fail; one is not simply the negation of
    // the other.
    if (!character) return Outcome::Fails;
    // A named character may be walking in another scene while its clip still has a position.
    // HIT_CHAR must not count that as a hit, so it fails there. The active character needs no such
    // check.
    if (inside && !t.condition.CharacterName.empty()) {
        objItem* item = Engine::FindItem(t.condition.CharacterName, &t.task);
        objMovieCharacter* walker =
            item && item->mc ? Engine::FindMovieCharacter(item->mc->name()) : nullptr;
        if (walker && walker->CurrentScene != Scene()) return Outcome::Fails;
    }
    // A single point is tested, the character's own origin carried to the stage. A body that
    // overlaps the zone while its origin lies outside is no hit.
    const rt::Point p = character->localToGlobal({0, 0});
    return Of(zone->hitTestPoint(p.x, p.y, true) == inside);
}

Outcome MouseOver(const Term& t, bool over) {
    rt::DisplayObject* clip = TermClip(t);
    // Without a clip both keys fail, but unlike the hit keys the conditional goes on to its next
    // condition.
    if (!clip) {
        game::WriteLog("NO SE HA DEFINIDO EL MOVIE PARA " + t.key + " !!!!!!");
        return Outcome::Fails;
    }
    // The live pointer, or where the last click on an item or the floor was let go.
    double x = Engine::world().ReleaseXMouse, y = Engine::world().ReleaseYMouse;
    if (t.condition.UseRealMouse) {
        rt::Stage* stage = Engine::ctx().stage;
        x = stage ? stage->mouseX() : 0;
        y = stage ? stage->mouseY() : 0;
    }
    return Of(clip->hitTestPoint(x, y, true) == over);
}

Outcome Depth(const Term& t, bool greater) {
    objItem* item = Engine::FindItem(t.condition.ItemName, &t.task);
    rt::DisplayObject* character = TermCharacter(t);
    if (!item || !item->mc || !character) return Outcome::Fails;
    // Each index counts within its own parent, so it tells which is in front only when both share
    // one. With the item at 5 and the character at 3 the greater key holds; equal indexes satisfy
    // both keys.
    const int a = ChildIndex(item->mc.get()), b = ChildIndex(character);
    return Of(greater ? a >= b : a <= b);
}

// The limits are included: with DeltaX 10, x at 100 and 110 match, 100 and 111 do not. Each
// position is taken in its own parent's coordinates, and a missing clip is no match.
bool MatchXY(rt::DisplayObject* a, rt::DisplayObject* b, const objCondition& c) {
    return a && b && std::fabs(a->x() - b->x()) <= c.DeltaX &&
           std::fabs(a->y() - b->y()) <= c.DeltaY;
}

using Test = std::function<Outcome(const Term&)>;

// The keys whose argument is turned to upper case after evaluation.
bool UpperKey(const std::string& key) {
    // The tests compare these arguments exactly, so IN_SCENE holds only for a scene whose Name is
    // itself in upper case. DYNVAR_IS is not listed because its test raises the text itself.
    static const char* const kUpper[] = {"HAVE",
                                         "DONTHAVE",
                                         "HAVE_FAMILY",
                                         "DONTHAVE_FAMILY",
                                         "IS_FROZEN",
                                         "ORIENTATION_DESIGN",
                                         "NOT_ORIENTATION_DESIGN",
                                         "DYNVAR_ISNOT",
                                         "TARGETITEM_IS_WALKABLE",
                                         "TARGETITEM_ISNOT_WALKABLE",
                                         "IN_SCENE",
                                         "NOT_IN_SCENE",
                                         "PREVIOUS_SCENE",
                                         "IN_SCENE_FAMILY",
                                         "NOT_IN_SCENE_FAMILY"};
    for (const char* k : kUpper)
        if (key == k) return true;
    return false;
}

// Zero has no sign here: it matches nothing, not even another zero.
bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// Built on the first call and kept for the whole run. The tests capture nothing and get all they
// need from the Term, so one table serves every task.
const std::unordered_map<std::string, Test>& Keys() {
    static const std::unordered_map<std::string, Test> keys = {
        {"HAVE", [](const Term& t) { return Of(Engine::HaveAction(t.arg)); }},
        {"DONTHAVE", [](const Term& t) { return Of(!Engine::HaveAction(t.arg)); }},
        {"HAVE_FAMILY",
         [](const Term& t) {
             objFamily* f = tasks::FindFamily(t.arg);
             return Of(f && f->IsComplete());
         }},
        {"DONTHAVE_FAMILY",
         [](const Term& t) {
             objFamily* f = tasks::FindFamily(t.arg);
             // A family that does not exist counts as not had, so this key holds where HAVE_FAMILY
             // fails.
             return Of(!f || !f->IsComplete());
         }},
        {"FREE_FLOW_RUNNING", [](const Term&) { return Of(Engine::tasks().nFreeFlows > 0); }},
        {"MOUSE_IS_BLOCKED",
         [](const Term&) {
             // One flag or one non-empty list is enough: a single disabled menu item makes the
             // term hold although the mouse works everywhere else.
             const EngineState& e = Engine::state();
             return Of(e.WalkBlocked || e.MenuSceneBlocked || e.InventoryBlocked ||
                       e.SceneDragBlocked || e.InventoryDragBlocked ||
                       !e.DisabledMenuItems.empty() || !e.NotDraggableItems.empty() ||
                       !e.DisabledSceneDragItems.empty() || !e.DisabledInventoryDragItems.empty());
         }},
        {"MOUSE_STATE_GLOBAL",
         [](const Term&) { return Of(!Engine::state().MouseStateCharacterMode); }},
        {"MOUSE_STATE_CHARACTER",
         [](const Term&) { return Of(Engine::state().MouseStateCharacterMode); }},
        {"TIMER_RUNNING", [](const Term&) { return Of(Engine::tasks().TimerRunning); }},
        {"IS_FROZEN",
         [](const Term& t) {
             objItem* item = Engine::FindItem(t.arg);
             if (!item) {
                 game::WriteLog("IS_FROZEN No existe el item: " + t.arg +
                                " en la escena actual!!!!! REVISAR!!!");
                 return Outcome::Fails;
             }
             return Of(item->Frozen);
         }},
        {"ORIENTATION_DESIGN",
         [](const Term& t) {
             objItem* item = Engine::FindItem(t.arg);
             // Only the signs matter: a clip started at scale 1 and now at 0.5 keeps its design
             // orientation, and at -0.5 it is mirrored. A missing item fails this key and its
             // opposite.
             return Of(item && item->mc && SameSign(item->mc->scaleX(), item->StartXScale));
         }},
        {"NOT_ORIENTATION_DESIGN",
         [](const Term& t) {
             objItem* item = Engine::FindItem(t.arg);
             return Of(item && item->mc && !SameSign(item->mc->scaleX(), item->StartXScale));
         }},
        {"CURDELAY_IS",
         [](const Term& t) {
             objFriend* main = Engine::tasks().curFlowFriend;
             return Of(main && main->Name == t.arg);
         }},
        {"CANCELED_DELAY_IS",
         [](const Term& t) {
             objFriend* flow = Engine::tasks().FastTestingMainFlow;
             return Of(flow && flow->Name == t.arg);
         }},
        {"CHAR_ORIENTATION", CharFacing},
        {"CHAR_POSITION", CharFacing},
        {"DYNVAR", Dynvar},
        {"DYNVAR_IS", [](const Term& t) { return DynvarIs(t, true); }},
        {"DYNVAR_ISNOT", [](const Term& t) { return DynvarIs(t, false); }},
        {"MOVIE_IS_WALKABLE",
         [](const Term& t) { return Of(InScene(t.arg) && Walkable(InScene(t.arg))); }},
        {"MOVIE_ISNOT_WALKABLE",
         [](const Term& t) { return Of(InScene(t.arg) && !Walkable(InScene(t.arg))); }},
        {"TARGETITEM_IS_WALKABLE",
         [](const Term& t) {
             objItem* item = Engine::FindItem(t.arg, &t.task);
             // The point tested is that of the mcTarget child, not of the item. An item without
             // that child fails both keys of the pair.
             rt::DisplayObject* target =
                 item && item->mc ? item->mc->getChildByName("mcTarget") : nullptr;
             return Of(target && Walkable(target));
         }},
        {"TARGETITEM_ISNOT_WALKABLE",
         [](const Term& t) {
             objItem* item = Engine::FindItem(t.arg, &t.task);
             rt::DisplayObject* target =
                 item && item->mc ? item->mc->getChildByName("mcTarget") : nullptr;
             return Of(target && !Walkable(target));
         }},
        {"IN_SCENE", [](const Term& t) { return Of(Scene() && Scene()->Name == t.arg); }},
        {"NOT_IN_SCENE", [](const Term& t) { return Of(!Scene() || Scene()->Name != t.arg); }},
        {"PREVIOUS_SCENE",
         [](const Term& t) {
             objScene* previous = Engine::world().PrevScene;
             return Of(previous && previous->Name == t.arg);
         }},
        {"IN_SCENE_FAMILY",
         [](const Term& t) { return Of(Scene() && Scene()->SceneGroup == t.arg); }},
        {"NOT_IN_SCENE_FAMILY",
         [](const Term& t) { return Of(!Scene() || Scene()->SceneGroup != t.arg); }},
        {"CHARACTER_IN_CURSCENE",
         [](const Term& t) {
             objMovieCharacter* c = Engine::FindMovieCharacter(t.arg);
             // A character without a scene of its own is neither in nor out: this key and
             // CHARACTER_NOTIN_CURSCENE both fail.
             return Of(c && c->CurrentScene && c->CurrentScene == Scene());
         }},
        {"CHARACTER_NOTIN_CURSCENE",
         [](const Term& t) {
             objMovieCharacter* c = Engine::FindMovieCharacter(t.arg);
             return Of(c && c->CurrentScene && c->CurrentScene != Scene());
         }},
        {"CURCHAR_IS",
         [](const Term& t) { return Of(ActiveClip() && ActiveClip()->name() == t.arg); }},
        {"CURCHAR_ISNOT",
         [](const Term& t) { return Of(ActiveClip() && ActiveClip()->name() != t.arg); }},
        {"CURCHAR_HAS_ITEM",
         [](const Term& t) {
             objItem* item = Engine::FindItem(t.arg);
             return Of(item && ActiveClip() && ui::OwnsItem(ActiveClip()->name(), item));
         }},
        {"CURCHAR_IS_VISIBLE",
         [](const Term&) { return Of(ActiveClip() && ActiveClip()->visible()); }},
        {"CURCHAR_IS_NOT_VISIBLE",
         [](const Term&) { return Of(ActiveClip() && !ActiveClip()->visible()); }},
        {"LANGUAGE_IS",
         [](const Term& t) { return Of(Main::Root() && Upper(Main::Root()->Language) == t.arg); }},
        {"TARGET_ITEM",
         [](const Term& t) {
             // The items come from the flow the task belongs to; a task without one makes the term
             // fail.
             objItem* i = t.task.Friend ? t.task.Friend->TargetItem : nullptr;
             return Of(i && i->ID == t.arg);
         }},
        {"DRAGGED_ITEM",
         [](const Term& t) {
             objItem* i = t.task.Friend ? t.task.Friend->DragItem : nullptr;
             return Of(i && i->ID == t.arg);
         }},
        {"MATCHXY_CHAR",
         [](const Term& t) {
             objScene* s = Scene();
             // The argument names a child of the scene's clip, compared with the condition's
             // character or, if none is named, the active one.
             rt::DisplayObject* a = s && s->Movie ? s->Movie->getChildByName(t.arg) : nullptr;
             return Of(MatchXY(a, TermCharacter(t), t.condition));
         }},
        {"MATCHXY_MOVIES",
         [](const Term& t) {
             return Of(
                 MatchXY(FromRoot(t.condition.MovieA), FromRoot(t.condition.MovieB), t.condition));
         }},
        {"HIT_CHAR", [](const Term& t) { return Hit(t, true); }},
        {"DONTHIT_CHAR", [](const Term& t) { return Hit(t, false); }},
        {"DEPTH_ITEM_GREATER_THAN_CHAR", [](const Term& t) { return Depth(t, true); }},
        {"DEPTH_ITEM_LESS_THAN_CHAR", [](const Term& t) { return Depth(t, false); }},
        {"MENUSCENE_STATE",
         [](const Term& t) {
             if (t.arg == "ENABLED") return Of(!Engine::state().MenuSceneBlocked);
             if (t.arg == "DISABLED") return Of(Engine::state().MenuSceneBlocked);
             // An argument other than ENABLED or DISABLED holds, in line with how unknown keys are
             // treated.
             return Outcome::Holds;
         }},
        {"MOUSE_OVER_MOVIE", [](const Term& t) { return MouseOver(t, true); }},
        {"MOUSE_NOT_OVER_MOVIE", [](const Term& t) { return MouseOver(t, false); }},
        {"HAVE_TOUCH_SCREEN", [](const Term&) { return Of(Engine::state().IsMobile); }},
        {"HAVE_MOBILE_DEVICE",
         [](const Term&) { return Of(Engine::ctx().shell && Engine::ctx().shell->InstalledApp); }},
        {"HAVE_SOUND_ENABLED", [](const Term&) { return Of(Engine::state().AudioDetected); }},
        {"TEST_VERSION",
         [](const Term&) { return Of(Engine::ctx().shell && Engine::ctx().shell->TestVersion); }},
    };
    return keys;
}

// Stops at the first term that does not hold, so later terms are not evaluated. A test that can
// stop the engine is therefore guarded by a cheaper term written before it.
Outcome TestCondition(objTask& task, const objCondition& condition) {
    for (const std::string& term : SplitAt(condition.ConditionText, ";")) {
        // Lets a text end in ";" without harm. A condition with no terms at all holds.
        if (term.empty()) continue;
        // Cut at the first "@", so the argument may contain others. In
        // "IN_SCENE@LAB;TIMER_RUNNING" the first term gives IN_SCENE and LAB, the second has no
        // "@" and gets an empty argument.
        const std::size_t at = term.find('@');
        const std::string key = term.substr(0, at);
        const std::string raw = at == std::string::npos ? "" : term.substr(at + 1);
        auto it = Keys().find(key);
        // Skipped before the argument is evaluated, so an unknown key has no effect of any kind.
        if (it == Keys().end()) continue;
        std::string arg = raw;
        // DYNVAR_IS is left out because its argument is a whole "name=value" text; evaluating it
        // here would treat both sides as one expression.
        if (key != "DYNVAR_IS") arg = Engine::EvalExpression(rt::Value(raw), &task).toText();
        if (UpperKey(key)) arg = Upper(arg);
        // Only arg is copied into the Term; key and raw stay references to this pass of the loop,
        // which outlives the call.
        const Outcome o = it->second(Term{task, condition, key, arg, raw});
        if (o != Outcome::Holds) return o;
    }
    return Outcome::Holds;
}

}  // namespace

namespace tasks {

// Order decides: the first condition that holds wins, even if later ones would hold too. Each path
// launches at most one task.
void PerformConditional(objTask& task) {
    for (std::size_t i = 0; i < task.Conditions.size(); ++i) {
        const objCondition& c = *task.Conditions[i];
        // Matches only when ELSE is the entire text. It is taken without any test, so conditions
        // placed after it are never reached.
        if (c.ConditionText == "ELSE") {
            game::WriteLog("Entra al ELSE");
            task.LaunchTask(c.TaskName);
            task.Finish();
            return;
        }
        const Outcome o = TestCondition(task, c);
        // Nothing is launched or finished here, since the test that answered Stop has already done
        // its part.
        if (o == Outcome::Stop) return;
        if (o == Outcome::Holds) {
            game::WriteLog("Se cumplió la condición(" + std::to_string(i) + ")= <" +
                           c.ConditionText + ">");
            // The chosen task is launched while this one is still unfinished, the same order as in
            // the ELSE branch.
            task.LaunchTask(c.TaskName);
            task.Finish();
            return;
        }
    }
    game::WriteLog(
        "FATAL ERROR !!!! No se lanzo ninguna tarea!!! Tal vez no hay una condicion ELSE en el "
        "condicional!!!!");
    // Also reached with an empty list of conditions. Here the task finishes first and the engine
    // stops afterwards.
    task.Finish();
    Engine::StopEngine();
}

}  // namespace tasks
