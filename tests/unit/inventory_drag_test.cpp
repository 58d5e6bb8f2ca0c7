// Picking objects up from the bar and dropping them, on the real pier with the game's art: one
// press picks up, the next drops on a box, on a room object or on nothing; the role swap of two
// carried objects; the inventory flow of a box; the input blocks; pointer mode (a mouse or pen),
// where the copy follows the pointer and the target is looked up every frame; a press carried
// over the target and released there, under a finger and under a mouse. Unless a test says
// otherwise the pointer is a finger (touch mode).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "pier_fixture.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

struct DragOnThePier : PlayingOnThePier {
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
        host->stage().touchInput = true;
        WaitForControl();
        if (HasFatalFailure()) return;
        // Newest first: box 1 the rod, box 2 the worm, box 3 the can.
        for (objItem* item : {lata, gusano, cana}) ui::AddItem(item);
        ASSERT_EQ(Engine::ui().Boxes[0].Item, cana);
        ASSERT_EQ(Engine::ui().Boxes[1].Item, gusano);
    }

    // A flow of `owner` for the partner, that records the object dropped in a variable.
    objFriend* Combine(objItem* owner, const char* partner, const char* variable, bool inBar) {
        objFriend* flow = owner->AddFriend(partner);
        flow->AddTask("GUARDA", "VARIABLE", "SAVE_DRAGGED_ITEM", variable,
                      inBar ? "START_INV" : "START");
        flow->PrepareTasks();
        if (objItem* p = Engine::FindItem(partner)) p->AddBackFriend(owner, p, flow);
        if (objItem* p = Engine::FindItem(partner); p && p->Tipo == "I")
            owner->InventoryFriend = flow;
        return flow;
    }
    std::string var(const char* name) {
        return Engine::GetDynamicVar(name, nullptr, false).value_or("");
    }
    bool border(int b) {
        return Engine::ui()
            .Boxes[static_cast<size_t>(b)]
            .Movie->getChildByName("mcBorde")
            ->visible();
    }
    // The bucket on the deck, where its drop zone lies.
    static constexpr rt::Point kBucket{262, 420};
    static constexpr rt::Point kDeck{470, 470};
};

TEST_F(DragOnThePier, APressPicksUpAndTheNextDropsOnAnotherBox) {
    press(boxPoint(1));
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, gusano);
    EXPECT_EQ(inv().BoxDragged, 1);
    EXPECT_TRUE(border(1));
    // The picked box stands above the others.
    rt::Container* bar = Engine::ui().Boxes[1].Movie->parent();
    for (const InventoryBox& box : Engine::ui().Boxes)
        EXPECT_LE(bar->getChildIndex(box.Movie.get()),
                  bar->getChildIndex(Engine::ui().Boxes[1].Movie.get()));

    // The worm on the rod baits it: the pier's own flow.
    press(boxPoint(0));
    EXPECT_TRUE(Engine::HaveAction("PUSO_GUSANO_CANA"));
    EXPECT_FALSE(ui::Carries(gusano));
    EXPECT_FALSE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, nullptr);
    EXPECT_EQ(inv().BoxDragged, -1);
    EXPECT_FALSE(border(1));
    EXPECT_EQ(inv().LastItemDragged, gusano);
    EXPECT_EQ(inv().LastItemTargeted, cana);
    // No drag copy stays lifted; the picked one is hidden again.
    for (const InventoryBox& box : Engine::ui().Boxes)
        EXPECT_EQ(box.Movie->getChildByName("mcDragBox")->y(),
                  box.Movie->getChildByName("mcShowBox")->y());
    EXPECT_EQ(Engine::ui().Boxes[1].Movie->getChildByName("mcDragBox")->alpha(), 0);
}

TEST_F(DragOnThePier, ADropOnARoomObjectStartsItsFlowAndTheClickOfThatPressIsIgnored) {
    Combine(balde, "GUSANO_INV", "EN_BALDE", false);
    press(boxPoint(1));
    ASSERT_TRUE(inv().Dragging);
    press(kBucket);
    EXPECT_EQ(var("EN_BALDE"), "GUSANO_INV");
    EXPECT_FALSE(inv().Dragging);
    EXPECT_TRUE(logged("ABORTAMOS el click del item: BALDE_GUSANOS_INV"));
}

