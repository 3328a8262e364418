/*
 * Builds the shop's sprites from an atlas frame or a picture file, swapping a null result for an
 * empty sprite, since placed() uses the node it gets without checking it.
 */
#include "ui/ShopArt.h"

#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace armoury {

eng::Sprite* frameSprite(eng::SpriteFrameCache* cache, const char* frame) {
    eng::Sprite* sprite = nullptr;
    if (cache != nullptr) {
        sprite = eng::Sprite::createWithSpriteFrame(cache->spriteFrameByName(frame));
    }
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

eng::Sprite* fileSprite(const char* file) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

}  // namespace armoury
