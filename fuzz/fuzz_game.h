// The game the fuzz targets read into: a new game on the headless host, played until the player
// has control on the pier, started once per process (the first input pays for it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fuzzing {

// Starts the game on the first call; aborts with a message when it cannot start, since every
// input after that would test nothing.
void StartPierOnce();

// Log lines written since the last call (the development log is on, its lines caught here).
std::vector<std::string> TakeLog();

// Aborts with the message and the input's first bytes: a property of the target broke.
[[noreturn]] void Broke(const std::string& what, const std::string& input);

}  // namespace fuzzing

// The entry point every target defines, as libFuzzer calls it, and the set-up before the first
// input (fuzz_game.cpp).
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
