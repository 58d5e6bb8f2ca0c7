// Sounds of the library, played by name through the host's sound system.
#include "engine/engine.h"

std::shared_ptr<rt::SoundChannel> Engine::PlaySound(const std::string& name, int loops, bool force,
                                                    double startMs, bool effect) {
    if (!force && !state().AudioDetected && name != "detect_audio") return nullptr;
    rt::SoundSystem* sound = Engine::ctx().host.sound;
    if (!sound) return nullptr;
    if (!sound->hasSound(name)) {
        game::WriteLog("No se ha definido el sonido: " + name +
                       " debe incluirlo con el comando EditSounds");
        return nullptr;
    }
    // The start position only counts together with a loop count (a negative count is none).
    const bool once = loops < 0;
    const double volume = !effect ? 1.0 : saves().SoundEffects ? state().RootVolume : 0.0;
    return sound->play(name, once ? 0 : startMs, once ? 1 : loops, volume);
}

void Engine::StopAllSounds() {
    if (Engine::ctx().host.sound) Engine::ctx().host.sound->stopAll();
    state().PlayingSceneMusic = false;
    state().IntroMusicPlaying = false;
}
