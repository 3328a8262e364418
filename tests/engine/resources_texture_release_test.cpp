// Textures nothing uses any more leave the cache once a scene change has completed; those still
// shown, held by sprite frames or by anyone else stay, and a dropped one is decoded again when
// asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/testing/TestDriver.h"
#include "support/AssetFolder.h"

namespace {

using eng::Director;
using eng::RefPtr;
using eng::Scene;
using eng::Sprite;
using eng::Texture2D;
using eng::TextureCache;

// A scene showing one sprite per picture file.
Scene* sceneShowing(std::initializer_list<const char*> files) {
    Scene* scene = Scene::create();
    for (const char* file : files) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr) << file;
        if (sprite)
            scene->addChild(sprite);
    }
    return scene;
}

bool cached(const char* file) {
    return TextureCache::instance()->textureForKey(file) != nullptr;
}

class TextureRelease : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"old.png", "shared.png", "new.png", "held.png"})
            ASSERT_TRUE(assets_.writeSolidPng(file, 4, 2, qm_test::kGreen)) << file;
        assets_.addAtlas();
        ASSERT_TRUE(eng::SpriteFrameCache::instance()->addSpriteFramesWithFile("atlas.plist"));
    }

    qm_test::AssetFolder assets_;
    eng::TestDriver driver_;
};

TEST_F(TextureRelease, OnlyTexturesOfTheReplacedSceneGoAndTheirObjectsWithThem) {
    // A sprite of the atlas in the old scene: the page must stay, its frames hold it.
    Scene* old = sceneShowing({"old.png", "shared.png"});
    old->addChild(Sprite::createWithSpriteFrameName("plain.png"));
    // Someone outside every scene keeps a reference (as the animation player does).
    RefPtr<Texture2D> held(TextureCache::instance()->addImage("held.png"));
    Director::instance()->runWithScene(old);
    driver_.step(2);
    ASSERT_TRUE(cached("old.png"));

    Director::instance()->replaceScene(sceneShowing({"new.png", "shared.png"}));
    const long before = eng::Ref::liveCount();
    driver_.step();

    struct Case {
        const char* file;
        bool kept;
    };
    const Case cases[] = {
        {"old.png", false},                        // only the replaced scene drew it
        {"shared.png", true},                      // the new scene shows it too
        {"new.png", true},    {"held.png", true},  // referenced outside the scenes
        {"atlas.png", true},                       // held by its sprite frames
    };
    for (const Case& c : cases)
        EXPECT_EQ(cached(c.file), c.kept) << c.file;
    EXPECT_EQ(TextureCache::instance()->size(), 4u);
    // The old scene, its three sprites and the dropped texture.
    EXPECT_EQ(before - eng::Ref::liveCount(), 5);
}

TEST_F(TextureRelease, AFadeKeepsTheOldPictureUntilItHasEnded) {
    Director::instance()->runWithScene(sceneShowing({"old.png"}));
    driver_.step();
    Director::instance()->replaceScene(
        eng::TransitionFade::create(0.5f, sceneShowing({"new.png"})));
    driver_.step(10);
    ASSERT_TRUE(Director::instance()->runningScene()->isTransition());
    EXPECT_TRUE(cached("old.png")) << "the fade still shows the old scene";

    driver_.step(40);
    ASSERT_FALSE(Director::instance()->runningScene()->isTransition());
    EXPECT_FALSE(cached("old.png"));
    EXPECT_TRUE(cached("new.png"));
}

TEST_F(TextureRelease, ASceneKeptAliveKeepsItsTexturesAndADroppedOneIsDecodedAgain) {
    RefPtr<Scene> kept(sceneShowing({"held.png"}));
    Director::instance()->runWithScene(kept.get());
    driver_.step();
    Director::instance()->replaceScene(sceneShowing({"old.png"}));
    driver_.step();
    Texture2D* heldTexture = TextureCache::instance()->textureForKey("held.png");
    ASSERT_NE(heldTexture, nullptr) << "a scene no longer shown but still owned uses it";
    auto* sprite = static_cast<Sprite*>(kept->children().front());
    EXPECT_EQ(sprite->texture(), heldTexture);

    // The old picture changes on disk: asking for it after it was dropped reads the file.
    ASSERT_TRUE(assets_.writeSolidPng("old.png", 6, 3, qm_test::kBlue));
    Director::instance()->replaceScene(sceneShowing({"new.png"}));
    driver_.step();
    ASSERT_FALSE(cached("old.png"));
    Texture2D* again = TextureCache::instance()->addImage("old.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelsWide(), 6);
    EXPECT_EQ(again->pixelsHigh(), 3);
}

}  // namespace
