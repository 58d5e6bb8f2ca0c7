// On the real pier with the game's art: the drag blocks that refuse a drop on a room object or
// on a carried one, the caption that a click or a flow ending at its start takes away, a box's
// caption that goes when the pointer leaves the box, and a click beside an open verb menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

struct DropsAndCaptions : PlayingOnThePier {
    objItem *lata = nullptr, *gusano = nullptr, *cana = nullptr, *balde = nullptr;
    InventoryState& inv() { return Engine::ui().Inventario; }

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        lata = Engine::FindItem("LATA_GUSANOS_INV2");
        gusano = Engine::FindItem("GUSANO_INV");
        cana = Engine::FindItem("CANA_PESCAR_INV");
        balde = Engine::FindItem("BALDE_GUSANOS_INV");
        ASSERT_TRUE(lata && gusano && cana && balde);
        WaitForControl();
        if (HasFatalFailure()) return;
        // Newest first: box 1 the rod, box 2 the worm, box 3 the can.
        for (objItem* item : {lata, gusano, cana}) ui::AddItem(item);
    }
    void move(rt::Point p, int frames = 1) {
        host->stage().mouseMove(p.x, p.y);
        for (int i = 0; i < frames; ++i) host->tick();
    }
    rt::DisplayObject* Balloon() { return Engine::ctx().rootChild("mcPopUp"); }
    bool Shows(const std::string& text) {
        return Balloon()->visible() && Engine::ui().mcPopUp.texto == text;
    }
    static constexpr rt::Point kBucket{262, 420};
    static constexpr rt::Point kDeck{470, 470};
};

