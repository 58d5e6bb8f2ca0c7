// The test panel on the real pier: a test build shows its buttons and the border of its frame
// rate, a player's build none of them; the switches, the rate keys, the test pause and the
// walk-grid overlay, which draws every cell of the room's grid and follows a scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "runtime/stage.h"
#include "world/scene.h"

namespace {

const char* const kPanel[] = {"btnShowMap",
                              "btnShowVis",
                              "btnShowAux",
                              "btnShowActions",
                              "btnPauseGame",
                              "btnNormalPanel",
                              "btnFPS1",
                              "btnAbortFlow",
                              "btnFastTesting",
                              "btnShowLog",
                              "btnSaveLog",
                              "btnRestartGame",
                              "btn1FPS",
                              "btn5FPS",
                              "btn10FPS",
                              "btn25FPS",
                              "btn50FPS",
                              "btn150FPS",
                              "mcFastTestingBorder25"};
// Shown only after a switch, in either build.
const char* const kSecond[] = {"btnContinueGame",       "btnFastPanel",
                               "btnNormalTesting",      "mcFastTestingBorder1",
                               "mcFastTestingBorder5",  "mcFastTestingBorder10",
                               "mcFastTestingBorder50", "mcFastTestingBorder150"};

struct Panel : PlayingOnThePier {
    bool testBuild = true;
    void BeforeStart() override { Main::state().TestVersion = testBuild; }

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
    }

    rt::DisplayObject* child(const std::string& name) { return Engine::ctx().rootChild(name); }
    bool shows(const std::string& name) {
        rt::DisplayObject* c = child(name);
        return c && c->visible();
    }
    void click(const std::string& name) {
        rt::DisplayObject* button = child(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->visible()) << name;
        const rt::Rect r = Engine::GetVisibleBounds(button);
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        press(x, y);
    }
    static rt::Clip* overlayOf(const objScene* scene) {
        return scene && scene->Movie
                   ? dynamic_cast<rt::Clip*>(scene->Movie->getChildByName("MapOverlay"))
                   : nullptr;
    }
    // Rectangles drawn in one fill: its sub-paths.
    static int rects(const rt::ShapeItem& item) {
        int n = 0;
        for (const auto& c : item.path.commands) n += c.op == rt::PathCommand::Op::Move;
        return n;
    }
};

struct PlayerBuild : Panel {
    PlayerBuild() { testBuild = false; }
};

TEST_F(Panel, ATestBuildShowsItsPanelWithTheBorderOfItsRate) {
    for (const char* name : kPanel) EXPECT_TRUE(shows(name)) << name;
    for (const char* name : kSecond) EXPECT_FALSE(shows(name)) << name;
}

TEST_F(PlayerBuild, APlayersBuildShowsNoneOfIt) {
    for (const char* name : kPanel) EXPECT_FALSE(shows(name)) << name;
    for (const char* name : kSecond) EXPECT_FALSE(shows(name)) << name;
    EXPECT_FALSE(Engine::state().MapVisible);
}

// Each switch: its log line, the switch, and the other button of its pair in its place.
TEST_F(Panel, TheSwitchesTurnAndSwapTheirButtons) {
    const struct {
        const char* press;
        const char* line;
        const char* shown;
        bool fastTesting, fastPanel;
    } steps[] = {
        {"btnFastTesting", "Cambiamos a Fast Testing Mode", "btnNormalTesting", true, false},
        {"btnNormalTesting", "Cambiamos a Normal Testing Mode", "btnFastTesting", false, false},
        {"btnNormalPanel", "Cambiamos a Fast Panel", "btnFastPanel", false, true},
        {"btnFastPanel", "Cambiamos a Normal Panel", "btnNormalPanel", false, false},
    };
    for (const auto& s : steps) {
        click(s.press);
        EXPECT_TRUE(logged(s.line)) << s.press;
        EXPECT_FALSE(shows(s.press)) << s.press;
        EXPECT_TRUE(shows(s.shown)) << s.press;
        EXPECT_EQ(Main::Root()->FastTesting, s.fastTesting) << s.press;
        EXPECT_EQ(Engine::state().FastPanel, s.fastPanel) << s.press;
    }
    EXPECT_TRUE(Engine::state().FastTestingStarted);
}

// Each rate key sets the stage's rate and the rate of play, and only its own border shows.
TEST_F(Panel, TheRateKeysSetTheRateAndMoveTheBorder) {
    const int rates[] = {5, 1, 150, 10, 50, 25};
    double before = host->stage().frameRate();
    for (const int rate : rates) {
        const std::string key = "btn" + std::to_string(rate) + "FPS";
        click(key);
        EXPECT_EQ(host->stage().frameRate(), rate) << key;
        EXPECT_EQ(Engine::state().GameFrameRate, rate) << key;
        for (const int other : rates)
            EXPECT_EQ(shows("mcFastTestingBorder" + std::to_string(other)), other == rate) << key;
        EXPECT_TRUE(logged(std::string(rate == 1 ? "Se cambia FPS de " : "Se cambia frame de ") +
                           rt::js::numberToText(before) + " a " + std::to_string(rate)))
            << key;
        before = rate;
    }
    // The one-frame key slows the stage and leaves the rate of play alone.
    click("btnFPS1");
    EXPECT_EQ(host->stage().frameRate(), 1);
    EXPECT_EQ(Engine::state().GameFrameRate, 25);
}

