// The nine language names the game knows, in their fixed order (number 1 to 9). They are also
// the frame labels of every clip that shows text.
#pragma once

#include <string>

namespace shell {

inline constexpr const char* kLanguageNames[9] = {
    "Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso", "Chino", "Japones"};

inline bool IsLanguageName(const std::string& name) {
    for (const char* n : kLanguageNames)
        if (name == n) return true;
    return false;
}

}  // namespace shell
