// The Ogg Vorbis length reader on the generated sounds and on damaged copies of the short probe
// sound: every fault is refused with a line naming it, and the headless host leaves a sound with
// a damaged file out instead of failing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/native/headless_host.h"
#include "runtime/diagnostics.h"
#include "runtime/ogg_vorbis.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// Loads a known good sound, damages copies of it byte by byte and checks what the reader answers.
// The helpers find the page boundaries, alter a copy and, where the fault lies behind the
// checksum, seal the page again. The reader's answer is then reduced to one string for comparing.
// The last test goes through the headless host instead, with a cut file in a copy of the asset
// folder.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> probeSound() {
    return readBytes(VANTOR_ASSET_DIR "/sounds/detect_audio.ogg");
}

// Where each page begins, read from the page headers themselves.
std::vector<std::size_t> pageStarts(const std::vector<uint8_t>& b) {
    // Expects a whole, undamaged file: the loop checks that a header fits, not that the segment
    // table does.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 27 <= b.size();) {
        starts.push_back(at);
        // A page is a 27-byte header, a table with as many entries as byte 26 says, and a body as
        // long as the entries' sum. With one entry of 30, the page takes 27 + 1 + 30 = 58 bytes
        // and the next starts at 58.
        std::size_t length = 27 + b[at + 26];
        for (int i = 0; i < b[at + 26]; ++i) length += b[at + 27 + i];
        at += length;
    }
    return starts;
}

// Writes the page's checksum again after a change, so the change itself is what is refused.
void reseal(std::vector<uint8_t>& b, std::size_t at) {
    std::size_t length = 27 + b[at + 26];
    for (int i = 0; i < b[at + 26]; ++i) length += b[at + 27 + i];
    // The old checksum still stands in bytes 22 to 25 here, so the result holds only because the
    // Ogg checksum counts those four bytes as zero.
    const uint32_t crc = rt::oggPageChecksum(b.data() + at, length);
    // Stored lowest byte first: 0x11223344 goes in as 44 33 22 11.
    for (int i = 0; i < 4; ++i) b[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

// Gives "accepted" or the reader's error text, so one comparison covers both outcomes.
std::string refusal(const std::vector<uint8_t>& b) {
    rt::OggVorbisInfo info;
    std::string error;
    const bool ok = rt::readOggVorbis(b.data(), b.size(), info, &error);
    return ok ? "accepted" : error;
}

TEST(OggVorbis, GeneratedSoundsHaveTheirExactLengths) {
    struct Case {
        const char* file;
        uint64_t samples;
    };
    for (const Case& c :
         {Case{"fondo_suspenso", 352800}, Case{"detect_audio", 2646}, Case{"gana2", 176400},
          Case{"fondo_celda", 592704}, Case{"murkel_music", 423360},
          Case{"laser_transforma", 26460}, Case{"laser_transforma_corto", 11025},
          Case{"laser_aviso_listo", 13230}, Case{"cartoon_sorprende", 22050}, Case{"Pierde", 44100},
          Case{"psicosis", 33075}}) {
        rt::OggVorbisInfo info;
        std::string error;
        ASSERT_TRUE(rt::readOggVorbisFile(
            std::string(VANTOR_ASSET_DIR) + "/sounds/" + c.file + ".ogg", info, &error))
            << c.file << ": " << error;
        EXPECT_EQ(info.channels, 1) << c.file;
        EXPECT_EQ(info.sampleRate, 22050u) << c.file;
        EXPECT_EQ(info.samples, c.samples) << c.file;
    }
    rt::OggVorbisInfo info;
    std::string error;
    EXPECT_FALSE(rt::readOggVorbisFile("/no/such/file.ogg", info, &error));
    EXPECT_EQ(error, "cannot open the file");
    // A folder may open as a stream and fail only on reading, so just the presence of an error is
    // checked, not its wording.
    EXPECT_FALSE(rt::readOggVorbisFile(VANTOR_ASSET_DIR "/sounds", info, &error));
    EXPECT_FALSE(error.empty());
}

TEST(OggVorbis, DamagedFilesAreRefusedWithTheirFault) {
    const std::vector<uint8_t> good = probeSound();
    // If the untouched sound were refused, the refusals below would prove nothing.
    ASSERT_EQ(refusal(good), "accepted");
    const std::vector<std::size_t> pages = pageStarts(good);
    // The edits index pages[1] and pages[2], so fewer than three pages would read past the vector.
    ASSERT_GE(pages.size(), 3u);  // identification, comment and setup, audio
    const std::size_t last = pages.back();
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* what;
        Edit edit;
        std::string fault;
    };
    // Edits that do not reseal either break the page layout, leave every remaining page intact, or
    // aim at the checksum itself. The others must reseal, or the checksum fault would hide the one
    // under test.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "byte 0: empty, not an Ogg file"},
        {"not Ogg", [](auto& b) { b[3] = 'T'; }, "byte 0: not an Ogg file"},
        {"cut in the first header", [](auto& b) { b.resize(20); }, "truncated in the header"},
        {"cut in a body", [&](auto& b) { b.resize(pages[1] + 200); }, "truncated: page 1 needs"},
        {"cut at a page's end", [&](auto& b) { b.resize(last); }, "no page ends the stream"},
        {"one byte short", [](auto& b) { b.pop_back(); }, "are left"},
        {"a changed audio byte", [&](auto& b) { b[last + 60] ^= 0x10; }, "checksum does not match"},
        {"junk between pages", [&](auto& b) { b.insert(b.begin() + pages[1], 'x'); },
         "no page where one should begin"},
        {"a page after the end", [&](auto& b) { b.insert(b.end(), b.begin() + last, b.end()); },
         "data after the page that ends the stream"},
        {"another stream's page",
         [&](auto& b) {
             // Bytes 14 to 17 of a page header are the stream's serial number; one flipped bit
             // makes page 1 belong to another stream.
             b[pages[1] + 14] ^= 1;
             reseal(b, pages[1]);
         },
         "page 1: a second logical stream"},
        {"a page missing", [&](auto& b) { b.erase(b.begin() + pages[1], b.begin() + pages[2]); },
         "page 2 where page 1 should be"},
        {"no end of stream",
         [&](auto& b) {
             // Byte 5 holds the page flags, and 0x04 marks the end of the stream.
             b[last + 5] &= ~0x04;
             reseal(b, last);
         },
         "no page ends the stream"},
        {"the last granule unknown",
         [&](auto& b) {
             // Bytes 6 to 13 are the granule position; all ones is -1, which means no position.
             for (int i = 6; i < 14; ++i) b[last + i] = 0xFF;
             reseal(b, last);
         },
         "ends the stream without a granule position"},
        {"not Vorbis",
         [](auto& b) {
             // The first page has a single table entry, so its packet starts at 27 + 1 = 28.
             // Offsets in the packet add to that: the channel count at 11 is byte 39, the sample
             // rate at 12 is byte 40, and the framing byte is the last of 30, at 29.
             b[28 + 6] = 'z';
             reseal(b, 0);
         },
         "byte 28: the first packet is not a Vorbis identification header"},
        {"no channels",
         [](auto& b) {
             b[28 + 11] = 0;
             reseal(b, 0);
         },
         "byte 39: no channels"},
        {"sample rate 0",
         [](auto& b) {
             for (int i = 12; i < 16; ++i) b[28 + i] = 0;
             reseal(b, 0);
         },
         "byte 40: a sample rate of 0"},
        {"unframed header",
         [](auto& b) {
             b[28 + 29] = 0;
             reseal(b, 0);
         },
         "the identification header is not framed"},
        {"first page not the start",
         [](auto& b) {
             // Clears the flag that marks the beginning of a stream.
             b[5] = 0;
             reseal(b, 0);
         },
         "byte 5: the first page does not begin a stream"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        c.edit(b);
        EXPECT_THAT(refusal(b), HasSubstr(c.fault)) << c.what;
    }
}

// Bounds: no cut and no changed byte gets through (the sanitizers watch every read).
TEST(OggVorbis, EveryTruncationAndEveryChangedByteIsRefused) {
    const std::vector<uint8_t> good = probeSound();
    // A file that cannot be read comes back empty, and both loops would then pass without a single
    // check.
    ASSERT_FALSE(good.empty());
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + n);
        ASSERT_NE(refusal(cut), "accepted") << "cut at " << n;
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> b = good;
        // Flipping all eight bits guarantees a different byte, and a 32-bit CRC catches any change
        // confined to one byte.
        b[i] ^= 0xFF;
        ASSERT_NE(refusal(b), "accepted") << "byte " << i << " changed";
    }
}

