// PNG and JPEG files through stb_image_write. Output bytes depend only on the pixels.
#pragma once

#include <filesystem>

#include "common/Image.h"

namespace assetgen {

// Writes the image; creates missing parent folders. Throws std::runtime_error on failure.
void writePng(const std::filesystem::path& path, const Image& image);
// JPEG drops alpha (composited over black); quality 1..100.
void writeJpeg(const std::filesystem::path& path, const Image& image, int quality = 90);
// A PNG reduced to a palette of at most 256 colours by Debian's pngquant (with alpha, at quality
// 90 or better), for the pages whose grain leaves plain PNG compression nothing to find: a
// quarter of the bytes. pngquant's output depends only on the pixels (and its version). Throws
// std::runtime_error when pngquant is missing or cannot keep the quality.
void writePalettePng(const std::filesystem::path& path, const Image& image);
// Picks the writer by the file's extension (.jpg / .png).
void writeImage(const std::filesystem::path& path, const Image& image);

}  // namespace assetgen
