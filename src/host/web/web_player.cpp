// What the player's module leaves out of the start: the runtime's demonstration and the tests'
// choice of the first room belong to the tests' module (web_test_hooks.cpp).
#include "host/web/web_host.h"

namespace web {

std::optional<bool> startDemo(const rt::HostServices&) {
    return std::nullopt;
}

void chooseStartScene() {}

}  // namespace web
