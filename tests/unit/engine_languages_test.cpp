// The language table and the current language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "shell/as2.h"
#include "shell/log.h"
#include "shell/main.h"

namespace {

// Fills the language table with InitLanguages and checks that numbers 1 to 9 give its entries,
// that FindLanguage hands back the table's own entry on an exact name alone, and that
// SetCurrentLanguage turns the root's Language text into an index and a letter. Both tests fill
// the table before reading it. The second also shares a Main with the engine through Main::SetRoot
// and takes it away before the end.
class EngineLanguages : public GameTest {};

TEST_F(EngineLanguages, NineLanguagesInTheirOrder) {
    Engine::InitLanguages();
    struct Row {
        const char *name, *letter, *iso;
    };
    const Row rows[] = {{"Spanish", "S", "es"}, {"English", "E", "en"}, {"Portugues", "P", "pt"},
                        {"Frances", "F", "fr"}, {"Aleman", "A", "de"},  {"Italiano", "I", "it"},
                        {"Ruso", "R", "ru"},    {"Chino", "C", "zh"},   {"Japones", "J", "ja"}};
    const auto& languages = Engine::state().Languages;
    ASSERT_EQ(languages.count(), 9);
    // Numbers start at 1, so 0 and 10 lie just outside the table and give null. Number n is
    // compared with row n - 1 below.
    EXPECT_EQ(languages.at(0), nullptr);
    EXPECT_EQ(languages.at(10), nullptr);
    for (int n = 1; n <= 9; ++n) {
        const objLanguage& l = *languages.at(n);
        EXPECT_EQ(l.Number, n);
        EXPECT_EQ(l.SerialIndex, n);
        EXPECT_EQ(l.Name, rows[n - 1].name);
        EXPECT_EQ(l.Letter, rows[n - 1].letter);
        EXPECT_EQ(l.IsoCode, rows[n - 1].iso);
    }
    EXPECT_EQ(Engine::FindLanguage("Ruso"), languages.at(7));
    EXPECT_EQ(Engine::FindLanguage("ruso"), nullptr);
    EXPECT_EQ(Engine::FindLanguage("Rus"), nullptr);
    EXPECT_EQ(Engine::FindLanguage(""), nullptr);
}

TEST_F(EngineLanguages, CurrentLanguageFallsBackToEnglish) {
    Engine::InitLanguages();
    auto main = std::make_shared<Main>();
    Main::SetRoot(main.get());
    struct Case {
        std::string language;
        int index;
        std::string letter;
        bool lines;
    };
    const Case cases[] = {
        {"Frances", 4, "F", false}, {"Japones", 9, "J", false}, {"Klingon", 2, "E", true},
        {"frances", 2, "E", true},  {"", 2, "E", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        lines.clear();
        // Back to 0, the number of no language, so that an index left by the case before cannot
        // pass for this one's.
        Engine::state().LanguageIndex = 0;
        main->Language = c.language;
        Engine::SetCurrentLanguage();
        EXPECT_EQ(Engine::state().LanguageIndex, c.index);
        EXPECT_EQ(Engine::state().curLanguageLetter, c.letter);
        EXPECT_EQ(lines.size(), c.lines ? 1u : 0u);
    }
    // SetRoot was given a bare pointer and main dies with this test, so the root must be cleared
    // here. With no root to read a language from, English is chosen.
    Main::SetRoot(nullptr);
    Engine::SetCurrentLanguage();
    EXPECT_EQ(Engine::state().LanguageIndex, 2);
}

}  // namespace
