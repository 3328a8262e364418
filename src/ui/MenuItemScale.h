// Button factory: menu items built from atlas frames, with the pressed look made in code (the
// picture shrunk to 90 % and kept centred, or tinted grey) so no pressed art is needed.
//
// src/ui is the game's UI kit over the engine, below the screens and above the rules of
// src/game: buttons, overlays, digit strips, art helpers and the routes between screens.
#pragma once

#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"

namespace eng {
class SpriteFrameCache;
}

class MenuItemScale {
public:
    // Normal: normalFrame; pressed: normalFrame shrunk and centred; disabled: disabledFrame grey.
    static eng::MenuItemSprite* create(eng::SpriteFrameCache* cache, const char* normalFrame,
                                       const char* disabledFrame, eng::Ref* target,
                                       eng::MenuHandler callback);
    // As create(), every image mirrored horizontally.
    static eng::MenuItemSprite* createWithSpriteFlipX(eng::SpriteFrameCache* cache,
                                                      const char* normalFrame,
                                                      const char* disabledFrame, eng::Ref* target,
                                                      eng::MenuHandler callback);
    // Normal: frame; pressed: frame tinted grey; no disabled image.
    static eng::MenuItemSprite* createWithSelectGray(eng::SpriteFrameCache* cache,
                                                     const char* frame, eng::Ref* target,
                                                     eng::MenuHandler callback);
    // Three pictures of their own.
    static eng::MenuItemSprite* createWithNormal3(eng::SpriteFrameCache* cache,
                                                  const char* normalFrame,
                                                  const char* selectedFrame,
                                                  const char* disabledFrame, eng::Ref* target,
                                                  eng::MenuHandler callback);
    // Normal and pressed pictures of their own; no disabled image.
    static eng::MenuItemSprite* createWithNormal2(eng::SpriteFrameCache* cache,
                                                  const char* normalFrame,
                                                  const char* selectedFrame, eng::Ref* target,
                                                  eng::MenuHandler callback);
};
