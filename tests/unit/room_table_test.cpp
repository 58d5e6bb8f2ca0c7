// The table of rooms: 26 scenes numbered in order, names that follow the game's naming rule, and
// the world map's regions that the game frame registers from it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/room_table.h"

namespace {

// The fixture has the same name as the function rooms::RoomTable. Inside these tests a plain
// RoomTable() would mean the class, so the function is called with its namespace.
class RoomTable : public GameTest {};

TEST_F(RoomTable, TwentySixScenesNumberedInOrderWithTheirDerivedNames) {
    // Bound by reference because the pointer check against FindRoom works only on the table
    // itself; a copied vector would have its rows at other addresses.
    const auto& rows = rooms::RoomTable();
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_STREQ(rows.front().sceneId, "CUARTO_LEYENDA");
    EXPECT_STREQ(rows.back().sceneId, "CUARTO_MAPA");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const rooms::RoomRow& r = rows[i];
        SCOPED_TRACE(r.sceneId);
        // Serials start at 1: the row at index 0 has 1 and the one at index 25 has 26, so a row
        // put in the middle shifts those after it.
        EXPECT_EQ(r.serial, static_cast<int>(i) + 1);
        EXPECT_TRUE(ids.insert(r.sceneId).second);
        // The clip is "mc" and the script "ZQ_" ... "Tasks" around the id in camel case.
        const std::string camel = Engine::ToCamelCase(r.sceneId);
        // CUARTO_MUELLE becomes CuartoMuelle, so its clip is mcCuartoMuelle and its script
        // ZQ_CuartoMuelleTasks.
        EXPECT_EQ(r.clip, "mc" + camel);
        EXPECT_EQ(r.script, "ZQ_" + camel + "Tasks");
        EXPECT_EQ(rooms::FindRoom(r.sceneId), &r);
    }
    EXPECT_EQ(rooms::FindRoom("CUARTO_NADA"), nullptr);
    EXPECT_STREQ(rooms::FindRoom("CUARTO_MUELLE")->music, "fondo_celda");
    // A room without music has an empty string, not null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(rooms::FindRoom("CUARTO_LEYENDA")->music, "");
}

TEST_F(RoomTable, TheMapsRegionsComeInTheMapsOrder) {
    std::vector<std::string> order;
    for (const rooms::RoomRow* r : rooms::MapRooms())
        order.push_back(std::string(r->region) + ":" + r->sceneId);
    // 21 of the 26 rooms are on the map, grouped by region; CUARTO_MUELLE, for one, is not. The
    // vectors are compared element by element, so a room in another position fails just as a wrong
    // one does.
    const std::vector<std::string> expected = {"AREA:CUARTO_AREA51",
                                               "AREA:CUARTO_HANGAR51",
                                               "WASHINGTON:CUARTO_PARQUE",
                                               "WASHINGTON:CUARTO_PARQUE2",
                                               "WASHINGTON:CUARTO_FACHADA_OVAL",
                                               "WASHINGTON:CUARTO_PASADIZO",
                                               "WASHINGTON:CUARTO_OVAL",
                                               "WASHINGTON:CUARTO_FACHADA_BANCO",
                                               "WASHINGTON:CUARTO_CALLEJON",
                                               "SELVA:CUARTO_ANACONDA",
                                               "MURKEL:CUARTO_AFUERA_LABORATORIO",
                                               "MURKEL:CUARTO_LABORATORIO",
                                               "NAVE:CUARTO_ESPACIO",
                                               "NAVE:CUARTO_NAVE_NODRIZA",
                                               "NAVE:CUARTO_PREVIO_FORTACHON",
                                               "NAVE:CUARTO_FORTACHON",
                                               "NAVE:CUARTO_TV",
                                               "NAVE:CUARTO_ESTATUA",
                                               "NAVE:CUARTO_VENTILACION",
                                               "NAVE:CUARTO_PILOT",
                                               "NAVE:CUARTO_LANDING"};
    EXPECT_EQ(order, expected);
}

// The capital has its own street music, from the park to the alley; elsewhere the rooms' own.
TEST_F(RoomTable, WashingtonsRoomsPlayTheStreetMusic) {
    int washington = 0;
    for (const rooms::RoomRow* r : rooms::MapRooms()) {
        SCOPED_TRACE(r->sceneId);
        const bool capital = std::string(r->region) == "WASHINGTON";
        washington += capital;
        EXPECT_STREQ(r->music, capital ? "fondo_washington" : "fondo_celda");
    }
    // An empty list from MapRooms would get through the loop with nothing checked; the count rules
    // that out. The seven are those listed under WASHINGTON above.
    EXPECT_EQ(washington, 7);
}

}  // namespace
