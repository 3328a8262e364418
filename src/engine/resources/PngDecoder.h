#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// The quick way through the pictures that make up most of the start-up: 8-bit RGBA PNGs without
// interlacing, the kind the content generator writes (its atlas pages are 2048 pixels a side).
// The image data is inflated in one go into the buffer that ends up holding the pixels and the
// row filters are undone in place, so a page costs one allocation the size of its pixels.
// The first eight bytes of every PNG file.
inline constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows from the top
};

// The pixels of `bytes`, or nullopt when the file is of another kind (other depths, colour types,
// palettes, interlacing) or anything in it is not as expected; the caller then hands the file
// to the general decoder, which decodes it or says what is wrong with it. Pictures larger than
// maxSide on either side are declined before anything is allocated, and so is a file without
// its complete end chunk, so what this accepts passes every check of the general path too.
std::optional<PngPixels> decodeRgbaPng(const uint8_t* bytes, size_t size, int maxSide);

// A copy of the PNG file `bytes` without its empty image-data chunks, or nullopt when it has
// none or is no PNG. Such a chunk adds nothing to the picture and is allowed, but the general
// decoder copies from it into a buffer it has not allocated yet, so files go to that decoder
// without them. Everything from a chunk whose length runs past the end is kept as it is, for the
// general decoder to judge.
std::optional<std::vector<uint8_t>> withoutEmptyDataChunks(const uint8_t* bytes, size_t size);

}  // namespace eng
