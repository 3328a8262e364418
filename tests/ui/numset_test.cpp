/*
 * Checks which glyphs numSetFunc adds to a list for a whole number or a fraction. The fixture
 * writes two blank strips, of 10 and 12 cells, into a fresh temporary folder and makes that folder
 * the engine's only search path, so the tests need no real artwork. Each test then turns the
 * sprites in the list back into cell numbers and compares those with the expected row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "ui/NumSet.h"

namespace {

// Digit pictures with 12-unit cells in a temporary asset folder.
class DigitStrips : public ::testing::Test {
protected:
    static constexpr int kCellWidth = 12;

    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("qm-digits-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        // The FileUtils instance is shared by the whole process, so its paths are kept here for
        // TearDown to put back.
        savedPaths_ = eng::FileUtils::instance()->searchPaths();
        eng::FileUtils::instance()->setSearchPaths({dir_.string()});
        writeStrip("digits10.png", 10);
        writeStrip("digits12.png", 12);
        list_ = eng::Array::create();
        // The fixture's own reference, given back in TearDown, so the list outlasts the pool drain
        // that ends each test.
        list_->retain();
    }
    void TearDown() override {
        list_->release();
        eng::FileUtils::instance()->setSearchPaths(savedPaths_);
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void writeStrip(const char* name, int cells) {
        const int w = kCellWidth * cells, h = 10;
        // Plain opaque white will do, because cells are told apart by their rectangle and not by
        // their pixels.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
        ASSERT_TRUE(eng::writePng((dir_ / name).string(), w, h, rgba.data()));
    }

    // The cell each glyph of the list shows, from its texture rectangle.
    std::vector<int> cells() const {
        std::vector<int> out;
        for (eng::Ref* r : *list_) {
            const auto* glyph = static_cast<eng::Sprite*>(r);
            EXPECT_EQ(glyph->textureRect().size.width, kCellWidth);
            EXPECT_EQ(glyph->anchorPoint(), eng::Point(0.0f, 0.5f));
            // A glyph whose rectangle starts at x = 132 shows cell 132 / 12 = 11, the percent
            // sign.
            out.push_back(static_cast<int>(glyph->textureRect().origin.x) / kCellWidth);
        }
        return out;
    }

    std::filesystem::path dir_;
    std::vector<std::string> savedPaths_;
    eng::Array* list_ = nullptr;
};

constexpr int P = 10;  // decimal point
constexpr int C = 11;  // percent sign

TEST_F(DigitStrips, WholeNumbersAndFractions) {
    // A value of -1 asks for the fraction as a percentage. The row for 0.333 expects 33.29, so
    // digits are cut off and not rounded. 2.1e7 still fits, as 2.1e9 is below the int limit of
    // 2147483647, while 2.2e7 does not.
    const struct {
        int value;
        float fraction;
        std::vector<int> expected;
    } cases[] = {
        {0, 0.0f, {0}},
        {305, 0.0f, {3, 0, 5}},
        {1000, 0.0f, {1, 0, 0, 0}},
        {-1, 0.0f, {0, P, 0, C}},
        {-1, -0.5f, {0, P, 0, C}},
        {-1, 0.25f, {2, 5, P, 0, C}},
        {-1, 0.5f, {5, 0, P, 0, C}},
        {-1, 0.795f, {7, 9, P, 5, 0, C}},
        {-1, 0.123f, {1, 2, P, 3, 0, C}},
        {-1, 0.333f, {3, 3, P, 2, 9, C}},
        {-1, 1.0f, {1, 0, 0, P, 0, C}},
        // Nothing for a fraction that is not a number or whose percentage overflows an int.
        {-1, std::nanf(""), {}},
        {-1, 2.2e7f, {}},
        {-1, std::numeric_limits<float>::infinity(), {}},
        {-1, 2.1e7f, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, P, 0, C}},
    };
    for (const auto& c : cases) {
        // numSetFunc appends, so glyphs of the previous case would otherwise show up in this one.
        list_->removeAllObjects();
        numSetFunc(list_, c.value, c.fraction, c.value < 0 ? "digits12.png" : "digits10.png",
                   c.value < 0 ? 12 : 10);
        EXPECT_EQ(cells(), c.expected) << "value " << c.value << " fraction " << c.fraction;
    }
    eng::AutoreleasePool::instance()->drain();
}

TEST_F(DigitStrips, AppendsToWhatTheListHolds) {
    numSetFunc(list_, 42, 0.0f, "digits10.png", 10);
    numSetFunc(list_, 7, 0.0f, "digits10.png", 10);
    EXPECT_EQ(cells(), (std::vector<int>{4, 2, 7}));
    eng::AutoreleasePool::instance()->drain();
}

}  // namespace
