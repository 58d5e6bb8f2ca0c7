// Broken or unexpected content on the way to play: each case gets its log line and a safe path,
// never a crash nor undefined behaviour (the sanitizer build runs these).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// A bare clip with nothing but a name, enough to build a test room without any drawing.
std::shared_ptr<rt::Clip> Clip(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

// Registers a small scene made in code: a walk range and one bucket with its graphic. The tests
// that need the room open it themselves with BeginRoom, so each can choose what goes wrong.
struct Faults : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        auto clip = Clip("mcCuartoPrueba");
        clip->addChild(Clip("mcWalkRange"));
        auto prop = Clip("mcBalde");
        prop->addChild(Clip("mcGraph"));
        clip->addChild(prop);
        Engine::AddScene("CUARTO_PRUEBA", clip, "");
    }
    // For lines whose ending varies or does not matter: rfind from position 0 matches only at the
    // start of the line.
    bool LoggedStart(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// Two texts are given for seven places, and the numbering starts at 1: places 1 and 2 hold them, 3
// to 7 must be empty strings.
TEST_F(Faults, TextsLeftOutAreEmpty) {
    rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objItem* item = rooms::AddItem("mcBalde", "BALDE", "W", {"Balde", "Bucket"});
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->nMessages, 7);
    EXPECT_EQ(item->Messages[1], "Balde");
    EXPECT_EQ(item->Messages[2], "Bucket");
    for (int n = 3; n <= 7; ++n) EXPECT_EQ(item->Messages[n], "") << n;
}

TEST_F(Faults, ASecondScriptOfTheSameSceneKeepsItsFloor) {
    const rooms::Room first = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    ASSERT_NE(first.terrain, nullptr);
    const rooms::Room second = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    // The second call hands back no floor, so a script that may run second has to expect a null
    // terrain.
    EXPECT_EQ(second.terrain, nullptr);
    EXPECT_TRUE(
        Logged("WARNING!!! La escena: CUARTO_PRUEBA ya tiene su terreno: "
               "TerrenoCuartoPrueba no se agrega de nuevo"));
    // The first floor keeps its one walk flow.
    EXPECT_EQ(first.terrain->nFriends, 1);
}

// A delay is its seconds times 15, not rounded: "2.5" gives 37.5 frames and "0.1" gives 1.5. Zero
// and an empty text mean no wait and pass without a word; text, negative, infinite or huge values
// also give 0 frames, but with a warning.
TEST_F(Faults, DelaysAreFramesOfTheirSecondsOrNothing) {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objFriend* flow = room.delay->AddFriend("ESPERAS");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    const struct {
        const char* value;
        double frames;
        bool logged;
    } cases[] = {
        {"2", 30, false}, {"2.5", 37.5, false},  {"0", 0, false},
        {"", 0, false},   {"x", 0, true},        {"1e12", 0, true},
        {"-3", 0, true},  {"Infinity", 0, true}, {"0.1", 1.5, false},
    };
    for (const auto& c : cases) {
        // Without this, the warning of an earlier case would still be found in the cases that must
        // log nothing.
        lines.clear();
        objTask* task = flow->AddTask("ESPERA", "DELAY", "", c.value, "BEGIN");
        EXPECT_DOUBLE_EQ(task->DelayFrames, c.frames) << c.value;
        EXPECT_EQ(LoggedStart("WARNING!!! La tarea DELAY: ESPERA tiene una espera"), c.logged)
            << c.value;
    }
}

TEST_F(Faults, AMissingDialogWindowIsSaidOnce) {
    Engine::InitDialogWindow(nullptr);
    EXPECT_TRUE(Logged("FATAL ERROR: no existe mcDialogWindow: el juego no se cargara"));
    // Logged is satisfied by one line or by several, so the repeats are counted here.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "FATAL ERROR: no existe mcDialogWindow: el juego no se cargara"),
              1);
}

// The line is added between the two creations: a second administrator would show as another
// pointer and would have lost the line.
TEST_F(Faults, TheBlockAdministratorIsMadeOnce) {
    rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objBlockAdmin* admin = Engine::BlockAdmin();
    objBlock* line = rooms::AddLine("HOLA_1", "PLAYER", "", "Normal", "Normal", {"Hola", "Hi"});
    ASSERT_NE(line, nullptr);
    Engine::CreateBlockAdmin();  // the main loop's first frame, after a room made it on demand
    EXPECT_EQ(Engine::BlockAdmin(), admin);
    EXPECT_EQ(Engine::BlockAdmin()->nBlocks(), 1);
    EXPECT_EQ(Engine::BlockAdmin()->Blocks.at(1), line);
}

// The shell is taken away before the set-up, which must then log the reason and leave Started
// false.
TEST_F(Faults, SetUpWithoutTheShellStartsNothing) {
    Engine::ctx().shell = nullptr;
    Engine::SetupEngine();
    EXPECT_TRUE(Logged("FATAL ERROR: SetupEngine sin el documento principal: el motor no arranca"));
    EXPECT_FALSE(Engine::state().Started);
}

TEST_F(Faults, ACharacterThatLostItsBlockStopsTheFlows) {
    rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    auto hero = std::make_shared<rt::Clip>();
    hero->setName("mcVantor");
    auto block = std::make_shared<rt::Clip>();
    block->setName("mcBlock");
    hero->addChild(block);
    // The hero has to be in the current scene's clip before AddItem is asked for him by name.
    Engine::world().curScene->Movie->addChild(hero);
    objItem* item = Engine::AddItem("mcVantor", "VANTOR", "W");
    ASSERT_TRUE(item->IsCharacter);
    // The block goes only after the item was made as a character, so the loss is met by the later
    // update. That update returns 0, logs the item's name and stops the flows.
    hero->removeChild(block.get());
    EXPECT_EQ(item->UpdateGraphRect(), 0);
    EXPECT_TRUE(LoggedStart("FATAL ERROR!!! No se pudo actualizar el graph rect para : VANTOR"));
    EXPECT_TRUE(Logged("....Detenemos todos los flujos con (StopAllTasks)!!!"));
}

}  // namespace
