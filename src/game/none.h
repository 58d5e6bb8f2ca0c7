// How the game's state says "none", one spelling per kind of value:
//   a number not known yet  -> game::kNoNumber (NaN: comparisons with it are false, as the
//                              loop's arithmetic on a clock that has not started relies on)
//   an object               -> nullptr
//   a text                  -> the empty text
//   an answer still to come -> std::nullopt
#pragma once

#include <limits>

namespace game {
inline constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
}  // namespace game
