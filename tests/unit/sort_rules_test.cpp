// Depth order in a room with several walkers: the characters placed between the items of the
// room's rule (the scene sort) and put into the rule's slots (the slot sort), with the items and
// characters that are always drawn in front or behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/room_kit.h"
#include "world/depth.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/sort_rule.h"

namespace {

std::shared_ptr<rt::Shape> Box(const char* name, double x, double y, double w, double h) {
    auto shape = std::make_shared<rt::Shape>();
    shape->setName(name);
    shape->graphics.beginFill(0x996633);
    shape->graphics.drawRect(x, y, w, h);
    shape->graphics.endFill();
    return shape;
}

std::shared_ptr<rt::Clip> Named(const std::string& name) {
    auto clip = std::make_shared<rt::Clip>();
    clip->setName(name);
    return clip;
}

// Three fences across the room, their fronts at y 300 (P1), 200 (P2) and 100 (P3), in one rule
// front first; three walkers V, M and G whose feet are at their clips' y.
struct SortRules : GameTest {
    objScene* room = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        auto clip = Named("mcCuartoFilas");
        clip->addChild(Named("mcFondo"));  // the room's backdrop: never sorted
        for (const auto& [name, front] :
             {std::pair{"mcValla1", 300.0}, std::pair{"mcValla2", 200.0},
              std::pair{"mcValla3", 100.0}}) {
            auto fence = Named(name);
            auto graph = Named("mcGraph");
            graph->addChild(Box("forma", 0, front - 10, 400, 10));
            fence->addChild(graph);
            fence->addChild(Box("mcFront", 0, front - 10, 400, 10));
            clip->addChild(fence);
        }
        for (const char* name : {"mcVantor", "mcMurkelSala", "mcGuardia"}) {
            auto walker = Named(name);
            walker->setX(200);
            auto block = Named("mcBlock");
            block->addChild(Box("forma", -10, -5, 20, 5));
            walker->addChild(block);
            clip->addChild(walker);
        }
        room = Engine::AddScene("CUARTO_FILAS", clip, "");
        room->MultiCharacter = true;
        for (const auto& [name, id] : {std::pair{"mcValla1", "P1"}, std::pair{"mcValla2", "P2"},
                                       std::pair{"mcValla3", "P3"}, std::pair{"mcVantor", "V"},
                                       std::pair{"mcMurkelSala", "M"}, std::pair{"mcGuardia", "G"}})
            Engine::AddItem(name, id, "W");
        Engine::BuildItemIndex();
        rooms::AddSortRule("CUARTO_FILAS", "RULE_VALLAS", {"P1", "P2", "P3"});
        room->BuildSortCharacters();
        for (objItem* item : room->Items)
            if (item->mc) {
                item->InitFrontBlocks();
                item->UpdateGraphRect();
            }
        Engine::world().curScene = room;
    }

    objItem* Item(char id) { return Engine::FindItem(std::string(1, id)); }

    // The sorted clips from front to back, by their ids.
    std::string Order() const {
        std::vector<std::pair<int, std::string>> placed;
        for (objItem* item : room->Items)
            if (item->mc) placed.emplace_back(room->Movie->getChildIndex(item->mc.get()), item->ID);
        std::sort(placed.rbegin(), placed.rend());
        std::string s;
        for (const auto& p : placed) s += (s.empty() ? "" : " ") + p.second;
        return s;
    }
};

struct OrderCase {
    const char* what;
    double v, m, g;     // the walkers' feet (y); a negative y hides that walker, left below
    const char* flags;  // "V>" V always in front, "G<" G always behind, "2>" P2 always in front
    const char* scene;  // front to back after the scene sort
    const char* slots;  // after the slot sort (an item always in front goes before all)
};

