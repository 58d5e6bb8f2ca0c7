#include "shell/game_entry.h"

#include "ui/screens.h"

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "game/session.h"
#include "runtime/art_library.h"
#include "runtime/diagnostics.h"
#include "shell/as2.h"
#include "shell/key.h"
#include "shell/log.h"
#include "shell/main.h"
#include "shell/monitor.h"
#include "shell/pause_menu.h"
#include "shell/preloader.h"
#include "shell/shell_buttons.h"
#include "shell/title.h"
#include "shell/win_screen.h"
#include "world/scene_group.h"

namespace game {

namespace {

// The keyboard works the buttons of the pause menu while it shows, those of the title and
// loading screens before play and the win screen's after it; in play, with the menu closed, it
// reaches none.
rt::DisplayObject* KeyNavigationScope() {
    Main* root = Main::Root();
    if (!root) return nullptr;
    if (rt::DisplayObject* menu = root->getChildByName("mcExit"); menu && menu->visible())
        return menu;
    // The win screen's way back to the title, once the game has ended.
    if (rt::DisplayObject* win = root->getChildByName("mcGanaste"); win && win->visible())
        return win;
    const int state = Engine::state().GameState;
    if (state == Engine::STATE_PLAYING || state == Engine::STATE_PAUSED) return nullptr;
    return root;
}

}  // namespace

std::shared_ptr<Main> StartGame(const rt::HostServices& host) {
    if (!host.stage || !host.library) return nullptr;
    rt::Library& library = *host.library;
    library.registerClassOnce<Main>("Main");
    library.registerClassOnce<mcPreloader_1>("mcPreloader_1");
    library.registerClassOnce<mcLoaderTextQuenna_3>("mcLoaderTextQuenna_3");
    library.registerClassOnce<mcTarvoGamesLink_5>("mcTarvoGamesLink_5");
    library.registerClassOnce<mcPresentation_29>("mcPresentation_29");
    library.registerClassOnce<mcExitMovie_73>("mcExitMovie_73");
    clips::RegisterContractClips(library);
    ui::RegisterScreenClips(library);
    shell::RegisterShellButtons(library);
    shell::RegisterWinScreen(library);

    Main::ctx().host = host;
    // The art's frame sounds and the click of the interface's buttons.
    Engine::HookStageSounds(*host.stage);
    auto root = std::dynamic_pointer_cast<Main>(library.create("Main"));
    if (!root) {
        rt::reportProblem("the art library has no main timeline (symbol 'Main')");
        return nullptr;
    }
    root->setName("root1");
    host.stage->addChild(root);
    host.stage->keyNavigationScope = KeyNavigationScope;
    return root;
}

void ResetGame() {
    NewSession();
}

}  // namespace game
