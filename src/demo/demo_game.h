// The runtime's demonstration: a lamp, a button and a status text. A click on the button moves
// the root to "Pressed" and lights the lamp; a second click goes back to "Start".
#pragma once

#include <memory>

#include "runtime/clip.h"
#include "runtime/host.h"

namespace demo {

// Makes the "Demo" root from the art library and puts it on the stage; nullptr when the art
// lacks it (the reason is reported through the runtime's problem sink).
std::shared_ptr<rt::Clip> startDemo(const rt::HostServices& host);

}  // namespace demo
