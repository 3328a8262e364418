/*
 * Looks pictures up by frame or file name and falls back to an empty sprite; only uiFrame lets a
 * null through to its caller.
 */
#include "ui/Art.h"

#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"

namespace ui {

eng::Sprite* frameSprite(eng::SpriteFrameCache* cache, const char* frame) {
    // A null cache and an unknown frame both leave found null, so one fallback covers them.
    eng::SpriteFrame* found = cache != nullptr ? cache->spriteFrameByName(frame) : nullptr;
    eng::Sprite* sprite = found != nullptr ? eng::Sprite::createWithSpriteFrame(found) : nullptr;
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

eng::Sprite* uiSprite(const char* frame) {
    return frameSprite(frameCache_UI, frame);
}

eng::SpriteFrame* uiFrame(const char* frame) {
    return frameCache_UI != nullptr ? frameCache_UI->spriteFrameByName(frame) : nullptr;
}

eng::Sprite* fileSprite(const char* file) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

}  // namespace ui
