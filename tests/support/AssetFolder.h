#pragma once

// A temporary asset folder for resource and node tests: a fresh engine whose FileUtils looks
// there, so the texture and frame caches start empty, and "atlas.png"/"atlas.plist" can be put in
// on request.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/testing/EngineReset.h"
#include "support/TempDir.h"

namespace qm_test {

struct Rgba8 {
    uint8_t r, g, b, a;
};

inline constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kCyan{0, 255, 255, 255},
    kWhite{255, 255, 255, 255}, kOrange{255, 128, 0, 255}, kGrey{90, 90, 90, 255},
    kClear{0, 0, 0, 0};

// The test atlas page, 8 x 8, rows from the top. "plain.png" is the 2 x 2 block at (0, 2):
// red green / blue white. "turned.png" is a 2 x 3 picture (red green / blue yellow / magenta
// cyan) stored a quarter turn clockwise at (4, 0). "trimmed.png" is orange at (0, 4).
inline std::vector<Rgba8> atlasPixels() {
    std::vector<Rgba8> px(64, kClear);
    auto set = [&](int x, int y, Rgba8 c) { px[size_t(y) * 8 + x] = c; };
    set(0, 0, kGrey);
    set(0, 2, kRed), set(1, 2, kGreen), set(0, 3, kBlue), set(1, 3, kWhite);
    set(4, 0, kMagenta), set(5, 0, kBlue), set(6, 0, kRed);
    set(4, 1, kCyan), set(5, 1, kYellow), set(6, 1, kGreen);
    set(0, 4, kOrange), set(1, 4, kOrange), set(0, 5, kOrange), set(1, 5, kOrange);
    return px;
}

class AssetFolder {
public:
    AssetFolder() {
        reset();
        eng::FileUtils::instance()->setSearchPaths({dir_.path()});
    }
    ~AssetFolder() {
        reset();
        eng::FileUtils::instance()->setSearchPaths({});
    }

    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // Writes a PNG of `width` x `height` pixels (rows from the top).
    bool writePng(const std::string& name, int width, int height,
                  const std::vector<Rgba8>& pixels) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        return eng::writePng(file(name), width, height,
                             reinterpret_cast<const uint8_t*>(pixels.data()));
    }
    // Writes a PNG of one colour.
    bool writeSolidPng(const std::string& name, int width, int height, Rgba8 c) const {
        return writePng(name, width, height, std::vector<Rgba8>(size_t(width) * height, c));
    }
    // Writes raw bytes.
    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // Copies the test atlas (page and property list) into the folder.
    void addAtlas() const {
        writePng("atlas.png", 8, 8, atlasPixels());
        std::filesystem::copy_file(fixture("atlas.plist"), file("atlas.plist"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A file of tests/fixtures/engine.
    static std::string fixture(const std::string& name) {
        return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" /
                "engine" / name)
            .string();
    }

private:
    static void reset() { eng::testing::restartEngine(); }

    TempDir dir_{"qm-assets"};
};

}  // namespace qm_test
