// The inventory bar on the real pier: giving and taking its objects, the order of the boxes
// (newest first, the items that must stand first), used items kept in the list, stacks and their
// counters, the owner filter, more objects than boxes, the bar shown and hidden, and the
// INVENTORY task's stack arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "host/native/png_renderer.h"
#include "pier_fixture.h"
#include "runtime/art_library.h"
#include "runtime/draw_list.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

struct Inventory : PlayingOnThePier {
    objItem* lata = nullptr;
    objItem* gusano = nullptr;
    objItem* cana = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        lata = Engine::FindItem("LATA_GUSANOS_INV2");
        gusano = Engine::FindItem("GUSANO_INV");
        cana = Engine::FindItem("CANA_PESCAR_INV");
        ASSERT_TRUE(lata && gusano && cana);
        ASSERT_EQ(Engine::ui().Boxes.size(), 26u);
        ASSERT_EQ(Engine::ui().Inventario.nBoxes, 26);
        // The pier's start flow gives the rod; these tests begin with an empty bar.
        WaitForControl();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ui::Carries(cana));
        cana->InInventory = false;
        Engine::ui().Inventario.Items.clear();
        Engine::ui().Inventario.nItems = 0;
        ui::Refresh(0, 0);
    }

    objItem* byName(char c) { return c == 'L' ? lata : c == 'G' ? gusano : cana; }
    // The items the boxes show, in box order, by their first letters.
    std::string bar() {
        std::string s;
        for (const InventoryBox& box : Engine::ui().Boxes)
            if (box.Item) s += box.Item->ID[0];
        return s;
    }
    std::string list() {
        std::string s;
        for (const objItem* item : Engine::ui().Inventario.Items)
            s += item->Used ? static_cast<char>(std::tolower(item->ID[0])) : item->ID[0];
        return s;
    }
    objTask* task(const std::string& subtype, const std::string& op, objItem* item) {
        objTask* t =
            Engine::tasks().Tasks.emplace("PRUEBA_INV", "INVENTORY", subtype, op, nullptr, "");
        t->ItemName = item ? item->ID : "NO_EXISTE";
        return t;
    }
};

// Steps: "+X" gives X, "-X" takes one unit of X away, "rX" deletes a used X from the list,
// "fX" moves X to the front, "1X" makes X stand first, "2X" second. X is L, G or C.
struct ListCase {
    const char* steps;
    const char* bar;   // the boxes, in order
    const char* list;  // the list, newest first; lower case for a used item
};

TEST_F(Inventory, GivingAndTakingKeepsTheListAndFillsTheBoxes) {
    const std::vector<ListCase> cases = {
        {"+L +G", "GL", "GL"},
        {"+L +G +C", "CGL", "CGL"},
        {"+L +G +L", "LG", "LG"},     // given again: only to the front
        {"+L +G -L", "G", "Gl"},      // given away: listed, not shown
        {"+L +G -L +L", "LG", "LG"},  // revived at the front
        {"+L +G -L rL", "G", "G"},
        {"+L +G rL", "GL", "GL"},       // only a used item is deleted
        {"+L +G +C fL", "CGL", "LCG"},  // the order changes; the boxes wait for a refill
        {"1L +L +G +C", "LCG", "CGL"},
        {"1L 2L +L +G", "LLG", "GL"},  // first and second: two boxes
        {"2G 1C +L +G +C", "CGL", "CGL"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.steps);
        std::istringstream in(c.steps);
        std::string step;
        while (in >> step) {
            objItem* item = byName(step[1]);
            switch (step[0]) {
                case '+':
                    ui::AddItem(item);
                    break;
                case '-':
                    ui::DropItem(item);
                    break;
                case 'r':
                    ui::RemoveItem(item);
                    break;
                case 'f':
                    ui::MoveToFront(item);
                    break;
                case '1':
                    item->AlwaysFirstInInventory = true;
                    break;
                case '2':
                    item->AlwaysSecondInInventory = true;
                    break;
            }
        }
        EXPECT_EQ(bar(), c.bar);
        EXPECT_EQ(list(), c.list);
        EXPECT_EQ(Engine::ui().Inventario.nItems, static_cast<int>(std::string(c.list).size()));
        // Reset for the next case.
        for (objItem* item : {lata, gusano, cana}) {
            item->InInventory = item->Used = false;
            item->AlwaysFirstInInventory = item->AlwaysSecondInInventory = false;
        }
        Engine::ui().Inventario.Items.clear();
        Engine::ui().Inventario.nItems = 0;
        ui::Refresh(0, 0);
        EXPECT_EQ(bar(), "");
    }
}

