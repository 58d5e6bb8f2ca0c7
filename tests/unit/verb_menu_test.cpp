// The verb menus on the real pier: the scene menu opens at the pointer over the bucket, each
// verb runs its own task and turns the hero toward the bucket, a press outside only closes the
// menu; the inventory menu sizes itself to its entries, runs an entry's task or picks the object
// up; menus stay on the stage; which way the hero must face to look at a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "pier_fixture.h"
#include "rooms/room_kit.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

struct Menus : PlayingOnThePier {
    objItem *balde = nullptr, *gusano = nullptr;
    rt::Clip *sceneMenu = nullptr, *invMenu = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        balde = Engine::FindItem("BALDE_GUSANOS_INV");
        gusano = Engine::FindItem("GUSANO_INV");
        sceneMenu = dynamic_cast<rt::Clip*>(Engine::ctx().rootChild("mcMenuScene"));
        invMenu = dynamic_cast<rt::Clip*>(Engine::ctx().rootChild("mcMenuInv"));
        ASSERT_TRUE(balde && gusano && sceneMenu && invMenu && balde->MouseFriend);
        WaitForControl();
        if (HasFatalFailure()) return;
    }
    // A task that records that it ran in a variable of its own name.
    static void Recorder(objFriend* flow, const char* id) {
        flow->AddTask(id, "VARIABLE", "SAVE_CURRENT_SCENE", id, "");
    }
    bool ran(const char* id) { return Engine::GetDynamicVar(id, nullptr, false).has_value(); }
    rt::Point centreOf(const rt::DisplayObject* o) {
        const rt::Rect r = o->getBounds(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void openSceneMenu() {
        // The bucket's click opens the menu instead of taking it.
        objFriend* flow = balde->MouseFriend;
        flow->Tasks.clear();
        flow->StartTask = nullptr;
        objTask* menu = flow->AddTask("MENU", "MENU_SCENE", "", "", "START");
        menu->EyeTask = "MIRA";
        menu->HandTask = "USA";
        menu->MouthTask = "HABLA";
        for (const char* id : {"MIRA", "USA", "HABLA"}) Recorder(flow, id);
        flow->PrepareTasks();
        press({262, 420});
    }
};

TEST_F(Menus, EachVerbRunsItsTaskAndTurnsTheHeroTowardTheObject) {
    openSceneMenu();
    ASSERT_TRUE(sceneMenu->visible());
    // The marker under the hand lies under the pointer.
    const rt::Point hand = centreOf(sceneMenu->getChildByName("mcTarget"));
    EXPECT_NEAR(hand.x, 262, 1);
    EXPECT_NEAR(hand.y, 420, 1);
    ASSERT_NE(Engine::tasks().MenuSceneTask, nullptr);
    press(centreOf(sceneMenu->getChildByName("mcTouchEye")));
    EXPECT_TRUE(ran("MIRA"));
    EXPECT_FALSE(ran("USA") || ran("HABLA"));
    EXPECT_FALSE(sceneMenu->visible());
    EXPECT_EQ(Engine::tasks().MenuSceneTask, nullptr);
    // The bucket lies left of the hero: he stands as a stand to the left would put him.
    objScene* pier = Engine::world().curScene;
    rt::Clip* hero = pier->Personaje;
    const std::string label = hero->currentLabel();
    const double sx = hero->scaleX();
    hero->setScaleX(-sx);
    pier->StandCharacter("LEFT", nullptr, true);
    EXPECT_EQ(label, hero->currentLabel());
    EXPECT_EQ(sx, hero->scaleX());
}

TEST_F(Menus, APressOutsideAnOpenMenuOnlyClosesIt) {
    openSceneMenu();
    ASSERT_TRUE(sceneMenu->visible());
    press({600, 470});
    EXPECT_FALSE(sceneMenu->visible());
    EXPECT_EQ(world::FindWalkingCharacter(), nullptr);
    EXPECT_FALSE(ran("MIRA") || ran("USA") || ran("HABLA"));
}

TEST_F(Menus, TheInventoryMenuFitsItsEntriesAndItsDragEntryPicksTheObjectUp) {
    ui::AddItem(gusano);
    objScene* pier = Engine::world().curScene;
    objFriend* flow = gusano->AddFriend(pier->InventoryItem->ID);
    gusano->InventoryFriend = flow;
    objTask* menu = flow->AddTask("MENU", "MENU_INV", "", "", "START_INV");
    rooms::AddMenuItem(
        menu, {"Mirar", "Look at", "Olhar", "Regarder", "Ansehen", "Guardare", "Осмотреть"},
        "MIRA");
    rooms::AddMenuItem(menu,
                       {"Usar", "Use", "Usar", "Utiliser", "Benutzen", "Usare", "Использовать"},
                       "DRAG_ACTION");
    Recorder(flow, "MIRA");
    flow->PrepareTasks();
    const int box = gusano->BoxIndex;
    press(boxPoint(box));
    ASSERT_TRUE(invMenu->visible());
    EXPECT_FALSE(invMenu->getChildByName("mcOpcion3")->visible());
    auto* first = dynamic_cast<rt::TextField*>(
        dynamic_cast<rt::Clip*>(invMenu->getChildByName("mcOpcion1"))->getChildByName("txtOpcion"));
    const rt::DisplayObject* back = invMenu->getChildByName("mcFondo");
    const rt::DisplayObject* second = invMenu->getChildByName("mcOpcion2");
    EXPECT_NEAR(back->height(), second->y() + second->height() + 3, 0.5);
    EXPECT_GE(back->width(), first->textWidth() + 15 - 0.5);
    // Near the bar's bottom edge the menu is held 5 px inside the stage.
    EXPECT_LE(invMenu->getBounds(&host->stage()).bottom(), 595.5);

    press(centreOf(second));  // "Usar": the drag entry
    EXPECT_FALSE(invMenu->visible());
    EXPECT_TRUE(Engine::ui().Inventario.Dragging);
    EXPECT_EQ(Engine::ui().Inventario.ItemDragged, gusano);
    EXPECT_FALSE(ran("MIRA"));
    ui::CancelDrag();

    press(boxPoint(box));
    ASSERT_TRUE(invMenu->visible());
    press(centreOf(invMenu->getChildByName("mcOpcion1")));
    EXPECT_TRUE(ran("MIRA"));
    EXPECT_FALSE(Engine::ui().Inventario.Dragging);
}

TEST_F(Menus, TheHeroFacesTheWayTheObjectLies) {
    // The bucket's base: x 244..280, y 442..450 on the stage.
    struct Case {
        double x, y;
        const char* facing;
    };
    rt::Clip* hero = Engine::world().curScene->Personaje;
    for (const Case& c : std::vector<Case>{{262, 300, "FRONT"},
                                           {262, 600, "BACK"},
                                           {100, 446, "RIGHT"},
                                           {400, 446, "LEFT"},
                                           {262, 444, "FRONT"},
                                           {262, 449, "BACK"},
                                           {400, 470, "LEFT"},
                                           {285, 520, "BACK"}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        hero->setX(c.x);
        hero->setY(c.y);
        EXPECT_EQ(Engine::GetFacing(hero, balde), c.facing);
    }
}

}  // namespace