TEST_F(DragOnThePier, DropsThatFindNothingEndThePickUp) {
    Combine(balde, "LATA_GUSANOS_INV2", "EN_BALDE", false);
    // The can picked as any object would be (its press in the bar gives a worm otherwise).
    lata->InventoryFriend = nullptr;
    struct Case {
        const char* what;
        rt::Point at;  // where the second press lands; y 0: box x (0: the picked box itself)
        objItem* pickedAfter;
        bool auxAfter;  // the drop's mark outlives the press (no click of an item ends it)
    };
    const std::vector<Case> cases = {
        {"the bare deck: the hero does not walk", kDeck, nullptr, true},
        {"an object with no flow for the worm", kBucket, nullptr, false},
        {"the picked box itself", {0, 0}, nullptr, true},
        {"another box without a combination selects its object", {1, 0}, lata, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(boxPoint(1));
        ASSERT_TRUE(inv().Dragging);
        const rt::Point at = c.at.y != 0 ? c.at : boxPoint(c.at.x == 0 ? 1 : 2);
        press(at);
        EXPECT_EQ(inv().Dragging, c.pickedAfter != nullptr);
        EXPECT_EQ(inv().ItemDragged, c.pickedAfter);
        EXPECT_FALSE(border(1));
        EXPECT_EQ(border(2), c.pickedAfter == lata);
        EXPECT_FALSE(Engine::GetDynamicVar("EN_BALDE", nullptr, false).has_value());
        EXPECT_EQ(Engine::tasks().curFlowFriend, nullptr);
        EXPECT_EQ(world::FindWalkingCharacter(), nullptr);
        EXPECT_EQ(inv().AuxRelease, c.auxAfter);
        if (c.pickedAfter) ui::CancelDrag();
        // A press with nothing picked up clears the mark.
        press(boxPoint(5), 1);
        EXPECT_FALSE(inv().AuxRelease);
    }
}

TEST_F(DragOnThePier, TheCanOverTheRodRunsItsOwnFlowWithTheRodAsPartner) {
    Combine(lata, "CANA_PESCAR_INV", "LATA_CON_CANA", true);
    lata->InventoryFriend = nullptr;
    press(boxPoint(2));
    ASSERT_EQ(inv().ItemDragged, lata);
    press(boxPoint(0));
    EXPECT_EQ(var("LATA_CON_CANA"), "CANA_PESCAR_INV");
    EXPECT_EQ(inv().LastItemTargeted, lata);
}

TEST_F(DragOnThePier, ABoxWithAnInventoryFlowRunsItInsteadOfPickingUp) {
    objScene* pier = Engine::world().curScene;
    Combine(gusano, pier->InventoryItem->ID.c_str(), "MIRA_GUSANO", true);
    ASSERT_EQ(gusano->InventoryFriend, gusano->FindFriend(pier->InventoryItem->ID));
    press(boxPoint(1));
    EXPECT_FALSE(inv().Dragging);
    EXPECT_TRUE(Engine::GetDynamicVar("MIRA_GUSANO", nullptr, false).has_value());
    EXPECT_EQ(gusano->InventoryFriend->DragMovie,
              Engine::ui().Boxes[1].Movie->getChildByName("mcDragBox"));
    // A forced pick-up (the menu's drag entry) skips the flow.
    ui::StartDrag(Engine::ui().Boxes[1].Movie->getChildByName("mcDragBox")->asClip(), true);
    EXPECT_TRUE(inv().Dragging);
}

TEST_F(DragOnThePier, TheInventoryBlockStopsPickUps) {
    EngineState& e = Engine::state();
    struct Case {
        bool blocked;
        const char* draggable;
        const char* notDraggable;
        bool picks;
    };
    for (const Case& c : std::vector<Case>{{true, "", "", false},
                                           {true, "GUSANO_INV", "", true},
                                           {false, "", "GUSANO_INV", false},
                                           {false, "", "LATA_GUSANOS_INV2", true}}) {
        SCOPED_TRACE(std::string(c.draggable) + "/" + c.notDraggable);
        e.InventoryBlocked = c.blocked;
        e.DraggableItems = c.draggable;
        e.NotDraggableItems = c.notDraggable;
        press(boxPoint(1));
        EXPECT_EQ(inv().Dragging, c.picks);
        ui::CancelDrag();
    }
    e.InventoryBlocked = false;
    e.DraggableItems = "";
    press(boxPoint(1));
    ASSERT_TRUE(inv().Dragging);
    e.InventoryBlocked = true;
    ui::ApplyInventoryBlock();
    EXPECT_FALSE(inv().Dragging);
    EXPECT_TRUE(logged("BoxDragged=1"));
}

TEST_F(DragOnThePier, InPointerModeTheCopyFollowsAndTheTargetIsFoundEveryFrame) {
    host->stage().touchInput = false;
    Combine(balde, "GUSANO_INV", "EN_BALDE", false);
    press(boxPoint(1), 1);
    ASSERT_TRUE(inv().Dragging);
    EXPECT_FALSE(host->stage().cursorVisible);
    rt::DisplayObject* drag = Engine::ui().Boxes[1].Movie->getChildByName("mcDragBox");
    EXPECT_DOUBLE_EQ(drag->alpha(), 0.7);
    host->stage().mouseMove(kBucket.x, kBucket.y);
    host->tick();
    // Lifted 10 px when picked up, the copy keeps that offset under the pointer.
    const rt::Rect copy = drag->getBounds(&host->stage());
    EXPECT_NEAR(copy.x + copy.width / 2, kBucket.x, 1);
    EXPECT_NEAR(copy.y + copy.height / 2, kBucket.y - 10, 1);
    EXPECT_EQ(inv().CurTargetItem, balde);
    host->stage().mouseMove(kDeck.x, kDeck.y);
    host->tick();
    EXPECT_EQ(inv().CurTargetItem, nullptr);
    host->stage().mouseMove(kBucket.x, kBucket.y);
    host->tick();
    press(kBucket);
    EXPECT_EQ(var("EN_BALDE"), "GUSANO_INV");
    EXPECT_TRUE(host->stage().cursorVisible);
}

// A press on the box, carried to the target and released there drops the object, and two
// presses still do, under a finger and under a mouse; the kind of the picking press chooses how
// the pick-up shows.
TEST_F(DragOnThePier, APressCarriedOverTheTargetDropsItThereInBothModes) {
    Combine(balde, "GUSANO_INV", "EN_BALDE", false);
    struct Case {
        const char* what;
        bool touch;
        bool hold;  // one press carried to the bucket, else a second press on it
    };
    const Case cases[] = {
        {"a finger dragged to the bucket", true, true},
        {"a finger's two taps", true, false},
        {"a mouse dragged to the bucket", false, true},
        {"a mouse's two clicks", false, false},
    };
    rt::Stage& stage = host->stage();
    rt::DisplayObject* drag = Engine::ui().Boxes[1].Movie->getChildByName("mcDragBox");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SetDynamicVar(rt::Value(std::string("EN_BALDE")), rt::Value(std::string()));
        stage.touchInput = c.touch;
        const rt::Point from = boxPoint(1);
        stage.mouseMove(from.x, from.y);
        stage.mouseDown(from.x, from.y);
        host->tick();
        ASSERT_TRUE(inv().Dragging);
        EXPECT_EQ(inv().TouchDrag, c.touch);
        EXPECT_EQ(border(1), c.touch);
        EXPECT_EQ(drag->visible(), !c.touch);
        EXPECT_EQ(stage.cursorVisible, c.touch);
        if (!c.hold) {
            // Released on its own box: still picked up, for the next press.
            stage.mouseUp(from.x, from.y);
            host->tick();
            ASSERT_TRUE(inv().Dragging);
        }
        // On the way the copy keeps under a mouse and stays on its box under a finger.
        const rt::Point mid{(from.x + kBucket.x) / 2, (from.y + kBucket.y) / 2};
        stage.mouseMove(mid.x, mid.y);
        host->tick();
        const rt::Rect copy = drag->getBounds(&stage);
        EXPECT_EQ(std::abs(copy.x + copy.width / 2 - mid.x) < 1, !c.touch);
        stage.mouseMove(kBucket.x, kBucket.y);
        if (!c.hold) stage.mouseDown(kBucket.x, kBucket.y);
        stage.mouseUp(kBucket.x, kBucket.y);
        for (int i = 0; i < 3; ++i) host->tick();
        EXPECT_EQ(var("EN_BALDE"), "GUSANO_INV");
        EXPECT_FALSE(inv().Dragging);
        EXPECT_FALSE(border(1));
        EXPECT_TRUE(stage.cursorVisible);
        EXPECT_EQ(drag->y(), Engine::ui().Boxes[1].Movie->getChildByName("mcShowBox")->y());
        // Nothing was clicked by the drop's release: the next click on the bucket is heard.
        press(kDeck, 1);
        EXPECT_FALSE(inv().AuxRelease);
        WaitForControl();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// A drag released over nothing puts the object back; one released over another box picks
// that box's object up instead, as a second press there would.
TEST_F(DragOnThePier, ADragReleasedOverNothingOrAnotherBoxEndsAsAPressThereWould) {
    lata->InventoryFriend = nullptr;
    rt::Stage& stage = host->stage();
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        stage.touchInput = touch;
        const rt::Point from = boxPoint(1);
        stage.mouseMove(from.x, from.y);
        stage.mouseDown(from.x, from.y);
        host->tick();
        stage.mouseMove(kDeck.x, kDeck.y);
        stage.mouseUp(kDeck.x, kDeck.y);
        host->tick();
        EXPECT_FALSE(inv().Dragging);
        EXPECT_EQ(world::FindWalkingCharacter(), nullptr);
        stage.mouseMove(from.x, from.y);
        stage.mouseDown(from.x, from.y);
        host->tick();
        const rt::Point other = boxPoint(2);
        stage.mouseMove(other.x, other.y);
        stage.mouseUp(other.x, other.y);
        host->tick();
        EXPECT_TRUE(inv().Dragging);
        EXPECT_EQ(inv().ItemDragged, lata);
        EXPECT_EQ(inv().BoxDragged, 2);
        ui::CancelDrag();
    }
}

}  // namespace

namespace {

TEST_F(DragOnThePier, APressOnABoxCutsAWalkToAClickPointShortAndPicksUp) {
    press({150, 470}, 4);
    ASSERT_NE(world::FindWalkingCharacter(), nullptr);
    press(boxPoint(1), 1);
    EXPECT_EQ(world::FindWalkingCharacter(), nullptr);
    EXPECT_EQ(Engine::tasks().curFlowFriend, nullptr);
    EXPECT_TRUE(inv().Dragging);
}

}  // namespace
