// Damaged content: pictures cut short or garbled, broken atlas lists, atlas pages that cannot be
// decoded. Each gives a null result and one warning line naming the file, however often the
// game asks for it, and leaves the rest of the content working.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/SdlMixerBackend.h"
#include "engine/resources/AtlasPlist.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "support/AssetFolder.h"
#include "support/StbImageWrite.h"
#include "support/TextLines.h"

namespace {

using eng::Image;
using eng::SpriteFrameCache;
using eng::TextureCache;
using qm_test::AssetFolder;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines of `text` that contain `needle`.
int linesMentioning(const std::string& text, const std::string& needle) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        count += line.find(needle) != std::string::npos;
    }
    return count;
}

// A picture with enough detail that its compressed data spans many bytes.
std::vector<qm_test::Rgba8> noisyPixels(int width, int height) {
    std::vector<qm_test::Rgba8> px(size_t(width) * height);
    uint32_t seed = 12345;
    for (auto& p : px) {
        seed = seed * 1103515245u + 12345u;
        p = {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), 255};
    }
    return px;
}

// A valid PNG and a valid JPEG of the same noisy picture, as bytes.
struct Pictures {
    std::string png;
    std::string jpeg;
};

Pictures makePictures(const AssetFolder& assets) {
    const int w = 48, h = 32;
    const auto px = noisyPixels(w, h);
    EXPECT_TRUE(assets.writePng("source.png", w, h, px));
    std::vector<uint8_t> rgb;
    for (const auto& p : px) {
        rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
    EXPECT_TRUE(stbi_write_jpg(assets.file("source.jpg").c_str(), w, h, 3, rgb.data(), 90));
    return {readBytes(assets.file("source.png")), readBytes(assets.file("source.jpg"))};
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST(DamagedImage, CutOrGarbledPicturesAreRefusedWithOneWarningNamingThem) {
    AssetFolder assets;
    const Pictures good = makePictures(assets);
    ASSERT_GT(good.png.size(), 2000u);
    ASSERT_GT(good.jpeg.size(), 1000u);
    ASSERT_TRUE(Image::decode(bytesOf(good.png), "good.png").has_value());
    ASSERT_TRUE(Image::decode(bytesOf(good.jpeg), "good.jpg").has_value());

    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string& png = good.png;
    const std::string& jpeg = good.jpeg;
    // A scan header that claims no colour components.
    std::string badScan = jpeg;
    const size_t scan = badScan.find("\xff\xda");
    ASSERT_NE(scan, std::string::npos);
    badScan[scan + 4] = 0;
    const Case cases[] = {
        {"signature_only.png", png.substr(0, 8)},
        {"header_only.png", png.substr(0, 33)},
        // An empty image-data chunk, allowed by the format, and nothing else to draw.
        {"empty_data_only.png", png.substr(0, 33) +
                                    std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12) +
                                    png.substr(png.size() - 12)},
        {"half.png", png.substr(0, png.size() / 2)},
        {"no_end_chunk.png", png.substr(0, png.size() - 12)},
        {"end_checksum_cut.png", png.substr(0, png.size() - 2)},
        {"last_byte_cut.png", png.substr(0, png.size() - 1)},
        {"start_marker_only.jpg", jpeg.substr(0, 2)},
        {"headers_only.jpg", jpeg.substr(0, 200)},
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"no_end_marker.jpg", jpeg.substr(0, jpeg.size() - 2)},
        {"bad_scan.jpg", badScan},
        {"text.png", "not a picture at all\n"},
    };
    for (const Case& c : cases) {
        eng::testing::restartEngine();  // each case in a run of its own: its warning is new
        testing::internal::CaptureStderr();
        const auto image = Image::decode(bytesOf(c.bytes), c.name);
        const auto again = Image::decode(bytesOf(c.bytes), c.name);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(image.has_value()) << c.name << " decoded";
        EXPECT_FALSE(again.has_value()) << c.name << " decoded";
        EXPECT_EQ(linesMentioning(err, c.name), 1) << c.name << ":\n" << err;
        EXPECT_EQ(qm_test::countLines(err), 1) << c.name << ":\n" << err;
    }
}

