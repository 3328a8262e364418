// Asset lookup, whole-file reads, image decoding and the texture cache.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/TextureCache.h"
#include "support/AssetFolder.h"
#include "support/HeadlessGL.h"
#include "support/StbImageWrite.h"
#include "support/TextLines.h"

namespace {

using eng::FileUtils;
using eng::Image;
using eng::TextureCache;
using qm_test::AssetFolder;

// Lines of `text` that contain `needle`.
int linesMentioning(const std::string& text, const std::string& needle) {
    // Counts lines, not occurrences: a line that holds `needle` twice adds one, and an empty
    // `text` gives 0.
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. Clamping `end` to the size lets `start = end + 1` pass
        // the end and stop the loop; left at npos, `end + 1` would wrap to 0 and the scan would
        // start over for ever.
        if (end == std::string::npos)
            end = text.size();
        if (text.substr(start, end - start).find(needle) != std::string::npos)
            ++count;
        start = end + 1;
    }
    return count;
}

TEST(FileUtilsNames, AbsoluteAndParentNamesAreRefusedEvenWhenTheFileExists) {
    AssetFolder assets;
    // The folder has to exist for "maps/../ui.plist" too: with it that path leads to a real file,
    // so the refusal can only come from the ".." in the name.
    std::filesystem::create_directories(assets.file("maps"));
    assets.writeBytes("maps/map_1.jpg", "x");
    assets.writeBytes("ui.plist", "y");

    struct Case {
        std::string name;
        bool found;
    };
    // The "../<asset folder>/ui.plist" case climbs out and straight back in, so it also points at
    // an existing file and is refused for its spelling alone.
    const Case cases[] = {
        {"ui.plist", true},
        {"maps/map_1.jpg", true},
        {"./ui.plist", true},
        {"missing.png", false},
        {"", false},
        {assets.file("ui.plist"), false},  // absolute, although it exists
        {"maps/../ui.plist", false},
        {"../" + std::filesystem::path(assets.path()).filename().string() + "/ui.plist", false},
        {"..", false},
    };
    for (const Case& c : cases) {
        const std::string full = FileUtils::instance()->fullPathForFilename(c.name);
        // An empty string is the answer for "not found" and "refused" alike, so one flag covers
        // both.
        EXPECT_EQ(!full.empty(), c.found) << "name '" << c.name << "' gave '" << full << "'";
        if (c.found) {
            EXPECT_TRUE(std::filesystem::is_regular_file(full)) << full;
        }
    }
}

TEST(FileUtilsNames, FirstFolderHoldingTheFileWinsAndTheProgramFolderIsTheDefault) {
    AssetFolder first;
    qm_test::TempDir second("qm-assets-second");
    first.writeBytes("both.txt", "first");
    // Each stream is a temporary that is destroyed at the semicolon, which flushes and closes the
    // file before the lookups below.
    std::ofstream(second.file("both.txt")) << "second";
    std::ofstream(second.file("only.txt")) << "only";

    FileUtils& fu = *FileUtils::instance();
    // Order is the point here: "both.txt" lies in both folders and must come from the first, while
    // "only.txt" is missing there and must be found by going on to the second.
    fu.setSearchPaths({first.path(), second.path()});
    EXPECT_EQ(fu.fullPathForFilename("both.txt"), first.file("both.txt"));
    EXPECT_EQ(fu.fullPathForFilename("only.txt"), second.file("only.txt"));

    // Without folders set, only the one beside the executable; the environment is the
    // program's business, not the engine's.
    fu.setSearchPaths({});
    const auto fallback = fu.searchPaths();
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0], FileUtils::executableFolder() + "/assets");
}

TEST(FileUtilsRead, WholeFileOrNulloptWithOneWarningNamingIt) {
    AssetFolder assets;
    // The length is spelled out because the plain constructor would stop at the zero byte, after 9
    // characters. The parts are 9 for "line one\n", 1 for the zero, 6 for "binary" and 1 for 0xff,
    // 17 in all.
    const std::string content("line one\n\0binary\xff", 17);
    assets.writeBytes("data.bin", content);

    auto bytes = FileUtils::instance()->readFile("data.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(FileUtils::instance()->readFile("nothing-here.bin").has_value());
    // An absolute name is refused whether or not the machine has such a file, so the result does
    // not depend on the system running the test.
    EXPECT_FALSE(FileUtils::instance()->readFile("/etc/hostname").has_value());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesMentioning(err, "nothing-here.bin"), 1) << err;
    EXPECT_EQ(linesMentioning(err, "/etc/hostname"), 1) << err;
}

