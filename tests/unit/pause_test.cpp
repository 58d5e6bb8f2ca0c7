// The pause on the real pier: the gear or Escape freezes the game behind the pause menu, with
// every clip at its frame and the hero at his point mid-walk, and Continue or Escape resumes it
// from there; the menu's boxes change the player's options and keep them in the settings record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "shell/pause_menu.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

struct Pause : PlayingOnThePier {
    objMovieCharacter* hero = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
        if (HasFatalFailure()) return;
        hero = Engine::FindMovieCharacter("mcVantor");
        ASSERT_NE(hero, nullptr);
    }

    mcExitMovie_73* menu() {
        return dynamic_cast<mcExitMovie_73*>(Engine::ctx().rootChild("mcExit"));
    }

    void press(double x, double y) {
        host->stage().mouseMove(x, y);
        host->stage().mouseDown(x, y);
        host->stage().mouseUp(x, y);
    }

    // A click on the middle of a part of the menu.
    void clickMenu(const std::string& part) {
        rt::DisplayObject* p = menu() ? menu()->getChildByName(part) : nullptr;
        ASSERT_NE(p, nullptr) << part;
        ASSERT_TRUE(p->visible()) << part;
        const rt::Rect r = Engine::GetVisibleBounds(p);
        press(r.x + r.width / 2, r.y + r.height / 2);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }

    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }

    // Every clip of the current scene that plays, with its frame.
    static void Playing(rt::Container& c, std::map<rt::Clip*, int>& out) {
        for (int i = 0; i < c.numChildren(); ++i) {
            rt::DisplayObject* child = c.getChildAt(i);
            if (rt::Clip* clip = child->asClip())
                if (clip->isPlaying() && clip->totalFrames() > 1) out[clip] = clip->currentFrame();
            if (rt::Container* inner = child->asContainer()) Playing(*inner, out);
        }
    }
    std::map<rt::Clip*, int> playingClips() {
        std::map<rt::Clip*, int> out;
        Playing(*Engine::world().curScene->Movie, out);
        return out;
    }
};

struct Way {
    const char* name;
    bool gear;  // the gear opens and Continue closes; else Escape does both
};

TEST_F(Pause, MidWalkTheGameFreezesAndResumesWhereItWas) {
    const Way ways[] = {{"gear and Continue", true}, {"Escape", false}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        press(way.gear ? 150 : 620, 420);
        ticks(6);
        ASSERT_TRUE(hero->swWalking);
        rt::Clip& clip = *Engine::world().curScene->Personaje;
        const double x = clip.x(), y = clip.y();
        if (way.gear)
            press(762, 38);
        else
            host->stage().keyDown(27), host->stage().keyUp(27);
        host->tick();  // the frame that pauses: nothing of play runs in it any more
        ASSERT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
        const std::map<rt::Clip*, int> atPause = playingClips();
        ASSERT_FALSE(atPause.empty());
        ticks(12);
        EXPECT_TRUE(menu()->visible());
        EXPECT_EQ(Engine::ctx().host.sound->globalVolume(), 0);
        EXPECT_EQ(host->stage().frameRate(), 1);
        EXPECT_EQ(clip.x(), x);
        EXPECT_EQ(clip.y(), y);
        for (const auto& [c, frame] : atPause) EXPECT_EQ(c->currentFrame(), frame) << c->name();

        if (way.gear)
            clickMenu("mcContinue");
        else
            host->stage().keyDown(27), host->stage().keyUp(27);
        host->tick();
        EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
        EXPECT_FALSE(menu()->visible());
        EXPECT_EQ(Engine::ctx().host.sound->globalVolume(), 1);
        EXPECT_EQ(host->stage().frameRate(), Engine::state().GameFrameRate);
        // The clips that were playing play on from their frame of the pause.
        for (const auto& [c, frame] : atPause) {
            EXPECT_TRUE(c->isPlaying()) << c->name();
            EXPECT_NE(c->currentFrame(), 0);
        }
        for (int n = 0; n < 400 && hero->swWalking; ++n) host->tick();
        EXPECT_FALSE(hero->swWalking);
        EXPECT_DOUBLE_EQ(clip.x(), way.gear ? 150 : 620);
        EXPECT_DOUBLE_EQ(clip.y(), 420);
    }
}

