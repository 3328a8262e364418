// Atlas property lists and the shared sprite-frame cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/AtlasPlist.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/testing/EngineReset.h"
#include "support/AssetFolder.h"

namespace {

using eng::Point;
using eng::Rect;
using eng::Size;
using eng::SpriteFrameCache;
using qm_test::AssetFolder;

// A file that cannot be opened gives an empty string and no error, so a missing fixture shows up
// only when the parse result is checked.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A rotated frame keeps its upright size: turned.png has 2 x 3 in both rect and sourceSize. For a
// trimmed frame rect is smaller than sourceSize, as with 2 x 2 out of 6 x 6, and offset is not
// zero.
struct ExpectedFrame {
    const char* name;
    Rect rect;
    bool rotated;
    Point offset;
    Size sourceSize;
};

// What the fixture atlas describes (broken.png has no usable rectangle and is left out).
const ExpectedFrame kFixtureFrames[] = {
    {"plain.png", Rect(0, 2, 2, 2), false, Point(0, 0), Size(2, 2)},
    {"turned.png", Rect(4, 0, 2, 3), true, Point(0, 0), Size(2, 3)},
    {"trimmed.png", Rect(0, 4, 2, 2), false, Point(1, -1), Size(6, 6)},
    {"wshop/wshop_armed0.png", Rect(0, 0, 1, 1), false, Point(0, 0), Size(1, 1)},
    {"bg.jpg", Rect(0, 0, 8, 8), false, Point(0, 0), Size(8, 8)},  // the other key spelling
};

TEST(AtlasPlist, ParsesFramesRotationTrimmingAndTexture) {
    eng::testing::restartEngine();
    testing::internal::CaptureStderr();
    auto atlas = eng::parseAtlasPlist(readText(AssetFolder::fixture("atlas.plist")), "atlas.plist");
    // The capture ends before the first ASSERT, which could return early and leave stderr captured
    // for later tests.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(atlas.has_value());
    EXPECT_EQ(atlas->textureFileName, "atlas.png");
    // Equal counts together with the lookups below rule out extra frames, such as one made from
    // broken.png.
    ASSERT_EQ(atlas->frames.size(), std::size(kFixtureFrames));
    for (const ExpectedFrame& e : kFixtureFrames) {
        // Frames are looked up by name, so their order in the parsed list is left open.
        auto it = std::find_if(atlas->frames.begin(), atlas->frames.end(),
                               [&](const eng::AtlasFrameInfo& f) { return f.name == e.name; });
        // This has to be an ASSERT, because the lines below dereference the iterator.
        ASSERT_NE(it, atlas->frames.end()) << e.name;
        EXPECT_EQ(it->rect, e.rect) << e.name;
        EXPECT_EQ(it->rotated, e.rotated) << e.name;
        EXPECT_EQ(it->offset, e.offset) << e.name;
        EXPECT_EQ(it->sourceSize, e.sourceSize) << e.name;
    }
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
}

TEST(AtlasPlist, RectangleStringsAndBadDocuments) {
    Rect r;
    // Spaces, a sign and a fraction are all accepted. Values such as -3.5 and 2.25 are exact in
    // binary, so parsing adds no rounding to the comparison.
    EXPECT_TRUE(eng::parsePlistRect("{{12,-3.5},{ 40 , 20 }}", r));
    EXPECT_EQ(r, Rect(12, -3.5f, 40, 20));
    // A size with one number is refused. Only the return value is checked, so nothing is promised
    // about r after a failure.
    EXPECT_FALSE(eng::parsePlistRect("{{1,2},{3}}", r));
    Point p;
    EXPECT_TRUE(eng::parsePlistPoint("{-1,2.25}", p));
    EXPECT_EQ(p, Point(-1, 2.25f));

    eng::testing::restartEngine();
    testing::internal::CaptureStderr();
    // Two kinds of failure: this text breaks off inside a tag, while the next is well-formed but
    // has no frames. Both give an empty result and a message naming the document.
    EXPECT_FALSE(eng::parseAtlasPlist("<plist><dict", "cut.plist").has_value());
    EXPECT_FALSE(eng::parseAtlasPlist("<plist><dict><key>other</key><dict/></dict></plist>",
                                      "noframes.plist")
                     .has_value());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cut.plist"), std::string::npos) << err;
    EXPECT_NE(err.find("noframes.plist"), std::string::npos) << err;
}

TEST(SpriteFrameCacheTest, OneSharedCacheServesFramesOfEveryAtlas) {
    AssetFolder assets;
    assets.addAtlas();
    // A second atlas in a sub-folder, whose page is named relative to its list.
    std::filesystem::create_directories(assets.file("more"));
    // The copy holds the same frame names and the same page name, atlas.png, so loading it
    // replaces frames and adds none.
    std::filesystem::copy_file(assets.file("atlas.plist"), assets.file("more/second.plist"));
    // A different page under the same name, beside the second list. The sourcePath check at the
    // end tells whether this one was chosen over the page in the root folder.
    ASSERT_TRUE(assets.writeSolidPng("more/atlas.png", 8, 8, qm_test::kBlue));

    SpriteFrameCache* cache = SpriteFrameCache::instance();
    EXPECT_EQ(cache, SpriteFrameCache::instance());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    testing::internal::GetCapturedStderr();
    eng::SpriteFrame* turned = cache->spriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->rect(), Rect(4, 0, 2, 3));
    ASSERT_NE(turned->texture(), nullptr);
    EXPECT_EQ(turned->texture()->pixelsWide(), 8);
    EXPECT_NE(cache->spriteFrameByName("wshop/wshop_armed0.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("trimmed.png")->originalSize(), Size(6, 6));

    // Loading a list again changes nothing; a later atlas replaces frames of the same name.
    const size_t count = cache->size();
    // Loading the list again still reports success, and the unchanged pointer below shows that the
    // frame was not rebuilt.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(cache->spriteFrameByName("turned.png"), turned);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("more/second.plist"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache->size(), count);
    eng::SpriteFrame* replaced = cache->spriteFrameByName("turned.png");
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced->texture(), turned->texture());
    EXPECT_EQ(replaced->texture()->sourcePath(), assets.file("more/atlas.png"));
}

TEST(SpriteFrameCacheTest, MissingFramesAndAtlasesGiveNullAndOneWarning) {
    AssetFolder assets;
    assets.addAtlas();
    SpriteFrameCache* cache = SpriteFrameCache::instance();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("atlas.plist"));
    testing::internal::GetCapturedStderr();