TEST(ImageDecoding, PngAndJpegDecodeToRgba) {
    AssetFolder assets;
    ASSERT_TRUE(assets.writePng("two.png", 2, 1, {qm_test::kRed, {0, 0, 255, 128}}));
    auto png = Image::loadResource("two.png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width(), 2);
    EXPECT_EQ(png->height(), 1);
    // `pixelAt` packs a pixel as 0xRRGGBBAA, so blue 255 with alpha 128 reads 0x0000ff80 on the
    // next line. Premultiplying turns the blue into 255 * 128 / 255 = 128, or 0x80, and leaves the
    // alpha as it was.
    EXPECT_EQ(png->pixelAt(0, 0), 0xff0000ffu);
    EXPECT_EQ(png->pixelAt(1, 0), 0x0000ff80u);
    png->premultiplyAlpha();
    EXPECT_EQ(png->pixelAt(1, 0), 0x00008080u);  // blue scaled by its alpha, rounded

    // A flat colour survives JPEG compression to within a few steps.
    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 200, rgb[i + 1] = 40, rgb[i + 2] = 40;
    ASSERT_TRUE(stbi_write_jpg(assets.file("flat.jpg").c_str(), 16, 8, 3, rgb.data(), 95));
    auto jpg = Image::loadResource("flat.jpg");
    ASSERT_TRUE(jpg.has_value());
    EXPECT_EQ(jpg->width(), 16);
    EXPECT_EQ(jpg->height(), 8);
    // The picture is one flat colour, so the choice of pixel does not matter. JPEG is lossy, hence
    // the tolerance of 4 on the colours; it stores no alpha, so that byte must be exactly 255.
    const uint32_t p = jpg->pixelAt(5, 3);
    EXPECT_NEAR(int(p >> 24), 200, 4);
    EXPECT_NEAR(int((p >> 16) & 0xff), 40, 4);
    EXPECT_EQ(p & 0xff, 0xffu);  // opaque
}

TEST(ImageDecoding, PremultiplyingRoundsEveryColourAndAlphaToTheNearestStep) {
    // Pixel (c, a) has colour c in all three channels and alpha a.
    std::vector<uint8_t> rgba(256 * 256 * 4);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            uint8_t* p = &rgba[(size_t(a) * 256 + c) * 4];
            p[0] = p[1] = p[2] = uint8_t(c);
            p[3] = uint8_t(a);
        }
    }
    // The buffer is moved into the image, so the check below works out its expectations from `c`
    // and `a` rather than from `rgba`.
    Image image(256, 256, std::move(rgba), false);
    image.premultiplyAlpha();
    int wrong = 0;
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            // Colour 3 at alpha 128 gives 384 / 255 = 1.506, which must become 2; cutting off the
            // fraction would give 1. An exact half cannot occur, because 255 is odd, so the
            // direction of rounding ties plays no part.
            const auto expected = uint32_t(std::lround(c * a / 255.0));
            const uint32_t got = image.pixelAt(c, a);
            // Mismatches are added up instead of being asserted pixel by pixel, so a broken
            // formula gives one failure and not up to 65536 of them.
            wrong += got != ((expected << 24) | (expected << 16) | (expected << 8) | uint32_t(a));
        }
    }
    EXPECT_EQ(wrong, 0);
    image.premultiplyAlpha();  // once only
    // A second scaling would show here: 128 * 128 / 255 rounds to 64, and the colours would read
    // 0x40 instead of 0x80.
    EXPECT_EQ(image.pixelAt(255, 128), 0x80808080u);
}

