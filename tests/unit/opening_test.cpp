// The prologue in Murkel's hideout and the recording of the main office, played from the hand-over
// of the pier to the park: the greeting's options (only the third answer leads on), the locked
// faces, the recording, the plan and the teleport; and the skip-intro button pressed during the
// options and during the recording, which must leave the world as the whole opening leaves it.
// The park stands in with its floor and its hero only: its own room is built apart.
#include <cmath>
#include <functional>
#include <utility>

#include "game/lookup.h"
#include "pier_fixture.h"
#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "ui/dialog_window.h"
#include "ui/interface_state.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

void InitParkStandIn() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE", "CuartoParque");
    rooms::AddHero(room);
}

class FromThePrologue : public PlayingOnThePier {
protected:
    void BeforeStart() override { Engine::world().RoomScripts["CUARTO_PARQUE"] = InitParkStandIn; }

    // The flow play starts from: the pier's cast ends by launching the prologue's arrival.
    virtual std::pair<const char*, const char*> FirstFlow() const {
        return {"DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_INTRO"};
    }

    void SetUp() override {
        PlayingOnThePier::SetUp();
        WaitForControl();
        objItem* item = nullptr;
        for (objItem* i : Engine::FindScene("CUARTO_INICIO")->Items)
            if (i->ID == FirstFlow().first) item = i;
        ASSERT_TRUE(item);
        tasks::InitTasks(item->FindFriend(FirstFlow().second));
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int n = 0; n < maxFrames; ++n) {
            if (done()) return true;
            host->tick();
        }
        return done();
    }
    static bool AnswersShown() { return ui::AnswerRowPoint(1).has_value(); }
    void Answer(int n) {
        const auto p = ui::AnswerRowPoint(n);
        ASSERT_TRUE(p) << "no answer row " << n;
        press(p->x, p->y);
    }
    void PressSkip() {
        rt::DisplayObject* skip = Engine::ctx().rootChild("mcSkipIntroText");
        ASSERT_TRUE(skip && skip->visible()) << "the skip-intro button does not show";
        const rt::Rect r = skip->getBounds(&host->stage());
        press(r.x + r.width / 2, r.y + r.height / 2);
    }
    static std::string Scene() {
        return Engine::world().curScene ? Engine::world().curScene->Name : "";
    }
    static bool Idle() {
        return !Engine::tasks().curFlowFriend && !Engine::world().FriendToLunch &&
               !Engine::ui().DialogTask;
    }
    // The face the hero's head shows.
    static std::string HeroFace() {
        objScene* s = Engine::world().curScene;
        auto* head = s && s->Personaje
                         ? dynamic_cast<rt::Clip*>(s->Personaje->getChildByName("mcCabeza"))
                         : nullptr;
        return head ? head->currentLabel() : "";
    }
    static objItem* Item(const char* id) { return Engine::FindItem(id); }
    static bool Shown(const char* id) {
        objItem* item = Item(id);
        return item && item->mc && item->mc->visible();
    }
    // The clip's origin in its room's clip, against a guide of that room.
    static bool At(const char* id, const char* guide) {
        objItem* item = Item(id);
        if (!item || !item->mc || !item->Scene || !item->Scene->Movie) return false;
        rt::DisplayObject* g = item->Scene->Movie->getChildByName(guide);
        return g && std::abs(item->mc->x() - g->x()) < 0.5 &&
               std::abs(item->mc->y() - g->y()) < 0.5;
    }

    // Play goes on in the park with the world as the end of the opening leaves it.
    void ExpectTheParkAfterTheOpening() {
        ASSERT_TRUE(RunUntil([] { return Scene() == "CUARTO_PARQUE" && Idle(); }, 20000))
            << "still in " << Scene();
        EXPECT_FALSE(Engine::ui().SkipIntroVisible);
        EXPECT_TRUE(Engine::state().ProcessScoreTimer);
        EXPECT_FALSE(Engine::state().WalkBlocked);
        EXPECT_FALSE(Engine::state().MenuSceneBlocked);
        // The hero's face is free again, here and in every room.
        for (const auto& item : Engine::world().Items)
            if (item->mc && item->mc->name() == "mcVantor") {
                EXPECT_EQ(item->LockedExpresion, "") << item->ID;
                EXPECT_EQ(item->NormalExpresion, "Normal") << item->ID;
            }
        EXPECT_EQ(HeroFace(), "Normal");
        // The teleporter comes from the world map's room: in the bar once it is built.
        if (Item("TELEPORTER"))
            EXPECT_TRUE(Item("TELEPORTER")->InInventory);
        else
            EXPECT_TRUE(logged("TELEPORTER"));
        EXPECT_FALSE(Item("BALDE_GUSANOS_INV")->InInventory);
        EXPECT_FALSE(Item("LATA_GUSANOS_INV2")->InInventory);
        // The office for free play: the impostor with the president's face at the desk, the
        // president and the recording frame gone, the hero's item parked.
        EXPECT_TRUE(Engine::HaveAction("PUSO_MASCARA_KALVEX"));
        EXPECT_FALSE(Engine::HaveAction("PUSO_MASCARA_HUMANO"));
        EXPECT_FALSE(Shown("KALVEX_CUARTO_OVAL"));
        EXPECT_FALSE(Shown("CUADRO_REC"));
        EXPECT_FALSE(Shown("ESCRITORIO_OVAL"));
        EXPECT_TRUE(Shown("ALFOMBRA_OVAL"));
        EXPECT_TRUE(At("VANTOR_CUARTO_OVAL", "mcGuiaKalvex"));
        EXPECT_TRUE(At("ALIEN_CUARTO_OVAL", "mcGuiaSientaEscritorio"));
        EXPECT_EQ(Item("ALIEN_CUARTO_OVAL")->mc->currentLabel(), "Tipea");
    }
};