TEST_F(Inventory, ABoxShowsTwoCopiesOfTheItemAndTheRoomClipHides) {
    ui::AddItem(gusano);
    const InventoryBox& box = Engine::ui().Boxes[0];
    ASSERT_TRUE(box.ShowMovie && box.DragMovie);
    EXPECT_EQ(box.ShowMovie->name(), gusano->mc->name() + "_x");
    EXPECT_EQ(box.DragMovie->name(), gusano->mc->name() + "_y");
    EXPECT_EQ(box.ShowMovie->currentLabel(), "Inventory");
    EXPECT_EQ(gusano->InvMovie, box.ShowMovie);
    EXPECT_EQ(gusano->BoxIndex, 0);
    EXPECT_FALSE(gusano->mc->visible());
    EXPECT_TRUE(box.Movie->getChildByName("mcFondo")->visible());
    EXPECT_FALSE(Engine::ui().Boxes[1].Movie->getChildByName("mcFondo")->visible());
    ui::DropItem(gusano);
    EXPECT_FALSE(box.ShowMovie);
    EXPECT_FALSE(box.Movie->getChildByName("mcFondo")->visible());
    EXPECT_TRUE(gusano->Used);
    EXPECT_FALSE(gusano->InInventory);
}

TEST_F(Inventory, RefusalsLogAndChangeNothing) {
    ui::DropItem(lata);
    EXPECT_TRUE(
        logged("WARNING!!!!!! DROP TIEM : El item LATA_GUSANOS_INV2 no esta en el Inventario"));
    ui::AddItem(lata);
    ui::DropItem(lata);
    ui::DropItem(lata);
    EXPECT_TRUE(logged("WARNING!!!!!! El item esta en el Inventario pero ya se utilizo"));
    objItem* post = Engine::FindItem("PALOS_ADELANTE");
    if (post) {
        ui::AddItem(post);
        EXPECT_FALSE(post->InInventory);
        EXPECT_TRUE(logged("no tiene el frame 'Inventory'"));
    }
    EXPECT_EQ(list(), "l");
}

