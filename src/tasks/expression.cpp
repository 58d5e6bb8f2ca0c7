// A task's head expression: the face a character or a talking item shows. The holder of the
// head (the clip with the child mcCabeza, else its mcGraph) remembers the face it shows in its
// field Expresion, so that a task without an expression of its own keeps the face shown before;
// a locked expression of the item wins over everything.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

void objTask::ApplyExpression(const std::optional<std::string>& expression, bool store,
                              objItem* item) {
    objItem* target = nullptr;
    rt::Clip* holder = nullptr;
    if (!ItemName.empty()) {
        objItem* named = Engine::FindItem(ItemName, this);
        if (!named) {
            game::WriteLog("FATAL ERROR: EL ITEM: " + ItemName + " no existe!!!!!!!!!!!");
            Engine::StopEngine();
            return;
        }
        if (named->TalkingItem && !named->IsCharacter && named->mc) {
            target = named;
            holder = dynamic_cast<rt::Clip*>(named->mc->getChildByName("mcGraph"));
        }
    }
    if (!target) {
        if (item) {
            target = item;
        } else if (!CharacterName.empty() && !(Kind == TaskKind::Walk && Subtype == "CHARACTER")) {
            target = Engine::FindItem(CharacterName, this);
            if (!target) {
                game::WriteLog("3.El item : " + CharacterName + " NO EXISTE!!!!!!!!");
                return;
            }
        } else if (objScene* scene = Engine::world().curScene) {
            target = scene->CurCharacterItem;
        }
        if (target && target->mc) holder = target->mc.get();
    }
    if (!target || !holder) return;
    if (!holder->getChildByName("mcCabeza")) {
        auto* graph = dynamic_cast<rt::Clip*>(holder->getChildByName("mcGraph"));
        if (!graph) {
            game::WriteLog(
                "FATAL ERROR !!!! EL mcGraph es UNDEFINED, seguro se ha creado un movie de nombre "
                "mcGraph en el character: " +
                holder->name() + " : entre a editar el movie y ejecute el comando: ScanGraph");
            Engine::StopEngine();
            return;
        }
        holder = graph;
    }
    auto* head = dynamic_cast<rt::Clip*>(holder->getChildByName("mcCabeza"));
    const std::string stored = holder->fields.get("Expresion").toText();
    std::string shown;
    if (!target->LockedExpresion.empty()) {
        shown = target->LockedExpresion;
        holder->fields.set("Expresion", rt::Value(shown));
    } else if (!expression) {
        if (!Expresion.empty())
            shown = Expresion;
        else if (!stored.empty() && holder->fields.get("Expresion").isText())
            shown = stored;
        else
            shown = target->NormalExpresion;
        holder->fields.set("Expresion", rt::Value(shown));
    } else if (head) {
        shown = *expression;
        if (store) holder->fields.set("Expresion", rt::Value(shown));
    }
    // A head without that label keeps its face.
    if (head && !shown.empty() && head->hasLabel(shown)) head->gotoAndStop(shown);
    // A new face is a new head: its disguise parts are set again.
    if (target->IsCharacter && target->MovieCharacter)
        Engine::ProcessDisfraces("APPLY_EXPRESION", false, target->MovieCharacter);
}
