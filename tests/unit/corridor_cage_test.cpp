// The corridor's cage trap in a game begun in the corridor: its picture is held on its first
// frame only while it is not yet an item and no saved game is being restored. Once registered
// (its Task field holds the engine's placeholder or the last task that played it), an
// animation started on frame 1 plays on through it, where a clip that stops on frame 1 would
// rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/art_library.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

class PlayingInTheCorridor : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_PREVIO_FORTACHON"; }
};

TEST_F(PlayingInTheCorridor, TheCageRestsOnItsFirstFrameOnlyWhileItIsNoItem) {
    objItem* cage = Engine::FindScene("CUARTO_PREVIO_FORTACHON")->FindItem("TRAMPA_ESC");
    ASSERT_NE(cage, nullptr);
    rt::Clip* registered = cage->Graph();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->className(), "mcTrampaEsc_Graph_1037");
    EXPECT_EQ(registered->currentLabel(), "Normal");

    // A second picture of the cage, as the room clip makes it before the room script runs: no
    // task in its Task field.
    std::shared_ptr<rt::Clip> loose = host->library().createClip("mcTrampaEsc_Graph_1037");
    ASSERT_NE(loose, nullptr);
    loose->setName("mcTrampaSuelta");
    Engine::ctx().root->addChild(loose);

    const struct {
        const char* what;
        rt::Clip* clip;
        bool restoring;
        bool playsOn;
    } cases[] = {
        {"the registered cage", registered, false, true},
        {"the registered cage, restoring", registered, true, true},
        {"a cage not yet an item", loose.get(), false, false},
        {"a cage not yet an item, restoring", loose.get(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::state().LoadingGame = c.restoring;
        // Sent back to frame 1 from further on, as a play task that starts there sends it.
        c.clip->gotoAndStop(10);
        host->tick();
        c.clip->gotoAndPlay(1);
        for (int n = 0; n < 4; ++n) host->tick();
        EXPECT_EQ(c.clip->currentFrame() > 1, c.playsOn) << "on frame " << c.clip->currentFrame();
        c.clip->gotoAndStop(1);
    }
    Engine::state().LoadingGame = false;
}

}  // namespace
