// The sounds of the art and of the interface in play: every sound the art names is a file of its
// declared length, the clips' frames start theirs as effects (but not while a saved game is read
// back or the game stands paused), and a press clicks on the interface's buttons, not on the
// room's items.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/ogg_vorbis.h"
#include "world/item.h"

namespace {

using PierSounds = PlayingOnThePier;

std::vector<std::string> Started(const rt::RecordingMixer& mixer) {
    std::vector<std::string> names;
    for (const rt::SoundEvent& e : mixer.events())
        if (e.kind == "play") names.push_back(e.name);
    return names;
}

// Each sound of the library (the ones the clips' frames start among them) is an Ogg file of
// exactly the length the art declares, and the pier's clips start sounds of the library.
TEST_F(PierSounds, EverySoundTheArtNamesIsAFileOfItsLength) {
    const rt::Library& library = host->library();
    std::set<std::string> onFrames;
    for (const std::string& name : library.symbolNames())
        for (const rt::FrameSound& s : library.findSymbol(name)->sounds) {
            EXPECT_NE(library.findSound(s.sound), nullptr) << name << " frame " << s.frame;
            onFrames.insert(s.sound);
        }
    for (const char* name : {"agua_plop", "cana_lanza", "cana_carrete", "cae_silbato", "chapuzon",
                             "burbujas", "escupe", "chancho_chirrido"})
        EXPECT_TRUE(onFrames.count(name)) << name << " is on no clip's frame";
    for (const rt::SoundDef& s : library.sounds()) {
        rt::OggVorbisInfo info;
        std::string error;
        ASSERT_TRUE(
            rt::readOggVorbisFile(std::string(VANTOR_ASSET_DIR) + "/" + s.file, info, &error))
            << s.name << ": " << error;
        EXPECT_DOUBLE_EQ(info.ms(), s.ms) << s.name;
    }
}

// The hero's fall whistles and splashes as an effect (muted with the effects off); a label
// shown while a saved game is read back into the clips, or while the game stands paused, is
// silent.
TEST_F(PierSounds, TheClipsFramesSoundAsEffectsOnlyInPlay) {
    WaitForControl();
    rt::Clip* hero = Engine::FindItem("VANTOR_CUARTO_MUELLE")->mc.get();
    ASSERT_NE(hero, nullptr);
    rt::RecordingMixer& mixer = host->mixer();
    auto fall = [&] {
        mixer.clearEvents();
        hero->gotoAndStop("ConCana");
        hero->gotoAndPlay("CaeMuelle");
        for (int n = 0; n < 18; ++n) host->tick();
        hero->gotoAndStop("ConCana");
        return Started(mixer);
    };
    EXPECT_EQ(fall(), (std::vector<std::string>{"cae_silbato", "chapuzon"}));
    EXPECT_EQ(mixer.events().front().volume, 1);
    Engine::saves().SoundEffects = false;
    EXPECT_EQ(fall().size(), 2u);
    EXPECT_EQ(mixer.events().front().volume, 0);
    Engine::saves().SoundEffects = true;

    Engine::state().LoadingGame = true;
    EXPECT_TRUE(fall().empty());
    Engine::state().LoadingGame = false;
    Engine::state().GameState = Engine::STATE_PAUSED;
    EXPECT_TRUE(fall().empty());
    Engine::state().GameState = Engine::STATE_PLAYING;
}

// The fish's plops come on the frames where the water it throws up, or the fish itself, comes
// into sight: as it leaps out, as it dives back in and as it ducks under for good.
TEST_F(PierSounds, TheFishPlopsWhenItsSplashShows) {
    WaitForControl();
    objItem* fish = Engine::FindItem("PEZ_AGUA");
    ASSERT_TRUE(fish && fish->mc);
    fish->mc->setVisible(true);
    rt::Clip* graph = fish->mc->getChildByName("mcGraph")->asClip();
    ASSERT_NE(graph, nullptr);
    rt::RecordingMixer& mixer = host->mixer();
    auto shows = [&](const char* part) {
        const rt::DisplayObject* o = graph->getChildByName(part);
        return o && o->visible();
    };
    int plops = 0;
    // Each label's frames: Sale 2 to 13, SeMete 15 to 33.
    for (const auto& [label, frames] : {std::pair<const char*, int>{"Sale", 12}, {"SeMete", 19}}) {
        graph->gotoAndStop("Normal");
        bool splash = shows("mcAguaPez"), leap = shows("mcPezSale");
        mixer.clearEvents();
        graph->gotoAndPlay(label);
        for (int n = 0; n < frames; ++n) {
            const bool appeared = (shows("mcAguaPez") && !splash) || (shows("mcPezSale") && !leap);
            for (const std::string& name : Started(mixer)) {
                EXPECT_EQ(name, "agua_plop");
                EXPECT_TRUE(appeared) << label << ": a plop on frame " << graph->currentFrame();
                ++plops;
            }
            splash = shows("mcAguaPez");
            leap = shows("mcPezSale");
            mixer.clearEvents();
            host->tick();
        }
    }
    EXPECT_EQ(plops, 3);
}

// A press on a box of the bar clicks; a press on the bucket in the room does not, nor one on
// the bare stage.
TEST_F(PierSounds, APressClicksOnTheInterfaceNotOnTheRoom) {
    WaitForControl();
    rt::Stage& stage = host->stage();
    rt::RecordingMixer& mixer = host->mixer();
    auto press = [&](const rt::Point& p) {
        mixer.clearEvents();
        stage.mouseMove(p.x, p.y);
        stage.mouseDown(p.x, p.y);
        stage.mouseUp(p.x, p.y);
        std::vector<std::string> clicks;
        for (const std::string& name : Started(mixer))
            if (name == "boton_click") clicks.push_back(name);
        return clicks.size();
    };
    const rt::DisplayObject* box = Engine::ui().Boxes.at(0).Movie
                                       ? Engine::ui().Boxes.at(0).Movie->getChildByName("mcFondo")
                                       : nullptr;
    ASSERT_NE(box, nullptr);
    const rt::Rect r = box->getRect(&stage);
    EXPECT_EQ(press({r.x + r.width / 2, r.y + r.height / 2}), 1u);  // picks up the rod
    EXPECT_EQ(press({r.x + r.width / 2, r.y + r.height / 2}), 1u);  // and puts it back
    const rt::Rect bucket = Engine::FindItem("BALDE_GUSANOS_INV")->mc->getRect(&stage);
    EXPECT_EQ(press({bucket.x + bucket.width / 2, bucket.y + bucket.height / 2}), 0u);
}

}  // namespace