TEST_F(Inventory, StacksCountToNinetyNineAndShowTheirCounter) {
    gusano->InvMultiple = true;
    ui::AddItem(gusano);
    auto* counter =
        dynamic_cast<rt::TextField*>(Engine::ui().Boxes[0].Movie->getChildByName("txtCounter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->visible());  // one unit: no count
    ui::AddItem(gusano);
    EXPECT_EQ(gusano->InvMultipleCount, 2);
    EXPECT_TRUE(counter->visible());
    EXPECT_EQ(counter->text(), "2");
    for (int n = 0; n < 120; ++n) ui::AddItem(gusano);
    EXPECT_EQ(gusano->InvMultipleCount, 99);
    EXPECT_EQ(list(), "G");

    gusano->InvMultipleCount = 2;
    ui::DropItem(gusano);
    EXPECT_EQ(gusano->InvMultipleCount, 1);
    EXPECT_FALSE(gusano->Used);
    EXPECT_EQ(bar(), "G");
    ui::DropItem(gusano);
    EXPECT_TRUE(gusano->Used);
    EXPECT_EQ(bar(), "");
    ui::DropItem(gusano);
    EXPECT_TRUE(
        logged("WARNING!!!!!! El item (multiple) esta en el Inventario pero ya se agoto el stock"));
}

TEST_F(Inventory, TheOwnerFilterFollowsTheActiveCharacter) {
    const std::string hero = Engine::world().curScene->Personaje->name();
    ui::AddItem(lata);
    EXPECT_EQ(lata->Owner, hero);
    ui::AddItem(gusano, true, "mcOtro");
    ui::AddItem(cana, true, "mcOtro");
    cana->ForceOwner = true;
    ui::Refresh(0, 0);
    EXPECT_EQ(bar(), "GL");  // someone else's item with ForceOwner is not shown
    Engine::ui().Inventario.DisplayOwner = true;
    ui::Refresh(0, 0);
    EXPECT_EQ(bar(), "L");  // only the active character's
    // Given away while no box shows it: only marked used.
    ui::DropItem(gusano);
    EXPECT_TRUE(gusano->Used);
    EXPECT_TRUE(gusano->InInventory);
}

TEST_F(Inventory, MoreObjectsThanBoxesShowTheFirstTwentySix) {
    std::vector<std::shared_ptr<objItem>> extra;
    const rt::Library* library = Engine::ctx().host.library;
    for (int n = 0; n < 28; ++n) {
        auto item = std::make_shared<objItem>(library->createClip("mcGusanoInv"),
                                              "EXTRA_" + std::to_string(n), "W");
        ui::AddItem(item.get());
        extra.push_back(item);
    }
    EXPECT_EQ(Engine::ui().Inventario.nItems, 28);
    EXPECT_EQ(Engine::ui().Inventario.nBoxesVisible, 26);
    EXPECT_EQ(Engine::ui().Boxes[0].Item, extra[27].get());
    EXPECT_EQ(ui::FindBox(extra[0].get()), -1);  // the oldest two wait beyond the last box
    ui::DropItem(extra[0].get());
    EXPECT_TRUE(extra[0]->Used);
    EXPECT_TRUE(extra[0]->InInventory);
    Engine::ui().Inventario.Items.clear();
}

TEST_F(Inventory, TheBarShowsAndHides) {
    ui::ShowInventory(false);
    EXPECT_FALSE(Engine::ctx().root->getChildByName("mcFondoInventario")->visible());
    EXPECT_FALSE(Engine::ui().Boxes[25].Movie->visible());
    // A task's give while the bar is hidden leaves it hidden.
    objTask* give = task("ITEM", "ADD", lata);
    tasks::PerformCharacterTask(*give);
    EXPECT_TRUE(lata->InInventory);
    EXPECT_FALSE(Engine::ui().Inventario.Visible);
    EXPECT_FALSE(Engine::ui().Boxes[0].Movie->visible());
    objTask* show = task("VISIBLE", "true", nullptr);
    tasks::PerformCharacterTask(*show);
    EXPECT_TRUE(Engine::ui().Inventario.Visible);
    EXPECT_TRUE(Engine::ui().Boxes[0].Movie->visible());
    EXPECT_EQ(show->State, 3);
}

// The INVENTORY task's units on a stack of the worm.
struct StackCase {
    const char* op;
    const char* units;
    int before, after;
    bool used;
};

TEST_F(Inventory, TheTaskAddsAndTakesUnitsOfAStack) {
    gusano->InvMultiple = true;
    const std::vector<StackCase> cases = {
        {"ADD", "3", 2, 5, false}, {"DELETE", "3", 5, 2, false}, {"DELETE", "10", 5, 0, true},
        {"ADD", "", 4, 5, false},  {"DELETE", "", 4, 3, false},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.units + " on " + std::to_string(c.before));
        ui::AddItem(gusano);
        gusano->InvMultipleCount = c.before;
        objTask* t = task("ITEM", c.op, gusano);
        t->InvMultipleCount = c.units;
        tasks::PerformCharacterTask(*t);
        EXPECT_EQ(gusano->InvMultipleCount, c.after);
        EXPECT_EQ(gusano->Used, c.used);
        EXPECT_EQ(t->State, 3);
        gusano->Used = false;
    }
}

TEST_F(Inventory, TheTaskLogsAMissingItemAndFinishes) {
    objTask* t = task("ITEM", "ADD", nullptr);
    tasks::PerformCharacterTask(*t);
    EXPECT_TRUE(logged("ERROR  No se encontró el item: NO_EXISTE !!!!!"));
    EXPECT_EQ(t->State, 3);
    EXPECT_TRUE(Engine::ui().Inventario.Items.empty());
}

}  // namespace

// The input blocks on picking up (CanPress) and dropping (CanDrop) the can.
struct BlockCase {
    const char* name;
    bool inventoryBlocked;
    const char* draggable;
    const char* notDraggable;
    bool itemMouseBlocked;
    bool canPress;
};

