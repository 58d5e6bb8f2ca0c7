// The files the page fetches after the title, in the order the game needs them:
//   "frame"  the game frame's own interface art (the bar, balloons, loader, menus, screens,
//            dialogs, game over, markers, test panel), which the main timeline places on that
//            frame: the frame is only entered once it is in, the loading picture showing;
//   "game"   what the loader and the first rooms need (the art of the rooms a new game plays
//            first and of their characters, the rooms' texts, the prologue's sounds): the set-up
//            waits for it, the stage loader's bar showing the fetch;
//   "music"  the prologue's music, asked for once "game" is in: play does not wait for it, and
//            a room's music asked for before it came starts when it comes (PlaySceneMusic);
//   "later"  the other regions' art, sounds and music and the ending's: asked for once "game"
//            is in, so it comes while the pier plays. A new game is built without it: those
//            rooms stand as empty clips (objScene::FilesPending), and the first task that would
//            touch one waits on the loading screen until it is in; then the game saves, starts
//            anew in the page and continues at once, built with every room. A scene change to a
//            room outside the prologue waits for it too, and a continued game, which may stand
//            anywhere, or a new game begun in another region waits for it before its set-up.
// The title's Play starts the first two, so they are usually in by the time they are needed.
// A host without groups (the headless one) has every file in from the start.
#include <algorithm>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/host.h"
#include "runtime/services.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

constexpr const char* kFrameGroup = "frame";
constexpr const char* kGameGroup = "game";
constexpr const char* kLaterGroup = "later";
constexpr const char* kMusicGroup = "music";
constexpr const char* kWaitListener = "WaitForGameFiles";
constexpr const char* kFrameWaitListener = "WaitForGameFrameFiles";

// The rooms a new game plays first, whose files all come with "game".
constexpr const char* kPrologueRooms[] = {"CUARTO_LEYENDA", "CUARTO_INICIO", "CUARTO_MUELLE"};

rt::LoadProgress progressOf(const char* group) {
    rt::AssetGroups* assets = Engine::ctx().host.assets;
    return assets ? assets->progress(group) : rt::LoadProgress{0, 0, true};
}

void request(const char* group) {
    if (rt::AssetGroups* assets = Engine::ctx().host.assets) assets->request(group);
}

// Several groups as one fetch: their bytes added, complete when all are.
rt::LoadProgress together(std::initializer_list<const char*> groups) {
    rt::LoadProgress sum{0, 0, true};
    for (const char* g : groups) {
        const rt::LoadProgress p = progressOf(g);
        if (p.bytesLoaded > 0) sum.bytesLoaded += p.bytesLoaded;
        if (p.bytesTotal > 0) sum.bytesTotal += p.bytesTotal;
        sum.complete = sum.complete && p.complete;
    }
    return sum;
}

// The part of the fetch in, 0..1: all of it once complete.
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

bool inPrologue(const std::string& sceneId) {
    for (const char* room : kPrologueRooms)
        if (sceneId == room) return true;
    return false;
}

// Whether the set-up needs the other regions' files too: a continued game may stand in any
// room, and a new game begun in a room of another region (a test's start) plays there at once.
// A game begun without them is built again with them once it reaches another region, through
// its saved game: without storage it waits for every file first.
bool setupNeedsLater() {
    const std::string& start = Engine::world().StartSceneName;
    return Engine::state().ContinueSavedGame || (!start.empty() && !inPrologue(start)) ||
           !Engine::saves().LocalStorageEnabled;
}

const objScene* pendingScene(const objScene* scene) {
    return scene && scene->FilesPending ? scene : nullptr;
}

const objScene* pendingSceneOfItem(const std::string& name, objTask& task) {
    if (name.empty()) return nullptr;
    const objItem* item = Engine::FindItem(name, &task);
    return item ? pendingScene(item->Scene) : nullptr;
}

// The room built without its art that the task would touch: its flow's owner's, or the room
// of the item, character or scene it names.
const objScene* pendingRoomOf(objTask& task) {
    if (task.Friend && task.Friend->Item)
        if (const objScene* s = pendingScene(task.Friend->Item->Scene)) return s;
    if (const objScene* s = pendingSceneOfItem(task.ItemName, task)) return s;
    if (const objScene* s = pendingSceneOfItem(task.CharacterName, task)) return s;
    if (!task.SceneName.empty())
        if (const objScene* s = pendingScene(Engine::FindScene(task.SceneName))) return s;
    return nullptr;
}

rt::LoadProgress setupFiles() {
    return setupNeedsLater() ? together({kGameGroup, kLaterGroup}) : together({kGameGroup});
}

void requestSetupFiles() {
    request(kGameGroup);
    if (setupNeedsLater()) request(kLaterGroup);
}

}  // namespace

void Engine::PrefetchGameFiles() {
    request(kFrameGroup);
    request(kGameGroup);
}

bool Engine::GameFrameFilesLoaded() {
    request(kFrameGroup);
    return progressOf(kFrameGroup).complete;
}

