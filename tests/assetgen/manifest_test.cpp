// Every content name of the manifest exists in the generated folder: atlas frames in their
// plists (parsed), image, animation and sound files on disk.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "AssetFolder.h"
#include "common/Manifest.h"

using assetgen::atlasManifest;
using assetgen_test::assetsDir;
using assetgen_test::ParsedAtlas;
using assetgen_test::parsePlist;

// Which names the manifest must hold is the game's business: every name its sources spell out
// is checked against the content (source_names_test), and the screens' tests find their frames.
// Here: no frame is listed in two atlases.
TEST(Manifest, NoFrameIsListedTwice) {
    std::set<std::string> unique;
    for (const auto& a : atlasManifest()) {
        for (const auto& f : a.frames) {
            EXPECT_TRUE(unique.insert(f).second) << "frame listed twice: " << f;
        }
    }
}

// All manifest names being present, together with equal counts, means that the plist holds exactly
// these frames and no extra ones. This relies on the names being unique, which the test above
// checks.
TEST(Manifest, EveryAtlasFrameIsInItsGeneratedPlist) {
    for (const auto& atlas : atlasManifest()) {
        const auto path = assetsDir() / atlas.plist;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const ParsedAtlas parsed = parsePlist(path);
        EXPECT_EQ(parsed.texture, atlas.page);
        EXPECT_TRUE(std::filesystem::exists(assetsDir() / parsed.texture)) << parsed.texture;
        for (const std::string& name : atlas.frames) {
            EXPECT_TRUE(parsed.frames.count(name)) << name << " missing from " << atlas.plist;
        }
        EXPECT_EQ(parsed.frames.size(), atlas.frames.size()) << atlas.plist;
    }
}

// The names are written out here because the other tests compare the manifest with the plist. A
// spelling corrected in both would pass there, but the frame would no longer be found under the
// name listed here.
TEST(Manifest, OddSpellingsAndSlashedNamesAreKept) {
    const ParsedAtlas ui = parsePlist(assetsDir() / "ui.plist");
    const ParsedAtlas shop = parsePlist(assetsDir() / "shopandsoon.plist");
    for (const char* name : {"set_bgadadad.png", "ev_picked.png", "help_3.jpg"}) {
        EXPECT_TRUE(ui.frames.count(name)) << name;
    }
    for (const char* name : {"pause_cuntinue.png", "p_cancle.png", "wshop/wshop_armed0.png",
                             "wshop/wshop_armed1.png", "wshop/wshop_buy1.png", "ne_bg.jpg"}) {
        EXPECT_TRUE(shop.frames.count(name)) << name;
    }
}

TEST(Manifest, EveryFileExists) {
    std::vector<std::string> all = assetgen::imageFileManifest();
    // Pointers in the list avoid copying both manifests just to loop over them. The image manifest
    // is copied above because the other names are appended to it.
    for (const auto* list : {&assetgen::animationFileManifest(), &assetgen::soundFileManifest()}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    for (const std::string& name : all) {
        const auto path = assetsDir() / name;
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        // file_size throws for a file that does not exist, so the check keeps the loop going and
        // lets one run report all absent files.
        if (std::filesystem::exists(path)) {
            EXPECT_GT(std::filesystem::file_size(path), 0u) << name;
        }
    }
}
