#include "engine/resources/PngDecoder.h"

#if ENG_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <stb_image.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

constexpr size_t kChunkOverhead = 12;  // length, type, checksum
constexpr int kChannels = 4;

constexpr uint32_t chunkType(const char (&name)[5]) {
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}
constexpr uint32_t kHeader = chunkType("IHDR");
constexpr uint32_t kData = chunkType("IDAT");
constexpr uint32_t kEnd = chunkType("IEND");
// The checksum of the end chunk, which has no body.
constexpr uint32_t kEndChecksum = 0xae426082u;

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A chunk whose type starts with a capital letter is one a decoder must understand.
bool isCritical(uint32_t type) {
    return (type & 0x20000000u) == 0;
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The header of an 8-bit RGBA picture without interlacing, within maxSide a side.
std::optional<Header> readHeader(const uint8_t* data, uint32_t length, int maxSide) {
    if (length != 13)
        return std::nullopt;
    Header h{bigEndian(data), bigEndian(data + 4)};
    const uint8_t depth = data[8], colour = data[9], compression = data[10], filter = data[11],
                  interlace = data[12];
    const auto side = static_cast<uint32_t>(maxSide);
    if (h.width == 0 || h.height == 0 || h.width > side || h.height > side || depth != 8 ||
        colour != 6 || compression != 0 || filter != 0 || interlace != 0) {
        return std::nullopt;
    }
    return h;
}

#if defined(__SSE2__)
// One pixel's four channels at once, in 16-bit lanes (the left neighbour feeds the next pixel,
// so pixels cannot be done side by side).
void paethRow(const uint8_t* src, uint8_t* dst, const uint8_t* prior, size_t stride) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;  // left and upper-left, none at the row's start
    for (size_t i = 0; i < stride; i += kChannels) {
        int32_t word;
        std::memcpy(&word, prior + i, sizeof word);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
        std::memcpy(&word, src + i, sizeof word);
        const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
        const __m128i bc = _mm_sub_epi16(b, c);
        const __m128i ac = _mm_sub_epi16(a, c);
        const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
        const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
        const __m128i abc = _mm_add_epi16(bc, ac);
        const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
        // a where pa <= pb and pa <= pc, else b where pb <= pc, else c.
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(notB, c), _mm_andnot_si128(notB, b));
        const __m128i pred = _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
        const __m128i out = _mm_and_si128(_mm_add_epi16(x, pred), _mm_set1_epi16(0xff));
        word = _mm_cvtsi128_si32(_mm_packus_epi16(out, zero));
        std::memcpy(dst + i, &word, sizeof word);
        a = out;
        c = b;
    }
}
#else
uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

void paethRow(const uint8_t* src, uint8_t* dst, const uint8_t* prior, size_t stride) {
    for (size_t i = 0; i < kChannels; ++i)
        dst[i] = static_cast<uint8_t>(src[i] + prior[i]);
    for (size_t i = kChannels; i < stride; ++i)
        dst[i] = static_cast<uint8_t>(src[i] +
                                      paeth(dst[i - kChannels], prior[i], prior[i - kChannels]));
}
#endif

// Undoes one row's filter. `src` may lie in the same buffer a little after `dst` (the rows are
// moved down over their filter bytes as they are undone): each byte is read before anything is
// written over it. `prior` is the row above, already undone (zeros above the first).
bool unfilterRow(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                 size_t stride) {
    switch (filter) {
        case 0:
            std::memmove(dst, src, stride);
            return true;
        case 1:
            for (size_t i = 0; i < kChannels; ++i)
                dst[i] = src[i];
            for (size_t i = kChannels; i < stride; ++i)
                dst[i] = static_cast<uint8_t>(src[i] + dst[i - kChannels]);
            return true;
        case 2:
            for (size_t i = 0; i < stride; ++i)
                dst[i] = static_cast<uint8_t>(src[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < kChannels; ++i)
                dst[i] = static_cast<uint8_t>(src[i] + prior[i] / 2);
            for (size_t i = kChannels; i < stride; ++i)
                dst[i] = static_cast<uint8_t>(src[i] + (dst[i - kChannels] + prior[i]) / 2);
            return true;
        case 4:
            paethRow(src, dst, prior, stride);
            return true;
        default:
            return false;
    }
}

// Inflates a zlib stream into `out`, which it must fill exactly. libdeflate where the build has
// it (the desktop: about three times as fast); the browser's build, which has no libdeflate,
// uses stb_image's inflater, already in the engine for the other pictures.
bool inflateExactly(const uint8_t* stream, size_t streamSize, std::vector<uint8_t>& out) {
#if ENG_HAVE_LIBDEFLATE
    struct DecompressorDeleter {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(
        libdeflate_alloc_decompressor());
    return inflater && libdeflate_zlib_decompress(inflater.get(), stream, streamSize, out.data(),
                                                  out.size(), nullptr) == LIBDEFLATE_SUCCESS;
#else
    if (out.size() > static_cast<size_t>(INT32_MAX) || streamSize > static_cast<size_t>(INT32_MAX))
        return false;
    const int size = static_cast<int>(out.size());
    // One byte more than needed: a stream that inflates to more than the picture is refused.
    out.resize(out.size() + 1);
    const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), size + 1,
                                            reinterpret_cast<const char*>(stream),
                                            static_cast<int>(streamSize));
    out.resize(static_cast<size_t>(size));
    return got == size;
#endif
}

}  // namespace

