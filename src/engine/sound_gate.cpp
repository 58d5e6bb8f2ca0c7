// The sound gate and the two kinds of music: the title music and a scene's ambient music.
#include "engine/engine.h"
#include "shell/main.h"

namespace {

// The title state: loading or title, or the start button still showing.
bool inTitleState() {
    if (Engine::GameState == Engine::STATE_LOADING) return true;
    return Engine::StartButtonMovie && Engine::StartButtonMovie->visible();
}

}  // namespace

void Engine::DetectAudio() {
    DetectAudioChannel = PlaySound("detect_audio", 1);
    // No channel: audio cannot play here; the gate stays shut and set-up goes on.
    if (DetectAudioChannel) DetectAudioChannel->onComplete = [] { AudioDetected = true; };
}

void Engine::PlayIntroMusic() {
    if (!Main::Root || Main::Root->StartMusicStarted) return;
    Main::Root->StartMusicStarted = true;
    StopAllSounds();
    if (AmbientMusic) IntroMusicChannel = PlaySound(Main::StartMusic, 9999999, true);
    IntroMusicPlaying = true;
}

void Engine::StopIntroMusic() {
    if (!IntroMusicChannel) return;
    IntroMusicChannel->stop();
    IntroMusicChannel.reset();
    IntroMusicPlaying = false;
}

void Engine::StopMusic() {
    if (!inTitleState()) {
        if (PlayingSceneMusic && AmbientMusic && AmbientChannel) {
            AmbientChannel->stop();
            AmbientChannel.reset();
        }
    } else if (IntroMusicPlaying && AmbientMusic && IntroMusicChannel) {
        IntroMusicChannel->stop();
        IntroMusicChannel.reset();
    }
}

void Engine::ResumeMusic() {
    if (!inTitleState()) {
        if (PlayingSceneMusic && AmbientMusic && !AmbientChannel)
            AmbientChannel = PlaySound(PrevAmbSound, 9999);
    } else if (IntroMusicPlaying && AmbientMusic && !IntroMusicChannel) {
        IntroMusicChannel = PlaySound(Main::StartMusic, 9999999, true);
    }
}

void Engine::SetMasterVolume(double volume) {
    if (Main::Host.sound) Main::Host.sound->setGlobalVolume(volume);
    if (GameOver) return;
    SaveSettings();
    if (volume == 0)
        StopMusic();
    else
        ResumeMusic();
}
