/*
 * Checks a whole Ogg Vorbis stream held in memory and reports its channels, sample rate and sample
 * count without decoding audio. readOggVorbis walks the pages in one pass: it first proves that a
 * page lies inside the data, then verifies its checksum, then compares serial, page number and
 * flags with what the earlier pages left behind. The first page also goes through readIdHeader.
 * The file variant loads the bytes and hands them on. The caller's result is written only once the
 * whole chain has passed.
 */
#include "runtime/ogg_vorbis.h"

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace rt {

namespace {

constexpr std::size_t kPageHeader = 27;  // up to the segment count
constexpr std::size_t kIdHeader = 30;    // the Vorbis identification packet
constexpr std::size_t kMaxFile = 64u << 20;

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t le64(const uint8_t* p) {
    return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32;
}

const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// Returns false so that callers can report and leave in one statement. The offset counts from the
// start of the data, so a helper must be told its own position, as readIdHeader is.
bool fail(std::string* error, std::size_t at, const std::string& why) {
    if (error) *error = "byte " + std::to_string(at) + ": " + why;
    return false;
}

// The identification header at p (kIdHeader bytes, all inside the data).
bool readIdHeader(const uint8_t* p, std::size_t at, OggVorbisInfo& info, std::string* error) {
    if (p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0)
        return fail(error, at, "the first packet is not a Vorbis identification header");
    if (le32(p + 7) != 0)
        return fail(error, at + 7, "Vorbis version " + std::to_string(le32(p + 7)));
    info.channels = p[11];
    info.sampleRate = le32(p + 12);
    if (info.channels == 0) return fail(error, at + 11, "no channels");
    if (info.sampleRate == 0) return fail(error, at + 12, "a sample rate of 0");
    // Both block sizes are powers of two packed in one byte, the short one in the low half: 0xB8
    // gives 8 and 11, so 256 and 2048 samples. As short may not exceed long, testing one end of
    // each bounds both.
    const int shortBits = p[28] & 0x0F, longBits = p[28] >> 4;
    if (shortBits < 6 || longBits > 13 || shortBits > longBits)
        return fail(error, at + 28, "block sizes out of range");
    if ((p[29] & 1) == 0) return fail(error, at + 29, "the identification header is not framed");
    return true;
}

}  // namespace

uint32_t oggPageChecksum(const uint8_t* page, std::size_t size) {
    const auto& table = crcTable();
    uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Bytes 22 to 25 hold the checksum itself and count as zeros here, so the page need not be
        // copied or blanked first.
        const uint8_t byte = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

bool readOggVorbis(const uint8_t* data, std::size_t size, OggVorbisInfo& out, std::string* error) {
    OggVorbisInfo info;
    if (size == 0) return fail(error, 0, "empty, not an Ogg file");
    std::size_t at = 0;
    uint32_t serial = 0, sequence = 0;
    uint64_t granule = 0;
    bool packetOpen = false, ended = false;
    while (at < size) {
        const std::size_t left = size - at;
        const uint8_t* p = data + at;
        const std::string page = "page " + std::to_string(sequence);
        if (ended) return fail(error, at, "data after the page that ends the stream");
        if (left < 4 || std::memcmp(p, "OggS", 4) != 0)
            return fail(error, at, at == 0 ? "not an Ogg file" : "no page where one should begin");
        if (left < kPageHeader) return fail(error, at, "truncated in the header of " + page);
        if (p[4] != 0) return fail(error, at + 4, page + ": Ogg version " + std::to_string(p[4]));
        const uint8_t flags = p[5];
        if (flags & ~0x07) return fail(error, at + 5, page + ": unknown flags");
        const std::size_t segments = p[26];
        if (left < kPageHeader + segments)
            return fail(error, at, "truncated in the segment table of " + page);
        // There are at most 255 entries of at most 255 each, so a page is at most 27 + 255 + 65025
        // = 65307 bytes and the sums cannot overflow.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += p[kPageHeader + i];
        const std::size_t length = kPageHeader + segments + body;
        if (left < length)
            return fail(error, at,
                        "truncated: " + page + " needs " + std::to_string(length) + " bytes, " +
                            std::to_string(left) + " are left");
        if (le32(p + 22) != oggPageChecksum(p, length))
            return fail(error, at + 22, page + ": the checksum does not match");

        const bool first = at == 0;
        if (first) {
            serial = le32(p + 14);
        } else if (le32(p + 14) != serial) {
            return fail(error, at + 14, page + ": a second logical stream");
        }
        if (le32(p + 18) != sequence)
            return fail(error, at + 18,
                        "page " + std::to_string(le32(p + 18)) + " where page " +
                            std::to_string(sequence) + " should be");
        if (((flags & 0x02) != 0) != first)
            return fail(
                error, at + 5,
                first ? "the first page does not begin a stream" : page + " begins a stream again");
        if (((flags & 0x01) != 0) != packetOpen)
            return fail(error, at + 5,
                        packetOpen ? page + " does not go on with the open packet"
                                   : page + " goes on with a packet that had ended");
        const uint64_t g = le64(p + 6);
        // All ones means that no packet ends on this page, so the last known position stands. This
        // is tested before the sign bit, which such a value has set too. Equal positions on
        // successive pages are accepted.
        if (g != ~uint64_t{0}) {
            if (g >> 63) return fail(error, at + 6, page + ": a negative granule position");
            if (g < granule) return fail(error, at + 6, page + ": the granule position goes back");
            granule = g;
        }
        if (first) {
            // A single entry of 30 puts the packet at byte 28 of the page, with all 30 bytes
            // already proven present, as readIdHeader requires.
            if (segments != 1 || p[kPageHeader] != kIdHeader)
                return fail(error, at + 26,
                            "the first page does not hold the identification header alone");
            if (g != 0) return fail(error, at + 6, "the first page's granule position is not 0");
            if (!readIdHeader(p + kPageHeader + 1, at + kPageHeader + 1, info, error)) return false;
        }
        // A packet is cut into pieces of 255 bytes and ends at the first shorter one: entries 255,
        // 10 make one packet of 265 bytes. A last entry of 255 leaves the packet open, and the
        // next page must then carry the continuation flag.
        packetOpen = segments > 0 && p[kPageHeader + segments - 1] == 255;
        ended = (flags & 0x04) != 0;
        if (ended && packetOpen) return fail(error, at, page + " ends the stream inside a packet");
        if (ended && g == ~uint64_t{0})
            return fail(error, at + 6, page + " ends the stream without a granule position");
        at += length;
        ++sequence;
    }
    if (!ended) return fail(error, size, "truncated: no page ends the stream");
    // The ending page had to carry a position, so granule is that page's value: 66150 at 44100 Hz
    // makes ms() give 1500.
    info.samples = granule;
    out = info;
    return true;
}

bool readOggVorbisFile(const std::string& path, OggVorbisInfo& out, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "cannot open the file";
        return false;
    }
    // The file was opened at its end, so this position is its size, and the limit applies before
    // memory is taken.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        if (error) *error = "cannot read the file";
        return false;
    }
    if (static_cast<std::size_t>(size) > kMaxFile) {
        if (error) *error = "larger than 64 MB";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and gets its message from readOggVorbis, which returns on size
    // 0 before touching the pointer.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        if (error) *error = "cannot read the file";
        return false;
    }
    return readOggVorbis(bytes.data(), bytes.size(), out, error);
}

}  // namespace rt
