// What the game's code needs from the art: one table of rows (see runtime/art_check.h), grouped
// per owning clip class, which the art checker holds the library to. Whoever adds code that
// looks up a clip, child, label or sound adds its row here. What a room's items and flows need
// is derived from them when the rooms are built (game/content_check.h, RoomArtNeeds).
#pragma once

#include <string>
#include <vector>

#include "runtime/art_check.h"

namespace game {

// Every row of every subsystem, in the order of kNeedLists.
std::vector<rt::ArtNeed> ArtNeeds();

// The checker's settings for the game's art: the nine language labels of every caption.
rt::ArtCheckOptions ArtCheckOptions(const std::string& assetDir = "");

}  // namespace game
