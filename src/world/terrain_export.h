// The developer export of the walk grids: in the development configuration the walk-grid build
// computes every scene's grids from its art (the terrain, then each item's base), then sends the
// development server, one scene per request and each after the previous answer, the grid line
// "AddTerrainMap('ID',[walk,-1],[terrain,-1]);" and the base-cache lines
// "AddItemBaseCache('ITEM','row;col;count|...');" (";" for a scene without caches). The release
// configuration reads what tools/walkgrid made of those lines (stored_terrain.cpp). Without a
// server each export ends at its first request and play begins all the same.
#pragma once

#include <string>

class objScene;

namespace world {

// The grid line and the cache lines (CR LF after each) of a scene.
std::string TerrainExportLine(const objScene& scene);
std::string ItemBaseExportLines(const objScene& scene);
// The query of a request: game, file and data (the last two URL-encoded), time.
std::string ExportQuery(const std::string& file, const std::string& data);
std::string UrlEncode(const std::string& text);
std::string UrlDecode(const std::string& text);

// Starts the grid export once the computed build is done.
void StartTerrainExport();
// The walk-grid step while an export runs: the answer of the last request, then the next one.
// False when no export runs.
bool TerrainExportStep();

}  // namespace world
