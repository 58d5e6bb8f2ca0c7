/*
 * Passes each problem line to one process-wide sink, or to stderr while none is set.
 */
#include "runtime/diagnostics.h"

#include <cstdio>

namespace rt {

static ProblemSink& sink() {
    static ProblemSink s;
    return s;
}

void setProblemSink(ProblemSink s) {
    sink() = std::move(s);
}

void reportProblem(const std::string& message) {
    if (sink())
        sink()(message);
    else
        std::fprintf(stderr, "runtime: %s\n", message.c_str());
}

}  // namespace rt
