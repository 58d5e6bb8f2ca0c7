// Where a host starts the game: the one place that knows the game's clip classes and the root.
#pragma once

#include <memory>

#include "runtime/host.h"

class Main;

namespace game {

// Registers the game's clip classes with the art library, makes the root clip from the
// library's "Main" symbol and puts it on the stage; nullptr when the art lacks it.
std::shared_ptr<Main> StartGame(const rt::HostServices& host);

// A fresh game session: every subsystem's state back to a fresh page, as loading the game anew
// would. The root of the old session is left to its stage.
void ResetGame();

}  // namespace game
