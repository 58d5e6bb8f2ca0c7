// Small text helpers shared by the engine and the shell.
#pragma once

#include <string>
#include <vector>

namespace text {

// The pieces between every occurrence of a non-empty separator ("a;;b" gives "a", "", "b").
inline std::vector<std::string> Split(const std::string& s, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace text
