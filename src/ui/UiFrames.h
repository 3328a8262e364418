// The battle's pictures from the UI atlas.
#pragma once

#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"

// The UI atlas frame `name`, or null (with the cache's warning) when there is none.
inline eng::SpriteFrame* uiFrame(const char* name) {
    return frameCache_UI != nullptr ? frameCache_UI->spriteFrameByName(name) : nullptr;
}

// A new sprite of the UI atlas frame `name`, or null when there is no such frame.
inline eng::Sprite* uiSprite(const char* name) {
    eng::SpriteFrame* frame = uiFrame(name);
    return frame != nullptr ? eng::Sprite::createWithSpriteFrame(frame) : nullptr;
}
