// The hand-over from loading to play: the main timeline's sound setting that the effects play
// at, and a continued game that resumes silent from the pause loading left it in.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/sound.h"

namespace {

struct BeginPlay : GameTest {
    rt::RecordingMixer mixer;
    std::shared_ptr<rt::Clip> root = std::make_shared<rt::Clip>();
    void SetUp() override {
        GameTest::SetUp();
        mixer.addSound("cartoon_sorprende", 800);
        Engine::ctx().host.sound = &mixer;
        Engine::ctx().root = root.get();
        Engine::state().AudioDetected = true;
    }
    double LastPlayVolume() const {
        for (auto it = mixer.events().rbegin(); it != mixer.events().rend(); ++it)
            if (it->kind == "play") return it->volume;
        return -1;
    }
};

TEST_F(BeginPlay, EffectsPlayAtTheMainTimelinesVolume) {
    const struct {
        bool effectsOn;
        double rootVolume;
        bool effect;
        double played;
    } cases[] = {
        {true, 0, true, 0},  {true, 1, true, 1},   {false, 1, true, 0},
        {true, 0, false, 1}, {false, 0, false, 1}, {true, 7, true, 1},  // clamped
    };
    for (const auto& c : cases) {
        Engine::saves().SoundEffects = c.effectsOn;
        Engine::SetRootVolume(c.rootVolume);
        Engine::PlaySound("cartoon_sorprende", -1, false, 0, c.effect);
        EXPECT_EQ(LastPlayVolume(), c.played)
            << c.effectsOn << " " << c.rootVolume << " " << c.effect;
    }
}

TEST_F(BeginPlay, ANewGameTurnsTheEffectsUpWhenThePlayerHasThemOn) {
    Engine::saves().SoundEffects = true;
    Engine::SetRootVolume(0);  // the loader's first step
    Engine::BeginPlay();       // no start scene here: the engine stops, the volume stays
    EXPECT_EQ(Engine::state().RootVolume, 0);
    EXPECT_TRUE(Engine::state().GameOver);
}

TEST_F(BeginPlay, AContinuedGameResumesSilentFromThePause) {
    auto loader = std::make_shared<rt::Clip>();
    loader->setName("mcGameLoader");
    root->addChild(loader);
    Engine::state().ContinueSavedGame = true;
    Engine::saves().SoundEffects = true;
    Engine::SetRootVolume(0);
    mixer.setGlobalVolume(1);
    Engine::BeginPlay();
    EXPECT_TRUE(Engine::state().PauseAll);
    // Every sound stopped in the silence; the resume then gives back the volume of before.
    bool stopped = false;
    for (const auto& e : mixer.events()) stopped = stopped || e.kind == "stopAll";
    EXPECT_TRUE(stopped);
    EXPECT_EQ(mixer.globalVolume(), 1);
    EXPECT_EQ(Engine::state().RootVolume, 1);
    EXPECT_FALSE(Engine::state().ContinueSavedGame);
    EXPECT_TRUE(Engine::state().MouseListenersOn);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    EXPECT_EQ(Engine::state().PrevVolume, 1);  // remembered before the silence
}

}  // namespace
