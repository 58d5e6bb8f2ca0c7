// The art's JSON reader held to nlohmann::json, which the art files were read with before: the
// same documents accepted, the same text from dump() (placement digests in saved games hang on
// it), and numbers converted to the same doubles as strtod.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/decimal.h"
#include "runtime/json_doc.h"

namespace {

// A file that can't be opened gives the same empty string as an empty one. The parser refuses
// empty text, so in the art test an unreadable file fails under its own path instead of being
// skipped.
std::string readAll(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// Walks the tree depth first, appending to the list without clearing it. A directory that can't be
// opened adds nothing and reports nothing, and the order is whatever readdir gives.
void listJson(const std::string& dir, std::vector<std::string>* out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // This also drops "." and "..", without which the recursion would keep re-entering the
        // same directories.
        if (name.empty() || name[0] == '.') continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0) continue;
        // The length is tested first because size() - 5 is unsigned: for a four-letter name it
        // would wrap to a huge position and compare would throw.
        if (S_ISDIR(st.st_mode))
            listJson(path, out);
        else if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
            out->push_back(path);
    }
    closedir(d);
}

// Gives the expected text: compact, with non-ASCII characters left unescaped. parse throws on bad
// input, so only documents meant to be accepted belong here.
std::string reference(const std::string& text) {
    return nlohmann::json::parse(text).dump(-1, ' ', false,
                                            nlohmann::json::error_handler_t::replace);
}

TEST(JsonDocTest, EveryArtFileDumpsAsNlohmannDoes) {
    std::vector<std::string> files;
    listJson(VANTOR_ASSET_DIR "/art", &files);
    // A missing directory yields an empty list, and the loop below would then pass without
    // comparing anything.
    ASSERT_GT(files.size(), 20u);
    for (const std::string& path : files) {
        const std::string text = readAll(path);
        rt::json::Document doc;
        ASSERT_TRUE(doc.parse(text)) << path << ": " << doc.error;
        std::string dumped;
        doc.root().dump(&dumped);
        EXPECT_EQ(dumped, reference(text)) << path;
    }
}

TEST(JsonDocTest, ValuesAndEscapesDumpAsNlohmannDoes) {
    const char* cases[] = {
        R"({"b": 1, "a": [true, false, null], "": "x"})",
        R"([0, -0, 1.0, -0.0, 1e2, 1E-7, 0.1, 123456789012345678, 18446744073709551615,
            18446744073709551616, -9223372036854775808, -9223372036854775809, 3.14159265358979,
            2.5e-320, 1.7976931348623157e308, 0.30000000000000004, 100000000000000000000000])",
        R"(["tab\t nl\n cr\r ff\f bs\b q\" back\\ slash\/ nul\u0000 bell\u0007 del)"
        "\x7f"
        R"(", "\u00e9\u20ac\ud83d\ude00 ÿ Жук €"])",
        R"(  {"nested": {"z": {"y": [[], {}, [[1]]]}}}  )",
        "\xEF\xBB\xBF{\"bom\": 1}",
    };
    for (const char* text : cases) {
        rt::json::Document doc;
        ASSERT_TRUE(doc.parse(text)) << text << ": " << doc.error;
        std::string dumped;
        doc.root().dump(&dumped);
        EXPECT_EQ(dumped, reference(text)) << text;
    }
}

TEST(JsonDocTest, RefusesWhatNlohmannRefuses) {
    // The byte cases are malformed UTF-8: an overlong form, an encoded surrogate, a code point
    // above U+10FFFF and a sequence cut short. 1e999 is well-formed but too large for a double.
    const char* cases[] = {
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[-]",
        "[+1]",
        "[tru]",
        "[nul]",
        "[\"a]",
        "[\"a\nb\"]",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"\xC0\xAF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xE2\x82\"]",
        "[1] [2]",
        "[1e999]",
        "{\"a\": 1} x",
        "[NaN]",
        "['a']",
        "[1,,2]",
    };
    for (const char* text : cases) {
        // A new document for each text, so an error left by the previous case can't satisfy the
        // check on this one.
        rt::json::Document doc;
        EXPECT_FALSE(doc.parse(text)) << text;
        EXPECT_FALSE(doc.error.empty()) << text;
        // Keeps the list itself honest: accept reports a refusal as false, where reference() would
        // throw.
        EXPECT_FALSE(nlohmann::json::accept(text)) << text;
    }
}

TEST(JsonDocTest, MembersAreFoundByKeyInSortedOrder) {
    rt::json::Document doc;
    std::string text = "{";
    // Keys go in descending, so sorted order can't come from insertion order. The closing "note"
    // member follows the last comma, since a trailing one is refused.
    for (int i = 30; i > 0; --i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    text += "\"note\": \"n\"}";
    ASSERT_TRUE(doc.parse(text)) << doc.error;
    const rt::json::Value& root = doc.root();
    ASSERT_EQ(root.size(), 31u);
    // The order is by characters, not by number: k1, k10, k11 and so on to k19, then k2.
    for (std::size_t i = 1; i < root.size(); ++i) EXPECT_LT(root[i - 1].key(), root[i].key());
    for (int i = 1; i <= 30; ++i) {
        const rt::json::Value* v = root.find("k" + std::to_string(i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->number(), i);
    }
    EXPECT_EQ(root.find("k31"), nullptr);
    EXPECT_EQ(root.find("note")->text(), "n");
}

TEST(JsonDocTest, DecimalsConvertAsStrtodDoes) {
    // Some tokens, such as ".5", "+.25" and "00012.5000", aren't valid JSON numbers, so they go
    // straight to the converter. 9007199254740993 is 2^53 + 1, halfway between two doubles, and
    // rounds to the even 9007199254740992.
    std::vector<std::string> tokens = {"0",
                                       "-0",
                                       "0.0",
                                       "1",
                                       "-1",
                                       "0.1",
                                       "0.2",
                                       "0.3",
                                       "12.5",
                                       "-3e2",
                                       ".5",
                                       "5.",
                                       "+.25",
                                       "1e22",
                                       "1e23",
                                       "1e-22",
                                       "1e-23",
                                       "9007199254740993",
                                       "9007199254740992.5",
                                       "123456789012345678901234567890",
                                       "0.000000000000000000000000001",
                                       "4.9e-324",
                                       "1.7976931348623157e308",
                                       "2.2250738585072014e-308",
                                       "1e400",
                                       "1e-400",
                                       "0e99999999",
                                       "3.141592653589793238462643383279",
                                       "00012.5000",
                                       "1E+5",
                                       "7e-0"};
    // The fixed seed makes the generator repeat its sequence on each run.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        char buf[64];
        // Converted to double before subtracting, because the unsigned difference would wrap. The
        // range is -1000000 to 999999; -1250 divided by 10^2 with three places prints "-12.500".
        const double whole = double(random() % 2000000) - 1000000;
        const int places = int(random() % 8);
        std::snprintf(buf, sizeof buf, "%.*f", places, whole / std::pow(10.0, random() % 6));
        tokens.push_back(buf);
        std::snprintf(buf, sizeof buf, "%.*fe%d", int(random() % 12), double(random()) / 997.0,
                      int(random() % 60) - 30);
        tokens.push_back(buf);
    }
    for (const std::string& t : tokens) {
        const double expected = std::strtod(t.c_str(), nullptr);
        const double got = rt::decimalToDouble(t);
        // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign on
        // "-0".
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << t;
    }
}

}  // namespace
