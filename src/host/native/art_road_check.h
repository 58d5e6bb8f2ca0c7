// The art check of `vantor-headless --check-art`: the library against the game's table of art
// needs, then the start-up road walked in every language on a fresh headless host, where
// anything the runtime reports and every log line of missing art is a problem.
#pragma once

#include <string>

namespace headless {

// Prints each problem and a summary; 0 when there is none, 1 when there are, 3 when the font or
// the host could not be made.
int CheckArt(const std::string& assetDir);

}  // namespace headless