TEST(DamagedImage, TextureCacheReportsAnUnreadableFileOnceAndDoesNotRetryIt) {
    AssetFolder assets;
    const Pictures good = makePictures(assets);
    assets.writeBytes("cut.png", good.png.substr(0, good.png.size() / 2));
    assets.writeBytes("fine.jpg", good.jpeg);
    TextureCache& cache = *TextureCache::instance();

    testing::internal::CaptureStderr();
    cache.addImages({"cut.png", "fine.jpg"});
    EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    EXPECT_EQ(eng::Sprite::create("cut.png"), nullptr);
    // Remembered as unreadable: even a repaired file is not decoded until the entry is dropped.
    assets.writeBytes("cut.png", good.png);
    EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_EQ(linesMentioning(err, "cut.png"), 1) << err;
    EXPECT_NE(cache.textureForKey("fine.jpg"), nullptr) << "the good picture still loads";

    cache.removeTextureForKey("cut.png");
    EXPECT_NE(cache.addImage("cut.png"), nullptr) << "dropping the entry allows a new try";
}

// The shape of a generated atlas list, with its frame entries given by the caller.
std::string plistWith(const std::string& frames, const std::string& page = "page.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" +
           page + "</string></dict></dict></plist>\n";
}

std::string frameEntry(const std::string& name, const std::string& rect,
                       const std::string& sourceSize = "{2,2}") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>" +
           sourceSize + "</string></dict>";
}

TEST(DamagedAtlas, ReaderRefusesBrokenListsAndDropsUnusableFramesWithOneWarning) {
    const std::string good = frameEntry("good.png", "{{0,0},{2,2}}");
    const std::string whole = plistWith(good + frameEntry("other.png", "{{2,0},{2,2}}"));
    struct Case {
        const char* name;
        std::string text;
        bool parsed;
        size_t frames;
    };
    const Case cases[] = {
        {"empty.plist", "", false, 0},
        {"cut.plist", whole.substr(0, whole.size() / 2), false, 0},
        {"binary.plist", std::string("bplist00\0\x01\xff", 11), false, 0},
        {"not_a_plist.plist", "<html><body>moved</body></html>", false, 0},
        {"frames_not_dict.plist",
         "<plist><dict><key>frames</key><array/><key>metadata</key><dict/></dict></plist>", false,
         0},
        {"whole.plist", whole, true, 2},
        // One line for the list, however many frames it spoils; the good frame stays.
        {"bad_numbers.plist",
         plistWith(good + frameEntry("negative.png", "{{0,0},{-2,2}}") +
                   frameEntry("nan.png", "{{-nan,0},{2,2}}") +
                   frameEntry("huge.png", "{{0,0},{1e39,2}}") +
                   frameEntry("short.png", "{{0,0},{2}}") +
                   frameEntry("bad_source.png", "{{0,0},{2,2}}", "{-inf,2}") +
                   "<key>not_a_dict.png</key><string>{{0,0},{2,2}}</string>"),
         true, 1},
    };
    for (const Case& c : cases) {
        eng::testing::restartEngine();
        testing::internal::CaptureStderr();
        const auto atlas = eng::parseAtlasPlist(c.text, c.name);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(atlas.has_value(), c.parsed) << c.name << ":\n" << err;
        const int expectedLines = c.parsed && c.frames == 2 ? 0 : 1;
        EXPECT_EQ(qm_test::countLines(err), expectedLines) << c.name << ":\n" << err;
        EXPECT_EQ(linesMentioning(err, c.name), expectedLines) << c.name << ":\n" << err;
        if (atlas) {
            EXPECT_EQ(atlas->frames.size(), c.frames) << c.name;
            EXPECT_EQ(atlas->textureFileName, "page.png") << c.name;
            EXPECT_EQ(atlas->frames[0].name, "good.png") << c.name;
        }
    }
    // The warning about spoiled frames counts them and names the first few.
    eng::testing::restartEngine();
    testing::internal::CaptureStderr();
    eng::parseAtlasPlist(cases[6].text, "bad_numbers.plist");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("6 frames negative.png, nan.png, huge.png and 3 more"), std::string::npos)
        << err;
}

// An asset folder with a good atlas ("good.plist" on "good.png") and whatever damaged one the
// test adds.
class DamagedAtlasLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(assets_.writePng("good.png", 8, 8, qm_test::atlasPixels()));
        assets_.writeBytes("good.plist",
                           plistWith(frameEntry("g1.png", "{{0,2},{2,2}}"), "good.png"));
    }
    // Loads both atlases the way the game starts (pages side by side, then the lists, twice),
    // asks for the damaged atlas's frames twice and returns what was printed.
    std::string loadAll(const std::vector<std::string>& damagedFrames) {
        SpriteFrameCache* cache = SpriteFrameCache::instance();
        testing::internal::CaptureStderr();
        cache->preloadTexturePages({"good.plist", "bad.plist"});
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(cache->addSpriteFramesWithFile("good.plist"));
            EXPECT_FALSE(cache->addSpriteFramesWithFile("bad.plist"));
            for (const std::string& frame : damagedFrames) {
                EXPECT_EQ(cache->spriteFrameByName(frame), nullptr) << frame;
                EXPECT_EQ(eng::Sprite::createWithSpriteFrameName(frame), nullptr) << frame;
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(cache->spriteFrameByName("g1.png"), nullptr) << "the good atlas is unharmed";
        return err;
    }
    AssetFolder assets_;
};

