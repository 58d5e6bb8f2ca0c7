// The start placement's edge cases on characters made in the test: which scene starts, who is
// steered, how each clip stands at the start, and what the label probes conclude.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime_fixtures.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// Tests follow one order: Scene() builds the scenes and items, Character() sets the start fields,
// Place() runs the placement, and the checks read the world, the items and the clips.
struct StartTable : GameTest {
    rt::testing::TestLibrary lib;

    void SetUp() override {
        // The library is a member and outlives TearDown(), so a test that calls SetUp() again adds
        // both classes to the same library again.
        GameTest::SetUp();
        // A character with the usual stand and walk labels, one with a pose of its own and
        // none of the walk labels.
        lib.add("Walker", 6).labels = {{"Stand_Front", 1},   {"Stand_Back", 2},
                                       {"Stand_Lateral", 3}, {"Walk_Front", 4},
                                       {"Walk_Lateral", 5},  {"Walk_Back", 6}};
        lib.add("Poser", 3).labels = {{"Stand_Front", 1}, {"Stand_Lateral", 2}, {"VolandoDron", 3}};
    }

    // A scene whose clip holds the characters (clip name, art class).
    objScene* Scene(const std::string& id,
                    std::vector<std::pair<const char*, const char*>> characters) {
        auto clip = std::make_shared<rt::Clip>();
        clip->setName("mc" + Engine::ToCamelCase(id));
        for (const auto& [name, cls] : characters) {
            auto c = lib.make(cls);
            c->setName(name);
            auto block = std::make_shared<rt::Clip>();
            block->setName("mcBlock");
            c->addChild(block);
            clip->addChild(c);
        }
        objScene* scene = Engine::AddScene(id, clip, "");
        // The item name drops the first two letters of the clip name and adds the scene:
        // "mcVantor" in CUARTO_MUELLE becomes "Vantor_CUARTO_MUELLE", which the tests find in
        // capitals. A clip name shorter than two letters would make substr throw.
        for (const auto& [name, cls] : characters)
            Engine::AddItem(name, std::string(name).substr(2) + "_" + id, "W");
        return scene;
    }

    // Looks the character up by clip name alone, so one record serves that name in every scene,
    // and Scene() has to come first. EXPECT_NE does not stop the test, hence the early return on
    // null.
    objMovieCharacter* Character(const char* name, const char* startScene, bool start) {
        objMovieCharacter* m = Engine::FindMovieCharacter(name);
        EXPECT_NE(m, nullptr) << name;
        if (!m) return nullptr;
        m->StartScene = startScene;
        m->StartCharacter = start;
        return m;
    }

    // The index is built once all items are added, and the start scene is settled before the
    // characters are placed. Start fields set after this call would come too late.
    void Place() {
        Engine::BuildItemIndex();
        world::DetectStartScene();
        world::InitMovieCharacters();
    }

    // Neither lookup is checked, so the scene and the clip must exist. The pointer is borrowed
    // from the item.
    rt::Clip* ClipIn(const char* scene, const char* name) {
        return Engine::FindScene(scene)->FindItemByMovie(name)->mc.get();
    }
};

TEST_F(StartTable, ThePoseOfItsOwnAndTheProbesOfMissingWalkLabels) {
    Scene("CUARTO_PARQUE2", {{"mcNinoDron", "Poser"}, {"mcVantor", "Walker"}});
    Character("mcVantor", "CUARTO_PARQUE2", true);
    // Not being the start character does not keep him from being placed: his Position label still
    // sets the frame.
    Character("mcNinoDron", "CUARTO_PARQUE2", false)->Position = "VolandoDron";
    Place();
    EXPECT_EQ(ClipIn("CUARTO_PARQUE2", "mcNinoDron")->currentLabel(), "VolandoDron");
    EXPECT_EQ(ClipIn("CUARTO_PARQUE2", "mcVantor")->currentLabel(), "Stand_Front");
    // Without "Walk_Lateral" and "Walk_Front" both probes stay on one frame.
    EXPECT_TRUE(Engine::FindMovieCharacter("mcNinoDron")->FrontIsLateral);
    // Walker has "Walk_Front" on frame 4 and "Walk_Lateral" on frame 5, so here the two probes
    // part.
    EXPECT_FALSE(Engine::FindMovieCharacter("mcVantor")->FrontIsLateral);
    EXPECT_TRUE(Engine::FindMovieCharacter("mcVantor")->SingleLateral);
}

