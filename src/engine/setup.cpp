// The engine's set-up on the game frame, and the staged loader that runs after it.
#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/key.h"
#include "tasks/flow.h"

void Engine::SetupEngine() {
    rt::Clip* root = ctx().root;
    // Returns before Started is set, so HandleBackPressed and PlayRate go on treating the game as
    // not yet in play.
    if (!ctx().shell) {
        game::WriteLog("FATAL ERROR: SetupEngine sin el documento principal: el motor no arranca");
        return;
    }
    state().GameFrameRate = ctx().shell->InitialFrameRate;
    if (root) {
        const rt::Value exact = root->fields.get("ExactBounds");
        // A missing value and a plain false give false; other values turn it on.
        ctx().shell->ExactBounds = !exact.isEmpty() && !(exact.isBool() && !exact.toBool());
        if (saves().AutoSaveAvailable && ctx().config && ctx().config->SkipPresentation)
            saves().LocalStorageEnabled = true;
    }
    game::hide(ctx().root, "mcXFiles");
    SetupTestButtons();
    {
        auto* window =
            root ? dynamic_cast<rt::Clip*>(root->getChildByName("mcDialogWindow")) : nullptr;
        // The child comes as a raw pointer; shared_from_this joins the ownership it already has
        // instead of starting a second count.
        InitDialogWindow(window ? std::static_pointer_cast<rt::Clip>(window->shared_from_this())
                                : nullptr);
    }
    tasks().NullTask = tasks().Tasks.emplace("NULL_TASK", "NULL_TASK", "", "", nullptr, "");
    // Needs InitDialogWindow to have run, since that stores the window this reads.
    if (auto* help = ui().DialogWindow ? dynamic_cast<rt::Clip*>(
                                             ui().DialogWindow->getChildByName("mcDialogHelp"))
                                       : nullptr)
        if (ctx().config) help->gotoAndStop(ctx().config->Language);
    game::hide(ctx().root, "mcCuartoTemplate");
    // The gate is opened by the end of the probe sound, not here. With music off no probe is
    // played and the gate stays shut.
    if (ctx().config && !ctx().config->MusicOff)
        DetectAudio();
    else
        state().AudioDetected = false;
    SetCurrentLanguage();
    if (ctx().stage) Key::InitKeys(*ctx().stage);
    if (auto* field = game::find<rt::DisplayObject>(ctx().root, "mcPopUp.txtPopUp"))
        ui().PopUpTextWidth = field->width();
    if (auto* field = game::find<rt::DisplayObject>(ctx().root, "mcPopUp2.txtPopUp"))
        ui().PopUp2TextWidth = field->width();
    ui().EmptyFrase = std::make_shared<objFrase>("", "", "");
    AddMouseListeners();
    game::hide(ctx().root, "mcGlobalDrag");
    // Both counters start one above their delay: a delay of 5 gives 6.
    ui().curDelayTextoFreeFlow = ui().curDelayFreeFlow + 1;
    ui().curDelayTexto = ui().curDelay + 1;
    if (auto* main = root ? root->getChildByName("mcMain") : nullptr) {
        // The main loop hangs on this clip's frame events. Without it set-up still ends and
        // Started is set, but OnEnterFrame and OnExitFrame are not hooked up here.
        main->addEventListener(rt::event::ENTER_FRAME, "OnEnterFrame", OnEnterFrame);
        main->addEventListener(rt::event::EXIT_FRAME, "OnExitFrame", OnExitFrame);
    } else {
        game::WriteLog("FATAL ERROR: no existe mcMain: el ciclo principal no correra");
    }
    // Set last: from here on, back requests go the way of play instead of the options form.
    state().Started = true;
}

void Engine::InitDialogWindow(const std::shared_ptr<rt::Clip>& window) {
    ui().DialogWindow = window;
    if (!window) {
        // The loader waits for the dialog window: without it the game never loads.
        game::WriteLog("FATAL ERROR: no existe mcDialogWindow: el juego no se cargara");
        return;
    }
    // Both language buttons get the same listener, and one that is absent is skipped.
    for (const char* name : {"btnQuitDialogEnglish", "btnQuitDialogSpanish"})
        if (auto* button = window->getChildByName(name))
            button->addEventListener(rt::event::CLICK, "QuitDialog", [](rt::Event&) {
                // Tested at the moment of the click, as the listener outlives many dialogs: with
                // dialogs locked or no dialog task, the click does nothing.
                if (!ui().DialogsLocked && ui().DialogTask) QuitDialog();
            });
}