TEST_F(DamagedAtlasLoad, BrokenListIsNamedOnce) {
    assets_.writeBytes("bad.plist", plistWith(frameEntry("b1.png", "{{0,0},{2,2}}")).substr(0, 90));
    ASSERT_TRUE(assets_.writeSolidPng("page.png", 8, 8, qm_test::kRed));
    const std::string err = loadAll({"b1.png", "b2.png"});
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_EQ(linesMentioning(err, "bad.plist"), 1) << err;
}

TEST_F(DamagedAtlasLoad, CutPageIsNamedOnceAndItsFramesStaySilent) {
    assets_.writeBytes("bad.plist", plistWith(frameEntry("b1.png", "{{0,0},{2,2}}") +
                                              frameEntry("b2.png", "{{2,0},{2,2}}")));
    ASSERT_TRUE(assets_.writePng("whole.png", 48, 32, noisyPixels(48, 32)));
    const std::string page = readBytes(assets_.file("whole.png"));
    assets_.writeBytes("page.png", page.substr(0, page.size() / 2));
    const std::string err = loadAll({"b1.png", "b2.png"});
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_EQ(linesMentioning(err, "page.png"), 1) << err;
}

TEST_F(DamagedAtlasLoad, MissingPageNamesTheAtlasAndThePageOnce) {
    assets_.writeBytes("bad.plist", plistWith(frameEntry("b1.png", "{{0,0},{2,2}}")));
    const std::string err = loadAll({"b1.png"});
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_NE(err.find("bad.plist"), std::string::npos) << err;
    EXPECT_NE(err.find("page.png"), std::string::npos) << err;
}

TEST_F(DamagedAtlasLoad, FramesOutsideThePageAreLeftOutWithOneWarning) {
    // On an 8 x 8 page: inside, past the right edge, a rotated frame whose turned footprint
    // (3 wide, 2 high) passes the bottom, and one at a negative position.
    assets_.writeBytes("edge.plist",
                       plistWith(frameEntry("inside.png", "{{6,6},{2,2}}") +
                                     frameEntry("right.png", "{{7,0},{2,2}}") +
                                     "<key>turned.png</key><dict><key>frame</key><string>"
                                     "{{0,7},{2,3}}</string><key>rotated</key><true/></dict>" +
                                     frameEntry("negative.png", "{{-1,0},{2,2}}"),
                                 "good.png"));
    SpriteFrameCache* cache = SpriteFrameCache::instance();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cache->addSpriteFramesWithFile("edge.plist"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache->hasSpriteFrame("inside.png"));
    for (const char* name : {"right.png", "turned.png", "negative.png"}) {
        EXPECT_FALSE(cache->hasSpriteFrame(name)) << name;
    }
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_NE(err.find("3 frames right.png, turned.png, negative.png"), std::string::npos) << err;
}

// A damaged sound file on the real mixer (the dummy driver): the first play names it, later
// plays neither decode it again nor print anything (the decoder library has its own messages
// on every attempt).
TEST(DamagedSound, IsDecodedAndReportedOnlyOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AssetFolder assets;
    assets.writeBytes("cut.mp3", std::string("ID3\x04\0\0\0\0\0\x0a") + std::string(40, '\xff'));
    assets.writeBytes("noise.mp3", std::string(3000, '\x5a'));
    eng::AudioEngine engine(std::make_unique<eng::SdlMixerBackend>());
    ASSERT_TRUE(engine.hasDevice()) << "the dummy audio driver did not open";

    for (const char* name : {"cut.mp3", "noise.mp3"}) {
        eng::testing::restartEngine();
        eng::FileUtils::instance()->setSearchPaths({assets.path()});
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine.playEffect(name), 0u) << name;
        engine.playBackgroundMusic(name, true);
        const std::string first = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(engine.playEffect(name), 0u) << name;
            engine.preloadEffect(name);
            engine.playBackgroundMusic(name, true);
        }
        const std::string again = testing::internal::GetCapturedStderr();
        EXPECT_GE(linesMentioning(first, name), 1) << name << ":\n" << first;
        EXPECT_EQ(again, "") << name << " was tried again";
        EXPECT_FALSE(engine.isBackgroundMusicPlaying()) << name;
        EXPECT_EQ(engine.cachedEffectCount(), 0u);
    }
    engine.end();
}

}  // namespace