TEST(ImageDecoding, OversizedOrCorruptFilesAreRefusedWithOneWarning) {
    AssetFolder assets;
    // One pixel over the limit is refused, and exactly the limit, in "edge.png", is accepted. The
    // other side is 1, which keeps the files small.
    ASSERT_TRUE(assets.writeSolidPng("wide.png", Image::kMaxSide + 1, 1, qm_test::kRed));
    ASSERT_TRUE(assets.writeSolidPng("edge.png", Image::kMaxSide, 1, qm_test::kRed));
    // The bytes begin with a proper PNG signature, so looking at the signature alone is not enough
    // to refuse this file.
    assets.writeBytes("corrupt.png", "\x89PNG\r\n\x1a\n this is not really a picture");
    assets.writeBytes("empty.jpg", "");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Image::loadResource("wide.png").has_value());
    EXPECT_FALSE(Image::loadResource("corrupt.png").has_value());
    EXPECT_FALSE(Image::loadResource("empty.jpg").has_value());
    auto edge = Image::loadResource("edge.png");
    // The capture ends before the ASSERT below, because a failing ASSERT leaves the test at once
    // and would leave stderr captured for the tests after it.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(edge->width(), Image::kMaxSide);
    for (const char* name : {"wide.png", "corrupt.png", "empty.jpg"}) {
        EXPECT_EQ(linesMentioning(err, name), 1) << name << " in:\n" << err;
    }
    EXPECT_EQ(linesMentioning(err, "edge.png"), 0) << err;
}

TEST(TextureCacheTest, DecodesOnceAndSharesTheTexture) {
    AssetFolder assets;
    ASSERT_TRUE(assets.writeSolidPng("pic.png", 4, 2, qm_test::kGreen));
    TextureCache& cache = *TextureCache::instance();

    eng::Texture2D* first = cache.addImage("pic.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelsWide(), 4);
    EXPECT_EQ(first->pixelsHigh(), 2);
    // A different picture under the same name is not decoded: the cached texture is served.
    ASSERT_TRUE(assets.writeSolidPng("pic.png", 1, 1, qm_test::kRed));
    EXPECT_EQ(cache.addImage("pic.png"), first);
    // `fullPathForFilename` refuses absolute names, yet the cache answers this one from the entry
    // it already holds.
    EXPECT_EQ(cache.addImage(assets.file("pic.png")), first) << "resolved path, same entry";
    EXPECT_EQ(first->pixelsWide(), 4) << "the new file was not decoded";
    // The cache is a shared instance, so an exact size holds only if the test starts with an empty
    // one.
    EXPECT_EQ(cache.size(), 1u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    EXPECT_EQ(linesMentioning(testing::internal::GetCapturedStderr(), "absent.png"), 1);
}

TEST(TextureCacheTest, BatchDecodeCachesWhatAddImageWouldAndWarnsOnce) {
    AssetFolder assets;
    ASSERT_TRUE(assets.writeSolidPng("p1.png", 4, 2, qm_test::kGreen));
    ASSERT_TRUE(assets.writeSolidPng("p2.png", 3, 5, qm_test::kBlue));
    ASSERT_TRUE(assets.writeSolidPng("p3.png", 1, 1, qm_test::kRed));
    TextureCache& cache = *TextureCache::instance();
    eng::Texture2D* already = cache.addImage("p3.png");

    testing::internal::CaptureStderr();
    // Five names give three entries: "p1.png" comes twice, "p3.png" is cached already, and
    // "absent.png" adds nothing but must not stop the names after it.
    cache.addImages({"p1.png", "absent.png", "p2.png", "p3.png", "p1.png"});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesMentioning(err, "absent.png"), 1) << err;
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.addImage("p3.png"), already) << "cached pictures are not decoded again";
    // Asked through `textureForKey` before any `addImage` for this name, so the entry must have
    // come from the batch.
    eng::Texture2D* p2 = cache.textureForKey("p2.png");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->pixelsWide(), 3);
    EXPECT_EQ(p2->pixelsHigh(), 5);
    EXPECT_EQ(cache.addImage("p1.png"), cache.textureForKey("p1.png"));
}