// A sound whose file is damaged: one clear line, the sound left out, the rest as declared.
TEST(OggVorbis, HeadlessHostLeavesADamagedSoundOut) {
    const fs::path dir =
        fs::temp_directory_path() / ("vantor-ogg-test-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make the copy fail on files
    // that exist.
    fs::remove_all(dir);
    fs::copy(VANTOR_ASSET_DIR, dir, fs::copy_options::recursive);
    fs::resize_file(dir / "sounds" / "gana2.ogg", 1000);

    std::vector<std::string> problems;
    rt::setProblemSink([&](const std::string& m) { problems.push_back(m); });
    headless::HeadlessHost host;
    headless::HeadlessOptions options;
    options.assetDir = dir.string();
    std::string error;
    const bool started = host.init(options, &error);
    // The sink refers to the local vector, so it is taken out before the first ASSERT, which could
    // leave the test early; the folder is removed here for the same reason.
    rt::setProblemSink(nullptr);
    fs::remove_all(dir);

    ASSERT_TRUE(started) << error;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], StartsWith("sound 'gana2': sounds/gana2.ogg: byte "));
    EXPECT_THAT(problems[0], HasSubstr("truncated"));
    EXPECT_THAT(problems[0], HasSubstr("the sound is left out"));
    EXPECT_FALSE(host.mixer().hasSound("gana2"));
    EXPECT_EQ(host.mixer().play("gana2", 0, 1, 1), nullptr);
    // Lengths are in milliseconds and agree with the sample counts: 352800 / 22050 is 16 s, and
    // 2646 / 22050 is 0.12 s.
    EXPECT_EQ(host.mixer().soundLength("fondo_suspenso"), 16000);
    EXPECT_EQ(host.mixer().soundLength("detect_audio"), 120);
}

}  // namespace
