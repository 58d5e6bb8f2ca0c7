// The document's forwarders reach the engine's own records: what one writes, the other reads.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game_fixture.h"
#include "shell/main.h"
#include "ui/phrase_pool.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Calls the document's functions and checks each result against the engine's own lookup or state.
// The steps build on one another: the scene comes first, then the item placed in it, then the
// start name and group that refer to both.
TEST_F(GameTest, TheDocumentsForwardersAreTheEngines) {
    auto clip = std::make_shared<rt::Clip>();
    clip->setName("mcCuartoPrueba");
    auto hero = std::make_shared<rt::Clip>();
    hero->setName("mcVantor");
    hero->addChild(std::make_shared<rt::Clip>());
    hero->getChildAt(0)->setName("mcBlock");
    clip->addChild(hero);

    objScene* scene = Main::AddScene("CUARTO_PRUEBA", clip, "");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Main::FindScene("CUARTO_PRUEBA"), Engine::FindScene("CUARTO_PRUEBA"));
    EXPECT_EQ(Main::curScene(), scene);
    // curScene() hands out a reference, so this assignment has to show in Engine::world(). The
    // scene is put back at once, because the item added next is expected to belong to it.
    Main::curScene() = nullptr;
    EXPECT_EQ(Engine::world().curScene, nullptr);
    Main::curScene() = scene;

    objItem* item = Main::AddItem("mcVantor", "VANTOR_CUARTO_PRUEBA", "W");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Scene, scene);
    EXPECT_EQ(Main::FindMovieCharacter("mcVantor"), Engine::FindMovieCharacter("mcVantor"));
    EXPECT_NE(Main::FindMovieCharacter("mcVantor"), nullptr);
    // The typed empty pointer selects the overload that takes a clip, not a clip's name; an item
    // without a clip is still made.
    EXPECT_EQ(Main::AddItem(std::shared_ptr<rt::Clip>(), "STARTUP", "S")->Tipo, "S");

    Main::StartSceneName() = "CUARTO_PRUEBA";
    EXPECT_EQ(Engine::world().StartSceneName, "CUARTO_PRUEBA");
    Main::AddSceneToGroup("PRUEBAS", "CUARTO_PRUEBA", "mcVantor");
    EXPECT_NE(Engine::FindSceneGroup("PRUEBAS"), nullptr);
    EXPECT_EQ(Main::BlockAdmin(), Engine::BlockAdmin());
    objFrasePool* pool = Main::GetFrasePool("POOL");
    EXPECT_NE(pool, nullptr);
    EXPECT_EQ(Engine::FindFrasePool("POOL"), pool);
    EXPECT_NE(Main::AddHint("PISTA", "Mira el balde", "Look at the bucket", "VIO_BALDE"), nullptr);
}

}  // namespace
