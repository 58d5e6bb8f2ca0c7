// A plain driver for the fuzz targets where libFuzzer is not at hand: it reads a seed corpus,
// runs every seed once, then runs mutated inputs (bit flips, cuts, splices, the saved game's
// separators and line ends inserted, numbers made huge), the same runs for the same seed.
//
//   vantor_fuzz_X [--runs N] [--seed S] [--max-len N] [--timeout SECONDS] [--seconds T]
//                 SEED_FILE_OR_DIR...
//
// An input that crashes, trips a sanitizer or hangs is written to crash-<target>-<run>.txt in
// the working directory before the process ends, so it can be replayed (pass the file alone,
// with --runs 0).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_game.h"

// The sanitizers' death callback, only where a sanitizer is linked in (the header is there
// either way; the function is not).
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_SANITIZED 1
#endif
#endif
#if defined(VANTOR_SANITIZED) && defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define VANTOR_HAS_SANITIZER_CALLBACK 1
#endif
#endif

namespace {

// What the crash handlers write: the input being run.
const std::string* gCurrent = nullptr;
char gCrashName[256] = "crash.txt";

void WriteCurrent() {
    if (!gCurrent) return;
    const int fd = ::open(gCrashName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const char* at = gCurrent->data();
    std::size_t left = gCurrent->size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n <= 0) break;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    const char note[] = "\nfuzz: the input is in ";
    (void)!::write(2, note, sizeof note - 1);
    (void)!::write(2, gCrashName, std::strlen(gCrashName));
    (void)!::write(2, "\n", 1);
}

void OnSignal(int signal) {
    WriteCurrent();
    if (signal == SIGALRM) {
        const char note[] = "fuzz: an input ran past the time limit (a hang)\n";
        (void)!::write(2, note, sizeof note - 1);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal == SIGALRM ? SIGABRT : signal);
}

struct Options {
    long runs = 10000;
    unsigned long long seed = 1;
    std::size_t maxLen = 1 << 20;
    unsigned timeout = 20;
    double seconds = 0;  // 0: no time budget
    std::vector<std::string> inputs;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue)
            o.runs = std::atol(argv[++i]);
        else if (a == "--seed" && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--max-len" && hasValue)
            o.maxLen = static_cast<std::size_t>(std::atol(argv[++i]));
        else if (a == "--timeout" && hasValue)
            o.timeout = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--seconds" && hasValue)
            o.seconds = std::atof(argv[++i]);
        else if (a.rfind("--", 0) == 0)
            return false;
        else
            o.inputs.push_back(a);
    }
    return true;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadSeeds(const std::vector<std::string>& inputs) {
    std::vector<std::filesystem::path> files;
    for (const std::string& input : inputs) {
        std::error_code error;
        if (std::filesystem::is_directory(input, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(input, error))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(input, error)) {
            files.push_back(input);
        } else {
            std::fprintf(stderr, "fuzz: no seed file or folder %s (skipped)\n", input.c_str());
        }
    }
    std::sort(files.begin(), files.end());  // the same order on every machine
    std::vector<std::string> seeds;
    for (const auto& file : files) seeds.push_back(ReadFile(file));
    return seeds;
}

// The texts the saved game gives meaning to, and numbers a reader must not trust.
const char* const kTokens[] = {"_$#|_", "_$|#_", "#@&", "%&%", "%",  "&",  "#",  "\r\n",
                               "\r",    "\n",    "U%",  "N%",  "S%", "A%", "M%", "DESIGN"};
const char* const kNumbers[] = {"99999999999999999999",
                                "1e308",
                                "-1e308",
                                "2147483648",
                                "-2147483649",
                                "4294967296",
                                "NaN",
                                "-0",
                                "0.5",
                                "1e-320",
                                "-1",
                                "0",
                                "Infinity"};

class Mutator {
public:
    Mutator(unsigned long long seed, std::size_t maxLen) : rng_(seed), maxLen_(maxLen) {}

    std::string mutate(const std::vector<std::string>& seeds) {
        std::string text = seeds.empty() ? std::string() : seeds[below(seeds.size())];
        const std::size_t steps = 1 + below(4);
        for (std::size_t i = 0; i < steps; ++i) step(text, seeds);
        if (text.size() > maxLen_) text.resize(maxLen_);
        return text;
    }

private:
    std::size_t below(std::size_t n) { return n == 0 ? 0 : rng_() % n; }
    std::size_t at(const std::string& text) { return below(text.size() + 1); }

    void step(std::string& text, const std::vector<std::string>& seeds) {
        switch (below(9)) {
            case 0:  // a bit flip
                if (!text.empty()) text[below(text.size())] ^= static_cast<char>(1 << below(8));
                break;
            case 1:  // a random byte
                if (!text.empty()) text[below(text.size())] = static_cast<char>(rng_());
                break;
            case 2: {  // a cut
                const std::size_t from = at(text);
                text.erase(from, below(std::min<std::size_t>(text.size() - from, 256) + 1));
                break;
            }
            case 3:  // cut off the end
                text.resize(at(text));
                break;
            case 4: {  // a piece of the text repeated
                const std::size_t from = at(text);
                const std::string piece = text.substr(from, below(64) + 1);
                text.insert(at(text), piece);
                break;
            }
            case 5: {  // spliced with another seed
                if (seeds.empty()) break;
                const std::string& other = seeds[below(seeds.size())];
                const std::size_t from = at(other);
                text = text.substr(0, at(text)) + other.substr(from);
                break;
            }
            case 6:
            case 7:  // a separator, a line end or a type code
                text.insert(at(text), kTokens[below(std::size(kTokens))]);
                break;
            case 8: {  // a number made huge, or made strange
                std::size_t from = at(text);
                while (from < text.size() && !std::isdigit(static_cast<unsigned char>(text[from])))
                    ++from;
                std::size_t end = from;
                while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                    ++end;
                text.replace(from, end - from, kNumbers[below(std::size(kNumbers))]);
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    std::size_t maxLen_;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--seed S] [--max-len N] [--timeout SECONDS] "
                     "[--seconds T] SEED_FILE_OR_DIR...\n",
                     argv[0]);
        return 2;
    }
    const std::string target = std::filesystem::path(argv[0]).filename().string();
    const std::vector<std::string> seeds = ReadSeeds(o.inputs);
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGALRM}) ::signal(s, OnSignal);
#ifdef VANTOR_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(WriteCurrent);
#endif

    // Starting the game is not a run: it would count against the first seed's time limit.
    fuzzing::StartPierOnce();
    Mutator mutator(o.seed, o.maxLen);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long done = 0;
    std::string input;
    const long total = static_cast<long>(seeds.size()) + o.runs;
    for (long run = 0; run < total; ++run) {
        if (o.seconds > 0 && elapsed() >= o.seconds) break;
        input = run < static_cast<long>(seeds.size()) ? seeds[run] : mutator.mutate(seeds);
        std::snprintf(gCrashName, sizeof gCrashName, "crash-%s-%ld.txt", target.c_str(), run);
        gCurrent = &input;
        ::alarm(o.timeout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const unsigned char*>(input.data()), input.size());
        ::alarm(0);
        gCurrent = nullptr;
        ++done;
    }
    const double seconds = elapsed();
    std::printf("%s: %ld runs (%zu seeds, seed %llu) in %.1f s, %.0f runs/s, 0 crashes\n",
                target.c_str(), done, seeds.size(), o.seed, seconds,
                seconds > 0 ? done / seconds : 0.0);
    return 0;
}
