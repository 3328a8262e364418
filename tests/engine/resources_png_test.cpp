// The quick PNG decoder gives exactly the pixels the general decoder gives, for every row filter
// and chunk layout a writer may choose, and declines whatever it does not cover, so the general
// decoder can take it.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/Image.h"
#include "engine/resources/PngDecoder.h"
#include "support/StbImage.h"
#include "support/StbImageWrite.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Soft gradients with grain and every alpha, so each filter has real work on every channel.
Bytes pictureRgba(int width, int height) {
    Bytes px(size_t(width) * height * 4);
    uint32_t seed = 99;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            uint8_t* p = &px[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(x * 7 + (seed >> 28));
            p[1] = uint8_t(y * 5 + (seed >> 26));
            p[2] = uint8_t((x ^ y) * 3);
            p[3] = uint8_t(seed >> 24);
        }
    }
    return px;
}

// Where the chunk after the header starts: the signature and the header chunk come first.
constexpr size_t kAfterHeader = 8 + 25;

// The picture's colours without their alpha.
Bytes rgbOf(const Bytes& rgba) {
    Bytes rgb(rgba.size() / 4 * 3);
    for (size_t i = 0; i < rgba.size() / 4; ++i)
        std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    return rgb;
}

// The picture as a PNG, its rows filtered with `filter` (-1: the writer picks per row).
Bytes encodePng(const Bytes& px, int width, int height, int channels, int filter) {
    stbi_write_force_png_filter = filter;
    int length = 0;
    unsigned char* png =
        stbi_write_png_to_mem(px.data(), width * channels, width, height, channels, &length);
    stbi_write_force_png_filter = -1;
    Bytes bytes(png, png + length);
    STBIW_FREE(png);
    return bytes;
}

// The general decoder's RGBA pixels of a PNG.
Bytes referencePixels(const Bytes& png) {
    int w = 0, h = 0, n = 0;
    stbi_uc* p = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
    EXPECT_NE(p, nullptr) << stbi_failure_reason();
    Bytes px(p, p + size_t(w) * h * 4);
    stbi_image_free(p);
    return px;
}

