/*
 * Writes an Image to disk as PNG or JPEG through stb_image_write. writeImage picks the format,
 * both writers create the parent folder before encoding, and a zero result from stb becomes an
 * exception naming the path.
 */
#include "common/ImageIo.h"

#include <stdexcept>
#include <vector>

// Static linkage keeps this copy of stb private to this file, whatever other parts compile.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assetgen {

namespace {

void prepareFolder(const std::filesystem::path& path) {
    // A bare file name has an empty parent path, so there is no folder to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
}

[[noreturn]] void fail(const std::filesystem::path& path) {
    throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writePng(const std::filesystem::path& path, const Image& image) {
    prepareFolder(path);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        fail(path);
    }
}

void writeJpeg(const std::filesystem::path& path, const Image& image, int quality) {
    prepareFolder(path);
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        for (int c = 0; c < 3; ++c) {
            // Scaling by alpha composites over black: 200 at alpha 128 gives 25600 / 255 = 100,
            // and alpha 255 leaves the value unchanged.
            rgb[i * 3 + c] = static_cast<uint8_t>(p[c] * p[3] / 255);
        }
    }
    if (!stbi_write_jpg(path.c_str(), image.width, image.height, 3, rgb.data(), quality)) {
        fail(path);
    }
}

void writeImage(const std::filesystem::path& path, const Image& image) {
    // The match is exact; every other extension gets PNG data.
    if (path.extension() == ".jpg") {
        writeJpeg(path, image);
    } else {
        writePng(path, image);
    }
}

}  // namespace assetgen
