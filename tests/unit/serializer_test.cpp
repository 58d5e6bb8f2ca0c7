// One sync routine per record, driven both ways; strict, all-or-nothing reading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "save/serializer.h"

using save::RecordFormat;
using save::Serializer;
using ::testing::HasSubstr;

namespace {

// A record of every kind of value, a list of sub-records and one nested sub-record.
struct Slot {
    std::string Name;
    int Score = 0;
};
struct Sample {
    bool Flag = false;
    int Count = 0;
    double Ratio = 0;
    std::string Label;
    std::vector<Slot> Slots;
    Slot Best;
};

// The same calls write and read, so their order is the record's layout. Swapping two lines here
// would still round-trip, but it would no longer match kFilledText or older text.
void syncSlot(Serializer& s, Slot& v) {
    s.sync(v.Name);
    s.sync(v.Score);
}

// Error messages count values from 1 in this order: the four plain fields are 1 to 4, the list's
// length is 5, and its items follow. For filled() the two slots take 6 to 9 and Best takes 10 and
// 11.
void syncSample(Serializer& s, Sample& v) {
    s.sync(v.Flag);
    s.sync(v.Count);
    s.sync(v.Ratio);
    s.sync(v.Label);
    s.syncList(v.Slots, syncSlot);
    syncSlot(s, v.Best);
}

Sample filled() {
    return Sample{true, -12, 0.5, "hola mundo", {{"A", 1}, {"B", 2}}, {"C", 3}};
}

// syncList puts the number of items before them, here the first "2". With the default format the
// last value is followed by a separator too, which is what lets the reader notice a cut-off end.
const std::string kFilledText =
    "true\r\n-12\r\n0.5\r\nhola mundo\r\n2\r\nA\r\n1\r\nB\r\n2\r\nC\r\n3\r\n";

// Sample has no equality operator, so the tests compare two samples by writing both and comparing
// the texts. A failed write is reported here but does not stop the calling test.
std::string textOf(const Sample& v, const RecordFormat& format = {}) {
    std::string text, error;
    EXPECT_TRUE(save::writeRecord(v, syncSample, &text, format, &error)) << error;
    return text;
}

TEST(Serializer, OneRoutineWritesAndReadsARecord) {
    EXPECT_EQ(textOf(filled()), kFilledText);

    Sample back;
    std::string error;
    ASSERT_TRUE(save::readRecord(kFilledText, back, syncSample, {}, &error)) << error;
    EXPECT_EQ(textOf(back), kFilledText);
    EXPECT_EQ(back.Slots.size(), 2u);
    EXPECT_EQ(back.Best.Name, "C");

    // Values between separators, on one line.
    const RecordFormat line{";", false};
    // With the second member false the separator stands between values and not after the last one:
    // eleven values, ten semicolons.
    EXPECT_EQ(textOf(filled(), line), "true;-12;0.5;hola mundo;2;A;1;B;2;C;3");
    ASSERT_TRUE(save::readRecord(textOf(filled(), line), back, syncSample, line, &error)) << error;
    EXPECT_EQ(textOf(back), kFilledText);

    // An empty list, an empty text.
    Sample sparse;
    // Seven values: the empty label and the empty name of Best are empty lines, and the empty list
    // is a bare 0 with no items after it.
    EXPECT_EQ(textOf(sparse), "false\r\n0\r\n0\r\n\r\n0\r\n\r\n0\r\n");
    // The target still holds two slots from the read before, so the comparison below also shows
    // that reading replaces a list instead of adding to it.
    ASSERT_TRUE(save::readRecord(textOf(sparse), back, syncSample, {}, &error)) << error;
    EXPECT_EQ(textOf(back), textOf(sparse));
}

TEST(Serializer, NumbersReadBackAsWritten) {
    // 0.1 and 1/3 have no exact binary form and need enough digits to come back bit for bit.
    // 5e-324 is the smallest positive double and 1.7e308 is close to the largest.
    const double doubles[] = {0.1,     1.0 / 3, 1e21, -1e-7,    5e-324,
                              1.7e308, -0.0,    NAN,  INFINITY, -INFINITY};
    for (double d : doubles) {
        Sample v;
        v.Ratio = d;
        Sample back;
        ASSERT_TRUE(save::readRecord(textOf(v), back, syncSample)) << d;
        // NaN is unequal to itself and needs its own test. The == treats -0.0 and 0.0 as equal, so
        // the sign of a zero is not compared.
        EXPECT_TRUE(back.Ratio == d || (std::isnan(d) && std::isnan(back.Ratio))) << d;
    }
    for (int i : {0, 7, -7, 999999999, -999999999}) {
        Sample v;
        v.Count = i;
        Sample back;
        ASSERT_TRUE(save::readRecord(textOf(v), back, syncSample)) << i;
        EXPECT_EQ(back.Count, i);
    }
}

TEST(Serializer, BrokenRecordsAreRefusedAndLeaveTheTargetAsItWas) {
    // kFilledText with value `n` (from 1) replaced.
    const auto withValue = [](int n, const std::string& text) {
        std::vector<std::string> lines;
        std::string rest = kFilledText;
        // Each round takes the text before the next separator and erases it together with the two
        // separator characters. kFilledText ends in a separator, so nothing is left over when the
        // search fails.
        for (std::size_t at; (at = rest.find("\r\n")) != std::string::npos; rest.erase(0, at + 2))
            lines.push_back(rest.substr(0, at));
        lines[n - 1] = text;
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        return out;
    };
    struct Case {
        std::string text;
        const char* error;
        RecordFormat format = {};
    };
    // The three shortened texts differ: one character less leaves a lone "\r", two leave "3" with
    // no separator, and three leave a well-formed record of ten values, so value 11 is missing. A
    // claimed length of 3 makes the list swallow Best's two values, and Best then asks for value
    // 12. The length 99999 is checked against the 6 values left before items are read. The last
    // case sets a limit of 20 characters on a text of 49.
    const Case cases[] = {
        {"", "value 1 is missing: the record holds 0"},
        {kFilledText.substr(0, kFilledText.size() - 1), "the record was cut short"},
        {kFilledText.substr(0, kFilledText.size() - 2), "the record was cut short"},
        {kFilledText.substr(0, kFilledText.size() - 3), "value 11 is missing"},
        {"true\n-12\n0.5\nx\n0\nC\n3\n", "the record was cut short"},
        {withValue(1, "yes"), "value 1 'yes' is not true or false"},
        {withValue(1, "True"), "value 1 'True' is not true or false"},
        {withValue(2, "1.5"), "value 2 '1.5' is not a whole number"},
        {withValue(2, "12345678901"), "value 2 '12345678901' is not a whole number"},
        {withValue(2, ""), "value 2 '' is not a whole number"},
        {withValue(3, "abc"), "value 3 'abc' is not a number"},
        {withValue(3, ""), "value 3 '' is not a number"},
        {withValue(5, "3"), "value 12 is missing"},  // the list claims one slot more
        {withValue(5, "99999"), "a list of 99999 items, with 6 values left"},
        {withValue(5, "-1"), "a list of -1 items"},
        {withValue(7, "x" + std::string(100, 'y')), "value 7 'xyyy"},
        {kFilledText + "extra\r\n", "1 values left over after value 11"},
        {kFilledText, "characters, more than 20", RecordFormat{"\r\n", true, false, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample target = filled();
        // Makes the target differ from what the texts hold. Many cases fail after the label has
        // been read, and a value stored too early would show in the comparison with the text taken
        // before.
        target.Label = "untouched";
        const std::string before = textOf(target);
        std::string error;
        EXPECT_FALSE(save::readRecord(c.text, target, syncSample, c.format, &error));
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_EQ(textOf(target), before);
    }
    // Left-over values are fine where the format ignores them.
    Sample target;
    EXPECT_TRUE(save::readRecord(kFilledText + "extra\r\n", target, syncSample,
                                 RecordFormat{"\r\n", true, true}));
}

TEST(Serializer, FallbacksStandInForMissingOrUnreadableValues) {
    // These defaults differ from the fallbacks passed to syncOr, so a field that the sync routine
    // left alone would be told apart from one that got its fallback.
    struct Options {
        bool On = false;
        int Level = 0;
        double Volume = 0;
        std::string Name = "?";
    };
    const auto sync = [](Serializer& s, Options& v) {
        s.syncOr(v.On, true);
        s.syncOr(v.Level, 2);
        s.syncOr(v.Volume, 1.0);
        s.syncOr(v.Name, "none");
    };
    const RecordFormat format{";", false};
    struct Case {
        const char* text;
        bool on;
        int level;
        double volume;
        const char* name;
    };
    // The second record ends after one value, so the other three are missing and take their
    // fallbacks. In "no;five;;" all four values are there: the empty third is not a number and
    // falls back to 1, but the empty fourth is a valid text and stays empty.
    const Case cases[] = {
        {"false;5;0.5;x", false, 5, 0.5, "x"},
        {"false", false, 2, 1, "none"},
        {"no;five;;", true, 2, 1, ""},
        {";;;", true, 2, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Options v;
        ASSERT_TRUE(save::readRecord(c.text, v, sync, format));
        EXPECT_EQ(v.On, c.on);
        EXPECT_EQ(v.Level, c.level);
        EXPECT_EQ(v.Volume, c.volume);
        EXPECT_EQ(v.Name, c.name);
    }
}

TEST(Serializer, WhatCouldNotBeReadBackIsNeverWritten) {
    struct Case {
        Sample value;
        const char* error;
    };
    Sample separatorInText = filled();
    separatorInText.Label = "two\r\nlines";
    Sample separatorInSlot = filled();
    separatorInSlot.Slots[1].Name = "B\r";  // "B\r" + "\r\n" still splits as written
    Sample tooBig = filled();
    // Fits an int, yet the writer refuses it because the reader would not accept it as a whole
    // number.
    tooBig.Count = 2147483647;
    const Case cases[] = {
        {separatorInText, "value 4 'two\r\nlines' holds the separator"},
        {tooBig, "value 2 '2147483647' would not read back as a whole number"},
    };
    for (const Case& c : cases) {
        // The old content must survive a refused write, so that a caller can keep its last good
        // record.
        std::string text = "kept", error;
        EXPECT_FALSE(save::writeRecord(c.value, syncSample, &text, {}, &error));
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_EQ(text, "kept");
    }
    // A separator that would overlap the end of a value.
    std::string text, error;
    // The text would be "ababa", where the separator "aba" is first found at 0 instead of 2, and
    // the value would read back as empty. Searching the value alone would miss this.
    EXPECT_FALSE(save::writeRecord(
        std::string("ab"), [](Serializer& s, std::string& v) { s.sync(v); }, &text,
        RecordFormat{"aba", true}, &error));
    EXPECT_THAT(error, HasSubstr("holds the separator"));

    Sample back;
    // The name is stored as "B\r\r\n", whose first "\r\n" starts at index 2, so the name keeps its
    // own "\r".
    ASSERT_TRUE(save::readRecord(textOf(separatorInSlot), back, syncSample));
    EXPECT_EQ(back.Slots[1].Name, "B\r");
    EXPECT_FALSE(save::writeRecord(filled(), syncSample, &text,
                                   RecordFormat{"\r\n", true, false, 10}, &error));
    EXPECT_THAT(error, HasSubstr("the record would hold"));
}

}  // namespace
