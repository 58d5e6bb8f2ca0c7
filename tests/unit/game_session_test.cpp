// The game session and the look-up helpers: a new game starts every subsystem from its defaults,
// and named children are found, shown and armed by path, with one log line for a missing one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "game/lookup.h"
#include "game/session.h"
#include "game_fixture.h"
#include "runtime/clip.h"
#include "runtime/events.h"
#include "runtime/text_field.h"
#include "shell/key.h"
#include "shell/log.h"

namespace {

// Checks two things on top of the fixture's fresh session and recorded log: that a reset puts
// changed subsystem state back to its defaults, and that the look-up helpers resolve dotted child
// paths. The look-up tests build small clip trees through named(), then find, hide, show or arm
// children by path and compare the outcome with the clips they hold. A missing child shows up as a
// null or false result, and for require and arm also as a line in the fixture's record.
class GameSession : public GameTest {};

TEST_F(GameSession, ANewGameStartsEverySubsystemFromItsDefaults) {
    // The values set here differ from the defaults expected below, so only the reset can make
    // those checks pass. ReadingTime, for instance, goes from 2 back to 1, not to 0.
    Engine::state().GameState = Engine::STATE_PAUSED;
    Engine::InitLanguages();
    Engine::world().SceneGroups.emplace("AREA");
    Engine::tasks().nFreeFlows = 3;
    Engine::ui().DialogsLocked = true;
    Engine::saves().ReadingTime = 2;
    Main::state().TestVersion = true;
    Log::state().GameLog = "old";
    Key::state().KeyStates[Key::ESCAPE] = true;
    auto root = std::make_shared<Main>();
    // The root is registered as a raw pointer while the local shared pointer keeps it alive past
    // the reset, so the null root below comes from the reset and not from the object's
    // destruction.
    Main::SetRoot(root.get());

    game::ResetGame();

    EXPECT_EQ(Engine::state().GameState, Engine::STATE_LOADING);
    EXPECT_EQ(Engine::state().Languages.count(), 0);
    EXPECT_TRUE(Engine::world().SceneGroups.empty());
    EXPECT_EQ(Engine::tasks().nFreeFlows, 0);
    EXPECT_FALSE(Engine::ui().DialogsLocked);
    EXPECT_EQ(Engine::saves().ReadingTime, 1);
    EXPECT_FALSE(Main::state().TestVersion);
    EXPECT_EQ(Log::state().GameLog, "");
    EXPECT_FALSE(Key::isDown(Key::ESCAPE));
    EXPECT_EQ(Main::Root(), nullptr);
    EXPECT_EQ(Engine::ctx().config, nullptr);
}

TEST_F(GameSession, RecordsAreNumberedFromOneInTheOrderAdded) {
    Engine::AddSceneToGroup("AREA", "CUARTO_AREA51", "mcVantor");
    Engine::AddSceneToGroup("SELVA", "CUARTO_ANACONDA", "mcVantor");
    // AREA comes up a second time and joins its existing group, which leaves two groups, with two
    // scenes in the first.
    Engine::AddSceneToGroup("AREA", "CUARTO_HANGAR51", "mcVantor");
    const auto& groups = Engine::world().SceneGroups;
    ASSERT_EQ(groups.count(), 2);
    EXPECT_EQ(groups.at(1)->ID, "AREA");
    EXPECT_EQ(groups.at(1)->SerialIndex, 1);
    EXPECT_EQ(groups.at(2)->SerialIndex, 2);
    EXPECT_EQ(groups.at(1)->nScenes, 2);
    EXPECT_EQ(groups.at(0), nullptr);
    EXPECT_EQ(groups.at(3), nullptr);
}

std::shared_ptr<rt::Clip> named(rt::Clip& parent, const char* name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    parent.addChild(c);
    return c;
}

TEST_F(GameSession, ChildrenAreFoundByPathAndMissingRequiredOnesAreLogged) {
    auto owner = std::make_shared<rt::Clip>();  // display objects always live in shared pointers
    rt::Clip& root = *owner;
    root.setName("mcRoot");
    auto title = named(root, "mcPresentation");
    auto button = named(*title, "btnMainJugar");
    auto text = std::make_shared<rt::TextField>();
    text->setName("txtVersion");
    root.addChild(text);

    EXPECT_EQ(game::find(&root, "mcPresentation.btnMainJugar"), button.get());
    EXPECT_EQ(game::find<rt::TextField>(&root, "txtVersion"), text.get());
    EXPECT_EQ(game::find<rt::Clip>(&root, "txtVersion"), nullptr);  // not of that type
    for (const char* path : {"", "mcPresentation.", ".mcPresentation",
                             "mcPresentation..btnMainJugar", "txtVersion.anything", "mcNada"})
        EXPECT_EQ(game::find(&root, path), nullptr) << path;
    EXPECT_EQ(game::find(nullptr, "mcPresentation"), nullptr);
    // A failed find is silent; require, below, is the variant that reports the miss.
    EXPECT_TRUE(lines.empty());

    EXPECT_EQ(game::require(&root, "mcPresentation.btnNada"), nullptr);
    EXPECT_TRUE(Logged("WARNING: no existe mcPresentation.btnNada en mcRoot"));
    EXPECT_EQ(lines.size(), 1u);

    EXPECT_TRUE(game::hide(&root, "mcPresentation.btnMainJugar"));
    EXPECT_FALSE(button->visible());
    EXPECT_TRUE(game::show(&root, "mcPresentation.btnMainJugar"));
    EXPECT_TRUE(button->visible());
    EXPECT_FALSE(game::show(&root, "mcNada"));
}

TEST_F(GameSession, ArmingMakesAButtonWithOneClickListenerPerKey) {
    auto owner = std::make_shared<rt::Clip>();
    rt::Clip& root = *owner;
    auto button = named(root, "btnMainJugar");
    named(*button, "mcTexto");
    int first = 0, second = 0;
    game::arm(&root, "btnMainJugar", "OnPlayClick", [&](rt::Event&) { ++first; });
    // The two lambdas are different objects, so only the shared key can mark them as one listener.
    // The first one registered stays.
    game::arm(&root, "btnMainJugar", "OnPlayClick", [&](rt::Event&) { ++second; });
    EXPECT_TRUE(button->buttonMode);
    EXPECT_TRUE(button->mouseEnabled);
    EXPECT_FALSE(button->mouseChildren);
    rt::Event click;
    click.type = rt::event::CLICK;
    rt::dispatchEvent(*button, click);
    EXPECT_EQ(first, 1);  // the same handler name added twice is one listener, as in the page
    EXPECT_EQ(second, 0);
    EXPECT_EQ(game::arm(&root, "btnNada", "OnPlayClick", [](rt::Event&) {}), nullptr);
    // This root was never given a name, so the warning carries the placeholder instead.
    EXPECT_TRUE(Logged("WARNING: no existe btnNada en (sin nombre)"));
}

}  // namespace
