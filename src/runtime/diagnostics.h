// Where the runtime reports broken content it met and stepped around (a missing symbol, a
// script loop). The host points it at its log; by default the lines go to stderr.
#pragma once

#include <functional>
#include <string>

namespace rt {

using ProblemSink = std::function<void(const std::string&)>;
void setProblemSink(ProblemSink sink);
void reportProblem(const std::string& message);

}  // namespace rt
