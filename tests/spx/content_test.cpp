// The nine generated soldier files load through the cache and fit what the game expects of
// them: seven playable actions, pictures that hold every tile, and four head boxes first in
// every frame that has body boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "helpers/SpxAssets.h"
#include "support/Expect.h"

namespace {

TEST(SoldierFiles, LoadWithSevenActionsAndHeadBoxesFirst) {
    const char* folder = std::getenv("QM_ASSETS");
    if (folder == nullptr || !std::filesystem::exists(std::string(folder) + "/npc_1.sprite")) {
        QM_MISSING("QM_EXPECT_CONTENT", "no generated soldier files (build the assets target)");
    }
    qm_test::AssetFolder reset;  // clean caches; the search path is set below
    eng::FileUtils::instance()->setSearchPaths({folder});
    SPX_Manager::purgeSharedSpriteManager();
    for (int n = 1; n <= 9; ++n) {
        const std::string file = "npc_" + std::to_string(n) + ".sprite";
        SCOPED_TRACE(file);
        SPX_Sprite* sprite = SPX_Manager::AddcreateSprite(file.c_str());
        ASSERT_NE(sprite, nullptr);
        const SPX_Data& data = *sprite->GetData();
        ASSERT_EQ(data.bitmaps.size(), 1u);
        eng::Texture2D* picture = data.bitmaps[0].texture;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(sprite->texture(), picture);
        EXPECT_EQ(sprite->GetActionCount(), 7);
        for (int a = 0; a < sprite->GetActionCount(); ++a) {
            EXPECT_FALSE(data.actions[a].sequence.empty()) << "action " << a;
        }
        for (const SPX_TileSet& set : data.tileSets) {
            EXPECT_EQ(set.mode, 2);
            for (const SPX_Tile& t : set.tiles) {
                EXPECT_TRUE(t.minX() >= 0 && t.minY() >= 0 && t.size.width > 0 &&
                            t.size.height > 0 && t.maxX() <= picture->pixelsWide() &&
                            t.maxY() <= picture->pixelsHigh());
            }
        }
        for (size_t f = 0; f < data.frames.size(); ++f) {
            const std::vector<eng::Rect>& boxes = data.frames[f].collideRects;
            // Body boxes come after exactly four head boxes, which all describe one head.
            EXPECT_GE(boxes.size(), 4u) << "frame " << f;
            for (const eng::Rect& b : boxes) {
                EXPECT_TRUE(b.size.width > 0 && b.size.height > 0) << "frame " << f;
            }
            for (size_t h = 1; h < 4 && h < boxes.size(); ++h) {
                EXPECT_TRUE(boxes[h].intersectsRect(boxes[0]))
                    << "frame " << f << " head box " << h;
            }
        }
        // Standing idle: the head is above every body box (file y grows downwards; stored
        // origins are the boxes' lower edges).
        for (const SPX_SequenceItem& step : data.actions[0].sequence) {
            const std::vector<eng::Rect>& boxes = data.frames[step.frameIndex].collideRects;
            for (size_t b = 4; b < boxes.size(); ++b) {
                EXPECT_LT(boxes[0].minY() - boxes[0].size.height, boxes[b].minY())
                    << "frame " << step.frameIndex << " body box " << b;
            }
        }
    }
}

}  // namespace