// The test pause freezes the game without the menu; the second press resumes it at the rate
// of the border that shows.
TEST_F(Panel, TheTestPauseHoldsTheGameWithoutTheMenu) {
    click("btn10FPS");
    click("btnPauseGame");
    for (int n = 0; n < 4; ++n) host->tick();
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
    EXPECT_FALSE(shows("mcExit"));
    EXPECT_TRUE(shows("btnContinueGame"));
    EXPECT_FALSE(shows("btnPauseGame"));
    const int frames = Engine::state().NewVersion;
    host->tick();
    EXPECT_EQ(Engine::state().NewVersion, frames);

    click("btnContinueGame");
    host->tick();
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    EXPECT_EQ(host->stage().frameRate(), 10);
    EXPECT_TRUE(shows("btnPauseGame"));
    EXPECT_FALSE(shows("btnContinueGame"));
    EXPECT_FALSE(Engine::state().PauseButtonClicked);
}

// The overlay draws every cell of the room's grid, blocked ones red and walkable ones green,
// over everything else in the room; the second press takes it away.
TEST_F(Panel, TheMapButtonDrawsTheWalkGridOverTheRoom) {
    objScene* pier = Engine::world().curScene;
    ASSERT_NE(pier, nullptr);
    rt::DisplayObject* range = pier->Movie->getChildByName("mcWalkRange");
    ASSERT_NE(range, nullptr);
    int walkable = 0, cells = 0;
    for (const auto& row : pier->WalkMap)
        for (const int cell : row) {
            ++cells;
            walkable += cell != 0;
        }
    ASSERT_GT(walkable, 0);
    ASSERT_GT(cells - walkable, 0);

    click("btnShowMap");
    EXPECT_TRUE(Engine::state().MapVisible);
    rt::Clip* overlay = overlayOf(pier);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(pier->Movie->getChildIndex(overlay), pier->Movie->numChildren() - 1);
    EXPECT_FALSE(overlay->mouseEnabled);
    EXPECT_DOUBLE_EQ(range->alpha(), 0.7);
    const rt::ShapeItems& items = overlay->graphics.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fill.rgb, 0xCC0000u);
    EXPECT_EQ(rects(items[0]), cells - walkable);
    EXPECT_EQ(items[1].fill.rgb, 0x99FF99u);
    EXPECT_EQ(rects(items[1]), walkable);
    for (const auto& item : items) {
        EXPECT_DOUBLE_EQ(item.fill.alpha, 0.3);
        EXPECT_DOUBLE_EQ(item.stroke.width, 0.2);
    }
    // The first cell sits at the walk range's top left corner.
    const rt::Rect first = [&] {
        const auto& c = items[pier->WalkMap[0][0] ? 1 : 0].path.commands;
        return rt::Rect{c[0].x, c[0].y, 0, 0};
    }();
    EXPECT_DOUBLE_EQ(first.x, pier->BoundsTerreno->left());
    EXPECT_DOUBLE_EQ(first.y, pier->BoundsTerreno->top());

    click("btnShowMap");
    EXPECT_FALSE(Engine::state().MapVisible);
    EXPECT_EQ(overlayOf(pier), nullptr);
    EXPECT_DOUBLE_EQ(range->alpha(), 0);
}

TEST_F(Panel, TheOverlayFollowsTheHeroIntoTheNextRoom) {
    objScene* pier = Engine::world().curScene;
    click("btnShowMap");
    ASSERT_NE(overlayOf(pier), nullptr);
    ASSERT_TRUE(game::ChangeSceneForTest("CUARTO_INICIO", "", "", false));
    objScene* next = Engine::world().curScene;
    EXPECT_EQ(overlayOf(pier), nullptr);
    rt::Clip* overlay = overlayOf(next);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->graphics.items().size(), next->WalkMap.empty() ? 0u : 2u);
}

// Without force, outside the test mode, the overlay is laid but left empty, with a word why; a
// room without a walk range gets none.
TEST_F(PlayerBuild, AMapWithoutForceStaysEmpty) {
    objScene* pier = Engine::world().curScene;
    Engine::ShowMap(false);
    rt::Clip* overlay = overlayOf(pier);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->graphics.isEmpty());
    EXPECT_TRUE(logged("Para mostrar el mapa debe usar el parámetro Force en true"));
    Engine::HideMap();
    EXPECT_EQ(overlayOf(pier), nullptr);

    rt::DisplayObject* range = pier->Movie->getChildByName("mcWalkRange");
    ASSERT_NE(range, nullptr);
    range->setName("mcWalkRangeAparte");
    Engine::ShowMap(true);
    EXPECT_EQ(overlayOf(pier), nullptr);
    EXPECT_TRUE(logged("Sale de SHOWMAP"));
    range->setName("mcWalkRange");
}

}  // namespace
