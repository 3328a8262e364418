/*
 * Checks the images that the MenuItemScale factories give a button: their size, place, tint and
 * mirroring, and which of them exist. The fixture puts two frames cut from one white page into the
 * shared frame cache, and each test asks a factory for a button by frame name. The callback
 * arguments are null, as the tests only inspect the button and never press it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/resources/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/MenuItemScale.h"

namespace {

class ScaledButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // Two 100 x 40 frames side by side on one page.
        eng::Image page(256, 64, std::vector<uint8_t>(256 * 64 * 4, 255), true);
        eng::Texture2D* texture = eng::Texture2D::create(std::move(page));
        cache_ = eng::SpriteFrameCache::instance();
        cache_->addSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(0, 0, 100, 40)),
                               "test_btn.png");
        cache_->addSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(100, 0, 100, 40)),
                               "test_btn_off.png");
    }
    // No test here runs the engine's loop, so the autorelease pool is drained by hand to let go of
    // what the create calls left in it.
    void TearDown() override { eng::AutoreleasePool::instance()->drain(); }

    // The cast is unchecked: the caller must know that the node is a sprite.
    static eng::Sprite* sprite(eng::Node* n) { return static_cast<eng::Sprite*>(n); }

    eng::SpriteFrameCache* cache_ = nullptr;
};

TEST_F(ScaledButtons, PressedImageIsShrunkAndCentredDisabledIsGrey) {
    eng::MenuItemSprite* item =
        MenuItemScale::create(cache_, "test_btn.png", "test_btn_off.png", nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contentSize(), eng::Size(100, 40));
    // At scale 0.9 the 100 x 40 picture measures 90 x 36, and centring it leaves (100 - 90) / 2 =
    // 5 at the sides and (40 - 36) / 2 = 2 above and below.
    const eng::Rect pressed = item->selectedImage()->boundingBox();
    EXPECT_FLOAT_EQ(pressed.origin.x, 5.0f);
    EXPECT_FLOAT_EQ(pressed.origin.y, 2.0f);
    EXPECT_FLOAT_EQ(pressed.size.width, 90.0f);
    EXPECT_FLOAT_EQ(pressed.size.height, 36.0f);
    EXPECT_EQ(sprite(item->disabledImage())->color(), eng::Color3B(166, 166, 166));
    EXPECT_EQ(sprite(item->normalImage())->color(), eng::Color3B(255, 255, 255));
    for (eng::Node* image : {item->normalImage(), item->selectedImage(), item->disabledImage()}) {
        EXPECT_FALSE(sprite(image)->isFlipX());
    }
}

TEST_F(ScaledButtons, FlipXMirrorsAllThreeImages) {
    eng::MenuItemSprite* item = MenuItemScale::createWithSpriteFlipX(
        cache_, "test_btn.png", "test_btn_off.png", nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    for (eng::Node* image : {item->normalImage(), item->selectedImage(), item->disabledImage()}) {
        // A null image has to end the test here, since the next line dereferences it.
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(sprite(image)->isFlipX());
    }
    EXPECT_FLOAT_EQ(item->selectedImage()->scale(), 0.9f);
}

TEST_F(ScaledButtons, OtherFactories) {
    eng::MenuItemSprite* gray =
        MenuItemScale::createWithSelectGray(cache_, "test_btn.png", nullptr, nullptr);
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(sprite(gray->selectedImage())->color(), eng::Color3B(166, 166, 166));
    // Pressing shows by tint alone here, so the image keeps its full size.
    EXPECT_FLOAT_EQ(gray->selectedImage()->scale(), 1.0f);
    EXPECT_EQ(gray->disabledImage(), nullptr);

    eng::MenuItemSprite* three = MenuItemScale::createWithNormal3(
        cache_, "test_btn.png", "test_btn_off.png", "test_btn.png", nullptr, nullptr);
    ASSERT_NE(three, nullptr);
    // The two frames differ only in where they start on the page, 0 or 100, so an x of 100 proves
    // the picture is test_btn_off.png.
    EXPECT_EQ(sprite(three->selectedImage())->textureRect().origin.x, 100.0f);
    EXPECT_NE(three->disabledImage(), nullptr);

    eng::MenuItemSprite* two = MenuItemScale::createWithNormal2(
        cache_, "test_btn.png", "test_btn_off.png", nullptr, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->disabledImage(), nullptr);

    // A missing frame gives no button rather than a broken one.
    EXPECT_EQ(
        MenuItemScale::create(cache_, "no_such_frame.png", "test_btn_off.png", nullptr, nullptr),
        nullptr);
}

}  // namespace
