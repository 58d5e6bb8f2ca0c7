// A scene's own operations: its music, its clip's way back to it, the look-up of its parts and
// the development switch of the auxiliary graphs.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/display_object.h"
#include "runtime/sound.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Runs two scenes with the same music against a recording mixer, so that playback is checked by
// counting recorded events. SetUp installs the mixer and switches the audio state on, then adds
// the scenes. Tests that need a current scene assign curScene by hand, and the music state they
// check (PlayingSceneMusic, AmbientChannel, PrevAmbSound) belongs to the engine, not to a scene.
std::shared_ptr<rt::Clip> Clip(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

struct SceneModel : GameTest {
    rt::RecordingMixer mixer;
    objScene* muelle = nullptr;
    objScene* parque = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        mixer.addSound("fondo_celda", 5000);
        mixer.addSound("psicosis", 5000);
        // The host gets the address of the fixture's own mixer, which is how the tests can read
        // back what the engine played.
        Engine::ctx().host.sound = &mixer;
        Engine::state().AudioDetected = true;
        Engine::saves().AmbientMusic = true;
        parque = Engine::AddScene("CUARTO_PARQUE", Clip("mcCuartoParque"), "fondo_celda");
        muelle = Engine::AddScene("CUARTO_MUELLE", Clip("mcCuartoMuelle"), "fondo_celda");
    }
    int Plays(const char* name) const {
        int n = 0;
        // The comparison adds 1 or 0, so events of other kinds or for other sounds leave the count
        // alone.
        for (const auto& e : mixer.events()) n += e.kind == "play" && e.name == name;
        return n;
    }
};

TEST_F(SceneModel, OnlyTheCurrentSceneStopsItsMusicWhichStaysRemembered) {
    Engine::world().curScene = muelle;
    muelle->Start(true);
    ASSERT_EQ(Plays("fondo_celda"), 1);
    ASSERT_TRUE(Engine::state().PlayingSceneMusic);

    // Both scenes use fondo_celda, so the refusal rests on which scene is current, not on the
    // sound's name.
    parque->StopAmbientSound();
    EXPECT_TRUE(
        Logged("La escena :CUARTO_PARQUE no es la actual, no puede detener su sonido "
               "ambiental"));
    EXPECT_TRUE(Engine::state().PlayingSceneMusic);

    muelle->StopAmbientSound();
    EXPECT_FALSE(Engine::state().PlayingSceneMusic);
    EXPECT_EQ(Engine::state().AmbientChannel, nullptr);
    // Stopping clears the channel and the flag but keeps the name, and the unforced call below
    // then plays nothing.
    EXPECT_EQ(Engine::state().PrevAmbSound, "fondo_celda");
    muelle->PlayAmbientSound2();  // the same music, not forced: nothing
    EXPECT_EQ(Plays("fondo_celda"), 1);
    // An empty name stands for the scene's own music, and the last argument forces it to start
    // again: the count goes from 1 to 2.
    muelle->PlayAmbientSound2("", false, true);
    EXPECT_EQ(Plays("fondo_celda"), 2);
}

TEST_F(SceneModel, SettingAScenesMusicPlaysNothing) {
    Engine::world().curScene = muelle;
    parque->SetAmbientSound2("psicosis");
    muelle->SetAmbientSound("psicosis");
    EXPECT_EQ(parque->AmbientalSound, "psicosis");
    EXPECT_EQ(muelle->AmbientalSound, "psicosis");
    EXPECT_TRUE(mixer.events().empty());
}

TEST_F(SceneModel, TheClipLeadsBackToItsSceneAndStartingLeavesItsAlpha) {
    EXPECT_EQ(SceneOf(muelle->Movie->fields.get("Scene")), muelle);
    EXPECT_EQ(SceneOf(parque->Movie->fields.get("Scene")), parque);
    muelle->Movie->setAlpha(0);  // a scene left behind by a cross-fade
    // Start makes the clip visible but does not restore its alpha, so a scene faded to 0 stays
    // unseen until something else raises it.
    muelle->Start(false);
    EXPECT_TRUE(muelle->Movie->visible());
    EXPECT_EQ(muelle->Movie->alpha(), 0);
}

TEST_F(SceneModel, AnyDisplayObjectOfTheSceneIsFound) {
    auto shape = std::make_shared<rt::Shape>();
    shape->setName("mcGuiaForma");
    muelle->Movie->addChild(shape);
    // A plain shape is found as well as a clip, because the look-up goes by the child's name.
    EXPECT_EQ(muelle->FindSceneMovie("mcGuiaForma"), shape.get());
    EXPECT_EQ(muelle->FindSceneMovie("mcNada"), nullptr);
    EXPECT_TRUE(Logged("WARNING!!: El nombre: mcNada no es un clip de la escena mcCuartoMuelle"));
}

TEST_F(SceneModel, AuxiliaryGraphsToggleBetweenHiddenAndFaint) {
    Engine::world().curScene = muelle;
    auto aux = Clip("mcAuxPuerta");
    aux->addChild(Clip("mcGraph"));
    muelle->Movie->addChild(aux);
    // AddItem is told the clip's name but no scene, so curScene is set and the clip put in place
    // beforehand.
    objItem* item = Engine::AddItem("mcAuxPuerta", "AUX_PUERTA", "W");
    ASSERT_NE(item, nullptr);
    rt::DisplayObject* graph = aux->getChildByName("mcGraph");
    graph->setAlpha(0.5);
    muelle->ToggleAuxGraphs();
    EXPECT_EQ(graph->alpha(), 0);
    muelle->ToggleAuxGraphs();
    // The second toggle sets a fixed 0.2 and does not bring back the 0.5 the graph had before it
    // was hidden.
    EXPECT_DOUBLE_EQ(graph->alpha(), 0.2);
}

}  // namespace
