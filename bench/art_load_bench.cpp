// Loading the compiled art library (what tools/artc wrote into the assets) with the strict
// loader, as the hosts do at start-up: every file parsed, checked and its paths built.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/art_library.h"

namespace {

void BM_LoadCompiledArt(benchmark::State& state) {
    for (auto _ : state) {
        rt::Library library;
        std::string error;
        if (!library.loadDirectory(VANTOR_ASSET_DIR "/art", &error) ||
            !library.validateReferences(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_LoadCompiledArt)->Unit(benchmark::kMillisecond);

}  // namespace
