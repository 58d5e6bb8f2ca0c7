// The language table and the choice of the current language's number and letter.
#include <memory>
#include <string>

#include "engine/engine.h"

namespace {
// Looked up by name in the table InitLanguages fills, so it has to match one of its names letter
// for letter.
const std::string FallbackLanguage = "English";
}

void Engine::AddLanguage(const std::string& name, const std::string& letter, int number,
                         const std::string& code) {
    state().Languages.emplace(name, letter, number, code);
}

// Gives null when no name matches. The comparison is exact, so "english" does not find "English".
objLanguage* Engine::FindLanguage(const std::string& name) {
    return state().Languages.find([&](const objLanguage& l) { return l.Name == name; });
}

void Engine::InitLanguages() {
    AddLanguage("Spanish", "S", 1, "es");
    AddLanguage("English", "E", 2, "en");
    AddLanguage("Portugues", "P", 3, "pt");
    AddLanguage("Frances", "F", 4, "fr");
    AddLanguage("Aleman", "A", 5, "de");
    AddLanguage("Italiano", "I", 6, "it");
    AddLanguage("Ruso", "R", 7, "ru");
    AddLanguage("Chino", "C", 8, "zh");
    AddLanguage("Japones", "J", 9, "ja");
}

// InitLanguages must have run before this: on an empty table both lookups fail, and the number and
// letter keep their earlier values. Without a configuration the wanted name is empty and the
// fallback is used.
void Engine::SetCurrentLanguage() {
    const std::string wanted =
        Engine::ctx().config ? Engine::ctx().config->Language : std::string();
    objLanguage* language = FindLanguage(wanted);
    if (!language) {
        // Every per-language text list is read through LanguageIndex: never leave it unset.
        game::WriteLog("ERROR: No existe el idioma: " + wanted + " , se usa " + FallbackLanguage);
        language = FindLanguage(FallbackLanguage);
        if (!language) return;
    }
    // Number and letter come from the same entry and must change together: "Frances" gives 4 and
    // "F".
    state().LanguageIndex = language->Number;
    state().curLanguageLetter = language->Letter;
}
