// Value comparison, text helpers, the label-frame table, frame labels and random digits.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/services.h"
#include "runtime_fixtures.h"
#include "shell/game_entry.h"
#include "shell/main.h"

namespace {

// Pins down the small helpers that other engine code builds on: comparing loose values, editing
// and searching text, looking up frame numbers by label, and drawing digits. Most checks are plain
// calls with a fixed answer. The label table and the host's random generator are shared engine
// state, so within those two tests the order of the calls matters.
class EngineUtilities : public SessionTest {};

TEST_F(EngineUtilities, CompareValues) {
    struct Case {
        rt::Value left;
        std::string op;
        rt::Value right;
        // Empty when the operator is not one that CompareValues knows, as with "~" and "=>" at the
        // end of the table.
        std::optional<bool> expected;
    };
    // != is not the opposite of =. For "05" and "5", = compares texts and says false, while !=
    // compares the numbers 5 and 5 and says false too. The order operators need a number on both
    // sides, so even "abc" >= "abc" is false.
    const Case cases[] = {
        {"05", "=", "5", false},  // two texts compare as texts
        {"abc", "=", "abc", true},
        {"10", "==", "10", true},
        {5, "=", "5", true},  // a number and a text as numbers
        {5, "==", "05", true},
        {rt::Value(), "=", "", false},
        {"05", ">=", "5", true},
        {"7", "<", "10", true},  // numbers, not text order
        {"7", ">", "10", false},
        {"3", "<=", "3", true},
        {"abc", ">", "1", false},
        {"abc", "<=", "1", false},
        {"abc", ">=", "abc", false},
        {"abc", "!=", "abc", false},  // equal words are not different
        {"abc", "!=", "abd", true},
        {"05", "!=", "5", false},  // two numbers compare as numbers
        {"4", "!=", "5", true},
        {"", "!=", "0", true},  // a blank text is no number
        {rt::Value(), "!=", "ABC", true},
        {"1", "~", "1", std::nullopt},
        {"1", "=>", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.toText() + " " + c.op + " " + c.right.toText());
        EXPECT_EQ(Engine::CompareValues(c.left, c.op, c.right), c.expected);
    }
}

TEST_F(EngineUtilities, TextHelpers) {
    EXPECT_EQ(Engine::ReplaceAll("CUARTO_PARQUE2", "CUARTO_", ""), "PARQUE2");
    EXPECT_EQ(Engine::ReplaceAll("PARQUE", "CUARTO_", "X"), "PARQUE");
    // The new text contains the text searched for. Each of the three letters is replaced once and
    // what was put in is not searched again, or this would never end.
    EXPECT_EQ(Engine::ReplaceAll("aaa", "a", "ba"), "bababa");
    EXPECT_EQ(Engine::ReplaceAll("abc", "", "-"), "a-b-c");  // between every two characters
    // The two bytes C3 B1 are one UTF-8 character, so one dash goes in after the "a" and none
    // between the bytes.
    EXPECT_EQ(Engine::ReplaceAll("a\xC3\xB1", "", "-"), "a-\xC3\xB1");
    EXPECT_EQ(Engine::ReplaceAll("", "", "-"), "");

    EXPECT_EQ(Engine::ToCamelCase("CUARTO_PARQUE"), "CuartoParque");
    EXPECT_EQ(Engine::ToCamelCase("CUARTO_AREA51"), "CuartoArea51");
    EXPECT_EQ(Engine::ToCamelCase("CUARTO_RETURN_EARTH"), "CuartoReturnEarth");
    EXPECT_EQ(Engine::ToCamelCase("muelle"), "Muelle");
    EXPECT_EQ(Engine::Capitalize("hELLO"), "Hello");
    EXPECT_EQ(Engine::Capitalize(""), "");

    EXPECT_TRUE(Engine::InList("MOUSE;ANY", "MOUSE"));
    EXPECT_TRUE(Engine::InList("MOUSE;ANY", "ANY"));
    // Entries between semicolons are matched whole, so the list as a whole is not one of its own
    // entries.
    EXPECT_FALSE(Engine::InList("MOUSE;ANY", "MOUSE;ANY"));
    EXPECT_FALSE(Engine::InList("MOUSE;ANY", "mouse"));
    EXPECT_FALSE(Engine::InList("MOUSE;ANY", ""));
    // An empty list counts as one empty entry, which is why the empty text is found here and not
    // in "MOUSE;ANY".
    EXPECT_TRUE(Engine::InList("", ""));
}

TEST_F(EngineUtilities, LabelFramesAndFrameLabels) {
    EXPECT_EQ(Engine::GetLabelFrame("mcCuarto", "mcPuerta", "Open"), -1);
    // The frame may be given as text: "12" comes back as the number 12.
    Engine::AddLabelFrame("mcCuarto", "mcPuerta", "Open", "12");
    Engine::AddLabelFrame("mcCuarto", "mcPuerta", "Open", 30);  // the first entry wins
    Engine::AddLabelFrame("mcCuarto", "mcPuerta", "Close", 4);
    // The second "Open" is counted although no look-up returns it, so this is the number of calls
    // and not of different labels.
    EXPECT_EQ(Engine::state().nLabelFrames, 3);
    EXPECT_EQ(Engine::GetLabelFrame("mcCuarto", "mcPuerta", "Open"), 12);
    EXPECT_EQ(Engine::GetLabelFrame("mcCuarto", "mcPuerta", "Close"), 4);
    EXPECT_EQ(Engine::GetLabelFrame("mcCuarto", "mcPuerta", "open"), -1);

    rt::testing::TestLibrary lib;
    lib.add("Item", 3).labels = {{"Scene", 1}, {"Inventory", 2}};
    auto item = lib.make("Item");
    EXPECT_TRUE(Engine::HasFrameLabel(item.get(), "Inventory"));
    EXPECT_FALSE(Engine::HasFrameLabel(item.get(), "inventory"));
    EXPECT_FALSE(Engine::HasFrameLabel(nullptr, "Inventory"));
    // A clip without labels answers false, just as a null clip does.
    rt::Clip bare;
    EXPECT_FALSE(Engine::HasFrameLabel(&bare, "Inventory"));
}

TEST_F(EngineUtilities, RandomDigits) {
    rt::Random random(42);
    // The host keeps a plain pointer to a local generator, so the generator must live as long as
    // digits are drawn from it.
    Main::ctx().host.random = &random;
    for (int round = 0; round < 20; ++round) {
        // The second argument forbids repeats and the third moves the range: 1 to 9 when false, 0
        // to 8 when true. Either way there are nine digits to draw from.
        const std::string four = Engine::RandomDigits(4, true, false);
        ASSERT_EQ(four.size(), 4u);
        EXPECT_EQ(std::set<char>(four.begin(), four.end()).size(), 4u);
        for (char d : four) EXPECT_TRUE(d >= '1' && d <= '9') << four;

        // More than nine without repeats stops at all nine digits.
        const std::string all = Engine::RandomDigits(12, true, true);
        EXPECT_EQ(std::set<char>(all.begin(), all.end()),
                  (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8'}));

        const std::string many = Engine::RandomDigits(15, false, true);
        ASSERT_EQ(many.size(), 15u);
        for (char d : many) EXPECT_TRUE(d >= '0' && d <= '8') << many;
    }
    EXPECT_EQ(Engine::RandomDigits(0, false, false), "");

    // The digits come from the host's generator: the same seed gives the same digits.
    rt::Random a(7), b(7);
    // Each run gets a generator of its own that has drawn nothing yet. Drawing twice from the same
    // one would go on along its sequence and give other digits.
    Main::ctx().host.random = &a;
    const std::string first = Engine::RandomDigits(9, false, false);
    Main::ctx().host.random = &b;
    EXPECT_EQ(Engine::RandomDigits(9, false, false), first);
}

}  // namespace
