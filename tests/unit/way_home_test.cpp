// The way home, three cut-scenes in a row: the cockpit, the landing and the return to Earth.
// The caption card hands back to the cockpit and on to the landing in one frame: the landing must
// be the scene shown, with the card and the cockpit put away behind it and nobody carried into
// it, and the change in progress released once both changes end. A game begun in any of the
// three scenes plays on to the office's closing flow without a click.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/tasks_state.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class FlyingHomeFromTheCockpit : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_PILOT"; }

    // Frames until a line of the log holds the text; false when it never comes.
    bool RunUntilLogged(const std::string& text, int maxFrames) {
        for (int n = 0; n < maxFrames; ++n) {
            if (logged(text)) return true;
            host->tick();
        }
        return logged(text);
    }

    static bool Shows(const char* scene) {
        const objScene* s = Engine::FindScene(scene);
        return s && s->Movie && s->Movie->visible() && s->Movie->alpha() > 0;
    }
};

TEST_F(FlyingHomeFromTheCockpit, TwoChangesInOneFrameLeaveTheLandingShownAndTheCockpitPutAway) {
    ASSERT_TRUE(RunUntilLogged("Empieza la tarea:  A_CUARTO_LANDING", 1500));
    // The frame of the two changes: back to the cockpit, then on to the landing.
    ASSERT_TRUE(logged("Empieza la tarea:  A_CUARTO_PILOT"));
    ASSERT_NE(Engine::world().curScene, nullptr);
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_LANDING");
    EXPECT_TRUE(Shows("CUARTO_LANDING"));
    EXPECT_FALSE(Shows("CUARTO_PILOT"));
    EXPECT_FALSE(Shows("CUARTO_LEYENDA"));
    // Nobody stands in the landing: the hero was not carried in.
    EXPECT_EQ(Engine::world().curScene->CurCharacterItem, nullptr);
    EXPECT_FALSE(logged("FATAL"));

    // Both changes end on the next frame, and nothing is left waiting on a change of scene.
    ASSERT_TRUE(RunUntilLogged("Se inicia el flujo: DELAY_CUARTO_LANDING_INTRO", 5));
    EXPECT_TRUE(logged("Finaliza la Tarea : A_CUARTO_PILOT"));
    EXPECT_TRUE(logged("Finaliza la Tarea : A_CUARTO_LANDING"));
    EXPECT_EQ(Engine::tasks().SceneChangeTask, nullptr);
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_LANDING");
    EXPECT_TRUE(Shows("CUARTO_LANDING"));
    EXPECT_FALSE(Shows("CUARTO_PILOT"));
}

// A game begun in each scene of the way home (a tester's start) reaches the office's closing.
struct WayHomeStart {
    const char* scene;
    bool throughTheLanding;  // the landing's hiding of the current character, who is nobody
};

void PrintTo(const WayHomeStart& start, std::ostream* os) {
    *os << start.scene;
}

class BegunOnTheWayHome : public FlyingHomeFromTheCockpit,
                          public ::testing::WithParamInterface<WayHomeStart> {
protected:
    void BeforeStart() override { startScene = GetParam().scene; }
};

TEST_P(BegunOnTheWayHome, PlaysOnToTheClosingInTheOfficeWithoutAClick) {
    ASSERT_TRUE(RunUntilLogged("Se inicia el flujo: DELAY_CUARTO_OVAL_FINAL", 2500));
    // The landing's hiding of the current character found nobody, and the flow went on.
    EXPECT_EQ(logged("No se encontró el Item:CURRENT_CHARACTER"), GetParam().throughTheLanding);
    ASSERT_NE(Engine::world().curScene, nullptr);
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_RETURN_EARTH");
    EXPECT_FALSE(logged("FATAL"));
    EXPECT_FALSE(logged("Detenemos todos los flujos"));
}

INSTANTIATE_TEST_SUITE_P(EachScene, BegunOnTheWayHome,
                         ::testing::Values(WayHomeStart{"CUARTO_PILOT", true},
                                           WayHomeStart{"CUARTO_LANDING", true},
                                           WayHomeStart{"CUARTO_RETURN_EARTH", false}),
                         [](const ::testing::TestParamInfo<WayHomeStart>& info) {
                             return std::string(info.param.scene).substr(7);  // "CUARTO_"
                         });

}  // namespace
