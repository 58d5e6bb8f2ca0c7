// MAP tasks on the world map's clip, the map room's mcCuartoMapa in the root, given the parts a
// map drawn with signs, places and crosses would have: what each kind shows and hides, the map's
// own redraw and the mark of the room just left; parts the map lacks are skipped. On the pier of
// the test room of tests/unit/rooms/cuarto_cambios.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/lookup.h"
#include "room_tasks_fixture.h"

namespace {

struct MapTasks : RoomTasks {
    rt::Container* map = nullptr;
    std::vector<std::shared_ptr<rt::Clip>> parts;
    int redraws = 0;

    rt::Clip* Part(const std::string& name) {
        return static_cast<rt::Clip*>(map->getChildByName(name));
    }
    // The second park's sign, place and cross, and the pier's mark, all hidden and still, and
    // the map's redraw.
    void PutParts() {
        map = game::findChild(Engine::ctx().root, "mcCuartoMapa")->asContainer();
        ASSERT_NE(map, nullptr);
        for (const char* name : {"mcSignoParque2", "mcParque2Mapa", "mcEquisParque2", "mcMuelle"}) {
            auto part = std::make_shared<rt::Clip>();
            part->setName(name);
            part->setVisible(false);
            part->stop();
            map->addChild(part);
            parts.push_back(part);
        }
        map->fields.set("UpdateMap", rt::Value(rt::Function([this](const rt::ValueList&) {
                            ++redraws;
                            return rt::Value();
                        })));
    }
    void TearDown() override {
        for (const auto& part : parts) map->removeChild(part.get());
        if (map) map->fields.set("UpdateMap", rt::Value());
        RoomTasks::TearDown();
    }
    void RunMap(const char* kind) {
        objTask* t = Task("MAP");
        t->Subtype = kind;
        t->val = "CUARTO_PARQUE2";
        Engine::RemoveAction("HECHO_MAP");
        Run("MAP");
    }
};

TEST_F(MapTasks, EachKindShowsItsPartsAndTheUpdatesPlayTheMarkOfTheRoomLeft) {
    // The room just left is the pier.
    Run("A_OVAL");
    ASSERT_EQ(Engine::world().PrevScene->Name, "CUARTO_MUELLE");
    PutParts();
    const struct {
        const char* kind;
        bool sign, place, cross, mark;
        int redraws;
    } cases[] = {
        {"SHOW", false, true, false, false, 0},
        {"SHOW_X", false, true, true, false, 0},
        {"UPDATE", true, false, false, true, 1},
        {"SHOW_UPDATE", false, true, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const char* name : {"mcParque2Mapa", "mcEquisParque2", "mcMuelle"}) {
            Part(name)->setVisible(false);
            Part(name)->stop();
        }
        Part("mcSignoParque2")->setVisible(true);
        redraws = 0;
        RunMap(c.kind);
        EXPECT_TRUE(Went("MAP"));
        EXPECT_EQ(Part("mcSignoParque2")->visible(), c.sign);
        EXPECT_EQ(Part("mcParque2Mapa")->visible(), c.place);
        EXPECT_EQ(Part("mcEquisParque2")->visible(), c.cross);
        EXPECT_EQ(Part("mcMuelle")->visible(), c.mark);
        EXPECT_EQ(Part("mcMuelle")->isPlaying(), c.mark);
        EXPECT_EQ(redraws, c.redraws);
    }
}

TEST_F(MapTasks, WithoutTheMapsPartsTheTaskOnlyFinishes) {
    for (const char* kind : {"SHOW", "SHOW_X", "UPDATE", "SHOW_UPDATE"}) {
        SCOPED_TRACE(kind);
        RunMap(kind);
        EXPECT_TRUE(Went("MAP"));
        EXPECT_FALSE(Engine::state().GameOver);
    }
}

}  // namespace
