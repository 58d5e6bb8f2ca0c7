// The rooms' text file, which the web build fetches instead of carrying the texts in its module:
// it reads back as the rows built into the native build, and a file that is not this build's is
// refused with its reason.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "rooms/text_table.h"

namespace {

std::string TextFile() {
    std::ifstream in(std::string(VANTOR_ASSET_DIR) + "/texts/room_texts.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RoomTextFile, ReadsBackAsTheBuiltInRows) {
    const std::string bytes = TextFile();
    std::vector<rooms::TextRow> rows;
    std::string error;
    ASSERT_TRUE(rooms::ParseTextFile(bytes, &rows, &error)) << error;
    const std::vector<rooms::TextRow>& built = rooms::TextRows();
    ASSERT_EQ(rows.size(), built.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].table, built[i].table) << i;
        EXPECT_STREQ(rows[i].id, built[i].id) << i;
        EXPECT_STREQ(rows[i].file, built[i].file) << i;
        EXPECT_EQ(rows[i].line, built[i].line) << i;
        EXPECT_STREQ(rows[i].box, built[i].box) << i;
        for (int l = 0; l < 7; ++l) EXPECT_STREQ(rows[i].text[l], built[i].text[l]) << i;
    }
}

TEST(RoomTextFile, AFileNotOfThisBuildIsRefused) {
    const std::string good = TextFile();
    ASSERT_GT(good.size(), 100u);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    std::string extraRow = good;
    for (int f = 0; f < 12; ++f) extraRow += std::string("x") + '\0';
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a text file"},
        {"another format", "VANTOR-TEXTS 9\n" + good.substr(15), "not a text file"},
        {"a byte changed", flipped, "fingerprint"},
        {"cut short", good.substr(0, good.size() - 3), "fingerprint"},
        {"a row more", extraRow, "fingerprint"},
    };
    for (const auto& c : cases) {
        std::vector<rooms::TextRow> rows;
        std::string error;
        EXPECT_FALSE(rooms::ParseTextFile(c.bytes, &rows, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(rows.empty()) << c.name;
    }
}

}  // namespace
