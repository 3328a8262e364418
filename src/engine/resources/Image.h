#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A decoded picture: RGBA, 8 bits a channel, rows from the top.
class Image {
public:
    // Pictures larger than this on either side are refused (no texture could hold them).
    static constexpr int kMaxSide = 8192;

    // Decodes PNG or JPEG bytes; `name` only labels the warning printed when they are refused.
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes, const std::string& name);
    // Reads and decodes resource `name` through FileUtils; nullopt plus one warning on failure.
    static std::optional<Image> loadResource(const std::string& name);
    // Reads and decodes the file at `path` (already resolved); nullopt plus one warning.
    static std::optional<Image> loadFile(const std::string& path);

    // An image of the given size from raw RGBA pixels (rows from the top).
    Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isPremultiplied() const { return premultiplied_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // The RGBA of pixel (x, y), y counted from the top.
    uint32_t pixelAt(int x, int y) const;

    // Multiplies colour by alpha once (straight alpha in, premultiplied out).
    void premultiplyAlpha();
    // Gives the pixels away, leaving the image empty.
    std::vector<uint8_t> takePixels() { return std::move(rgba_); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
    bool premultiplied_ = false;
};

}  // namespace eng