void Engine::WhenGameFrameFilesLoaded(std::function<void()> enter) {
    rt::Clip* root = ctx().root;
    if (!root || GameFrameFilesLoaded()) {
        enter();
        return;
    }
    game::WriteLog("Esperando los archivos del cuadro de juego");
    root->removeEventListener(rt::event::ENTER_FRAME, kFrameWaitListener);
    root->addEventListener(
        rt::event::ENTER_FRAME, kFrameWaitListener, [enter = std::move(enter)](rt::Event&) {
            if (!progressOf(kFrameGroup).complete) return;
            if (ctx().root)
                ctx().root->removeEventListener(rt::event::ENTER_FRAME, kFrameWaitListener);
            enter();
        });
}

void Engine::SetupWhenGameFilesLoaded() {
    rt::Clip* root = ctx().root;
    if (!ctx().host.assets || !root) {
        SetupEngine();
        return;
    }
    requestSetupFiles();
    const rt::LoadProgress now = setupFiles();
    if (now.complete) {
        request(kMusicGroup);  // the prologue's music, which play does not wait for
        request(kLaterGroup);  // the other regions, while the first one plays
        SetupEngine();
        return;
    }
    game::WriteLog("Esperando los archivos del juego");
    state().WaitingForGameFiles = true;
    showFetch(now);
    root->removeEventListener(rt::event::ENTER_FRAME, kWaitListener);
    root->addEventListener(rt::event::ENTER_FRAME, kWaitListener, [](rt::Event&) {
        const rt::LoadProgress p = setupFiles();
        showFetch(p);
        if (!p.complete) return;
        if (ctx().root) ctx().root->removeEventListener(rt::event::ENTER_FRAME, kWaitListener);
        state().WaitingForGameFiles = false;
        request(kMusicGroup);
        request(kLaterGroup);
        showFetch({0, 0, false});  // the loader's own steps start from an empty bar
        SetupEngine();
    });
}

bool Engine::LaterFilesPending() {
    return ctx().host.assets && !progressOf(kLaterGroup).complete;
}

bool Engine::HoldForPendingRoom(objTask& task) {
    if (world().nPendingScenes == 0) return false;
    const objScene* room = pendingRoomOf(task);
    if (!room) return false;
    WaitForRoomArt(*room, task.ID);
    return true;
}

void Engine::WaitForRoomArt(const objScene& room, const std::string& taskId) {
    if (!state().HeldForPendingRoom) {
        game::WriteLog("Esperando los archivos de la escena: " + room.Name + " (tarea " + taskId +
                       "): el juego se arma de nuevo con todas las escenas");
        state().HeldForPendingRoom = true;
        request(kLaterGroup);
    }
    ShowRoomFilesWait(true);
}

// The game as it stands goes into the player's saved game, and the game starts anew in the
// page: that start finds the mark and continues the saved game at once, so play goes on from
// this frame with every room built from its art. A save that fails (storage full) leaves the
// player on the loading screen with the reason logged, the saved game as it was, and is tried
// again a few seconds later.
void Engine::ContinueWithEveryRoom() {
    constexpr int kRetryFrames = 125;
    if (state().RebuildRequested) return;
    if (SaveGame(saves().PlayerSlotName)) {
        game::WriteLog(
            "ERROR: no se pudo grabar el juego para armarlo con todas las "
            "escenas: se sigue esperando");
        state().RebuildRetryFrames = kRetryFrames;
        return;
    }
    if (!MarkContinueAtOnce()) {
        game::WriteLog("ERROR: no se pudo marcar el juego para seguirlo al cargar");
        state().RebuildRetryFrames = kRetryFrames;
        return;
    }
    state().RebuildRequested = true;
    game::WriteLog(
        "Llegaron los archivos de todas las escenas: el juego empieza de nuevo con ellas");
    if (rt::PageBridge* page = ctx().host.page) page->restartGame();
}

void Engine::CheckPendingRooms() {
    if (!state().HeldForPendingRoom) return;
    ShowRoomFilesWait(true);  // the bar follows the fetch
    if (LaterFilesPending()) return;
    if (state().RebuildRetryFrames > 0) {
        --state().RebuildRetryFrames;
        return;
    }
    ContinueWithEveryRoom();
}

bool Engine::RoomFilesLoaded(const std::string& sceneId) {
    if (inPrologue(sceneId)) return progressOf(kGameGroup).complete;
    request(kLaterGroup);
    return together({kGameGroup, kLaterGroup}).complete;
}

void Engine::ShowRoomFilesWait(bool on) {
    rt::Clip* root = ctx().root;
    if (!root) return;
    if (auto* screen = root->getChildByName("mcGameLoader")) screen->setVisible(on);
    if (const auto& loader = state().StageLoaderMovie) {
        loader->setVisible(on);
        // The bar counts what the room still waits for: the game's files are in by now, as
        // play began with them.
        const bool gameIn = progressOf(kGameGroup).complete;
        showFetch(!on      ? rt::LoadProgress{0, 0, false}
                  : gameIn ? progressOf(kLaterGroup)
                           : together({kGameGroup, kLaterGroup}));
    }
    if (on && ctx().stage) ctx().stage->requestRender();
}
