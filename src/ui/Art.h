// Sprites from the game's pictures, the one way every screen makes them: a frame of an atlas or
// a picture file. A missing frame or file gives an empty sprite (the engine has warned once), so
// a screen built on damaged content still builds and plays; callers never test for null.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
class SpriteFrame;
class SpriteFrameCache;
}  // namespace eng

namespace ui {

// A sprite of an atlas frame; an empty sprite when the cache or the frame is missing.
eng::Sprite* frameSprite(eng::SpriteFrameCache* cache, const char* frame);
// A sprite of a frame of the UI atlas (frameCache_UI).
eng::Sprite* uiSprite(const char* frame);
// A frame of the UI atlas, or null (with the cache's warning) when there is none.
eng::SpriteFrame* uiFrame(const char* frame);
// A sprite of a picture file; an empty sprite when it is missing.
eng::Sprite* fileSprite(const char* file);

// A node placed with its anchor, position, and added to `parent` (z 0 unless given).
template <class T>
T* placed(eng::Node* parent, T* node, eng::Point anchor, eng::Point at, int z = 0);

// Above the pictures of a menu item (they stand at z 1 to 3): what is printed or laid on a
// button.
constexpr int kOnButtonZ = 4;

}  // namespace ui

#include "engine/scene/Node.h"

template <class T>
T* ui::placed(eng::Node* parent, T* node, eng::Point anchor, eng::Point at, int z) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    parent->addChild(node, z);
    return node;
}
