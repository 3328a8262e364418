/*
 * Reads an MP3's first frame header and the Xing or Info data inside it to find the frame count,
 * sample rate, encoder delay and padding. A cursor moves through the bytes, and a failed check
 * before the frame count returns the all-zero result.
 */
#include "engine/audio/Mp3Gapless.h"

#include <cstring>

namespace eng {

namespace {

constexpr int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

// Each byte is widened to unsigned before shifting, so a high top byte cannot overflow a signed
// int.
unsigned be32(const unsigned char* p) {
    return unsigned{p[0]} << 24 | unsigned{p[1]} << 16 | unsigned{p[2]} << 8 | unsigned{p[3]};
}

}  // namespace

Mp3Gapless readMp3Gapless(const unsigned char* bytes, std::size_t size) {
    Mp3Gapless out;
    std::size_t at = 0;
    // An ID3v2 tag first: ten bytes of header, then its size in 7-bit bytes.
    if (size >= 10 && std::memcmp(bytes, "ID3", 3) == 0) {
        // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the first frame is expected at 267.
        at = 10 + (std::size_t{bytes[6] & 0x7Fu} << 21 | std::size_t{bytes[7] & 0x7Fu} << 14 |
                   std::size_t{bytes[8] & 0x7Fu} << 7 | std::size_t{bytes[9] & 0x7Fu});
    }
    if (at + 4 > size || bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0)
        return out;
    const int version = (bytes[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (bytes[at + 1] >> 1) & 3;    // 1: layer III
    const int rateIndex = (bytes[at + 2] >> 2) & 3;
    // Rejecting index 3 also keeps the kRates lookup within its three columns.
    if (version == 1 || layer != 1 || rateIndex == 3)
        return out;
    const bool mono = (bytes[at + 3] >> 6) == 3;
    const bool mpeg1 = version == 3;
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    std::size_t p = at + 4 + sideInfo;
    if (p + 8 > size ||
        (std::memcmp(bytes + p, "Xing", 4) != 0 && std::memcmp(bytes + p, "Info", 4) != 0))
        return out;
    const unsigned flags = be32(bytes + p + 4);
    p += 8;
    if (!(flags & 1u) || p + 4 > size)
        return out;
    const unsigned frames = be32(bytes + p);
    p += 4;
    // Optional fields sit in fixed order, so each one present must be skipped to reach the
    // extension.
    if (flags & 2u)
        p += 4;  // byte count
    if (flags & 4u)
        p += 100;  // seek table
    if (flags & 8u)
        p += 4;  // quality
    out.frames = frames > 0x7FFFFFFFu ? 0 : static_cast<int>(frames);
    out.samplesPerFrame = mpeg1 ? 1152 : 576;
    out.rate = kRates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
    // The LAME extension: nine bytes naming the encoder, twelve more, then 12 + 12 bits.
    if (p + 24 <= size && std::memcmp(bytes + p, "LAME", 4) == 0) {
        const unsigned char* d = bytes + p + 21;
        // Bytes 0x24, 0x02, 0x3A give a delay of 576 and a padding of 570.
        out.delay = (d[0] << 4) | (d[1] >> 4);
        out.padding = ((d[1] & 0x0F) << 8) | d[2];
    }
    return out;
}

}  // namespace eng