TEST_F(FromThePrologue, OnlyTheThirdAnswerLeadsOnThroughTheRecordingToThePark) {
    ASSERT_TRUE(RunUntil(AnswersShown, 2000));
    EXPECT_EQ(Scene(), "CUARTO_INICIO");
    EXPECT_TRUE(Engine::ui().SkipIntroVisible);
    EXPECT_FALSE(Engine::state().ProcessScoreTimer);
    EXPECT_EQ(Item("MURKEL")->Graph()->currentLabel(), "Murkel");
    // The first two answers: the hero says the answer chosen, keeps his frightened face against
    // the lines' own, and the options come back with all three answers.
    for (int answer : {1, 2, 1}) {
        Answer(answer);
        host->tick();
        ASSERT_FALSE(AnswersShown());
        ASSERT_TRUE(RunUntil(AnswersShown, 3000)) << "answer " << answer;
        EXPECT_EQ(HeroFace(), "Asustado");
        EXPECT_TRUE(ui::AnswerRowPoint(3).has_value());
        EXPECT_EQ(Scene(), "CUARTO_INICIO");
    }
    Answer(3);
    // The recording: the office with its frame, the adviser with his human face.
    ASSERT_TRUE(RunUntil([] { return Scene() == "CUARTO_OVAL"; }, 4000));
    EXPECT_TRUE(Shown("CUADRO_REC"));
    EXPECT_TRUE(Engine::HaveAction("PUSO_MASCARA_HUMANO"));
    EXPECT_TRUE(Engine::ui().SkipIntroVisible);
    // Back in the hideout for the plan: the bitter face, and no skip any more.
    ASSERT_TRUE(RunUntil([] { return Scene() == "CUARTO_INICIO"; }, 12000));
    EXPECT_TRUE(Engine::HaveAction("PUSO_MASCARA_KALVEX"));
    EXPECT_EQ(Item("VANTOR_CUARTO_INICIO")->LockedExpresion, "Amargo");
    ASSERT_TRUE(RunUntil([] { return Engine::ui().DialogTask != nullptr; }, 200));
    EXPECT_FALSE(Engine::ui().SkipIntroVisible);
    ExpectTheParkAfterTheOpening();
}

TEST_F(FromThePrologue, TheSkipDuringTheOptionsLeavesTheWorldAsTheOpeningDoes) {
    ASSERT_TRUE(RunUntil(AnswersShown, 2000));
    PressSkip();
    ExpectTheParkAfterTheOpening();
}