std::optional<PngPixels> decodeRgbaPng(const uint8_t* bytes, size_t size, int maxSide) {
    if (size < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0)
        return std::nullopt;
    std::optional<Header> header;
    // The image data: one chunk in the files we write, several consecutive ones in general.
    std::vector<std::pair<const uint8_t*, size_t>> data;
    bool dataEnded = false;
    bool ended = false;
    for (size_t pos = sizeof kPngSignature; !ended;) {
        if (size - pos < kChunkOverhead)
            return std::nullopt;
        const uint32_t length = bigEndian(bytes + pos);
        const uint32_t type = bigEndian(bytes + pos + 4);
        if (length > size - pos - kChunkOverhead)
            return std::nullopt;
        const uint8_t* body = bytes + pos + 8;
        if (!header) {
            header = type == kHeader ? readHeader(body, length, maxSide) : std::nullopt;
            if (!header)
                return std::nullopt;
        } else if (type == kData) {
            if (dataEnded)
                return std::nullopt;
            data.emplace_back(body, length);
        } else {
            dataEnded = !data.empty();
            if (type == kEnd) {
                if (length != 0 || bigEndian(body) != kEndChecksum)
                    return std::nullopt;
                ended = true;
            } else if (isCritical(type)) {
                return std::nullopt;  // a palette or something newer: the general decoder's
            }
        }
        pos += kChunkOverhead + length;
    }
    if (data.empty())
        return std::nullopt;

    const size_t stride = size_t{header->width} * kChannels;
    const size_t height = header->height;
    std::vector<uint8_t> joined;
    const uint8_t* stream = data.front().first;
    size_t streamSize = data.front().second;
    if (data.size() > 1) {
        for (const auto& [part, partSize] : data)
            joined.insert(joined.end(), part, part + partSize);
        stream = joined.data();
        streamSize = joined.size();
    }
    // Each row is its filter byte and its pixels; inflated, they must fill the buffer exactly.
    std::vector<uint8_t> pixels(height * (stride + 1));
    if (!inflateExactly(stream, streamSize, pixels))
        return std::nullopt;
    const std::vector<uint8_t> zeros(stride, 0);
    const uint8_t* prior = zeros.data();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + y * (stride + 1);
        uint8_t* out = pixels.data() + y * stride;
        if (!unfilterRow(row[0], row + 1, out, prior, stride))
            return std::nullopt;
        prior = out;
    }
    pixels.resize(height * stride);
    return PngPixels{static_cast<int>(header->width), static_cast<int>(header->height),
                     std::move(pixels)};
}

std::optional<std::vector<uint8_t>> withoutEmptyDataChunks(const uint8_t* bytes, size_t size) {
    if (size < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0)
        return std::nullopt;
    std::vector<uint8_t> kept;
    size_t copied = 0;  // the file up to here is in `kept` or left out (0: nothing left out)
    size_t pos = sizeof kPngSignature;
    while (size - pos >= kChunkOverhead) {
        const uint32_t length = bigEndian(bytes + pos);
        if (length > size - pos - kChunkOverhead)
            break;
        if (length == 0 && bigEndian(bytes + pos + 4) == kData) {
            kept.insert(kept.end(), bytes + copied, bytes + pos);
            copied = pos + kChunkOverhead;
        }
        pos += kChunkOverhead + length;
    }
    if (copied == 0)
        return std::nullopt;
    kept.insert(kept.end(), bytes + copied, bytes + size);
    return kept;
}

}  // namespace eng
