// The win screen on the ending frame: the heading, the score and the time played in the
// player's language, and the way back to the title (a click, or Enter on it by the keyboard).
#pragma once

#include <string>

#include "runtime/clip.h"

namespace rt {
class Library;
}

class mcWinScreen : public rt::Clip {
public:
    mcWinScreen();
    // Writes the score and the time played, and puts the captions on the player's language.
    void ShowResults();
    static void BackToTitle();
};

namespace shell {

// The score with its thousands grouped as the language writes them ("123.333", "123,333",
// "123 333"); a score that is no finite whole number shows as 0.
std::string ScoreText(double score, const std::string& language);
// Frames of play at the game's frame rate as "m:ss", or "h:mm:ss" from an hour on; a rate that
// is no positive number counts 25 frames a second.
std::string PlayTimeText(double frames, double frameRate);

void RegisterWinScreen(rt::Library& library);

}  // namespace shell