    // A second capture begins after the good load, so err holds only the messages about missing
    // things.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache->spriteFrameByName("no_such_frame.png"), nullptr);
    // Asking whether a frame exists must stay silent: the name may appear once in err, and
    // spriteFrameByName has already caused that.
    EXPECT_FALSE(cache->hasSpriteFrame("no_such_frame.png"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("no_such_atlas.plist"));
    std::filesystem::remove(assets.file("atlas.png"));
    // The list needs a new name, because atlas.plist is already loaded and loading it again
    // succeeds without any work.
    std::filesystem::copy_file(assets.file("atlas.plist"), assets.file("pageless.plist"));
    // Deleting the picture file is not enough, since its texture could still be served from the
    // texture cache.
    eng::TextureCache::instance()->removeAllTextures();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("pageless.plist"));
    const std::string err = testing::internal::GetCapturedStderr();

    // Counts occurrences of the text, not lines, so a single message that named the file twice
    // would count as two.
    const auto mentions = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(mentions("no_such_frame.png"), 1u) << err;
    EXPECT_EQ(mentions("no_such_atlas.plist"), 1u) << err;
    // At least one mention is enough here, so the list may be named in more than one message about
    // its missing page.
    EXPECT_GE(mentions("pageless.plist"), 1u) << err;
    // The frames already loaded stay available.
    EXPECT_NE(cache->spriteFrameByName("plain.png"), nullptr);
}

}  // namespace