TEST_F(FromThePrologue, TheSkipDuringTheRecordingLeavesTheWorldAsTheOpeningDoes) {
    ASSERT_TRUE(RunUntil(AnswersShown, 2000));
    Answer(3);
    // Well into the recording: the president is drugged, the mask not yet the president's.
    ASSERT_TRUE(RunUntil([] { return Scene() == "CUARTO_OVAL"; }, 4000));
    ASSERT_TRUE(RunUntil([] { return !Engine::HaveAction("PUSO_MASCARA_HUMANO"); }, 6000));
    EXPECT_FALSE(Engine::HaveAction("PUSO_MASCARA_KALVEX"));
    PressSkip();
    ExpectTheParkAfterTheOpening();
}

// What the opening shows keeps clear of the interface: the skip-intro button covers neither the
// greeting's answers nor the inventory bar's boxes, and the recording's corners and REC are
// under neither the sound and options buttons nor the skip-intro button.
TEST_F(FromThePrologue, TheRecordingsFrameAndTheSkipButtonKeepClearOfTheInterface) {
    const auto meet = [](const rt::Rect& a, const rt::Rect& b) {
        return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
               b.top() < a.bottom();
    };
    rt::DisplayObject* skip = Engine::ctx().rootChild("mcSkipIntroText");
    ASSERT_NE(skip, nullptr);
    // The greeting's answers show with the skip button: it covers none of them.
    ASSERT_TRUE(RunUntil(AnswersShown, 2000));
    ASSERT_TRUE(skip->visible());
    for (int n = 1; n <= 3; ++n) {
        const auto row = ui::AnswerRowPoint(n);
        ASSERT_TRUE(row) << n;
        EXPECT_FALSE(skip->hitTestPoint(row->x, row->y, false)) << "answer " << n;
    }
    const rt::DisplayObject* window = Engine::ctx().rootChild("mcDialogWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(meet(skip->getRect(&host->stage()), window->getRect(&host->stage())));
    Answer(3);
    ASSERT_TRUE(RunUntil([] { return Scene() == "CUARTO_OVAL"; }, 4000));
    ASSERT_TRUE(Shown("CUADRO_REC"));
    const auto rectOf = [this](rt::DisplayObject* o) {
        EXPECT_NE(o, nullptr);
        return o ? o->getRect(&host->stage()) : rt::Rect{};
    };
    const rt::Rect frame = rectOf(game::findChild(Item("CUADRO_REC")->mc.get(), "mcGraph.mcMarco"));
    ASSERT_TRUE(skip->visible());
    const rt::Rect skipRect = rectOf(skip);
    const rt::Rect bar = rectOf(Engine::ctx().rootChild("mcFondoInventario"));
    for (const char* button : {"mcSetupGame", "mcBotonSonido"})
        EXPECT_FALSE(meet(frame, rectOf(Engine::ctx().rootChild(button)))) << button;
    EXPECT_FALSE(meet(frame, skipRect));
    EXPECT_FALSE(meet(skipRect, bar)) << "the skip button over the inventory bar at y " << bar.top()
                                      << ": " << skipRect.top() << ".." << skipRect.bottom();
}

// A game begun in the hideout: its start flow goes straight to the return from the recording,
// the plan and the teleport; the greeting and the recording never run.
class BegunInTheHideout : public FromThePrologue {
protected:
    std::pair<const char*, const char*> FirstFlow() const override {
        return {"STARTUP", "STARTUP"};
    }
};

TEST_F(BegunInTheHideout, GoesStraightToThePlanAndThePark) {
    ASSERT_TRUE(RunUntil([] { return Engine::ui().DialogTask != nullptr; }, 600));
    EXPECT_EQ(Scene(), "CUARTO_INICIO");
    EXPECT_EQ(Engine::ui().DialogTask->ID, "EXPLICA_PLAN_1");
    EXPECT_FALSE(logged("Se inicia el flujo: DELAY_CUARTO_OVAL_INTRO"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "CUARTO_PARQUE" && Idle(); }, 20000));
    EXPECT_FALSE(Engine::ui().SkipIntroVisible);
    EXPECT_FALSE(Engine::state().WalkBlocked);
}

}  // namespace
