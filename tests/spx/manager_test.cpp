// The shared cache: one load per file, shared data, picture names, failures that are not
// cached, and reloading after a release.
#include <gtest/gtest.h>

#include "helpers/SpxAssets.h"

using namespace spx_test;

namespace {

class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.put("npc_1.sprite", smallFile());
        assets_.writeSolidPng("npc_1.png", 8, 4, qm_test::kRed);
        assets_.writeSolidPng("other.png", 8, 4, qm_test::kGreen);
    }
    SPX_Manager* cache() { return SPX_Manager::sharedSpriteManager(); }
    SpxAssets assets_;
};

TEST_F(Manager, SpritesOfOneFileShareOneLoad) {
    SPX_Sprite* a = SPX_Manager::AddcreateSprite("npc_1.sprite");
    ASSERT_NE(a, nullptr);
    // The file is read once: later requests do not read what is on disk now.
    assets_.writeBytes("npc_1.sprite", "not an animation");
    SPX_Sprite* b = SPX_Manager::AddcreateSprite("npc_1.sprite");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetData(), b->GetData());
    EXPECT_EQ(cache()->cache->count(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::instance()->contains(a));

    // The picture rule: npc_1.sprite -> npc_1.png, and the node shows the first bitmap's one.
    SPX_Data* data = a->GetData();
    ASSERT_NE(data->bitmaps[0].texture, nullptr);
    EXPECT_EQ(data->bitmaps[0].texture->sourcePath(), assets_.file("npc_1.png"));
    EXPECT_EQ(a->texture(), data->bitmaps[0].texture);

    // Another picture name once the file is cached changes nothing.
    SPX_Sprite* c = SPX_Manager::AddcreateSprite("npc_1.sprite", "other.png");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetData(), data);
    EXPECT_EQ(data->bitmaps[0].texture->sourcePath(), assets_.file("npc_1.png"));
}

TEST_F(Manager, MissingFilesAreAskedForEveryTime) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(SPX_Manager::AddcreateSprite("npc_9.sprite"), nullptr);
        EXPECT_EQ(cache()->cache->count(), 0u);
    }
    assets_.writeBytes("broken.sprite", "SPX3");
    EXPECT_EQ(cache()->addSpriteData("broken.sprite"), nullptr);
    EXPECT_EQ(cache()->cache->count(), 0u);
    // Appearing later, it loads.
    assets_.put("npc_9.sprite", smallFile());
    EXPECT_NE(SPX_Manager::AddcreateSprite("npc_9.sprite"), nullptr);
    EXPECT_EQ(cache()->cache->count(), 1u);
}

TEST_F(Manager, ReleaseReadsTheFileAgainAndOldSpritesKeepTheirData) {
    eng::RefPtr<SPX_Sprite> old = SPX_Manager::AddcreateSprite("npc_1.sprite");
    ASSERT_TRUE(old);
    SPX_Data* first = old->GetData();
    cache()->ReleaseSprite("npc_1.sprite");
    EXPECT_EQ(cache()->cache->count(), 0u);
    eng::AutoreleasePool::instance()->drain();
    EXPECT_EQ(first->referenceCount(), 1u);  // only the old sprite holds it now

    File changed = smallFile();
    changed.actions.pop_back();
    assets_.put("npc_1.sprite", changed);
    SPX_Sprite* fresh = SPX_Manager::AddcreateSprite("npc_1.sprite");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetData(), first);
    EXPECT_EQ(fresh->GetActionCount(), 2);
    EXPECT_EQ(old->GetActionCount(), 3);
    EXPECT_STREQ(old->GetActionName(2), "die");

    cache()->ReleaseSprite("never-loaded.sprite");
    cache()->DeleteAll();
    EXPECT_EQ(cache()->cache->count(), 0u);
}

TEST_F(Manager, PictureNamesAndUnplayableData) {
    assets_.put("hero", smallFile());
    assets_.writeSolidPng("hero.png", 4, 4, qm_test::kBlue);
    SPX_Data* hero = cache()->addSpriteData("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->bitmaps[0].texture->sourcePath(), assets_.file("hero.png"));

    SPX_Data* explicitPicture = cache()->addSpriteData("npc_1.sprite", "other.png");
    ASSERT_NE(explicitPicture, nullptr);
    EXPECT_EQ(explicitPicture->bitmaps[0].texture->sourcePath(), assets_.file("other.png"));

    // A file that loads but cannot be played is cached, yet gives no sprite.
    File silent = smallFile();
    silent.actions.clear();
    assets_.put("silent.sprite", silent);
    EXPECT_EQ(cache()->CreateSprite("silent.sprite"), nullptr);
    EXPECT_EQ(cache()->cache->count(), 3u);
}

TEST_F(Manager, PurgingFreesWhatNoSpriteHolds) {
    eng::AutoreleasePool::instance()->drain();
    const long before = eng::Ref::liveCount();
    eng::RefPtr<SPX_Sprite> kept = SPX_Manager::AddcreateSprite("npc_1.sprite");
    ASSERT_TRUE(kept);
    SPX_Manager::purgeSharedSpriteManager();
    eng::AutoreleasePool::instance()->drain();
    EXPECT_EQ(kept->GetData()->referenceCount(), 1u);
    kept.reset();
    eng::TextureCache::instance()->removeAllTextures();
    eng::AutoreleasePool::instance()->drain();
    EXPECT_EQ(eng::Ref::liveCount(), before);
}

}  // namespace