TEST_F(StartTable, TwoStartCharactersTheFirstGivesTheScene) {
    Scene("CUARTO_MUELLE", {{"mcVantor", "Walker"}});
    // mcVantor stands in this scene too, which gives him an item outside his start scene to check.
    Scene("CUARTO_OVAL", {{"mcMurkelSala", "Walker"}, {"mcVantor", "Walker"}});
    Character("mcVantor", "CUARTO_MUELLE", true);
    Character("mcMurkelSala", "CUARTO_OVAL", true);
    Place();
    EXPECT_EQ(Engine::world().StartSceneName, "CUARTO_MUELLE");
    EXPECT_EQ(Engine::world().StartCharacterMovieName, "mcVantor");
    // Both items keep their start mark, although the world takes its scene and character from
    // mcVantor only.
    EXPECT_TRUE(Engine::FindItem("VANTOR_CUARTO_MUELLE")->StartCharacter);
    EXPECT_TRUE(Engine::FindItem("MURKELSALA_CUARTO_OVAL")->StartCharacter);
    EXPECT_FALSE(Engine::FindItem("VANTOR_CUARTO_OVAL")->StartScene);
    EXPECT_FALSE(ClipIn("CUARTO_OVAL", "mcVantor")->visible());  // outside his start scene
    EXPECT_FALSE(Engine::FindItem("VANTOR_CUARTO_MUELLE")->ScanBase);
}

TEST_F(StartTable, AnUnregisteredStartSceneIsFatalAndGivesNone) {
    Scene("CUARTO_MUELLE", {{"mcVantor", "Walker"}});
    Character("mcVantor", "CUARTO_NINGUNO", true);
    Place();
    EXPECT_TRUE(
        Logged("FATAL ERROR!!!! .... no se está incluyendo la escena : CUARTO_NINGUNO "
               "del caracter de arranque: mcVantor"));
    EXPECT_EQ(Engine::world().StartSceneName, "");
    EXPECT_EQ(Engine::FindMovieCharacter("mcVantor")->CurrentScene, nullptr);  // never placed
}

TEST_F(StartTable, TheRootMayNameTheStartScene) {
    auto root = std::make_shared<rt::Clip>();
    root->fields.set("StartSceneName", rt::Value("CUARTO_OVAL"));
    // The engine gets a bare pointer, so the local shared_ptr must keep the clip alive through
    // Place().
    Engine::ctx().root = root.get();
    Scene("CUARTO_MUELLE", {{"mcVantor", "Walker"}});
    Scene("CUARTO_OVAL", {{"mcMurkelSala", "Walker"}});
    Character("mcVantor", "CUARTO_MUELLE", true);
    Place();
    EXPECT_TRUE(Logged("Entra a DetectStartScene StartSceneName="));
    // The root's field wins over the CUARTO_MUELLE that mcVantor asks for.
    EXPECT_EQ(Engine::world().StartSceneName, "CUARTO_OVAL");
    EXPECT_EQ(Engine::world().StartCharacterMovieName, "");  // the hero starts elsewhere
}

TEST_F(StartTable, TheScaleSignMirrorsAfterStanding) {
    // An empty sign counts as positive, while the unknown "OTRO" mirrors just as "NEGATIVE" does.
    const struct {
        const char* sign;
        double scaleX;
    } cases[] = {{"", 1}, {"POSITIVE", 1}, {"NEGATIVE", -1}, {"OTRO", -1}};
    for (const auto& c : cases) {
        // Each case needs a fresh game. Tearing down first keeps the calls paired with the SetUp()
        // and TearDown() that the test framework runs around the body.
        TearDown();
        SetUp();
        Scene("CUARTO_MUELLE", {{"mcVantor", "Walker"}});
        Character("mcVantor", "CUARTO_MUELLE", true)->StartScaleSign = c.sign;
        Place();
        rt::Clip* hero = ClipIn("CUARTO_MUELLE", "mcVantor");
        EXPECT_EQ(hero->currentLabel(), "Stand_Front") << c.sign;
        EXPECT_EQ(hero->scaleX(), c.scaleX) << c.sign;
    }
}

}  // namespace
