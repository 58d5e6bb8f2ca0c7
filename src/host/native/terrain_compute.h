// The computed walk grids of the whole game: a new game on a fresh headless host in the
// development configuration, whose walk-grid build rasterises every scene's terrain and item
// bases and exports them to a development server that answers "SUCCESS" to each request and
// keeps what it receives. tools/walkgrid writes the result as the stored world data; the test
// of the stored data holds it to the same result.
#pragma once

#include <optional>
#include <string>

#include "world/walk_raster.h"

namespace headless {

// Nothing, with the reason, when the game could not be started or the export was not whole.
// Leaves a fresh game session behind.
std::optional<world::ExportedTerrain> ComputeTerrain(const std::string& assetDir,
                                                     std::string* error);

}  // namespace headless
