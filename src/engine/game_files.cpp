// The game frame's files: the page fetches the "game" group (rooms, characters, the ending
// music) once the player heads for the game (the title's Play), not before the title shows, so
// the first load stays light and the files are usually in by the time the game frame is reached.
// The set-up waits for them there, and the stage loader's bar shows how far the fetch is.
#include <algorithm>

#include "engine/engine.h"
#include "runtime/host.h"

namespace {

constexpr const char* kGameGroup = "game";
constexpr const char* kWaitListener = "WaitForGameFiles";

// The part of the group in, 0..1: all of it once complete.
double fetched(const rt::LoadProgress& p) {
    if (p.complete) return 1;
    if (!(p.bytesTotal > 0) || !(p.bytesLoaded > 0)) return 0;
    return std::min(1.0, p.bytesLoaded / p.bytesTotal);
}

void showFetch(const rt::LoadProgress& p) {
    const auto& loader = Engine::state().StageLoaderMovie;
    if (!loader || !(Engine::state().LoaderBarWidth > 0)) return;
    auto* bar = loader->getChildByName("mcBar");
    if (!bar) return;
    // A bar of width 0 has lost its scale; from its own size it takes any width again.
    bar->setScaleX(1);
    bar->setWidth(Engine::state().LoaderBarWidth * fetched(p));
}

}  // namespace

void Engine::PrefetchGameFiles() {
    if (rt::AssetGroups* assets = ctx().host.assets) assets->request(kGameGroup);
}

void Engine::SetupWhenGameFilesLoaded() {
    rt::AssetGroups* assets = ctx().host.assets;
    rt::Clip* root = ctx().root;
    if (!assets || !root) {
        SetupEngine();
        return;
    }
    assets->request(kGameGroup);
    const rt::LoadProgress now = assets->progress(kGameGroup);
    if (now.complete) {
        SetupEngine();
        return;
    }
    game::WriteLog("Esperando los archivos del juego");
    state().WaitingForGameFiles = true;
    showFetch(now);
    root->removeEventListener(rt::event::ENTER_FRAME, kWaitListener);
    root->addEventListener(rt::event::ENTER_FRAME, kWaitListener, [](rt::Event&) {
        rt::AssetGroups* assets = ctx().host.assets;
        const rt::LoadProgress p =
            assets ? assets->progress(kGameGroup) : rt::LoadProgress{0, 0, true};
        showFetch(p);
        if (!p.complete) return;
        if (ctx().root) ctx().root->removeEventListener(rt::event::ENTER_FRAME, kWaitListener);
        state().WaitingForGameFiles = false;
        showFetch({0, 0, false});  // the loader's own steps start from an empty bar
        SetupEngine();
    });
}
