// The phone tray: its layout for the screens a host may report, and on the real pier the tray
// as a view of the bar's boxes: large boxes, pages that show the right boxes, page arrows that
// keep what is picked up, and picking up and dropping that end exactly as they do in the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "pier_fixture.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "ui/inventory_tray.h"
#include "world/item.h"

namespace {

TEST(TrayLayout, ASmallTouchScreenGetsBoxesAFingerHitsAndOthersKeepTheBar) {
    struct Case {
        double scale;
        bool touch;
        bool tray;
    };
    const Case cases[] = {
        {0.65, true, true},    // a phone in landscape
        {0.4875, true, true},  // a phone upright
        {0.3, true, true},     // a very small screen: the largest boxes
        {0.65, false, false},  // a small window under a mouse
        {1.0, true, false},    // a tablet upright
        {1.28, true, false},   // a tablet in landscape
        {0, true, false},      // the host has not said
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.touch ? " touch" : " mouse"));
        const ui::TrayLayout l = ui::LayoutTray(c.scale, c.touch);
        ASSERT_EQ(l.On, c.tray);
        if (!l.On) continue;
        if (c.scale >= 0.37) {
            EXPECT_GE(l.Side * c.scale, ui::kTrayMinCssPx);
        }
        EXPECT_GE(l.Side, 68);
        EXPECT_GE(l.PerPage, 4);
        // The row fits between the arrows, the band on the stage's bottom.
        EXPECT_GE(l.SlotX(0) - l.Side / 2, l.ArrowX[0] + 60);
        EXPECT_LE(l.SlotX(l.PerPage - 1) + l.Side / 2, l.ArrowX[1]);
        EXPECT_GE(l.CentreY - l.Side / 2, l.Top);
        EXPECT_LE(l.CentreY + l.Side / 2, 600);
        EXPECT_GE(l.Top, 440);  // the room keeps most of the stage
    }
}

// The pier with the rod, the worm and the can carried (box 1 the rod, 2 the worm, 3 the can),
// under a finger; the screen a phone's (the tray) or a desktop's (the bar).
struct OnThePier : PlayingOnThePier, testing::WithParamInterface<bool> {
    objItem *lata = nullptr, *gusano = nullptr, *cana = nullptr, *balde = nullptr;
    InventoryState& inv() { return Engine::ui().Inventario; }
    bool tray() const { return GetParam(); }

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        lata = Engine::FindItem("LATA_GUSANOS_INV2");
        gusano = Engine::FindItem("GUSANO_INV");
        cana = Engine::FindItem("CANA_PESCAR_INV");
        balde = Engine::FindItem("BALDE_GUSANOS_INV");
        ASSERT_TRUE(lata && gusano && cana && balde);
        host->stage().touchInput = true;
        host->stage().cssScale = tray() ? 0.65 : 1.2;
        host->stage().touchScreen = true;
        WaitForControl();
        if (HasFatalFailure()) return;
        for (objItem* item : {lata, gusano, cana}) ui::AddItem(item);
        host->tick();
        ASSERT_EQ(Engine::ui().Tray.Layout.On, tray());
        ASSERT_EQ(Engine::ui().Boxes[0].Item, cana);
        ASSERT_EQ(Engine::ui().Boxes[1].Item, gusano);
    }
    rt::Rect boxRect(int b) {
        rt::DisplayObject* back =
            Engine::ui().Boxes[static_cast<size_t>(b)].Movie->getChildByName("mcFondo");
        return back->getRect(&host->stage());
    }
    bool shown(int b) { return Engine::ui().Boxes[static_cast<size_t>(b)].Movie->visible(); }
    rt::Point arrowPoint(bool next) {
        rt::Clip* arrow = (next ? Engine::ui().Tray.Next : Engine::ui().Tray.Prev).get();
        const rt::Rect r = arrow->getBounds(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    std::string carried() {
        std::string out;
        for (const InventoryBox& box : Engine::ui().Boxes)
            if (box.Item) out += box.Item->ID + ",";
        return out;
    }
};

TEST_P(OnThePier, TheWormDropsOnTheRodAndOnTheRoomAsInTheBar) {
    if (tray()) {
        // A box a finger hits: 44 CSS pixels and more at 0.65 a unit.
        EXPECT_GE(boxRect(0).width * 0.65, 44);
        EXPECT_GE(boxRect(0).height * 0.65, 44);
    } else {
        EXPECT_NEAR(boxRect(0).width, 56, 0.5);
        EXPECT_NEAR(boxRect(0).height, 33, 0.5);
    }
    // The worm carried onto the bucket in the room by a held press: a flow of the bucket's.
    objFriend* flow = balde->AddFriend("GUSANO_INV");
    flow->AddTask("GUARDA", "VARIABLE", "SAVE_DRAGGED_ITEM", "EN_BALDE", "START");
    flow->PrepareTasks();
    gusano->AddBackFriend(balde, gusano, flow);
    const rt::Point from = boxPoint(1);
    rt::Stage& stage = host->stage();
    stage.mouseMove(from.x, from.y);
    stage.mouseDown(from.x, from.y);
    host->tick();
    ASSERT_TRUE(inv().Dragging);
    stage.mouseMove(262, 420);
    host->tick();
    stage.mouseUp(262, 420);
    for (int i = 0; i < 3; ++i) host->tick();
    EXPECT_EQ(Engine::GetDynamicVar("EN_BALDE", nullptr, false).value_or(""), "GUSANO_INV");
    EXPECT_FALSE(inv().Dragging);
    WaitForControl();
    ASSERT_FALSE(HasFatalFailure());

    // A finger's two taps bait the rod: the pier's own flow.
    press(boxPoint(1));
    ASSERT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, gusano);
    press(boxPoint(0));
    EXPECT_TRUE(Engine::HaveAction("PUSO_GUSANO_CANA"));
    EXPECT_FALSE(ui::Carries(gusano));
    EXPECT_FALSE(inv().Dragging);
    EXPECT_EQ(inv().BoxDragged, -1);
    EXPECT_EQ(inv().LastItemTargeted, cana);
    WaitForControl();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(carried(), "CANA_PESCAR_INV,LATA_GUSANOS_INV2,");
}

