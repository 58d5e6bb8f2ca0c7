// Walking on the real pier: clicks on its floor walk the hero along the grid with the walk
// labels and facing of each step, refusals leave him as he was, a new click cuts a walk short,
// and the perspective and depth of the pier follow him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "pier_fixture.h"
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

struct Pier : PlayingOnThePier {
    objScene* pier = nullptr;
    objMovieCharacter* hero = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        // The pier's entry plays first; the player's clicks count once it has ended.
        WaitForControl();
        if (HasFatalFailure()) return;
        pier = Engine::world().curScene;
        hero = Engine::FindMovieCharacter("mcVantor");
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(pier->Personaje, nullptr);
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

// Clicks at the deck's left end, beside and under the exit arrow's box: the hero walks only as
// far as the floor goes and stands on the stage, at most the tuft of his hair past its edge
// when he faces left.
TEST_F(Pier, AtTheDecksLeftEndTheHeroStaysOnTheStage) {
    const struct {
        rt::Point at;
        bool walks;
    } clicks[] = {{{1, 391}, false},  {{2, 396}, false}, {{10, 480}, false},
                  {{20, 500}, false}, {{26, 470}, true}, {{30, 392}, true}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        clip().setX(420);
        clip().setY(452);
        pier->StandCharacter("FRONT", pier->CurCharacterItem, true);
        press(c.at.x, c.at.y);
        EXPECT_EQ(hero->swWalking, c.walks);
        walkUntilStanding();
        EXPECT_GE(clip().x(), 24);
        // What is drawn of him: his visible parts (the hidden guides lie farther out).
        double left = 800;
        for (int i = 0; i < clip().numChildren(); ++i)
            if (const rt::DisplayObject* part = clip().getChildAt(i); part->visible())
                left = std::min(left, Engine::GetVisibleBounds(part).x);
        EXPECT_GE(left, -8);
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
namespace {

// Where the hero stands on the deck and what is drawn in front of him: the back posts always
// behind, the front posts always in front (the deck's floor ends before their depth line), the
// bucket in front of him while his feet are above its foot (y 446) and behind him once they are
// below it. Whatever is in front, the rule keeps the front posts before the bucket before the
// back posts.
TEST_F(Pier, TheHeroStandsBetweenThePostsInFrontOfOrBehindTheBucket) {
    rt::Clip* scene = pier->Movie.get();
    auto depth = [&](const char* name) {
        return scene->getChildIndex(scene->getChildByName(name));
    };
    const struct {
        double x, y;
        bool bucketInFront;
    } cases[] = {
        {262, 392, true},  {262, 440, true},  {262, 445, true}, {262, 446, false},
        {262, 470, false}, {262, 502, false}, {150, 420, true}, {150, 480, false},
        {600, 400, true},  {600, 495, false}, {20, 460, false},
    };
    for (const auto& c : cases) {
        clip().setX(c.x);
        clip().setY(c.y);
        Engine::ProcessVisibility();
        const int hero = depth("mcVantor");
        EXPECT_LT(depth("mcPalosAtras"), hero) << c.x << "," << c.y;
        EXPECT_GT(depth("mcPalosAdelante"), hero) << c.x << "," << c.y;
        EXPECT_EQ(depth("mcBaldeGusanosInv") > hero, c.bucketInFront) << c.x << "," << c.y;
        EXPECT_GT(depth("mcPalosAdelante"), depth("mcBaldeGusanosInv")) << c.x << "," << c.y;
        EXPECT_GT(depth("mcBaldeGusanosInv"), depth("mcPalosAtras")) << c.x << "," << c.y;
    }
}

// Walking down past the bucket, frame by frame: the bucket covers him until his feet pass its
// foot, then he covers it; the sort follows every step without a task asking for it.
TEST_F(Pier, WalkingPastTheBucketChangesWhoIsInFront) {
    clip().setX(300);
    clip().setY(400);
    pier->StandCharacter("FRONT", pier->CurCharacterItem, true);
    press(300, 500);
    ASSERT_TRUE(hero->swWalking);
    rt::Clip* scene = pier->Movie.get();
    int inFrontFrames = 0, behindFrames = 0;
    while (hero->swWalking) {
        host->tick();
        const bool bucketInFront =
            scene->getChildIndex(scene->getChildByName("mcBaldeGusanosInv")) >
            scene->getChildIndex(&clip());
        EXPECT_EQ(bucketInFront, clip().y() < 446) << clip().y();
        (bucketInFront ? inFrontFrames : behindFrames)++;
    }
    EXPECT_GT(inFrontFrames, 3);
    EXPECT_GT(behindFrames, 3);
}

// The bucket's base blocks its cells: a click on its foot is refused (the pier does not free a
// blocked target) and a walk across the deck goes round it.
TEST_F(Pier, TheBucketsBaseIsInTheWay) {
    EXPECT_FALSE(pier->PointIsWalkable(262, 446, true, false));
    EXPECT_TRUE(pier->PointIsWalkable(262, 470, true, false));
    clip().setX(200);
    clip().setY(446);
    pier->StandCharacter("FRONT", pier->CurCharacterItem, true);
    press(330, 446);
    ASSERT_TRUE(hero->fPath.has_value());
    for (const rt::Point& p : *hero->fPath)
        EXPECT_TRUE(pier->PointIsWalkable(p.x, p.y, true, false)) << p.x << "," << p.y;
    walkUntilStanding();
    EXPECT_DOUBLE_EQ(clip().x(), 330);
}

// The perspective of the example lines and points, on the hero: lines 100 px apart with 15 % for
// a character starting in front of them, 140 % for one starting behind, and three scale points.
TEST_F(Pier, PerspectiveScalesAtTheExamplePoints) {
    rt::Clip* scene = pier->Movie.get();
    objItem* item = pier->CurCharacterItem;
    auto line = [&](const char* name, double y) {
        auto c = std::make_shared<rt::Clip>();
        c->setName(name);
        c->setY(y);
        c->setVisible(false);
        scene->addChild(c);
        return c.get();
    };
    pier->ProximityLineFront = line("mcProximityLineFront", 500);
    pier->ProximityLineBottom = line("mcProximityLineBottom", 400);
    pier->HasProximityLines = true;
    const double base = item->StartYScale;
    const struct {
        double percent, startY, y;
        bool force;
        double factor;  // NaN: the scale is left as it was
    } cases[] = {
        {15, 520, 500, false, 1},    {15, 520, 400, false, 0.85}, {15, 520, 450, false, 0.925},
        {15, 520, 380, false, NAN},  {15, 520, 380, true, 0.85},  {140, 380, 400, false, 1},
        {140, 380, 500, false, 2.4}, {140, 380, 540, false, NAN}, {140, 380, 540, true, 2.4},
    };
    for (const auto& c : cases) {
        pier->ProximityPercent = c.percent;
        item->StartY = c.startY;
        clip().setScaleX(-0.5);  // mirrored: the sign stays
        clip().setScaleY(0.5);
        clip().setY(c.y);
        world::ProcessProximity(&clip(), c.force);
        const double f = std::isnan(c.factor) ? 0.5 / base : c.factor;
        EXPECT_NEAR(clip().scaleY(), base * f, 1e-9) << c.percent << " " << c.y;
        EXPECT_NEAR(clip().scaleX(), -base * f, 1e-9) << c.percent << " " << c.y;
    }

    for (const auto& [name, y, s] :
         {std::tuple{"mcProximityNear", 400.0, 1.0}, std::tuple{"mcProximityMiddle", 300.0, 0.8},
          std::tuple{"mcProximityFar", 200.0, 0.5}}) {
        rt::Clip* point = line(name, y);
        point->setScaleX(s);
        point->setScaleY(s);
    }
    item->SetProximityMovies("mcProximityNear;mcProximityMiddle;mcProximityFar");
    ASSERT_TRUE(item->UseProximityMovies);
    for (const auto& [y, expected] : {std::pair{450.0, 1.0}, std::pair{350.0, 0.9},
                                      std::pair{250.0, 0.65}, std::pair{150.0, 0.5}}) {
        clip().setScaleX(1);
        clip().setY(y);
        world::ProcessProximity(&clip());
        EXPECT_NEAR(clip().scaleY(), expected, 1e-9) << y;
        EXPECT_NEAR(clip().scaleX(), expected, 1e-9) << y;
    }
}

}  // namespace
