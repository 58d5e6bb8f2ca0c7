// What a room adds after its first tables (rooms::AnswerLater) comes after every room's own
// items: the pier's look lines come after the map's, the last room of the table, which builds all
// of its items in its first tables.
#include <gtest/gtest.h>

#include "pier_fixture.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

TEST_F(PlayingOnThePier, ARoomsLaterAnswersComeAfterEveryRoomsItems) {
    const objItem* boat = Engine::FindItem("AUX_BOTE");
    const objItem* rope = Engine::FindItem("AUX_SOGA");
    ASSERT_TRUE(boat && rope);
    int lastOfTheMap = 0;
    for (int n = 1; n <= Engine::world().Items.count(); ++n) {
        const objItem* item = Engine::world().Items.at(n);
        if (item->Scene && item->Scene->Name == "CUARTO_MAPA") lastOfTheMap = n;
    }
    EXPECT_GT(boat->SerialIndex, lastOfTheMap);
    EXPECT_EQ(rope->SerialIndex, boat->SerialIndex + 1);
    EXPECT_TRUE(Engine::state().RoomAnswers.empty()) << "the passes are run once and let go";
    EXPECT_EQ(boat->Scene->Name, "CUARTO_MUELLE");
}

}  // namespace