INSTANTIATE_TEST_SUITE_P(BarAndTray, OnThePier, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Tray" : "Bar");
                         });

using TrayOnThePier = OnThePier;

TEST_P(TrayOnThePier, PagesShowTheRightBoxesAndTheArrowsKeepWhatIsPickedUp) {
    ui::TrayLayout& l = Engine::ui().Tray.Layout;
    ASSERT_TRUE(l.On);
    // One page: no arrows.
    EXPECT_FALSE(Engine::ui().Tray.Next->visible());
    // The pier carries three things: pages of two show the paging.
    l.PerPage = 2;
    ui::ApplyTray();
    ASSERT_EQ(inv().nBoxesVisible, 3);
    EXPECT_EQ(ui::TrayPages(), 2);
    ASSERT_TRUE(Engine::ui().Tray.Next->visible());
    for (int b = 0; b < 26; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(shown(b), b < l.PerPage);
        if (b < l.PerPage) {
            const rt::Rect r = boxRect(b);
            EXPECT_GE(r.y, l.Top);
            EXPECT_LE(r.y + r.height, 600);
        }
    }
    // The first box picked up; the next page's arrow turns the page and keeps it picked up.
    objItem* first = Engine::ui().Boxes[0].Item;
    press(boxPoint(0));
    ASSERT_TRUE(inv().Dragging);
    press(arrowPoint(true));
    EXPECT_EQ(Engine::ui().Tray.Page, 1);
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, first);
    for (int b = 0; b < 26; ++b) EXPECT_EQ(shown(b), b >= l.PerPage && b < 2 * l.PerPage) << b;
    // The next page's first box stands in the first place, and a press there reaches it.
    const rt::Point p = boxPoint(l.PerPage);
    EXPECT_NEAR(p.x, l.SlotX(0), 0.5);
    EXPECT_EQ(host->stage().pick(p.x, p.y),
              Engine::ui().Boxes[static_cast<size_t>(l.PerPage)].Movie->getChildByName("mcFondo"));
    // No page past the last; back to the first, where the pick-up still marks its box.
    press(arrowPoint(true));
    EXPECT_EQ(Engine::ui().Tray.Page, 1);
    press(arrowPoint(false));
    EXPECT_EQ(Engine::ui().Tray.Page, 0);
    EXPECT_TRUE(inv().Dragging);
    EXPECT_TRUE(Engine::ui().Boxes[0].Movie->getChildByName("mcBorde")->visible());
    // A new item shows the first page, where it went.
    press(arrowPoint(true));
    ui::AddItem(gusano);
    host->tick();
    EXPECT_EQ(Engine::ui().Tray.Page, 0);

    // A held press carries the first box's object onto the next arrow: resting there turns the
    // page, and the object stays picked up for a box of that page.
    ui::CancelDrag();
    rt::Stage& stage = host->stage();
    const rt::Point from = boxPoint(0), next = arrowPoint(true);
    stage.mouseMove(from.x, from.y);
    stage.mouseDown(from.x, from.y);
    host->tick();
    ASSERT_TRUE(inv().Dragging);
    stage.mouseMove(next.x, next.y);
    for (int i = 0; i < ui::kTrayRestFrames / 2; ++i) host->tick();
    EXPECT_EQ(Engine::ui().Tray.Page, 0);
    for (int i = 0; i < ui::kTrayRestFrames; ++i) host->tick();
    EXPECT_EQ(Engine::ui().Tray.Page, 1);
    EXPECT_TRUE(inv().Dragging);
    stage.mouseUp(next.x, next.y);
    host->tick();
}

TEST_P(TrayOnThePier, AScreenThatGrowsGetsTheBarBackAsItWas) {
    host->stage().cssScale = 1.2;
    host->tick();
    EXPECT_FALSE(Engine::ui().Tray.Layout.On);
    EXPECT_EQ(Engine::ui().Tray.Back, nullptr);
    // Box n's centre in the bar: x 40 + 60 * ((n - 1) % 13), y 546.5 or 581.5.
    for (int b = 0; b < 26; ++b) {
        SCOPED_TRACE(b);
        const rt::Point p = boxPoint(b);
        EXPECT_NEAR(p.x, 40 + 60 * (b % 13), 0.5);
        EXPECT_NEAR(p.y, b < 13 ? 546.5 : 581.5, 0.5);
        EXPECT_NEAR(boxRect(b).width, 56, 0.5);
        EXPECT_TRUE(shown(b));
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, TrayOnThePier, testing::Values(true),
                         [](const testing::TestParamInfo<bool>&) { return std::string("Tray"); });

}  // namespace
