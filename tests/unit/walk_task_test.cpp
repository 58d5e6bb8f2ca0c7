// WALK tasks beside another character, in the oval office of the test room of
// tests/unit/rooms/cuarto_cambios (the hero at 361, the partner at 620): which spot is taken
// on which side, what blocks a spot, who turns to whom at the end, and a walker named by his
// clip instead of the hero.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "room_tasks_fixture.h"
#include "world/walking.h"

namespace {

// Flags() reports in this order whatever order the engine raised them in; a walk beside a
// character is expected to raise exactly one of them.
const char* const kFlags[] = {"WALK_CHARACTER_RIGHT", "WALK_CHARACTER_LEFT", "WALK_CHARACTER_UP",
                              "WALK_CHARACTER_DOWN"};

// Plays each test in the loaded oval office, with the partner and the hero found once in SetUp.
// The walks all go through the flow's one WALK task, whose fields the tests rewrite through Fresh.
struct WalkTasks : RoomTasks {
    objItem* partner = nullptr;
    objItem* hero = nullptr;

    // The room has to be current before the two items are looked up and their clips used. If
    // either is missing, the fatal assertion here keeps the test body from running on a null
    // pointer.
    void SetUp() override {
        RoomTasks::SetUp();
        Run("A_OVAL");
        ASSERT_EQ(CurrentName(), "CUARTO_OVAL");
        partner = Engine::FindItem("MURKEL_SALA");
        hero = Hero("CUARTO_OVAL");
        ASSERT_TRUE(partner && partner->mc && hero && hero->mc);
    }
    // A clip's x and y are in its parent's coordinates, so the conversion goes through the parent.
    // This lets a guide nested inside a character be compared with a character standing in the
    // room. The clip must have a parent.
    static rt::Point Origin(const rt::DisplayObject* clip) {
        return clip->parent()->localToGlobal({clip->x(), clip->y()});
    }
    // A fresh WALK CHARACTER of the hero towards the target, that jumps to its spot.
    objTask* Fresh(const std::string& target, bool jump = true) {
        // The task belongs to the flow and keeps what an earlier case wrote, so the fields the
        // tests vary are set again here. BringWalkerToScene is not among them: a test that changes
        // it puts it back itself.
        objTask* t = Task("WALK");
        t->Subtype = "CHARACTER";
        t->TargetMovieCharacter = target;
        t->CharacterMovieName.clear();
        t->MovieName.clear();
        t->TryLateral = true;
        t->TryVertical = false;
        t->LockX = t->LockY = false;
        // Without the jump the option is left unset, not set to false, and the walk then takes
        // frames.
        t->DirectWalk = jump ? std::optional<bool>(true) : std::nullopt;
        // A HECHO_WALK left by an earlier run is dropped, so that the next run starts without it.
        Engine::RemoveAction("HECHO_WALK");
        return t;
    }
    // Makes the walk grid's cell under a stage point unwalkable.
    void Block(rt::Point p) {
        // The cell lookup is given room coordinates, while the tests reckon their spots on the
        // stage.
        const rt::Point local = Current()->Movie->globalToLocal(p);
        const world::Cell c = world::GetCellFromPoint(local.x, local.y);
        // A point off the grid would give a negative index below. The assertion leaves only this
        // helper: the test is marked as failed but goes on.
        ASSERT_TRUE(c.row >= 0 && c.col >= 0);
        Current()->WalkMap[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = 0;
        Current()->WalkMapChanged();
    }
    std::vector<std::string> Flags() {
        std::vector<std::string> raised;
        for (const char* f : kFlags)
            if (Engine::HaveAction(f)) raised.push_back(f);
        return raised;
    }
    // Gives an empty label when there is no head or it is not a clip, so a missing head fails the
    // comparison instead of crashing the test.
    static std::string Head(rt::Clip* clip) {
        auto* head = dynamic_cast<rt::Clip*>(clip->getChildByName("mcCabeza"));
        return head ? head->currentLabel() : "";
    }
};

// Each case places the hero, blocks some cells and lets him jump. The partner's origin T and the
// distance d to his guide G give the expected spots: with T.x at 620 and a d of 50, {-1, 0} is x
// 570, and {0, 1} is 12.5 below T.y.
TEST_F(WalkTasks, TheHeroTakesTheSpotBesideThePartnerThatIsFreeAndNearest) {
    const rt::Point T = Origin(partner->mc.get());
    const rt::Point G = Origin(partner->mc->getChildByName("mcTarget"));
    const double d = std::fabs(G.x - T.x);
    // With a guide almost over the partner's origin, the left and right spots would nearly
    // coincide and the cases could not tell them apart.
    ASSERT_GT(d, 20);
    const struct {
        const char* name;
        rt::Point from;                  // the hero's start, stage coordinates
        std::vector<rt::Point> blocked;  // cells made unwalkable, in units of d from T
        bool lateral, vertical;
        const char* flag;  // "" for none
        rt::Point to;      // in units of d from T (y in quarters of d)
    } cases[] = {
        {"left of the partner", {361, 473}, {}, true, false, "WALK_CHARACTER_LEFT", {-1, 0}},
        {"right of the partner", {740, 478}, {}, true, false, "WALK_CHARACTER_RIGHT", {1, 0}},
        {"exactly above him", {T.x, T.y - 30}, {}, true, false, "WALK_CHARACTER_RIGHT", {1, 0}},
        {"the left spot blocked",
         {361, 473},
         {{-1, 0}},
         true,
         false,
         "WALK_CHARACTER_RIGHT",
         {1, 0}},
        {"the left far side and the right spot blocked: the near left spot",
         {361, 473},
         {{-1.2, 0}, {1, 0}},
         true,
         false,
         "WALK_CHARACTER_LEFT",
         {-1, 0}},
        {"no side free, from above: the spot below",
         {T.x, T.y - 30},
         {{-1, 0}, {1, 0}},
         true,
         true,
         "WALK_CHARACTER_DOWN",
         {0, 1}},
        {"no side free, from below: the spot above",
         {T.x, T.y + 30},
         {{-1, 0}, {1, 0}},
         true,
         true,
         "WALK_CHARACTER_UP",
         {0, -1}},
        {"no spot tried: the guide", {361, 473}, {}, false, false, "", {G.x - T.x, 0}},
    };
    // Block writes zeroes into the scene's own grid, so the untouched one is kept here and put
    // back before each case. Otherwise a spot blocked in one case would stay blocked in the next.
    const world::Grid grid = Current()->WalkMap;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Current()->WalkMap = grid;
        Current()->WalkMapChanged();
        for (const rt::Point& b : c.blocked) Block({T.x + b.x * d, T.y + b.y * d / 4});
        const rt::Point start = Current()->Movie->globalToLocal(c.from);
        hero->mc->setX(start.x);
        hero->mc->setY(start.y);
        objTask* t = Fresh("mcMurkelSala");
        // These come after Fresh, which has just set lateral on and vertical off.
        t->TryLateral = c.lateral;
        t->TryVertical = c.vertical;
        Run("WALK");
        EXPECT_TRUE(Went("WALK"));
        // An empty flag means that no side was chosen, and the hero is then expected on the guide
        // itself.
        const rt::Point to = c.flag[0] ? rt::Point{T.x + c.to.x * d, T.y + c.to.y * d / 4} : G;
        const rt::Point at = Origin(hero->mc.get());
        EXPECT_NEAR(at.x, to.x, 0.01);
        EXPECT_NEAR(at.y, to.y, 0.01);
        // The whole list is compared, so a second flag raised along with the right one fails too.
        EXPECT_EQ(Flags(),
                  c.flag[0] ? std::vector<std::string>{c.flag} : std::vector<std::string>{});
        // The last case expects this to be empty after seven cases that filled it, so a walk that
        // takes no side must clear it.
        EXPECT_EQ(hero->FaceToFaceAction, c.flag);
        // Beside him the two face each other; above or below nobody turns.
        const std::string flag = c.flag;
        // The flag names the side of the partner on which the walker stands, so on the left the
        // hero looks right, towards him.
        if (flag == "WALK_CHARACTER_LEFT") {
            EXPECT_EQ(Facing(hero->mc.get()), "RIGHT");
            EXPECT_EQ(Facing(partner->mc.get()), "LEFT");
        } else if (flag == "WALK_CHARACTER_RIGHT") {
            EXPECT_EQ(Facing(hero->mc.get()), "LEFT");
            EXPECT_EQ(Facing(partner->mc.get()), "RIGHT");
        }
        // The partner goes into the next case recorded as facing front, not with the side he was
        // just turned to.
        partner->mc->fields.set("LastPosition", rt::Value(std::string("FRONT")));
    }
}

// Only the height is locked: the hero still goes to the x of the left spot. His y is read in the
// same room coordinates it was set in, so it is compared exactly.
TEST_F(WalkTasks, LockYKeepsTheWalkersHeight) {
    const rt::Point T = Origin(partner->mc.get());
    const double d = std::fabs(Origin(partner->mc->getChildByName("mcTarget")).x - T.x);
    hero->mc->setY(500);
    objTask* t = Fresh("mcMurkelSala");
    t->LockY = true;
    Run("WALK");
    EXPECT_NEAR(Origin(hero->mc.get()).x, T.x - d, 0.01);
    EXPECT_EQ(hero->mc->y(), 500);
}

// The roles are swapped: the hero is the target, so the distance is measured from his own guide.
// The partner comes from the hero's right and must stop on that side.
TEST_F(WalkTasks, ThePartnerNamedByHisClipWalksToTheHeroAndTheHeroStays) {
    auto* face = dynamic_cast<rt::Clip*>(partner->mc->getChildByName("mcCabeza"));
    ASSERT_NE(face, nullptr);
    // A face other than the usual one, so that finding "Normal" after the first frame shows that
    // the walk changed it.
    face->gotoAndStop("Triste");
    const rt::Point heroAt = Origin(hero->mc.get());
    const double d = std::fabs(Origin(hero->mc->getChildByName("mcTarget")).x - heroAt.x);
    objTask* t = Fresh("mcVantor", false);
    t->CharacterMovieName = "mcMurkelSala";
    // The flow is started by hand and given a single frame, to look at the walk while it is still
    // under way.
    tasks::InitTasks(Flow("WALK"), nullptr, nullptr);
    host->tick();
    // He sets off with his usual face, and walks: it takes frames.
    EXPECT_EQ(Head(partner->mc.get()), "Normal");
    EXPECT_FALSE(Went("WALK"));
    EXPECT_TRUE(Engine::FindMovieCharacter("mcMurkelSala")->swWalking);
    // The limit keeps a walk that never ends from hanging the test; the check of Went below then
    // fails.
    for (int n = 0; n < 400 && Engine::tasks().curFlowFriend; ++n) host->tick();
    EXPECT_TRUE(Went("WALK"));
    const rt::Point at = Origin(partner->mc.get());
    EXPECT_NEAR(at.x, heroAt.x + d, 0.01);
    EXPECT_NEAR(at.y, heroAt.y, 0.01);
    EXPECT_EQ(Origin(hero->mc.get()).x, heroAt.x);
    EXPECT_EQ(partner->FaceToFaceAction, "WALK_CHARACTER_RIGHT");
    EXPECT_EQ(Facing(partner->mc.get()), "LEFT");
    EXPECT_EQ(Facing(hero->mc.get()), "RIGHT");
    // Not the one steered: his base stands in the way where he stopped.
    EXPECT_TRUE(partner->BaseBlocked);
    EXPECT_FALSE(Current()->PointIsWalkable(at.x, at.y - 1, false, false));
}

// The walk ends in both passes; what differs is whether the partner's record and clip come into
// the room. The pass that brings him runs first, so the loop takes him out again each time.
TEST_F(WalkTasks, AWalkerWhoseRecordIsElsewhereIsBroughtIntoTheRoomFirstUnlessTheTaskSaysNot) {
    objMovieCharacter* record = Engine::FindMovieCharacter("mcMurkelSala");
    ASSERT_NE(record, nullptr);
    for (const bool bring : {true, false}) {
        SCOPED_TRACE(bring ? "brought" : "left where he is");
        record->CurrentScene = nullptr;
        partner->mc->setVisible(false);
        objTask* t = Fresh("mcVantor");
        t->CharacterMovieName = "mcMurkelSala";
        t->BringWalkerToScene = bring;
        Run("WALK");
        EXPECT_TRUE(Went("WALK"));
        EXPECT_EQ(record->CurrentScene, bring ? Current() : nullptr);
        EXPECT_EQ(partner->mc->visible(), bring);
    }
    Task("WALK")->BringWalkerToScene = true;
    record->CurrentScene = Current();
    partner->mc->setVisible(true);
}

// The missing guide is tried first because it must leave GameOver down, which the missing
// character then raises.
TEST_F(WalkTasks, AMissingGuideEndsTheWalkAndAMissingCharacterStopsTheGame) {
    objTask* t = Fresh("mcMurkelSala");
    t->MovieName = "mcGuiaQueNoExiste";
    Run("WALK");
    EXPECT_TRUE(Logged("No se encontró la guia: mcGuiaQueNoExiste en el character: mcMurkelSala"));
    EXPECT_TRUE(Went("WALK"));
    EXPECT_FALSE(Engine::state().GameOver);

    // Fresh also clears MovieName, so the missing guide is not carried into this half.
    Fresh("mcNadie");
    Run("WALK");
    EXPECT_TRUE(
        Logged("No se encontró el character: mcNadie en la escena actual ... se cancela el juego"));
    EXPECT_TRUE(Engine::state().GameOver);
}

TEST_F(WalkTasks, AWalkerNamedByAClipTheRoomLacksStopsTheGame) {
    objTask* t = Fresh("mcMurkelSala");
    // Here the target exists and the walker does not, which has a log line of its own.
    t->CharacterMovieName = "mcNadie";
    Run("WALK");
    EXPECT_TRUE(Logged("No se encontró el movie:mcNadie se cancela el juego"));
    EXPECT_TRUE(Engine::state().GameOver);
}

}  // namespace

namespace {

TEST_F(WalkTasks, ASecondClickCutsTheHerosClickWalkShortAndThePartnerWalksOn) {
    // The partner sets off towards the hero in a flow of his own.
    objTask* t = Fresh("mcVantor", false);
    t->CharacterMovieName = "mcMurkelSala";
    tasks::InitTasks(Flow("WALK"), nullptr, nullptr, true);
    host->tick();
    objMovieCharacter* partnerWalk = Engine::FindMovieCharacter("mcMurkelSala");
    // Checked before the clicks, or the last check could not show that the second click left his
    // walk alone.
    ASSERT_TRUE(partnerWalk->swWalking);
    auto click = [&](double x, double y) { press({x, y}, 1); };
    // The hero walks to a click on the floor; a second click cuts that walk short.
    click(120, 480);
    // One frame between the clicks, so that the second one comes while the first walk is under
    // way.
    host->tick();
    ASSERT_NE(world::FindWalkingCharacter(), nullptr);
    click(200, 500);
    EXPECT_TRUE(Logged("RecurringWalk=true"));
    EXPECT_TRUE(partnerWalk->swWalking);
}

}  // namespace
