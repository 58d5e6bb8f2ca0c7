/*
 * Checks that numbers, texts and dynamic values convert as they do in JavaScript, and that named
 * fields keep their order. The number tests run tables of inputs through the js helpers; the rest
 * build Value and Fields objects directly and read them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/value.h"

using namespace rt;

// The cases sit on both sides of the switch to exponents: 1e20 and 0.000001 are written out, 1e21
// and 1e-7 are not. Minus zero loses its sign.
TEST(JsNumbers, NumberToText) {
    const struct {
        double n;
        const char* text;
    } cases[] = {{250, "250"},
                 {0.5, "0.5"},
                 {-3, "-3"},
                 {1e21, "1e+21"},
                 {1e20, "100000000000000000000"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1e-7, "1e-7"},
                 {0.000001, "0.000001"},
                 {NAN, "NaN"},
                 {INFINITY, "Infinity"},
                 {-INFINITY, "-Infinity"},
                 {-0.0, "0"},
                 {123.456, "123.456"},
                 {2.5e-10, "2.5e-10"}};
    for (const auto& c : cases) EXPECT_EQ(js::numberToText(c.n), c.text) << c.text;
}

TEST(JsNumbers, TextToNumber) {
    const struct {
        const char* text;
        double n;
    } cases[] = {{"", 0},       {"  ", 0},    {"42", 42},  {" 7 ", 7}, {"-1.5", -1.5},
                 {"1e3", 1000}, {"0x1F", 31}, {".5", 0.5}, {"+2", 2},  {"Infinity", INFINITY}};
    for (const auto& c : cases) EXPECT_EQ(js::textToNumber(c.text), c.n) << c.text;
    // The whole text must be a number, so "12px" is not 12. The C library's strtod would accept
    // "inf" and "nan". NaN equals nothing, itself included, hence isnan.
    for (const char* junk : {"abc", "12px", "inf", "nan", "0x", "1e", "--1", "0xZZ"})
        EXPECT_TRUE(std::isnan(js::textToNumber(junk))) << junk;
}

TEST(JsNumbers, RoundHalvesUpward) {
    EXPECT_EQ(js::round(2.5), 3);
    // Halves go toward positive infinity; std::round would give -3 here.
    EXPECT_EQ(js::round(-2.5), -2);
    EXPECT_EQ(js::round(-2.6), -3);
    EXPECT_EQ(js::round(0.49), 0);
}

TEST(JsNumbers, Utf16Length) {
    EXPECT_EQ(js::utf16Length("hola"), 4u);
    // Five bytes in UTF-8 but four units: the count is not of bytes.
    EXPECT_EQ(js::utf16Length("niño"), 4u);
    EXPECT_EQ(js::utf16Length("Жук"), 3u);
    EXPECT_EQ(js::utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji, two units
    EXPECT_EQ(js::utf16Length("\xC3"), 1u);              // a broken byte still counts once
}

TEST(Values, ConversionsAndEquality) {
    EXPECT_EQ(Value().toText(), "undefined");
    EXPECT_EQ(Value(nullptr).toText(), "null");
    EXPECT_EQ(Value(true).toText(), "true");
    EXPECT_EQ(Value("12").toNumber(), 12);
    EXPECT_TRUE(std::isnan(Value().toNumber()));
    EXPECT_FALSE(Value("").toBool());
    // Text is false only when empty, even if it reads as the number 0.
    EXPECT_TRUE(Value("0").toBool());
    EXPECT_FALSE(Value(0.0).toBool());
    EXPECT_TRUE(Value(1).strictEquals(Value(1.0)));
    EXPECT_FALSE(Value(1).strictEquals(Value("1")));
    // An undefined entry in a list gives empty text, not "undefined" as it does alone.
    EXPECT_EQ(Value(ValueList{Value(1), Value("a"), Value()}).toText(), "1,a,");
    int calls = 0;
    Value fn(Function([&](const ValueList& args) {
        ++calls;
        return Value(static_cast<double>(args.size()));
    }));
    EXPECT_EQ(fn.call({Value(1), Value(2)}).toNumber(), 2);
    // Calling something that is no function yields undefined and does not throw.
    EXPECT_TRUE(Value(3).call().isUndefined());
    EXPECT_EQ(calls, 1);
}

TEST(Values, FieldsKeepInsertionOrder) {
    Fields f;
    f.set("padre", Value(1));
    f.set("Task", Value());
    f.set("Alpha", Value(2));
    f.set("padre", Value(3));  // replacing keeps the place
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f.entries()[0].first, "padre");
    EXPECT_EQ(f.entries()[0].second.toNumber(), 3);
    // A field holding undefined is still present; only has() tells it from a missing one.
    EXPECT_TRUE(f.has("Task"));
    EXPECT_TRUE(f.get("Task").isUndefined());
    EXPECT_TRUE(f.remove("Task"));
    EXPECT_FALSE(f.has("Task"));
    // Removing the middle entry moves "Alpha" from index 2 to 1.
    EXPECT_EQ(f.entries()[1].first, "Alpha");
}
