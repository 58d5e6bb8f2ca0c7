// The kinds of the clip contract beyond stop, end and walk loop, on clips of
// art/test/test_clips.art made as the rooms make theirs: the touch area, the doll whose mouth
// keeps still, the one-shot that stops and reports on its own frame (also while a saved game is
// restored), the code room's choice and the code picture that shows it, and a done task that its
// clip's end frame finishes once more.
#include <gtest/gtest.h>

#include <algorithm>

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/art_library.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"

namespace {

void ChooseThree(rt::Clip& room) {
    room.fields.set("CodeIndex", rt::Value(3));
}

const std::vector<clips::ClipContract>& Rows() {
    static const std::vector<clips::ClipContract> rows = {
        {"mcTestTouch", clips::StopKind::TouchArea, {}, {}},
        {"mcTestMuneco", clips::StopKind::StopMouth, {}, {}},
        {"mcTestUnaVez", clips::StopKind::StopWhenFreeUnguarded, {}, {}, {5}},
        {"mcTestCodigo", clips::StopKind::CodePicture, {}, {}, {}, "mcTestSalaCodigo"},
        {"mcTestSalaCodigo", clips::StopKind::CodeRoom, {}, {}, {}, nullptr, ChooseThree},
        {"mcTestBandera", clips::StopKind::Stop, {}, {5}},
    };
    return rows;
}

struct ClipKinds : PlayingOnThePier {
    void BeforeStart() override {
        for (const clips::ClipContract& row : Rows()) {
            const clips::ClipContract* r = &row;
            host->library().registerClass(
                row.className, [r] { return std::make_shared<clips::ContractClip>(*r); });
        }
    }
    // A clip of that class put on the root, its frame 1 shown.
    rt::Clip* Place(const char* cls, const char* name) {
        std::shared_ptr<rt::Clip> clip = host->library().createClip(cls);
        EXPECT_NE(clip, nullptr) << cls;
        if (!clip) return nullptr;
        clip->setName(name);
        Engine::ctx().root->addChild(clip);
        clip->gotoAndPlay(1);
        return clip.get();
    }
    // A task that runs (State 1), to attach to a clip.
    objTask* Running() {
        objItem* delay = Engine::FindItem("DELAY_CUARTO_MUELLE");
        objFriend* flow = delay->FindFriend("PRUEBA_CLIP");
        if (!flow) {
            flow = delay->AddFriend("PRUEBA_CLIP");
            flow->AddTask("MARCA", "ACTION", "ADD", "MARCA", "START");
            flow->PrepareTasks();
        }
        objTask* t = flow->GetTask("MARCA");
        t->State = 1;
        return t;
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; }));
    }
};

TEST_F(ClipKinds, ATouchAreaHidesWithoutTouchAndTurnsSeeThroughWithIt) {
    for (const bool restoring : {false, true}) {
        Engine::state().LoadingGame = restoring;
        for (const bool touch : {false, true}) {
            SCOPED_TRACE(std::string(touch ? "touch" : "pointer") +
                         (restoring ? ", restoring" : ""));
            Engine::state().IsMobile = touch;
            rt::Clip* area = Place("mcTestTouch", "mcGraphTouch");
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->visible(), touch);
            EXPECT_EQ(area->alpha(), touch ? 0 : 1);
        }
    }
    Engine::state().LoadingGame = false;
}

TEST_F(ClipKinds, TheDollPlaysOnWhileItsMouthKeepsStill) {
    rt::Clip* doll = Place("mcTestMuneco", "mcMuneco");
    ASSERT_NE(doll, nullptr);
    for (int n = 0; n < 3; ++n) host->tick();
    EXPECT_GT(doll->currentFrame(), 1);
    auto* mouth = dynamic_cast<rt::Clip*>(doll->getChildByName("mcBoca"));
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(mouth->currentFrame(), 1);
}

TEST_F(ClipKinds, TheOneShotRestsWithoutATaskAndWithOnePlaysToItsFrameStopsAndReports) {
    rt::Clip* flash = Place("mcTestUnaVez", "mcFlash");
    ASSERT_NE(flash, nullptr);
    host->tick();
    EXPECT_EQ(flash->currentFrame(), 1);
    for (const bool restoring : {false, true}) {
        SCOPED_TRACE(restoring ? "restoring" : "in play");
        Engine::state().LoadingGame = restoring;
        objTask* task = Running();
        const int before = Count("---Finaliza la Tarea : " + task->ID);
        flash->fields.set("Task", rt::Value(task->SerialIndex));
        flash->gotoAndPlay(1);
        for (int n = 0; n < 8; ++n) host->tick();
        EXPECT_EQ(flash->currentFrame(), 5);
        EXPECT_EQ(Count("---Finaliza la Tarea : " + task->ID), before + 1);
    }
    Engine::state().LoadingGame = false;
}

TEST_F(ClipKinds, TheCodeRoomChoosesAndItsPictureShowsTheChosenCode) {
    rt::Clip* room = Place("mcTestSalaCodigo", "mcTestSalaCodigo");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->fields.get("CodeIndex").toNumber(), 3);
    rt::Clip* picture = Place("mcTestCodigo", "mcCodigoSuelto");
    ASSERT_NE(picture, nullptr);
    host->tick();
    EXPECT_EQ(picture->currentFrame(), 3);
    // An index the picture has no frame for leaves it resting on its first.
    room->fields.set("CodeIndex", rt::Value(9));
    picture->gotoAndPlay(1);
    host->tick();
    EXPECT_EQ(picture->currentFrame(), 1);
}

TEST_F(ClipKinds, ADoneTaskThatIsNoPlayFinishesAgainAtAnEndFrame) {
    rt::Clip* flag = Place("mcTestBandera", "mcBanderaSuelta");
    ASSERT_NE(flag, nullptr);
    objTask* task = Running();
    task->Finish();
    ASSERT_EQ(task->State, 3);
    const int before = Count("---Finaliza la Tarea : " + task->ID);
    flag->fields.set("Task", rt::Value(task->SerialIndex));
    flag->gotoAndPlay(4);
    host->tick();
    host->tick();
    EXPECT_EQ(Count("---Finaliza la Tarea : " + task->ID), before + 1);
}

}  // namespace
