// The sound gate and the two kinds of music: the title music and a scene's ambient music.
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/host.h"

namespace {

// The title state: loading or title, or the start button still showing.
bool inTitleState() {
    if (Engine::state().GameState == Engine::STATE_LOADING) return true;
    return Engine::state().StartButtonMovie && Engine::state().StartButtonMovie->visible();
}

// The title's music comes in its own group, asked for when the title first plays it, so that
// the title shows without waiting for it; the music starts when it is in, if the title still
// wants it then.
constexpr const char* kTitleMusicGroup = "title";
constexpr const char* kTitleMusicListener = "WaitForTitleMusic";

bool titleMusicIn() {
    rt::SoundSystem* sound = Engine::ctx().host.sound;
    return !sound || sound->hasSound(Engine::ctx().shell->StartMusic);
}

void waitForTitleMusic() {
    rt::AssetGroups* assets = Engine::ctx().host.assets;
    rt::Clip* root = Engine::ctx().root;
    if (!assets || !root) return;
    assets->request(kTitleMusicGroup);
    root->removeEventListener(rt::event::ENTER_FRAME, kTitleMusicListener);
    root->addEventListener(rt::event::ENTER_FRAME, kTitleMusicListener, [](rt::Event&) {
        rt::AssetGroups* groups = Engine::ctx().host.assets;
        if (groups && !groups->progress(kTitleMusicGroup).complete) return;
        if (Engine::ctx().root)
            Engine::ctx().root->removeEventListener(rt::event::ENTER_FRAME, kTitleMusicListener);
        if (!titleMusicIn()) {
            game::WriteLog("La musica del titulo no llego: el titulo sigue sin ella");
            return;
        }
        if (inTitleState()) Engine::ResumeMusic();
    });
}

// The prologue's music comes in its own group, asked for once the files play needs are in, so
// that the pier plays without waiting for it: a room's music asked for before it came starts
// when it comes, if play still wants it then.
constexpr const char* kMusicGroup = "music";
constexpr const char* kMusicListener = "WaitForRoomMusic";

bool soundIn(const std::string& name) {
    rt::SoundSystem* sound = Engine::ctx().host.sound;
    return !sound || sound->hasSound(name);
}

void waitForRoomMusic() {
    rt::AssetGroups* assets = Engine::ctx().host.assets;
    rt::Clip* root = Engine::ctx().root;
    if (!assets || !root) return;
    assets->request(kMusicGroup);
    root->removeEventListener(rt::event::ENTER_FRAME, kMusicListener);
    root->addEventListener(rt::event::ENTER_FRAME, kMusicListener, [](rt::Event&) {
        rt::AssetGroups* groups = Engine::ctx().host.assets;
        if (groups && !groups->progress(kMusicGroup).complete) return;
        if (Engine::ctx().root)
            Engine::ctx().root->removeEventListener(rt::event::ENTER_FRAME, kMusicListener);
        const std::string& wanted = Engine::state().PrevAmbSound;
        if (!wanted.empty() && !soundIn(wanted)) {
            game::WriteLog("La musica de la escena no llego: " + wanted);
            return;
        }
        if (Engine::state().GameState == Engine::STATE_PLAYING) Engine::ResumeMusic();
    });
}

}  // namespace

std::shared_ptr<rt::SoundChannel> Engine::PlaySceneMusic(const std::string& name) {
    // Only the music still on its way waits; a sound no file brings is told as any other.
    rt::AssetGroups* assets = ctx().host.assets;
    if (assets && !soundIn(name) && !assets->progress(kMusicGroup).complete) {
        waitForRoomMusic();
        return nullptr;
    }
    return PlaySound(name, 9999);
}

void Engine::DetectAudio() {
    state().DetectAudioChannel = PlaySound("detect_audio", 1);
    // No channel: audio cannot play here; the gate stays shut and set-up goes on.
    if (state().DetectAudioChannel)
        state().DetectAudioChannel->onComplete = [] {
            state().AudioDetected = true;
            // A room's music that play asked for before the gate opened starts now.
            if (state().GameState == STATE_PLAYING) ResumeMusic();
        };
}

void Engine::PlayIntroMusic() {
    if (!Engine::ctx().config || Engine::ctx().config->StartMusicStarted) return;
    Engine::ctx().config->StartMusicStarted = true;
    StopAllSounds();
    if (!titleMusicIn())
        waitForTitleMusic();
    else if (saves().AmbientMusic)
        state().IntroMusicChannel = PlaySound(Engine::ctx().shell->StartMusic, 9999999, true);
    state().IntroMusicPlaying = true;
}

void Engine::StopIntroMusic() {
    if (!state().IntroMusicChannel) return;
    state().IntroMusicChannel->stop();
    state().IntroMusicChannel.reset();
    state().IntroMusicPlaying = false;
}

void Engine::StopMusic() {
    if (!inTitleState()) {
        if (state().PlayingSceneMusic && saves().AmbientMusic && state().AmbientChannel) {
            state().AmbientChannel->stop();
            state().AmbientChannel.reset();
        }
    } else if (state().IntroMusicPlaying && saves().AmbientMusic && state().IntroMusicChannel) {
        state().IntroMusicChannel->stop();
        state().IntroMusicChannel.reset();
    }
}

void Engine::ResumeMusic() {
    if (!inTitleState()) {
        if (state().PlayingSceneMusic && saves().AmbientMusic && !state().AmbientChannel)
            state().AmbientChannel = PlaySceneMusic(state().PrevAmbSound);
    } else if (state().IntroMusicPlaying && saves().AmbientMusic && !state().IntroMusicChannel &&
               titleMusicIn()) {
        state().IntroMusicChannel = PlaySound(Engine::ctx().shell->StartMusic, 9999999, true);
    }
}

void Engine::SetMasterVolume(double volume) {
    if (Engine::ctx().host.sound) Engine::ctx().host.sound->setGlobalVolume(volume);
    if (state().GameOver) return;
    SaveSettings();
    if (volume == 0)
        StopMusic();
    else
        ResumeMusic();
}
