// A task's head expression: the face a character or a talking item shows while the task runs.
// The holder of the head (the character's clip, else its graph) remembers the face it shows, so
// a task without an expression of its own keeps the face shown before.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

void objTask::ApplyExpression(const std::optional<std::string>& expression, bool store,
                              objItem* item) {
    objItem* target = nullptr;
    rt::Clip* clip = nullptr;
    if (!ItemName.empty()) {
        objItem* named = Engine::FindItem(ItemName, this);
        if (!named) {
            game::WriteLog("FATAL ERROR: EL ITEM: " + ItemName + " no existe!!!!!!!!!!!");
            Engine::StopEngine();
            return;
        }
        if (named->TalkingItem && !named->IsCharacter) {
            target = named;
            clip = named->mc.get();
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
            clip = scene->Personaje;
        }
        if (target && !clip) clip = target->mc.get();
    }
    if (!target || !clip) return;
    rt::Clip* holder = clip;
    if (!clip->getChildByName("mcCabeza")) {
        holder = game::find<rt::Clip>(clip, "mcGraph");
        if (!holder) {
            game::WriteLog(
                "FATAL ERROR !!!! EL mcGraph es UNDEFINED, seguro se ha creado un movie de nombre "
                "mcGraph en el character: " +
                clip->name() + " : entre a editar el movie y ejecute el comando: ScanGraph");
            Engine::StopEngine();
            return;
        }
    }
    auto* head = game::find<rt::Clip>(holder, "mcCabeza");
    const rt::Value kept = holder->fields.get("Expresion");
    std::string shown;
    bool keep = true;
    if (!target->LockedExpresion.empty()) {
        shown = target->LockedExpresion;
    } else if (!expression) {
        if (!Expresion.empty())
            shown = Expresion;
        else if (kept.isText() && !kept.text().empty())
            shown = kept.text();
        else
            shown = target->NormalExpresion;
    } else {
        if (!head) return;
        shown = *expression;
        keep = store;
    }
    if (keep) holder->fields.set("Expresion", rt::Value(shown));
    if (head && head->hasLabel(shown)) head->gotoAndStop(shown);
}
