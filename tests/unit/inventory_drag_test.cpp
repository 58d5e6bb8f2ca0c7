// Picking objects up from the bar and dropping them, on the real pier with the game's art: one
// press picks up, the next drops on a box, on a room object or on nothing; the role swap of two
// carried objects; the inventory flow of a box; the input blocks; pointer mode, where the copy
// follows the pointer and the target is looked up every frame.
#include <gtest/gtest.h>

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
    rt::Point boxPoint(int b) {
        rt::DisplayObject* back =
            Engine::ui().Boxes[static_cast<size_t>(b)].Movie->getChildByName("mcFondo");
        const rt::Rect r = back->getRect(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void press(rt::Point p, int frames = 3) {
        host->stage().mouseMove(p.x, p.y);
        host->stage().mouseDown(p.x, p.y);
        host->stage().mouseUp(p.x, p.y);
        for (int i = 0; i < frames; ++i) host->tick();
    }
    bool border(int b) {
        return Engine::ui()
            .Boxes[static_cast<size_t>(b)]
            .Movie->getChildByName("mcBorde")
            ->visible();
    }
    bool logged(const std::string& text) const {
        for (const auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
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
    Engine::state().IsMobile = false;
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
