/*
 * Builds menu items from up to three sprites, for the normal, pressed and disabled looks, each
 * made by image() from a frame name. shrunk() and grey() change the sprite they are given and hand
 * it back, passing null through, so they can wrap image() directly. A look without a frame
 * therefore reaches MenuItemSprite as null.
 */
#include "ui/MenuItemScale.h"

#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPressedScale = 0.9f;
// Moving the shrunk picture by half the lost size keeps it centred in the item.
constexpr float kPressedOffset = (1.0f - kPressedScale) / 2.0f;
// Equal channels darken without shifting the hue; 166 of 255 is about 65 %.
constexpr eng::Color3B kGrey{166, 166, 166};

// A sprite of the named frame, or null when the cache has no such frame (it warns).
eng::Sprite* image(eng::SpriteFrameCache* cache, const char* frame, bool flipX = false) {
    // A null name means the look is not wanted, so it returns before the lookup and causes no
    // warning.
    if (frame == nullptr) {
        return nullptr;
    }
    eng::SpriteFrame* f = cache->spriteFrameByName(frame);
    if (f == nullptr) {
        return nullptr;
    }
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(f);
    // The mirroring is set on this sprite, not on the cached frame, so other sprites of the frame
    // keep their direction.
    sprite->setFlipX(flipX);
    return sprite;
}

eng::Sprite* shrunk(eng::Sprite* sprite) {
    if (sprite != nullptr) {
        // The size is read before scaling, so the offset is a share of the full picture: one of
        // 200 x 80 is drawn 180 x 72 and moved by (10, 4), half of the 20 and 8 it lost.
        const eng::Size size = sprite->contentSize();
        sprite->setScale(kPressedScale);
        sprite->setPosition(size.width * kPressedOffset, size.height * kPressedOffset);
    }
    return sprite;
}

eng::Sprite* grey(eng::Sprite* sprite) {
    if (sprite != nullptr) {
        sprite->setColor(kGrey);
    }
    return sprite;
}

// Shared body of create and createWithSpriteFlipX. The normal frame is made into two separate
// sprites because shrinking acts on the sprite itself; one sprite in both places would shrink the
// normal look too. flipX goes to all three so that the picture does not turn round when the state
// changes.
eng::MenuItemSprite* scaled(eng::SpriteFrameCache* cache, const char* normalFrame,
                            const char* disabledFrame, bool flipX, eng::Ref* target,
                            eng::MenuHandler callback) {
    return eng::MenuItemSprite::create(image(cache, normalFrame, flipX),
                                       shrunk(image(cache, normalFrame, flipX)),
                                       grey(image(cache, disabledFrame, flipX)), target, callback);
}

}  // namespace

eng::MenuItemSprite* MenuItemScale::create(eng::SpriteFrameCache* cache, const char* normalFrame,
                                           const char* disabledFrame, eng::Ref* target,
                                           eng::MenuHandler callback) {
    return scaled(cache, normalFrame, disabledFrame, false, target, callback);
}

eng::MenuItemSprite* MenuItemScale::createWithSpriteFlipX(eng::SpriteFrameCache* cache,
                                                          const char* normalFrame,
                                                          const char* disabledFrame,
                                                          eng::Ref* target,
                                                          eng::MenuHandler callback) {
    return scaled(cache, normalFrame, disabledFrame, true, target, callback);
}

eng::MenuItemSprite* MenuItemScale::createWithSelectGray(eng::SpriteFrameCache* cache,
                                                         const char* frame, eng::Ref* target,
                                                         eng::MenuHandler callback) {
    // Two sprites again, since tinting a single shared one would grey the normal look as well.
    return eng::MenuItemSprite::create(image(cache, frame), grey(image(cache, frame)), nullptr,
                                       target, callback);
}

eng::MenuItemSprite* MenuItemScale::createWithNormal3(eng::SpriteFrameCache* cache,
                                                      const char* normalFrame,
                                                      const char* selectedFrame,
                                                      const char* disabledFrame, eng::Ref* target,
                                                      eng::MenuHandler callback) {
    // The pictures are used as they are, without shrinking or tinting, so the art itself has to
    // show the pressed and disabled states.
    return eng::MenuItemSprite::create(image(cache, normalFrame), image(cache, selectedFrame),
                                       image(cache, disabledFrame), target, callback);
}

eng::MenuItemSprite* MenuItemScale::createWithNormal2(eng::SpriteFrameCache* cache,
                                                      const char* normalFrame,
                                                      const char* selectedFrame, eng::Ref* target,
                                                      eng::MenuHandler callback) {
    return eng::MenuItemSprite::create(image(cache, normalFrame), image(cache, selectedFrame),
                                       nullptr, target, callback);
}
