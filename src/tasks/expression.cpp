// Head expressions: which head a task's expression goes to and which expression it shows.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

void ShowHead(rt::Clip& holder, const std::string& expression) {
    if (auto* head = dynamic_cast<rt::Clip*>(holder.getChildByName("mcCabeza")))
        if (head->hasLabel(expression)) head->gotoAndStop(expression);
}

}  // namespace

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
            holder = game::find<rt::Clip>(named->mc.get(), "mcGraph");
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
        holder = target ? target->mc.get() : nullptr;
    }
    if (!target || !holder) return;
    if (!holder->getChildByName("mcCabeza")) {
        rt::Clip* graph = game::find<rt::Clip>(holder, "mcGraph");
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
    const std::string stored = holder->fields.get("Expresion").toText();
    std::string shown;
    bool keep = true;
    if (!target->LockedExpresion.empty()) {
        shown = target->LockedExpresion;
    } else if (!expression) {
        shown = !Expresion.empty() ? Expresion : !stored.empty() ? stored : target->NormalExpresion;
    } else {
        shown = *expression;
        keep = store && holder->getChildByName("mcCabeza");
    }
    if (keep) holder->fields.set("Expresion", rt::Value(shown));
    ShowHead(*holder, shown);
    if (target->IsCharacter) Engine::ProcessDisfraces("APPLY_EXPRESION");
}
