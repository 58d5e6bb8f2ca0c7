// Standing a character in a direction: which label, which mirror and which facing it reports,
// on one-drawing characters facing either side; and switching the active character.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime_fixtures.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// A room with two walkers made from the same four-frame clip. Every pose label sits on its own
// frame, so currentLabel() tells which pose was chosen. Items are looked up by id (VANTOR), movie
// characters by clip name (mcVantor).
struct Standing : GameTest {
    rt::testing::TestLibrary lib;
    objScene* scene = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        lib.add("Walker", 4).labels = {
            {"Stand_Front", 1}, {"Stand_Back", 2}, {"Stand_Lateral", 3}, {"VolandoDron", 4}};
        auto clip = std::make_shared<rt::Clip>();
        clip->setName("mcCuartoPrueba");
        for (const char* name : {"mcVantor", "mcMurkelSala"}) {
            auto c = lib.make("Walker");
            c->setName(name);
            auto block = std::make_shared<rt::Clip>();
            block->setName("mcBlock");
            c->addChild(block);
            clip->addChild(c);
        }
        scene = Engine::AddScene("CUARTO_PRUEBA", clip, "");
        Engine::AddItem("mcVantor", "VANTOR", "W");
        Engine::AddItem("mcMurkelSala", "MURKEL", "W");
        // The index is built once both items exist, as the tests look them up by id.
        Engine::BuildItemIndex();
    }
    rt::Clip* Hero() { return Engine::FindItem("VANTOR")->mc.get(); }
};

// FRONT and BACK undo the mirror. LEFT and RIGHT show the lateral drawing, mirrored when the
// direction is not the side it faces. LATERAL keeps the mirror and works out the facing from it: a
// drawing that faces LEFT at scale -1 reports RIGHT. Any other name is used as the label itself
// and leaves mirror and facing alone. The case of the known directions does not matter.
TEST_F(Standing, DirectionsChooseTheLabelTheMirrorAndTheFacing) {
    const struct {
        const char* side;       // LateralSide: the way the one lateral drawing faces
        double scaleBefore;     // the clip's x-scale before
        const char* direction;  // as a task gives it
        const char* label;
        double scaleAfter;
        const char* facing;  // LastPosition after ("" left as it was: "BEFORE")
    } cases[] = {
        {"LEFT", 1, "FRONT", "Stand_Front", 1, "FRONT"},
        {"LEFT", -1, "front", "Stand_Front", 1, "FRONT"},
        {"LEFT", -1, "BACK", "Stand_Back", 1, "BACK"},
        {"LEFT", 1, "left", "Stand_Lateral", 1, "LEFT"},
        {"LEFT", 1, "RIGHT", "Stand_Lateral", -1, "RIGHT"},
        {"RIGHT", 1, "LEFT", "Stand_Lateral", -1, "LEFT"},
        {"RIGHT", -1, "RIGHT", "Stand_Lateral", 1, "RIGHT"},
        {"LEFT", -1, "LATERAL", "Stand_Lateral", -1, "RIGHT"},
        {"LEFT", 1, "LATERAL", "Stand_Lateral", 1, "LEFT"},
        {"RIGHT", 1, "LATERAL", "Stand_Lateral", 1, "RIGHT"},
        {"LEFT", -1, "VolandoDron", "VolandoDron", -1, "BEFORE"},
    };
    for (const auto& c : cases) {
        objMovieCharacter* hero = Engine::FindMovieCharacter("mcVantor");
        hero->LateralSide = c.side;
        Hero()->setScaleX(c.scaleBefore);
        // A marker that is no direction, so a facing left untouched can be told from one written
        // again.
        Hero()->fields.set("LastPosition", rt::Value("BEFORE"));
        scene->StandCharacter(c.direction, Engine::FindItem("VANTOR"));
        const std::string what = std::string(c.side) + " " + c.direction;
        EXPECT_EQ(Hero()->currentLabel(), c.label) << what;
        EXPECT_EQ(Hero()->scaleX(), c.scaleAfter) << what;
        EXPECT_EQ(Hero()->fields.get("LastPosition").toText(), c.facing) << what;
    }
}

// When the front pose is the lateral drawing too, its mirror carries the facing, so FRONT must not
// reset the scale to 1 as it does otherwise.
TEST_F(Standing, TheFrontKeepsTheMirrorWhenItIsTheLateralDrawing) {
    Engine::FindMovieCharacter("mcVantor")->FrontIsLateral = true;
    Hero()->setScaleX(-1);
    scene->StandCharacter("FRONT", Engine::FindItem("VANTOR"));
    EXPECT_EQ(Hero()->scaleX(), -1);
}

