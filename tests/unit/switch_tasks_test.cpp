// The tasks that turn engine-wide switches, on the real pier: FREEZE holds a character against
// being turned, FRAME_RATE sets the rate of play and the stage's, TEST_MODE the development
// views. Each finishes at once, and a bad value changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/stage.h"
#include "shell/monitor.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

struct SwitchTasks : PlayingOnThePier {
    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
    }
    objTask* Perform(const char* type, const char* subtype, const char* val,
                     const char* character = "") {
        objTask* task = Engine::tasks().Tasks.emplace("SWITCH", type, subtype, val, nullptr, "");
        task->CharacterName = character;
        task->Perform();
        EXPECT_GE(task->State, 3) << type << " " << subtype << " " << val;
        return task;
    }
};

TEST_F(SwitchTasks, FreezeHoldsTheCharacterUntilItEnds) {
    objItem* hero = Engine::world().curScene->CurCharacterItem;
    ASSERT_NE(hero, nullptr);
    const std::string id = hero->ID;
    const struct {
        const char* subtype;
        std::string character;  // "" is the scene's own character
        bool frozen;
    } steps[] = {{"START", "", true}, {"END", "", false}, {"START", id, true}, {"END", id, false}};
    for (const auto& s : steps) {
        Perform("FREEZE", s.subtype, "", s.character.c_str());
        EXPECT_EQ(hero->Frozen, s.frozen) << s.subtype << " " << s.character;
    }
    // A frozen hero is not turned unless forced.
    Perform("FREEZE", "START", "");
    rt::Clip* clip = Engine::world().curScene->Personaje;
    const int frame = clip->currentFrame();
    Engine::world().curScene->StandCharacter(frame == 1 ? "BACK" : "FRONT");
    EXPECT_EQ(clip->currentFrame(), frame);
    // No such character: a log line, nothing frozen, the flow goes on.
    Perform("FREEZE", "END", "");
    Perform("FREEZE", "START", "", "NADIE");
    EXPECT_FALSE(hero->Frozen);
    EXPECT_TRUE(logged("FREEZE: no existe el caracter: NADIE"));
}

TEST_F(SwitchTasks, FrameRateAndTestModeSetTheirSwitches) {
    const struct {
        const char* val;
        double rate;  // in force afterwards
    } rates[] = {{"50", 50}, {"12.5", 12.5}, {"abc", 12.5}, {"0", 12.5}, {"25", 25}};
    for (const auto& r : rates) {
        Perform("FRAME_RATE", "", r.val);
        EXPECT_EQ(host->stage().frameRate(), r.rate) << r.val;
        EXPECT_EQ(Engine::state().GameFrameRate, r.rate) << r.val;
        EXPECT_TRUE(logged("Engine.GameFrameRate=" + rt::js::numberToText(r.rate))) << r.val;
    }
    const struct {
        const char* val;
        bool on;
    } modes[] = {{"true", true}, {"false", false}, {"1", true}, {"0", false}};
    for (const auto& m : modes) {
        Perform("TEST_MODE", "", m.val);
        EXPECT_EQ(Monitor::TestMode(), m.on) << m.val;
        // The covers of the root hide while the test mode is on.
        EXPECT_EQ(Engine::ctx().rootChild("mcCortina")->visible(), !m.on) << m.val;
    }
}

}  // namespace
