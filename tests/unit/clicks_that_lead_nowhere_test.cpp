// Clicks that a player makes and that lead nowhere: the pier's way along the shore (no room lies
// there), the world map's ground (no one walks on the map). Each leaves the player in the same
// room with control back and nothing in the log that reads as a broken game.
#include <string>

#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "world/scene.h"

namespace {

struct NowhereCase {
    const char* scene;  // "" for the pier, where a new game begins
    const char* item;   // what the player clicks
    bool answers;       // the hero says a line
};

class ClicksThatLeadNowhere : public PlayingOnThePier,
                              public ::testing::WithParamInterface<NowhereCase> {
protected:
    void BeforeStart() override { startScene = GetParam().scene; }
};

TEST_P(ClicksThatLeadNowhere, LeaveThePlayerWhereHeWasWithNoFatalLine) {
    const NowhereCase& c = GetParam();
    WaitForControl();
    const std::string room = Engine::world().curScene->Name;
    log.clear();
    const auto at = game::ItemPressPoint(c.item);
    ASSERT_TRUE(at) << c.item;
    press(*at);
    bool said = false;
    for (int n = 0; n < 400; ++n) {
        host->tick();
        for (const auto* balloon : {&Engine::ui().mcPopUp, &Engine::ui().mcPopUp2})
            if (balloon->visible && !balloon->texto.empty()) said = true;
    }
    WaitForControl();
    EXPECT_EQ(Engine::world().curScene->Name, room);
    EXPECT_EQ(said, c.answers);
    for (const std::string& line : log) EXPECT_EQ(line.find("FATAL"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Rooms, ClicksThatLeadNowhere,
                         ::testing::Values(NowhereCase{"", "FLECHA_IZQUIERDA_CUARTO_MUELLE", true},
                                           NowhereCase{"CUARTO_MAPA", "TERRENOCUARTOMAPA", false}));

}  // namespace