void putBigEndian(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

Bytes chunk(const char* type, const uint8_t* body, size_t length) {
    Bytes c(12 + length);
    putBigEndian(&c[0], uint32_t(length));
    std::memcpy(&c[4], type, 4);
    if (length > 0)
        std::memcpy(&c[8], body, length);
    putBigEndian(&c[8 + length], uint32_t(libdeflate_crc32(0, &c[4], 4 + length)));
    return c;
}

// The same file with its one image-data chunk cut into `parts` consecutive chunks.
Bytes splitData(const Bytes& png, int parts) {
    const size_t at = kAfterHeader;
    EXPECT_EQ(std::memcmp(&png[at + 4], "IDAT", 4), 0);
    const size_t length = (size_t(png[at]) << 24) | (size_t(png[at + 1]) << 16) |
                          (size_t(png[at + 2]) << 8) | png[at + 3];
    Bytes out(png.begin(), png.begin() + at);
    const size_t piece = length / parts + 1;
    for (size_t done = 0; done < length; done += piece) {
        const Bytes c = chunk("IDAT", &png[at + 8 + done], std::min(piece, length - done));
        out.insert(out.end(), c.begin(), c.end());
    }
    out.insert(out.end(), png.begin() + at + 12 + length, png.end());
    return out;
}

TEST(QuickPng, GivesTheGeneralDecodersPixelsForEveryFilterAndChunkLayout) {
    struct Case {
        const char* name;
        int width, height, filter, parts;
    };
    const Case cases[] = {
        {"none", 37, 23, 0, 1},    {"sub", 37, 23, 1, 1},
        {"up", 37, 23, 2, 1},      {"average", 37, 23, 3, 1},
        {"paeth", 37, 23, 4, 1},   {"mixed", 64, 40, -1, 1},
        {"one pixel", 1, 1, 4, 1}, {"one column", 1, 50, 4, 1},
        {"one row", 50, 1, 3, 1},  {"three data chunks", 37, 23, 4, 3},
    };
    for (const Case& c : cases) {
        const Bytes px = pictureRgba(c.width, c.height);
        Bytes png = encodePng(px, c.width, c.height, 4, c.filter);
        if (c.parts > 1)
            png = splitData(png, c.parts);
        const auto quick = eng::decodeRgbaPng(png.data(), png.size(), 8192);
        ASSERT_TRUE(quick.has_value()) << c.name;
        EXPECT_EQ(quick->width, c.width) << c.name;
        EXPECT_EQ(quick->height, c.height) << c.name;
        EXPECT_EQ(quick->rgba, referencePixels(png)) << c.name;
        EXPECT_EQ(quick->rgba, px) << c.name;
    }
}

// Empty image-data chunks are allowed anywhere among the data chunks and add nothing. Pictures
// the quick way declines go to the general decoder without them, which copies from each data
// chunk into a buffer it only allocates for the first chunk that has bytes.
TEST(QuickPng, EmptyDataChunksAddNothingOnEitherWay) {
    const int w = 20, h = 12;
    const Bytes rgba = pictureRgba(w, h);
    const Bytes rgb = rgbOf(rgba);
    const Bytes empty = chunk("IDAT", nullptr, 0);
    // Two empty chunks before the data, so the first data chunk the general decoder reads is
    // empty; the RGB file goes that way, the RGBA one the quick way.
    const auto withEmptyData = [&](Bytes png) {
        png.insert(png.begin() + kAfterHeader, empty.begin(), empty.end());
        png.insert(png.begin() + kAfterHeader, empty.begin(), empty.end());
        return png;
    };
    for (const int channels : {3, 4}) {
        const Bytes plain = encodePng(channels == 3 ? rgb : rgba, w, h, channels, 4);
        const Bytes png = withEmptyData(plain);
        EXPECT_FALSE(eng::withoutEmptyDataChunks(plain.data(), plain.size()).has_value());
        EXPECT_EQ(eng::withoutEmptyDataChunks(png.data(), png.size()), plain) << channels;
        EXPECT_EQ(eng::decodeRgbaPng(png.data(), png.size(), 8192).has_value(), channels == 4);
        const auto image = eng::Image::decode(png, "empty_data.png");
        ASSERT_TRUE(image.has_value()) << channels;
        Bytes expected = rgba;
        if (channels == 3) {
            for (size_t i = 3; i < expected.size(); i += 4)
                expected[i] = 255;
        }
        EXPECT_EQ(image->pixels(), expected) << channels;
    }
    // A chunk that claims more bytes than the file has ends the search; the rest is kept.
    Bytes cut = withEmptyData(encodePng(rgb, w, h, 3, 4));
    const size_t data = kAfterHeader + 2 * empty.size();  // the real data chunk
    putBigEndian(&cut[data], 0x7fffffff);
    const auto kept = eng::withoutEmptyDataChunks(cut.data(), cut.size());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(Bytes(kept->begin() + kAfterHeader, kept->end()),
              Bytes(cut.begin() + long(data), cut.end()));
}

TEST(QuickPng, DeclinesOtherKindsAndDamagedFiles) {
    const int w = 20, h = 12;
    const Bytes rgba = pictureRgba(w, h);
    const Bytes good = encodePng(rgba, w, h, 4, 4);
    ASSERT_TRUE(eng::decodeRgbaPng(good.data(), good.size(), 8192).has_value());

    const Bytes rgb = rgbOf(rgba);
    // A header field changed (the header's checksum is not checked, as by the general decoder).
    const auto withHeaderByte = [&](size_t offset, uint8_t value) {
        Bytes b = good;
        b[16 + offset] = value;
        return b;
    };
    const auto withLastByte = [&](uint8_t value) {
        Bytes b = good;
        b.back() = value;
        return b;
    };
    const Bytes idat = chunk("IDAT", nullptr, 0);
    Bytes emptyData = good;
    emptyData.resize(kAfterHeader);
    emptyData.insert(emptyData.end(), idat.begin(), idat.end());
    emptyData.insert(emptyData.end(), good.end() - 12, good.end());
    Bytes shortData = good;
    shortData[kAfterHeader + 8 + 10] ^= 0x5a;  // inside the compressed rows
    const uint8_t palette[3] = {1, 2, 3};
    const Bytes plte = chunk("PLTE", palette, 3);
    Bytes withPalette = good;
    withPalette.insert(withPalette.begin() + kAfterHeader, plte.begin(), plte.end());
    Bytes badFilter = encodePng(rgba, w, h, 4, 0);
    {
        // Rewrite the stored rows with a filter byte no decoder knows.
        Bytes rows(size_t(h) * (w * 4 + 1), 0);
        for (int y = 0; y < h; ++y) {
            rows[size_t(y) * (w * 4 + 1)] = y == 5 ? 9 : 0;
            std::memcpy(&rows[size_t(y) * (w * 4 + 1) + 1], &rgba[size_t(y) * w * 4], w * 4);
        }
        Bytes z(libdeflate_zlib_compress_bound(nullptr, rows.size()));
        libdeflate_compressor* c = libdeflate_alloc_compressor(6);
        z.resize(libdeflate_zlib_compress(c, rows.data(), rows.size(), z.data(), z.size()));
        libdeflate_free_compressor(c);
        badFilter.resize(kAfterHeader);
        const Bytes data = chunk("IDAT", z.data(), z.size());
        badFilter.insert(badFilter.end(), data.begin(), data.end());
        const Bytes end = chunk("IEND", nullptr, 0);
        badFilter.insert(badFilter.end(), end.begin(), end.end());
    }

    struct Case {
        const char* name;
        Bytes bytes;
        int maxSide = 8192;
    };
    const Case cases[] = {
        {"RGB", encodePng(rgb, w, h, 3, 4)},
        {"grey", encodePng(Bytes(size_t(w) * h, 7), w, h, 1, 0)},
        {"sixteen bits", withHeaderByte(8, 16)},
        {"interlaced", withHeaderByte(12, 1)},
        {"zero width", withHeaderByte(3, 0)},
        {"over the size limit", good, 19},
        {"palette chunk", withPalette},
        {"no data", emptyData},
        {"garbled data", shortData},
        {"unknown filter", badFilter},
        {"cut in the data", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
        {"no end chunk", Bytes(good.begin(), good.end() - 12)},
        {"end chunk checksum wrong", withLastByte(0x83)},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(eng::decodeRgbaPng(c.bytes.data(), c.bytes.size(), c.maxSide).has_value())
            << c.name;
    }
}

}  // namespace
