// Walking on the real pier: clicks on its floor walk the hero along the grid with the walk
// labels and facing of each step, refusals leave him as he was, a new click cuts a walk short,
// and the perspective and depth of the pier follow him.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "game_fixture.h"
#include "host/native/headless_host.h"
#include "runtime/stage.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

struct Pier : SessionTest {
    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> log;
    objScene* pier = nullptr;
    objMovieCharacter* hero = nullptr;

    void SetUp() override {
        SessionTest::SetUp();
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        ASSERT_TRUE(host->init(options, &error)) << error;
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) { log.push_back(line); };
        ASSERT_NE(game::StartGame(host->services()), nullptr);
        host->tick();
        Main::Root()->SkipPresentation = true;
        for (int n = 0; n < 300 && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
            host->tick();
        ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
        // The pier's start flow runs first; the player's clicks count once it has ended.
        for (int n = 0; n < 100 && (Engine::tasks().curFlowFriend || Engine::state().MouseBlocked);
             ++n)
            host->tick();
        pier = Engine::world().curScene;
        hero = Engine::FindMovieCharacter("mcVantor");
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(pier->Personaje, nullptr);
    }

    bool logged(const std::string& text) const {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    void press(double x, double y) {
        host->stage().mouseMove(x, y);
        host->stage().mouseDown(x, y);
        host->stage().mouseUp(x, y);
    }

    int walkUntilStanding(int max = 400) {
        for (int n = 1; n <= max; ++n) {
            host->tick();
            if (!hero->swWalking && !Engine::tasks().curFlowFriend) return n;
        }
        return max;
    }

    rt::Clip& clip() { return *pier->Personaje; }
};

TEST_F(Pier, AClickOnTheFloorWalksTheHeroThere) {
    rt::DisplayObject* picked = host->stage().pick(150, 420);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name(), "mcWalkRange");
    press(150, 420);
    EXPECT_TRUE(hero->swWalking);
    ASSERT_TRUE(hero->fPath.has_value());
    host->tick();
    EXPECT_EQ(clip().currentLabel(), "Walk_Lateral");
    EXPECT_LT(clip().scaleX(), 0);  // the lateral drawings face right: mirrored for the left
    walkUntilStanding();
    EXPECT_DOUBLE_EQ(clip().x(), 150);
    EXPECT_DOUBLE_EQ(clip().y(), 420);
    EXPECT_EQ(clip().currentLabel(), "Stand_Lateral");
    EXPECT_EQ(hero->WalkTask, nullptr);
    EXPECT_EQ(Engine::tasks().curFlowFriend, nullptr);
}

// Clicks on the pier: where the hero ends, the label he stands in and the facing.
TEST_F(Pier, ClicksOnThePier) {
    const struct {
        double x, y;
        bool walks;
        double endX, endY;
        const char* label;
        int scaleSign;
    } cases[] = {
        {600, 470, true, 600, 470, "Stand_Lateral", 1},  // to the right: faces right unmirrored
        {420, 400, true, 420, 400, "Stand_Back", 1},     // straight up the pier
        {420, 495, true, 420, 495, "Stand_Front", 1},    // straight down
        {420, 200, false, 420, 452, "Stand_Front", 1},   // the sky: not walkable, nothing moves
        {760, 450, false, 420, 452, "Stand_Front", 1},   // the water beyond the pier's end
    };
    for (const auto& c : cases) {
        clip().setX(420);
        clip().setY(452);
        pier->StandCharacter("FRONT", pier->CurCharacterItem, true);
        press(c.x, c.y);
        EXPECT_EQ(hero->swWalking, c.walks) << c.x << "," << c.y;
        walkUntilStanding();
        EXPECT_DOUBLE_EQ(clip().x(), c.endX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(clip().y(), c.endY) << c.x << "," << c.y;
        EXPECT_EQ(clip().currentLabel(), c.label) << c.x << "," << c.y;
        EXPECT_EQ(clip().scaleX() > 0 ? 1 : -1, c.scaleSign) << c.x << "," << c.y;
    }
}

TEST_F(Pier, ANewClickCutsAWalkShort) {
    press(100, 470);
    for (int n = 0; n < 5; ++n) host->tick();
    ASSERT_TRUE(hero->swWalking);
    const double stoppedX = clip().x();
    press(600, 470);
    EXPECT_TRUE(hero->swWalking);
    EXPECT_DOUBLE_EQ(hero->MouseX, 600);
    walkUntilStanding();
    EXPECT_LT(stoppedX, 420);
    EXPECT_DOUBLE_EQ(clip().x(), 600);
    EXPECT_DOUBLE_EQ(clip().y(), 470);
}

TEST_F(Pier, EveryStepIsOnePathPointAndTheLastTheExactTarget) {
    press(300, 480);
    ASSERT_TRUE(hero->fPath.has_value());
    const std::vector<rt::Point> path = *hero->fPath;
    const int steps = hero->curWalking;
    for (int i = steps - 1; i >= 1; --i) {
        host->tick();
        EXPECT_DOUBLE_EQ(clip().x(), path[static_cast<std::size_t>(i)].x);
        EXPECT_DOUBLE_EQ(clip().y(), path[static_cast<std::size_t>(i)].y);
    }
    host->tick();  // the last step: the exact point
    EXPECT_DOUBLE_EQ(clip().x(), 300);
    EXPECT_DOUBLE_EQ(clip().y(), 480);
    EXPECT_TRUE(hero->swWalking);
    host->tick();  // a frame later he stands
    EXPECT_FALSE(hero->swWalking);
}

// A long walk to the left: the lateral cycle (frames 2 to 17) loops on its last frame for as long
// as the hero walks, and never runs on into the front cycle.
TEST_F(Pier, TheWalkCycleLoopsWhileTheHeroWalks) {
    EXPECT_NE(dynamic_cast<clips::ContractClip*>(&clip()), nullptr);
    press(60, 452);
    int loops = 0, last = 0;
    while (hero->swWalking) {
        host->tick();
        const int frame = clip().currentFrame();
        if (hero->swWalking && hero->curWalkMode == "Lateral") {
            EXPECT_GE(frame, 2);
            EXPECT_LE(frame, 17);
            if (frame < last) ++loops;
        }
        last = frame;
    }
    EXPECT_GE(loops, 2);
    EXPECT_EQ(clip().currentLabel(), "Stand_Lateral");
}

// Every row of the contract table names a symbol of the art whose walk-loop frames exist.
TEST_F(Pier, TheClipContractRowsMatchTheArt) {
    for (const clips::ClipContract& row : clips::ClipContracts()) {
        auto clip = host->library().createClip(row.className);
        ASSERT_NE(clip, nullptr) << row.className;
        for (const clips::WalkLoop& loop : row.walkLoops)
            EXPECT_LE(loop.frame, clip->totalFrames()) << row.className;
        EXPECT_TRUE(clip->hasFrameScript(1)) << row.className;
    }
}

}  // namespace
