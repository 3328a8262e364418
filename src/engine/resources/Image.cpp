#include "engine/resources/Image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/resources/FileUtils.h"
#include "engine/resources/PngDecoder.h"
#include "engine/resources/Warn.h"

// The decoder is compiled here, with internal linkage so no other target's copy can clash;
// except in the build without libdeflate, whose PNG reader inflates with stb_image's decoder.
#if ENG_HAVE_LIBDEFLATE
#define STB_IMAGE_STATIC
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

namespace {

// The end chunk's type and checksum, the last bytes of every complete PNG file.
constexpr uint8_t kPngEnd[] = {'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// The decoder stops at the end chunk's type and never reads its checksum, so a file cut inside
// those last bytes would pass silently; a cut anywhere else fails to decode.
bool isPngWithoutEnd(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        return false;
    }
    return std::search(bytes.begin(), bytes.end(), std::begin(kPngEnd), std::end(kPngEnd)) ==
           bytes.end();
}

}  // namespace

Image::Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied)
    : width_(width), height_(height), rgba_(std::move(rgba)), premultiplied_(premultiplied) {}

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        resourceWarning("cannot decode image " + name + ": empty or too large file");
        return std::nullopt;
    }
    // The generator's pages take the quick way, which checks as much as the lines below; every
    // other picture, and any file the quick way declines, goes to the general decoder.
    if (auto png = decodeRgbaPng(bytes.data(), bytes.size(), kMaxSide))
        return Image(png->width, png->height, std::move(png->rgba), false);
    const auto withoutEmpty = withoutEmptyDataChunks(bytes.data(), bytes.size());
    const std::vector<uint8_t>& file = withoutEmpty ? *withoutEmpty : bytes;
    const auto* data = file.data();
    const int size = static_cast<int>(file.size());
    int w = 0, h = 0, channels = 0;
    // The header alone tells the size, so huge pictures are refused before any allocation.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        resourceWarning("cannot decode image " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        resourceWarning("image refused: " + name + " is " + std::to_string(w) + "x" +
                        std::to_string(h) + ", more than " + std::to_string(kMaxSide) +
                        " pixels a side");
        return std::nullopt;
    }
    if (isPngWithoutEnd(file)) {
        resourceWarning("cannot decode image " + name + ": the file is cut short (no end chunk)");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        resourceWarning("cannot decode image " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return Image(w, h, std::move(rgba), false);
}

std::optional<Image> Image::loadResource(const std::string& name) {
    auto bytes = FileUtils::instance()->readFile(name);
    if (!bytes) {
        return std::nullopt;
    }
    return decode(*bytes, name);
}

std::optional<Image> Image::loadFile(const std::string& path) {
    auto bytes = FileUtils::readFileAtPath(path);
    if (!bytes) {
        resourceWarning("cannot read image file: " + path);
        return std::nullopt;
    }
    return decode(*bytes, path);
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::premultiplyAlpha() {
    if (premultiplied_) {
        return;
    }
    // A pixel at a time as one 32-bit word (red in the low byte), red and blue side by side in
    // 16-bit lanes, without branches, so the compiler can do several pixels at once (an opaque
    // pixel comes out the same anyway). (t + (t >> 8)) >> 8 with t = c * a + 128 is c * a / 255
    // rounded to the nearest, so half-transparent white stays exactly half grey.
    static_assert(std::endian::native == std::endian::little);
    uint8_t* p = rgba_.data();
    for (size_t i = 0, n = rgba_.size() / 4; i < n; ++i, p += 4) {
        uint32_t px;
        std::memcpy(&px, p, sizeof px);
        const uint32_t a = px >> 24;
        uint32_t rb = (px & 0x00ff00ffu) * a + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        uint32_t g = ((px >> 8) & 0xffu) * a + 0x80u;
        g = ((g + (g >> 8)) >> 8) & 0xffu;
        px = rb | (g << 8) | (a << 24);
        std::memcpy(p, &px, sizeof px);
    }
    premultiplied_ = true;
}

}  // namespace eng
