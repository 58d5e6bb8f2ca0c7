/*
 * Answers a driver's questions about the running game from the engine's state, the log and the
 * display tree. Nothing is cached: each answer holds for the moment of the call, so a waiting
 * driver has to ask again. CurrentSceneId and PressReaches test WorldLoaded themselves, while
 * SomeoneWalks and PoseOf leave that to the caller.
 */
#include "game/script_probe.h"

#include "engine/engine.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "shell/log.h"
#include "shell/main.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace game {

// Free flows are not looked at, so play counts as idle while one of them still runs.
bool PlayIsIdle() {
    return Engine::state().GameState == Engine::STATE_PLAYING && !Engine::tasks().curFlowFriend &&
           !Engine::world().FriendToLunch && !Engine::state().MouseBlocked;
}

bool PlayRuns() {
    return Engine::state().GameState == Engine::STATE_PLAYING && !Engine::state().GameOver;
}

bool WorldLoaded() {
    // The index has to pass the last step: with LoadSteps at 10, an index of 10 still answers
    // false and 11 answers true.
    return Engine::state().LoadStepIndex > Engine::state().LoadSteps;
}

bool SomeoneWalks() {
    return !Engine::world().WalkingMovieCharacters.empty();
}

std::string CurrentSceneId() {
    objScene* scene = Engine::world().curScene;
    return scene && WorldLoaded() ? scene->Name : std::string();
}

bool ShowsText(const std::string& text) {
    const InterfaceState& ui = Engine::ui();
    // The visible flag comes first, so text left in a closed balloon does not match.
    for (const auto* record : {&ui.mcPopUp, &ui.mcPopUp2})
        if (record->visible && record->texto.find(text) != std::string::npos) return true;
    return false;
}

bool LogHolds(const std::string& text) {
    return Log::state().StartLog.find(text) != std::string::npos ||
           Log::state().GameLog.find(text) != std::string::npos;
}

bool PressReaches(const std::string& itemId, double x, double y) {
    objItem* item = Engine::FindItem(itemId);
    rt::Stage* stage = Engine::ctx().stage;
    if (!item || !stage || !WorldLoaded()) return false;
    const rt::DisplayObject* target = item->mc.get();
    // A carried item is sought in the inventory's boxes, not in the scene. If FindBox gives no
    // index within Boxes there is no target, and the answer is false.
    if (ui::Carries(item)) {
        const int box = ui::FindBox(item);
        const auto& boxes = Engine::ui().Boxes;
        target = box >= 0 && box < static_cast<int>(boxes.size())
                     ? boxes[static_cast<std::size_t>(box)].Movie.get()
                     : nullptr;
    }
    if (!target) return false;
    // The picked object may be a part deep inside the target, so its parents are climbed until the
    // target turns up. When something else lies on top, the climb ends without meeting it.
    for (const rt::DisplayObject* o = stage->pick(x, y); o; o = o->parent())
        if (o == target) return true;
    return false;
}

Pose PoseOf(const std::string& itemId) {
    Pose p;
    objItem* item = Engine::FindItem(itemId);
    rt::Clip* clip = item ? item->mc.get() : nullptr;
    if (!clip || !clip->parent()) return p;
    p.found = true;
    const objMovieCharacter* m = Engine::FindMovieCharacter(clip->name());
    p.walking = m && m->swWalking;
    p.label = clip->currentLabel();
    // The clip's x and y are in its parent's space, so it is the parent that converts them to
    // stage coordinates.
    p.at = clip->parent()->localToGlobal({clip->x(), clip->y()});
    return p;
}

Score ScoreShown() {
    const EngineState& e = Engine::state();
    Score s;
    s.scoreFrames = e.NewVersion2;
    s.playFrames = e.NewVersion;
    rt::Clip* root = Main::Root();
    rt::DisplayObject* screen = root ? root->getChildByName("mcGanaste") : nullptr;
    // The frame counts are already filled in, so they are returned even when no win screen shows.
    if (!e.GameOver || !screen || !screen->visible()) return s;
    if (auto* shown = screen->asContainer())
        if (auto* text = dynamic_cast<rt::TextField*>(shown->getChildByName("txtPuntos")))
            s.shown = text->text();
    return s;
}

}  // namespace game
