// A summary of where the game stands, for the hosts' test hooks: the headless driver's --state
// file and the page's debug export write the same fields. Reads only; empty before the game
// has reached the stage.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// GameState, versions, language, storage, the title page, and once the world is loaded its
// counts, the current scene, the active character and each character's scene, place and label.
nlohmann::json StateSummary();

}  // namespace game
