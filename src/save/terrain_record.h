// "terrain.txt": the walk grid of every scene as the tasks and item bases have left it, one run
// list a line in registry order ("5,10,-1"), lines joined by CR LF with none after the last; a
// scene without cells gives "-1". Loading replaces every scene's walk run list and rebuilds both
// grids: the bare terrain from the stored world data, the walk grid from the saved list.
//
// Reading refuses (2, one log line, no scene changed) a record whose number of lines is not the
// number of scenes, and any line that is not ascending whole counters closed by -1.
#pragma once

#include <optional>
#include <string>

namespace save {

std::string TerrainsText();
std::optional<int> LoadTerrainsText(const std::string& text);

}  // namespace save
