// tools/walkgrid: writes the stored walk grids and item-base caches (src/world/stored_terrain.cpp)
// from what the game's own computed build exports to its development server. Run it after a
// walk range or an item's base changes in the art, then commit the file:
//   build/native-debug/tools/walkgrid/vantor-walkgrid build/native-debug/assets
//       src/world/stored_terrain.cpp   (one command line)
#include <fstream>
#include <iostream>

#include "host/native/terrain_compute.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vantor-walkgrid ASSET_DIR OUTPUT.cpp\n";
        return 2;
    }
    std::string error;
    const std::optional<world::ExportedTerrain> data = headless::ComputeTerrain(argv[1], &error);
    if (!data) {
        std::cerr << "walkgrid: " << error << "\n";
        return 1;
    }
    for (const world::SceneLists& s : data->scenes)
        std::cout << s.scene << ": " << s.walk.size() << " walk and " << s.terrain.size()
                  << " terrain entries\n";
    for (const world::BaseCacheText& c : data->caches)
        std::cout << c.item << ": " << c.cells << "\n";
    std::ofstream out(argv[2], std::ios::binary);
    out << world::StoredTerrainSource(*data);
    return out ? 0 : 1;
}
