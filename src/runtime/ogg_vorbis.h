// What a host that does not decode sound needs to know of an Ogg Vorbis file: its channels, its
// sample rate and its exact length. The headless host gives its mixer these lengths, as the
// browser gets them from the decoded buffer; the art checker holds the art's declared lengths to
// them.
//
// Guarantees of readOggVorbis:
// - Strict and bounds-checked: the bytes are one chain of whole pages (capture pattern "OggS",
//   version 0, known flags, header and body inside the data, checksum matching) of one logical
//   stream (one serial number, page numbers 0, 1, 2, ... with no gap), the first page begins the
//   stream and holds only the Vorbis identification header, the last one ends it, nothing
//   follows it, and granule positions never go back.
// - The identification header: type 1, "vorbis", version 0, at least one channel, a sample rate
//   other than 0, block sizes 64..8192 with the short one not above the long one, framing bit.
// - The length is the last page's granule position (samples per channel) over the sample rate.
// - Anything else: false, and *error (when given) names the first fault and its byte offset.
//   Never reads outside the data, never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

struct OggVorbisInfo {
    int channels = 0;
    uint32_t sampleRate = 0;
    uint64_t samples = 0;  // per channel
    double ms() const { return sampleRate ? samples * 1000.0 / sampleRate : 0; }
};

bool readOggVorbis(const uint8_t* data, std::size_t size, OggVorbisInfo& out, std::string* error);
// The same for a file; a missing or unreadable file, or one over 64 MB, is a fault too.
bool readOggVorbisFile(const std::string& path, OggVorbisInfo& out, std::string* error);

// The checksum of one page as the format defines it (CRC-32, polynomial 0x04C11DB7, no
// reflection, the page's own checksum field counted as zeros).
uint32_t oggPageChecksum(const uint8_t* page, std::size_t size);

}  // namespace rt
