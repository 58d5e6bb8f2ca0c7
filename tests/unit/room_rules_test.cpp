// Rules of the world and the interface that the rooms lean on, on the pier of the test room of
// tests/unit/rooms/cuarto_cambios: the side a character last stood on, a line's face, the test
// panel's countdown buttons, a family of items, the size a character takes where he stands, an
// object sorted as a character, disguise parts in the bar, the heads of a room left during a fade
// and a voice's waiting task.
#include <gtest/gtest.h>

#include <string>

#include "room_tasks_fixture.h"
#include "shell/main.h"
#include "ui/inventory.h"
#include "ui/voices.h"
#include "world/walking.h"

namespace {

struct RoomRules : RoomTasks {
    objItem* hero() { return Hero("CUARTO_MUELLE"); }
    std::string Head(const rt::Clip* clip) {
        auto* head = dynamic_cast<const rt::Clip*>(clip->getChildByName("mcCabeza"));
        return head ? head->currentLabel() : "";
    }
};

TEST_F(RoomRules, StandingWritesTheSideTheBalloonsAndConditionsRead) {
    for (const char* side : {"LEFT", "FRONT", "RIGHT", "BACK"}) {
        Current()->StandCharacter(side, hero(), true);
        EXPECT_EQ(hero()->mc->fields.get("Facing").toText(), side);
    }
}

TEST_F(RoomRules, ALineShowsItsFaceEvenWithoutAPhrasePool) {
    Run("TEXT");
    EXPECT_TRUE(Went("TEXT"));
    EXPECT_EQ(hero()->mc->fields.get("Expresion").toText(), "Triste");
}

TEST_F(RoomRules, TheTestPanelsCountdownButtonsActOnTheRunningCountdown) {
    objTask* timer = Task("TEXT");  // any task can count down
    timer->TimerSeconds = 30;
    Engine::ctx().shell->TestVersion = false;
    timer->StartTimer();
    EXPECT_EQ(Engine::tasks().TimerTask, nullptr);  // a player's build has no buttons
    Engine::ctx().shell->TestVersion = true;
    timer->StartTimer();
    ASSERT_EQ(Engine::tasks().TimerTask, timer);
    rt::Event click;
    click.type = rt::event::CLICK;
    Main::Root()->btnTimerPausar_Click(click);
    EXPECT_EQ(timer->TimerState, "P");
    Main::Root()->btnTimerContinuar_Click(click);
    EXPECT_EQ(timer->TimerState, "E");
    Main::Root()->btnTimerAlcanzar_Click(click);
    EXPECT_EQ(timer->TimerCounter, 0);
    timer->StopTimer();
    EXPECT_EQ(Engine::tasks().TimerTask, nullptr);
    Engine::ctx().shell->TestVersion = false;
}

TEST_F(RoomRules, ItemsOfAFamilyJoinItWhileLoading) {
    objFamily* family = tasks::FindFamily("PALOS_PRUEBA");
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->nItems, 2);
    EXPECT_FALSE(family->IsComplete());
}

TEST_F(RoomRules, EveryCharacterTakesTheSizeOfWhereHeStandsWhenPlaced) {
    // The second park has perspective lines; the hero is placed there hidden, away from play.
    rt::Clip* clip = Hero("CUARTO_PARQUE2")->mc.get();
    const double x = clip->scaleX(), y = clip->scaleY();
    world::ProcessProximity(clip);
    EXPECT_DOUBLE_EQ(clip->scaleX(), x);
    EXPECT_DOUBLE_EQ(clip->scaleY(), y);
    EXPECT_NE(y, Hero("CUARTO_PARQUE2")->StartYScale);
}

TEST_F(RoomRules, AnObjectSortedAsACharacterIsMeasuredByItsGraph) {
    objItem* bucket = Engine::FindItem("BALDE_GUSANOS_INV");
    ASSERT_EQ(bucket->mc->getChildByName("mcBlock"), nullptr);
    bucket->SortAsCharacter = true;
    Current()->SortCharacters.clear();
    Current()->BuildSortCharacters();
    const rt::Value block = bucket->mc->fields.get("mcBlock");
    ASSERT_TRUE(block.isClip());
    EXPECT_EQ(block.clip().get(), bucket->mc->getChildByName("mcGraph"));
    Engine::ProcessVisibility();
    EXPECT_FALSE(Engine::state().GameOver);
    bucket->SortAsCharacter = false;
}

TEST_F(RoomRules, ARoomLeftDuringAFadeKeepsItsHeadsWhileItShows) {
    rt::Clip* pierHero = hero()->mc.get();
    Run("A_OVAL");
    ASSERT_EQ(CurrentName(), "CUARTO_OVAL");
    objScene* left = Engine::world().PrevScene;
    ASSERT_TRUE(left && left->Name == "CUARTO_MUELLE" && left->Movie);
    auto* head = dynamic_cast<rt::Clip*>(pierHero->getChildByName("mcCabeza"));
    ASSERT_TRUE(head && head->hasLabel("Triste"));
    const struct {
        bool visible;
        double alpha;
        const char* head;
    } cases[] = {{true, 0.5, "Triste"}, {true, 0, "Normal"}, {false, 1, "Normal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.visible) + " " + std::to_string(c.alpha));
        left->Movie->setVisible(c.visible);
        left->Movie->setAlpha(c.alpha);
        head->gotoAndStop("Normal");
        pierHero->fields.set("Expresion", rt::Value(std::string("Triste")));
        Engine::UpdateHeads();
        EXPECT_EQ(Head(pierHero), c.head);
    }
}

TEST_F(RoomRules, AVoicesTaskFinishesWhenItsLineIsQuit) {
    objVoice* voice = Engine::FindItem("BALDE_GUSANOS_INV")->AddVoice();
    ASSERT_NE(voice, nullptr);
    objTask* waiting = Task("TEXT");
    waiting->State = 1;
    voice->Task = waiting;
    objDialog line("LINEA", {});
    line.padre = voice;
    voice->CurDialog = &line;
    voice->QuitDialog();
    EXPECT_EQ(voice->CurDialog, nullptr);
    EXPECT_NE(waiting->State, 1);
    voice->Task = nullptr;
}

}  // namespace