TEST_F(SortRules, WalkersStandBetweenTheFencesOfTheRule) {
    const std::vector<OrderCase> cases = {
        {"one walker between each pair", 350, 250, 150, "", "V P1 M P2 G P3", "V P1 M P2 G P3"},
        {"the order of the walkers does not matter", 150, 350, 250, "", "M P1 G P2 V P3",
         "M P1 G P2 V P3"},
        {"two in one gap: the lower on the screen in front", 260, 280, 50, "", "P1 M V P2 P3 G",
         "P1 M V P2 P3 G"},
        {"behind everything", 50, 60, 70, "", "P1 P2 P3 G M V", "P1 P2 P3 G M V"},
        {"feet on a fence's front: in front of it", 195, 250, 150, "", "P1 M V P2 G P3",
         "P1 M V P2 G P3"},
        {"a hidden walker stays out", 350, -1, 150, "", "V P1 P2 G P3 M", "V P1 P2 G P3 M"},
        {"always in front, standing far back", 50, 250, 150, "V>", "V P1 M P2 G P3",
         "V P1 M P2 G P3"},
        {"always behind, standing in front", 350, 250, 320, "G<", "V P1 M P2 P3 G",
         "V P1 M P2 P3 G"},
        {"a fence always in front lets nobody before it", 350, 250, 150, "2>", "V P1 P2 M G P3",
         "P2 V P1 M G P3"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string flags = c.flags;
        for (const auto& [id, y] :
             {std::pair{'V', c.v}, std::pair{'M', c.m}, std::pair{'G', c.g}}) {
            objItem* walker = Item(id);
            walker->mc->setVisible(y >= 0);
            walker->mc->setY(y);
            walker->AlwaysForward = flags.find(std::string(1, id) + ">") != std::string::npos;
            walker->AlwaysBackward = flags.find(std::string(1, id) + "<") != std::string::npos;
        }
        for (const char* fence : {"P1", "P2", "P3"})
            Engine::FindItem(fence)->AlwaysForward =
                flags.find(fence[1] + std::string(">")) != std::string::npos;
        room->SortCharacters.clear();
        room->BuildSortCharacters();

        world::SortSceneDepths(*room);
        EXPECT_EQ(Order(), c.scene) << "scene sort";
        EXPECT_EQ(room->Movie->getChildIndex(room->Movie->getChildByName("mcFondo")), 0);

        // The slot sort starts from the opposite order, so nothing is left as it happened to be.
        for (objItem* item : room->Items)
            if (item->mc) room->Movie->setChildIndex(item->mc.get(), 1);
        world::ProcessSortRules();
        EXPECT_EQ(Order(), c.slots) << "slot sort";
    }
}

TEST_F(SortRules, WithoutRulesOnlyTheWalkersAreOrdered) {
    room->SortRules.clear();
    room->DefaultSortRule = nullptr;
    Item('V')->mc->setY(100);
    Item('M')->mc->setY(300);
    Item('G')->mc->setY(200);
    world::SortSceneDepths(*room);
    EXPECT_EQ(Order(), "M G V P3 P2 P1");  // the fences keep their order below the walkers
}

TEST_F(SortRules, OverlapCorrectionKeepsAWalkerBehindATallerItemFurtherDownTheRule) {
    // P1 grows into a tall fence whose top reaches y 250; the rule lists it last.
    rt::Clip* tall = Engine::FindItem("P1")->mc->getChildByName("mcGraph")->asClip();
    tall->addChild(Box("alto", 0, 250, 400, 50));
    Engine::FindItem("P1")->UpdateGraphRect();
    Item('M')->mc->setVisible(false);
    Item('G')->mc->setVisible(false);
    Item('V')->mc->setY(285);  // in front of P3 and P2, behind the tall fence's front
    for (const bool correct : {false, true}) {
        room->SortRules.clear();
        room->DefaultSortRule = nullptr;
        rooms::AddSortRule("CUARTO_FILAS", "RULE_VALLAS_AL_REVES", {"P3", "P2", "P1"}, correct);
        world::SortSceneDepths(*room);
        EXPECT_EQ(Order(), correct ? "P3 P2 P1 V G M" : "V P3 P2 P1 G M") << correct;
    }
}

TEST_F(SortRules, ARuleByNameKeepsItsOrderAmongItemsOfOneSide) {
    rooms::AddSortRule("CUARTO_FILAS", "RULE_VALLAS_ATRAS", {"P3", "P1", "NO_EXISTE"});
    objSortRule* rule = room->FindSortRule("RULE_VALLAS_ATRAS");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->nItems, 2);  // the missing item takes no slot
    EXPECT_EQ(rule->nSlots, 3);
    EXPECT_TRUE(
        Logged("SORTRULE WARNING!!!: EL ITEM: NO_EXISTE NO PERTENECE A LA ESCENA:CUARTO_FILAS"));
    EXPECT_EQ(room->DefaultSortRule->Name, room->SortRules.front()->Name);
    const struct {
        const char* p1;
        const char* p3;
        bool swapped;  // P3 comes in front of P1
    } cases[] = {{"BACK", "BACK", true}, {"FRONT", "BACK", false}, {"FRONT", "FRONT", true}};
    for (const auto& c : cases) {
        room->Movie->setChildIndex(Engine::FindItem("P3")->mc.get(), 1);  // P3 behind P1
        Engine::FindItem("P1")->SortType = c.p1;
        Engine::FindItem("P3")->SortType = c.p3;
        rule->Process();
        EXPECT_EQ(room->Movie->getChildIndex(Engine::FindItem("P3")->mc.get()) >
                      room->Movie->getChildIndex(Engine::FindItem("P1")->mc.get()),
                  c.swapped)
            << c.p1 << " " << c.p3;
    }
}

}  // namespace
