// tools/walkgrid: writes the scenes' stored walk grids (src/world/stored_terrain.cpp) from the
// compiled art. Run it after a scene's mcWalkRange changes, then commit the file:
//   build/native-debug/tools/walkgrid/vantor-walkgrid build/native-debug/assets
//       src/world/stored_terrain.cpp   (one command line)
// A room of the room table whose art is not in the library is left out, with a line saying so.
#include <fstream>
#include <iostream>

#include "rooms/room_table.h"
#include "runtime/art_library.h"
#include "world/walk_raster.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vantor-walkgrid ASSET_DIR OUTPUT.cpp\n";
        return 2;
    }
    rt::Library library;
    std::string error;
    if (!library.loadDirectory(std::string(argv[1]) + "/art", &error))
        std::cerr << "art: " << error << "\n";
    std::vector<world::SceneLists> scenes;
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        auto clip = library.createClip(room.clip);
        if (!clip) {
            std::cout << room.sceneId << ": no art (" << room.clip << "), left out\n";
            continue;
        }
        world::SceneLists lists{room.sceneId, {-1}, {-1}};
        if (auto grid = world::RasterizeWalkRange(*clip)) {
            lists.walk = lists.terrain = world::WriteRunList(grid->grid);
            std::cout << room.sceneId << ": " << grid->rows << " x " << grid->cols << ", "
                      << world::CountWalkable(grid->grid) << " walkable cells\n";
        } else {
            std::cout << room.sceneId << ": no mcWalkRange, nothing walkable\n";
        }
        scenes.push_back(lists);
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << world::StoredTerrainSource(scenes);
    return out ? 0 : 1;
}