TEST_F(DropsAndCaptions, EachDragBlockRefusesTheDropAndLetsTheEnabledOneThrough) {
    // The worm on the bucket records itself; the worm on the rod baits it (the pier's flow,
    // once: the case that lets it through comes last).
    objFriend* flow = balde->AddFriend("GUSANO_INV");
    flow->AddTask("GUARDA", "VARIABLE", "SAVE_DRAGGED_ITEM", "EN_BALDE", "START");
    flow->PrepareTasks();
    gusano->AddBackFriend(balde, gusano, flow);
    EngineState& e = Engine::state();
    const struct {
        const char* what;
        bool onBucket;  // else on the rod in the bar
        std::function<void()> block;
        bool drops;
    } cases[] = {
        {"the room's drag block", true, [&] { e.SceneDragBlocked = true; }, false},
        {"the room's drag block, the bucket enabled", true,
         [&] {
             e.SceneDragBlocked = true;
             e.EnabledSceneDragItems = "BALDE_GUSANOS_INV";
         },
         true},
        {"the bucket's mouse blocked", true, [&] { balde->MouseBlocked = true; }, false},
        {"the bucket listed as disabled", true,
         [&] { e.DisabledSceneDragItems = "PALOS_ATRAS;BALDE_GUSANOS_INV"; }, false},
        {"the bar's block does not touch the room", true, [&] { e.InventoryDragBlocked = true; },
         true},
        {"the bar's drag block", false, [&] { e.InventoryDragBlocked = true; }, false},
        {"the rod's mouse blocked", false, [&] { cana->MouseBlocked = true; }, false},
        {"the rod listed as disabled", false,
         [&] { e.DisabledInventoryDragItems = "CANA_PESCAR_INV"; }, false},
        {"the bar's drag block, the rod enabled", false,
         [&] {
             e.InventoryDragBlocked = true;
             e.EnabledInventoryDragItems = "CANA_PESCAR_INV";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e.SceneDragBlocked = e.InventoryDragBlocked = false;
        e.EnabledSceneDragItems = e.DisabledSceneDragItems = "";
        e.EnabledInventoryDragItems = e.DisabledInventoryDragItems = "";
        balde->MouseBlocked = cana->MouseBlocked = false;
        Engine::RemoveAction("PUSO_GUSANO_CANA");
        Engine::SetDynamicVar(rt::Value("EN_BALDE"), rt::Value(""));
        if (!ui::Carries(gusano)) ui::AddItem(gusano);
        c.block();
        press(boxPoint(gusano->BoxIndex));
        ASSERT_EQ(inv().ItemDragged, gusano);
        press(c.onBucket ? kBucket : boxPoint(cana->BoxIndex), 10);
        for (int n = 0; n < 300 && Engine::tasks().curFlowFriend; ++n) host->tick();
        const bool dropped =
            c.onBucket
                ? Engine::GetDynamicVar("EN_BALDE", nullptr, false).value_or("") == "GUSANO_INV"
                : Engine::HaveAction("PUSO_GUSANO_CANA");
        EXPECT_EQ(dropped, c.drops);
        EXPECT_FALSE(inv().Dragging);
    }
    EXPECT_TRUE(
        logged("El item :BALDE_GUSANOS_INV tiene el mouse bloqueado... no hacemos caso "
               "al drop en escena"));
    EXPECT_TRUE(
        logged("El item :CANA_PESCAR_INV tiene el mouse bloqueado... no hacemos caso al "
               "drop en inventario"));
}

TEST_F(DropsAndCaptions, AClickTakesTheCaptionAway) {
    // A click that starts nothing (the bucket's mouse is blocked): the release clears it.
    balde->MouseBlocked = true;
    move(kBucket, 2);
    ASSERT_TRUE(Shows("a bucket of worms"));
    press(kBucket, 2);
    EXPECT_FALSE(Balloon()->visible());
    EXPECT_EQ(inv().ItemRolled, nullptr);
    balde->MouseBlocked = false;
    // A click on the deck: the hero walks there and the caption is gone at the release.
    move({5, 5});
    move(kBucket, 2);
    ASSERT_TRUE(Shows("a bucket of worms"));
    press(kDeck, 0);
    EXPECT_FALSE(Balloon()->visible());
}

TEST_F(DropsAndCaptions, AFlowThatEndsAtItsStartTakesTheCaptionAway) {
    objFriend* flow = balde->AddFriend("CORTO");
    flow->AddTask("BEGIN", "FINISH_MAIN_FLOW", "", "", "START");
    flow->PrepareTasks();
    move(kBucket, 2);
    ASSERT_TRUE(Shows("a bucket of worms"));
    tasks::InitTasks(flow, nullptr, balde);
    EXPECT_TRUE(logged("El flujo se cancelo ni bien se inicio"));
    EXPECT_FALSE(Balloon()->visible());
}

TEST_F(DropsAndCaptions, ABoxsCaptionGoesWhenThePointerLeavesTheBox) {
    move(boxPoint(2), 2);
    EXPECT_TRUE(Shows("a can of worms"));
    move(boxPoint(0), 2);
    EXPECT_TRUE(Shows("a fishing rod"));
    // Between the boxes, and over the bare room, no caption stands.
    move(kDeck, 2);
    EXPECT_FALSE(Balloon()->visible());
    move(boxPoint(2), 2);
    EXPECT_TRUE(Shows("a can of worms"));
    move({boxPoint(2).x, 300}, 2);
    EXPECT_FALSE(Balloon()->visible());
}

TEST_F(DropsAndCaptions, AnObjectHeldOverAnItemShowsOnlyTheCaptionOfTheirFlow) {
    // A finger's object stays in its box: the item under the pointer answers its roll-over. (A
    // mouse's copy follows the pointer, and the copy's overlap picks the caption instead.)
    host->stage().touchInput = true;
    objFriend* flow = balde->AddFriend("GUSANO_INV");
    flow->PrepareTasks();
    press(boxPoint(gusano->BoxIndex));
    ASSERT_TRUE(inv().Dragging);
    // A flow for the worm without a caption of its own: not the bucket's own name either.
    move({5, 5});
    move(kBucket, 2);
    EXPECT_FALSE(Shows("a bucket of worms"));
    flow->AddTranslation("worm into the bucket");
    move({5, 5});
    move(kBucket, 2);
    EXPECT_TRUE(Shows("worm into the bucket"));
    EXPECT_EQ(Engine::ui().LastPopUpSource, "DRAGGED");
    move({5, 5});
    EXPECT_FALSE(Shows("worm into the bucket"));
    ui::CancelDrag();
}

TEST_F(DropsAndCaptions, StoppingTheFlowsPutsDownWhatWasPickedUp) {
    press(boxPoint(1));
    ASSERT_TRUE(inv().Dragging);
    tasks::StopAllTasks();
    EXPECT_FALSE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, nullptr);

    // A flow's own end of the main flow does the same, with or without a main flow.
    objFriend* flow = balde->AddFriend("FIN_LIBRE");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    flow->AddTask("FIN", "FINISH_MAIN_FLOW", "", "", "BEGIN");
    flow->PrepareTasks();
    press(boxPoint(1));
    ASSERT_TRUE(inv().Dragging);
    tasks::InitTasks(flow, nullptr, nullptr, true);
    for (int n = 0; n < 5; ++n) host->tick();
    EXPECT_FALSE(inv().Dragging);
}

}  // namespace