TEST(TextureCacheTest, PrefetchedPicturesLoadLaterWithTheWarningsALoadWouldGive) {
    AssetFolder assets;
    ASSERT_TRUE(assets.writeSolidPng("p1.png", 4, 2, qm_test::kGreen));
    assets.writeBytes("cut.png", "\x89PNG\r\n\x1a\n and then nothing of a picture");
    TextureCache& cache = *TextureCache::instance();

    // The capture runs from the prefetch to the last load, so the counts below hold whichever of
    // the two steps prints a warning.
    testing::internal::CaptureStderr();
    cache.prefetchImages({"p1.png", "cut.png", "absent.png", "p1.png"});
    EXPECT_EQ(cache.size(), 0u) << "nothing is cached before it is asked for";
    eng::Texture2D* p1 = cache.addImage("p1.png");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->pixelsWide(), 4);
    EXPECT_EQ(p1->pixelsHigh(), 2);
    EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    // The second request must fail silently; another line here would raise the total of two, one
    // for each bad name.
    EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    cache.prefetchImages({"p1.png"});  // cached: nothing to do
    EXPECT_EQ(cache.addImage("p1.png"), p1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(qm_test::countLines(err), 2) << err;
    EXPECT_EQ(linesMentioning(err, "cut.png"), 1) << err;
    EXPECT_EQ(linesMentioning(err, "absent.png"), 1) << err;

    // Dropping everything waits for decodes under way; what was dropped decodes again on use.
    ASSERT_TRUE(assets.writeSolidPng("p2.png", 3, 5, qm_test::kBlue));
    cache.prefetchImages({"p2.png"});
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    eng::Texture2D* p2 = cache.addImage("p2.png");
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->pixelsHigh(), 5);
    // One left under way: the engine's shutdown at the end of the test waits for it.
    cache.removeTextureForKey("p2.png");
    cache.prefetchImages({"p2.png"});
}

TEST(TextureCacheTest, APrefetchNobodyAsksForGoesAtTheSecondSceneChange) {
    AssetFolder assets;
    ASSERT_TRUE(assets.writeSolidPng("p1.png", 4, 2, qm_test::kGreen));
    ASSERT_TRUE(assets.writeSolidPng("p2.png", 3, 5, qm_test::kBlue));
    TextureCache& cache = *TextureCache::instance();
    cache.prefetchImages({"p1.png", "p2.png"});
    EXPECT_EQ(cache.prefetchedWaiting(), 2u);
    ASSERT_NE(cache.addImage("p1.png"), nullptr);
    // Asking for a picture takes it off the waiting count, so from here on only "p2.png" can be
    // dropped.
    EXPECT_EQ(cache.prefetchedWaiting(), 1u);
    cache.removeUnusedTextures();  // the change into the screen that asked
    EXPECT_EQ(cache.prefetchedWaiting(), 1u);
    cache.removeUnusedTextures();  // the change out of it
    EXPECT_EQ(cache.prefetchedWaiting(), 0u);
    ASSERT_NE(cache.addImage("p2.png"), nullptr) << "a dropped prefetch decodes again on use";
}

TEST(TextureCacheTest, ReloadDecodesEveryFileAgainIntoTheSameTextures) {
    AssetFolder assets;
    ASSERT_TRUE(assets.writeSolidPng("a.png", 4, 2, qm_test::kGreen));
    ASSERT_TRUE(assets.writeSolidPng("b.png", 2, 2, qm_test::kBlue));
    TextureCache& cache = *TextureCache::instance();
    eng::Texture2D* a = cache.addImage("a.png");
    eng::Texture2D* b = cache.addImage("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // A changed file shows that reloading really decodes it again.
    ASSERT_TRUE(assets.writeSolidPng("a.png", 6, 3, qm_test::kGreen));
    // The result is the number of textures that could not be reloaded: 0 here, and 1 further down
    // once "b.png" is gone.
    EXPECT_EQ(cache.reloadAllTextures(), 0);
    // The pointer must stay the same while the size goes from 4 x 2 to 6 x 3, so whoever holds the
    // texture sees the new picture without fetching it again.
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(a->pixelsWide(), 6);
    EXPECT_EQ(a->pixelsHigh(), 3);
    EXPECT_EQ(b->pixelsWide(), 2);

    // A texture name can be checked only where a headless GL platform is present; elsewhere this
    // step is skipped.
    if (qm_test::HeadlessGL::platform() != nullptr) {
        EXPECT_NE(a->name(), 0u) << "uploaded again on use";
    }

    std::filesystem::remove(assets.file("b.png"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.reloadAllTextures(), 1) << "b.png can no longer be reloaded";
    // Called to end the capture; the text itself is not checked.
    testing::internal::GetCapturedStderr();
}

}  // namespace