TEST_F(Pause, RequestsWhileThePauseSetsInAreRefused) {
    press(762, 38);
    host->tick();
    press(762, 38);  // still setting in: refused, the pause goes on
    ticks(4);
    EXPECT_EQ(count("sale de HandleBackPressed por  1"), 1);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
    EXPECT_TRUE(menu()->visible());
    press(762, 38);  // a later press resumes
    host->tick();
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
}

TEST_F(Pause, TheBoxesKeepTheOptionsInTheSettingsRecord) {
    press(762, 38);
    ticks(5);
    ASSERT_TRUE(menu()->visible());
    for (const char* box : {"mcEfectoSonido", "mcSonidoAmbiental", "mcAutoSave"}) {
        auto* clip = dynamic_cast<rt::Clip*>(menu()->getChildByName(box));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->currentFrame(), 2) << box << " shows the stored option from the start";
    }
    struct Case {
        const char* box;
        bool effects, music, autosave;
        int reading;
    };
    const Case cases[] = {
        {"mcEfectoSonido", false, true, true, 1},    {"mcSonidoAmbiental", false, false, true, 1},
        {"mcLongTimeCheck", false, false, true, 2},  {"mcLongTimeCheck", false, false, true, 2},
        {"mcShortTimeCheck", false, false, true, 0}, {"mcAutoSave", false, false, false, 0},
        {"mcEfectoSonido", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        clickMenu(c.box);
        // Read back from the record, then shown again by a menu that starts over.
        SaveState& s = Engine::saves();
        s.SoundEffects = s.AmbientMusic = s.AutoSave = !c.effects;
        s.ReadingTime = 1 - c.reading;
        Engine::LoadSettings();
        EXPECT_EQ(s.SoundEffects, c.effects);
        EXPECT_EQ(s.AmbientMusic, c.music);
        EXPECT_EQ(s.AutoSave, c.autosave);
        EXPECT_EQ(s.ReadingTime, c.reading);
        menu()->ShowSettings();
        const char* times[] = {"mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dynamic_cast<rt::Clip*>(menu()->getChildByName(times[i]))->currentFrame(),
                      i == c.reading ? 2 : 1);
    }
    // The effects turned off in play silence the game's own sounds at once.
    clickMenu("mcEfectoSonido");
    EXPECT_EQ(Engine::state().RootVolume, 0);
}

TEST_F(Pause, AnAutosavePausesWithTheNoticeAtThePaceOfPlayAndResumes) {
    const double rate = host->stage().frameRate();
    Engine::saves().LastSaveTime = Engine::ctx().nowMs() - 301000;
    bool noticed = false, slowed = false;
    for (int n = 0; n < 12; ++n) {
        host->tick();
        const rt::DisplayObject* notice = menu()->getChildByName("mcSaving");
        noticed = noticed || (menu()->visible() && notice->visible());
        slowed = slowed || host->stage().frameRate() != rate;
    }
    EXPECT_EQ(count("Empieza Auto-grabado"), 1);
    EXPECT_TRUE(noticed);
    EXPECT_FALSE(slowed);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    EXPECT_FALSE(menu()->visible());
    EXPECT_FALSE(Engine::saves().AutoSaving);
    // A later pause shows the menu's buttons again, not the notice.
    press(762, 38);
    ticks(5);
    EXPECT_TRUE(menu()->getChildByName("mcContinue")->visible());
    EXPECT_FALSE(menu()->getChildByName("mcSaving")->visible());
}

TEST_F(Pause, HowToPlayOpensAndCloses) {
    press(762, 38);
    ticks(5);
    clickMenu("btnMainComoJugar");
    rt::DisplayObject* panel = menu()->getChildByName("mcInstrucciones2");
    ASSERT_TRUE(panel->visible());
    const rt::Rect r =
        Engine::GetVisibleBounds(panel->asContainer()->getChildByName("mcBotonCerrar"));
    press(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_FALSE(panel->visible());
}

}  // namespace
