// Scene groups: a region's scenes remember where its character was last, through placing the
// character, the start of play and the look-ups a scene change makes.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game_fixture.h"
#include "world/scene.h"
#include "world/scene_group.h"

namespace {

// Sets up two groups that overlap: CUARTO_OVAL is listed in both and mcVantor appears in both, so
// the answer to a look-up shows which entry won. The fixture registers names only, and most checks
// need no scene object. Tests that depend on a scene's active character or on its SceneGroup field
// add scenes themselves, with clips from the helper below. A group's current scene and the
// engine-wide LastSceneGroupUsed change through SetCurrentScene, and later look-ups read them.
std::shared_ptr<rt::Clip> Clip(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

struct Groups : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        // The order of these calls counts: a group's first scene becomes its current one, and
        // WASHINGTON, registered before SELVA, wins when both match.
        Engine::AddSceneToGroup("WASHINGTON", "CUARTO_PARQUE", "mcVantor");
        Engine::AddSceneToGroup("WASHINGTON", "CUARTO_PARQUE2", "mcVantor");
        Engine::AddSceneToGroup("WASHINGTON", "CUARTO_OVAL", "mcVantor");
        Engine::AddSceneToGroup("SELVA", "CUARTO_ANACONDA", "mcVantor");
        // The character belongs to the scene's entry, not to the whole group: SELVA holds mcVantor
        // for one scene and mcKalvex for another.
        Engine::AddSceneToGroup("SELVA", "CUARTO_OVAL", "mcKalvex");
    }
    objSceneGroup* Group(const char* id) { return Engine::FindSceneGroup(id); }
};

TEST_F(Groups, ANewGroupStartsInItsFirstSceneAndRemembersTheOneBefore) {
    objSceneGroup* g = Group("WASHINGTON");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->nScenes, 3);
    EXPECT_EQ(g->GetCurrentScene(), "CUARTO_PARQUE");
    EXPECT_EQ(g->PreviousScene, "");
    EXPECT_EQ(Engine::GetGroupScene("WASHINGTON"), "CUARTO_PARQUE");  // no one entered yet
    g->SetCurrentScene("CUARTO_PARQUE2");
    g->SetCurrentScene("CUARTO_OVAL");
    EXPECT_EQ(g->PreviousScene, "CUARTO_PARQUE2");
    EXPECT_EQ(Engine::world().LastSceneGroupUsed, "WASHINGTON");
    // Setting the same scene is not skipped: the current scene still moves into PreviousScene, so
    // CUARTO_PARQUE2 is forgotten.
    g->SetCurrentScene("CUARTO_OVAL");  // the same scene again
    EXPECT_EQ(g->PreviousScene, "CUARTO_OVAL");
}

TEST_F(Groups, LookUpsTakeTheFirstMatch) {
    EXPECT_EQ(Engine::FindGroupOfCharacter("mcVantor"), Group("WASHINGTON"));
    EXPECT_EQ(Engine::FindGroupOfCharacter("mcKalvex"), Group("SELVA"));
    EXPECT_EQ(Engine::FindGroupOfCharacter("mcNadie"), nullptr);
    EXPECT_EQ(Engine::FindGroupOfCharacterScene("mcKalvex", "CUARTO_OVAL"), Group("SELVA"));
    EXPECT_EQ(Engine::FindGroupOfCharacterScene("mcVantor", "CUARTO_OVAL"), Group("WASHINGTON"));
    // Scene and character must match in one entry; CUARTO_PARQUE is registered, but with mcVantor.
    EXPECT_EQ(Engine::FindGroupOfCharacterScene("mcKalvex", "CUARTO_PARQUE"), nullptr);
    EXPECT_EQ(Engine::FindGroupOfScene("CUARTO_OVAL"), Group("WASHINGTON"));
    EXPECT_EQ(Engine::FindGroupOfScene("CUARTO_ANACONDA"), Group("SELVA"));
    EXPECT_EQ(Engine::FindGroupOfScene("CUARTO_MUELLE"), nullptr);
}

TEST_F(Groups, AnUnknownGroupHasNoScene) {
    EXPECT_EQ(Engine::GetGroupScene("LUNA"), std::nullopt);
    EXPECT_TRUE(Logged("No existe la familia:LUNA"));
}

TEST_F(Groups, WithoutAnActiveCharacterTheGroupLastUsedAnswers) {
    auto clip = Clip("mcCuartoOval");
    objScene* oval = Engine::AddScene("CUARTO_OVAL", clip, "");
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(Engine::FindGroupOfCurrentCharacter("CUARTO_OVAL"), nullptr);  // none used yet
    Group("SELVA")->SetCurrentScene("CUARTO_ANACONDA");
    EXPECT_EQ(Engine::FindGroupOfCurrentCharacter("CUARTO_OVAL"), Group("SELVA"));
    // The group last used answers only for a scene it contains.
    EXPECT_EQ(Engine::FindGroupOfCurrentCharacter("CUARTO_PARQUE"), nullptr);  // not in SELVA
    // With an active character, by its clip's name.
    auto kalvex = Clip("mcKalvex");
    clip->addChild(kalvex);
    oval->Personaje = kalvex.get();
    EXPECT_EQ(Engine::FindGroupOfCurrentCharacter("CUARTO_OVAL"), Group("SELVA"));
    // SELVA was used last and does contain CUARTO_ANACONDA, but under mcVantor, so the active
    // character's name decides here and not the fallback.
    EXPECT_EQ(Engine::FindGroupOfCurrentCharacter("CUARTO_ANACONDA"), nullptr);
}

TEST_F(Groups, ApplyingTheGroupsNamesThemOnTheirScenes) {
    objScene* parque = Engine::AddScene("CUARTO_PARQUE", Clip("mcCuartoParque"), "");
    objScene* muelle = Engine::AddScene("CUARTO_MUELLE", Clip("mcCuartoMuelle"), "");
    // AddScene does not fill in the group although SetUp has already listed this name;
    // ApplySceneGroups does, so it has to run after the scenes exist.
    EXPECT_EQ(parque->SceneGroup, "");
    Engine::ApplySceneGroups();
    EXPECT_EQ(parque->SceneGroup, "WASHINGTON");
    EXPECT_EQ(muelle->SceneGroup, "");
}

}  // namespace