TEST_F(Standing, OnlyTheCurrentScenesActiveCharacterEndsTheWalkMode) {
    auto otherClip = std::make_shared<rt::Clip>();
    otherClip->setName("mcCuartoOtro");
    objScene* other = Engine::AddScene("CUARTO_OTRO", otherClip, "");
    // Makes VANTOR the active character of this scene, so the cases below differ from the first in
    // one condition each: another character, or another current scene.
    scene->ChangeCharacter("VANTOR", true, false);
    const struct {
        objScene* current;
        const char* id;
        const char* modeAfter;
    } cases[] = {{scene, "VANTOR", ""}, {scene, "MURKEL", "LATERAL"}, {other, "VANTOR", "LATERAL"}};
    for (const auto& c : cases) {
        Engine::world().curScene = c.current;
        // Set again for each case, since the first one clears it.
        Engine::state().curWalkMode = "LATERAL";
        scene->StandCharacter("FRONT", Engine::FindItem(c.id));
        EXPECT_EQ(Engine::state().curWalkMode, c.modeAfter) << c.current->Name << " " << c.id;
    }
}

TEST_F(Standing, DisguisesOnACharactersOwnItemAreReported) {
    objItem* murkel = Engine::FindItem("MURKEL");
    // One disguise on the item itself is enough for the report. It does not stop the call: the
    // character still takes its pose.
    murkel->nDisfraces = 1;
    scene->StandCharacter("FRONT", murkel);
    EXPECT_TRUE(Logged(
        "FATAL ERROR!!!!! Los disfraces de los caracteres deben añadirse en InitCharacters!!!!!! "
        "MURKEL"));
    EXPECT_EQ(Engine::FindItem("MURKEL")->mc->currentLabel(), "Stand_Front");  // still stands
}

TEST_F(Standing, TheStandingCharacterIsScaledByPerspectiveKeepingItsMirror) {
    for (const auto& [name, y, s] :
         {std::tuple{"mcProximityNear", 400.0, 1.0}, std::tuple{"mcProximityFar", 200.0, 0.5}}) {
        auto point = std::make_shared<rt::Clip>();
        point->setName(name);
        point->setY(y);
        point->setScaleX(s);
        point->setScaleY(s);
        scene->Movie->addChild(point);
    }
    objItem* hero = Engine::FindItem("VANTOR");
    hero->SetProximityMovies("mcProximityNear;mcProximityFar");
    world::PlaceCharacter("mcVantor", scene);
    Hero()->setY(300);
    // Starting unmirrored shows that the negative sign comes from the turn.
    Hero()->setScaleX(1);
    scene->StandCharacter("RIGHT", hero);  // the one drawing faces left: mirrored
    EXPECT_EQ(Hero()->currentLabel(), "Stand_Lateral");
    EXPECT_NEAR(Hero()->scaleX(), -0.75, 1e-9);
    EXPECT_NEAR(Hero()->scaleY(), 0.75, 1e-9);
}

TEST_F(Standing, ChangingToTheActiveCharacterWithKeepChangesNothing) {
    scene->ChangeCharacter("VANTOR", true, false);
    // Asserted rather than expected, because the next line reads through this pointer.
    ASSERT_EQ(scene->CurCharacterItem, Engine::FindItem("VANTOR"));
    EXPECT_TRUE(scene->CurCharacterItem->ActiveCharacter);
    EXPECT_FALSE(Hero()->mouseEnabled);  // the steered character is no click target

    // An arbitrary place, so that a second change to the same character would show if it moved the
    // clip.
    Hero()->setX(123);
    scene->ChangeCharacter("VANTOR", true, false);
    EXPECT_EQ(scene->CurCharacter, "VANTOR");
    EXPECT_EQ(Hero()->x(), 123);

    // Another character takes over: the one before gets its clicks back.
    scene->ChangeCharacter("MURKEL", true, false);
    EXPECT_EQ(scene->CurCharacter, "MURKEL");
    // The scene keeps the active character's id, its item and its clip side by side; a change has
    // to move them together.
    EXPECT_EQ(scene->Personaje, Engine::FindItem("MURKEL")->mc.get());
    EXPECT_FALSE(Engine::FindItem("VANTOR")->ActiveCharacter);
    EXPECT_TRUE(Engine::FindItem("VANTOR")->HasMouseEvents);
    EXPECT_TRUE(Hero()->mouseEnabled);
    EXPECT_TRUE(Engine::FindItem("MURKEL")->ActiveCharacter);
}

}  // namespace
