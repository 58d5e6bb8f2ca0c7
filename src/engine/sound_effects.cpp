// The game's short effects that no task plays: the sounds the art puts on clip frames, the
// click of a button's press and the pop of an object going into the inventory. Each plays once
// as a sound effect (silent with effects off), never while a saved game is being read back into
// the clips. The frames' sounds and the pop wait for the sound gate; the click does not, as the
// title's buttons are pressed before the audio probe has played. The clips' frames are silent
// while the game stands paused (the pause sets clips back a frame, which shows that frame
// again); a press in the pause menu clicks, under the pause's muted volume.
#include "engine/engine.h"
#include "runtime/stage.h"
#include "world/scene.h"

namespace {

constexpr const char* kButtonClick = "boton_click";
constexpr const char* kPickUp = "objeto_pop";

void Play(const std::string& name, bool force = false) {
    if (!Engine::state().LoadingGame) Engine::PlaySound(name, 1, force, 0, true);
}

// Under a scene's clip: a room's item or character, which the player plays with, not presses.
bool InAScene(const rt::DisplayObject& button) {
    for (const rt::DisplayObject* o = &button; o; o = o->parent())
        for (const auto& scene : Engine::world().Scenes)
            if (scene && scene->Movie.get() == o) return true;
    return false;
}

}  // namespace

void Engine::PlayEffect(const std::string& name) {
    Play(name);
}

void Engine::PlayPickUpSound() {
    // Several objects gained on one frame pop once.
    const uint64_t tick = ctx().stage ? ctx().stage->tickCount() : 0;
    if (state().PickUpSoundTick == tick && tick != 0) return;
    state().PickUpSoundTick = tick;
    Play(kPickUp);
}

void Engine::HookStageSounds(rt::Stage& stage) {
    stage.onFrameSound = [](rt::Clip&, const std::string& sound) {
        if (state().GameState != STATE_PAUSED) Play(sound);
    };
    stage.onButtonPress = [](rt::DisplayObject& button) {
        if (!InAScene(button)) Play(kButtonClick, true);
    };
}
