// The skip-intro text over the opening scenes: shown and hidden by the rooms' function tasks,
// and a click on it that ends whatever runs and starts the rooms' skip-intro flow. While it
// shows, the score's frames are not counted.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/scheduler.h"
#include "world/item.h"
#include "world/scene.h"

void Engine::ShowSkipIntro() {
    state().ProcessScoreTimer = false;
    if (auto* text = ctx().rootChild("mcSkipIntroText")) text->setVisible(true);
    ui().SkipIntroVisible = true;
}

void Engine::HideSkipIntro() {
    state().ProcessScoreTimer = true;
    if (auto* text = ctx().rootChild("mcSkipIntroText")) text->setVisible(false);
    ui().SkipIntroVisible = false;
}

void Engine::onSkipIntroClick(rt::Event&) {
    game::WriteLog("SE ELIGIO SKIPINTRO!!!!");
    world().CharacterAlwaysForward = false;
    HideSkipIntro();
    game::show(ctx().root, "txtVersion");
    // The hero's usual face back, whatever the intro left on it.
    if (objScene* scene = world().curScene; scene && scene->Personaje && scene->CurCharacterItem) {
        const std::string& face = scene->CurCharacterItem->NormalExpresion;
        scene->Personaje->fields.set("Expresion", rt::Value(face));
        if (auto* head = game::find<rt::Clip>(scene->Personaje, "mcCabeza"))
            if (!head->gotoAndStop(face))
                game::WriteLog("El personaje: " + scene->Personaje->name() +
                               " tiene mcCabeza pero no tiene el label: " + face +
                               " no se pudo aplicar la expresión");
    }
    if (ui().DialogTask) QuitDialog();
    game::hide(ctx().root, "mcXFiles");
    tasks::StopAllTasks();
    tasks::InitTasks(tasks().SkipIntroFriend);
}