TEST_F(Inventory, TheInputBlocksDecideWhatMayBePickedUp) {
    const std::vector<BlockCase> cases = {
        {"free", false, "", "", false, true},
        {"blocked, none draggable", true, "", "", false, false},
        {"blocked, the can draggable", true, "GUSANO_INV;LATA_GUSANOS_INV2", "", false, true},
        {"blocked, the can draggable though its mouse is off", true, "LATA_GUSANOS_INV2", "", true,
         true},
        {"its mouse off", false, "", "", true, false},
        {"not draggable", false, "", "CANA_PESCAR_INV;LATA_GUSANOS_INV2", false, false},
    };
    ui::AddItem(lata);
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineState& e = Engine::state();
        e.InventoryBlocked = c.inventoryBlocked;
        e.DraggableItems = c.draggable;
        e.NotDraggableItems = c.notDraggable;
        lata->MouseBlocked = c.itemMouseBlocked;
        EXPECT_EQ(ui::CanPress(lata), c.canPress);
        // A drop on the can in the bar follows the inventory drag block the same way.
        e.InventoryDragBlocked = c.inventoryBlocked;
        e.EnabledInventoryDragItems = c.draggable;
        e.DisabledInventoryDragItems = c.notDraggable;
        EXPECT_EQ(ui::CanDrop(lata), c.canPress);
    }
    EXPECT_TRUE(
        logged("El item :LATA_GUSANOS_INV2 tiene el mouse bloqueado... no hacemos caso al "
               "click en inventario"));
    EXPECT_TRUE(
        logged("El item :LATA_GUSANOS_INV2 tiene el mouse bloqueado... no hacemos caso al "
               "drop en inventario"));
}

TEST_F(Inventory, ASelectionShowsTheBorderAndACancelPutsItBack) {
    ui::AddItem(lata);
    ui::AddItem(gusano);
    const std::string hero = Engine::world().curScene->Personaje->name();
    EXPECT_TRUE(ui::OwnsItem(hero, lata));
    EXPECT_FALSE(ui::OwnsItem("mcOtro", lata));
    EXPECT_FALSE(ui::OwnsItem(hero, cana));
    InventoryState& s = Engine::ui().Inventario;
    rt::DisplayObject* border = Engine::ui().Boxes[1].Movie->getChildByName("mcBorde");
    ui::SelectItem(lata);  // box 2: the newest, the worm, stands in box 1
    EXPECT_TRUE(s.Dragging);
    EXPECT_EQ(s.BoxDragged, 1);
    EXPECT_EQ(s.ItemDragged, lata);
    EXPECT_TRUE(border->visible());
    ui::CancelDrag();
    EXPECT_FALSE(s.Dragging);
    EXPECT_EQ(s.BoxDragged, -1);
    EXPECT_EQ(s.ItemDragged, nullptr);
    EXPECT_FALSE(border->visible());
    EXPECT_TRUE(logged("BoxDragged=1"));
    // Hiding the bar puts a selection down; a selection the block no longer allows goes too.
    ui::SelectItem(gusano);
    ui::ShowInventory(false);
    EXPECT_FALSE(s.Dragging);
    ui::ShowInventory(true);
    ui::SelectItem(gusano);
    Engine::state().DraggableItems = "GUSANO_INV";
    ui::ApplyInventoryBlock();
    EXPECT_TRUE(s.Dragging);
    Engine::state().DraggableItems = "";
    ui::ApplyInventoryBlock();
    EXPECT_FALSE(s.Dragging);
    // Selecting something not carried drops the selection.
    ui::SelectItem(lata);
    ui::SelectItem(cana);
    EXPECT_FALSE(s.Dragging);
    EXPECT_EQ(s.BoxDragged, -1);
}

namespace {

// A picture of the pier with three objects in the bar, two of them a stack, to look at:
// run with --gtest_also_run_disabled_tests; VANTOR_INVENTORY_PNG names the file.
TEST_F(Inventory, DISABLED_RenderTheBar) {
    gusano->InvMultiple = true;
    ui::AddItem(lata);
    ui::AddItem(gusano);
    ui::AddItem(gusano);
    ui::AddItem(cana);
    host->tick();
    const char* env = std::getenv("VANTOR_INVENTORY_PNG");
    rt::DrawList list;
    rt::buildDrawList(host->stage(), list);
    std::string error;
    EXPECT_TRUE(rt::renderToPng(list, 800, 600, env ? env : "/tmp/inventory-bar.png", &error))
        << error;
}

}  // namespace
