// Small helpers the shop's screens share: sprites from the atlases and the panel motions.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
class SpriteFrameCache;
}  // namespace eng

namespace armoury {

// A sprite of an atlas frame; an empty sprite when the frame is missing (the engine warns).
eng::Sprite* frameSprite(eng::SpriteFrameCache* cache, const char* frame);
// A sprite of a picture file; an empty sprite when it is missing.
eng::Sprite* fileSprite(const char* file);

// A node placed with its anchor, position, and added to `parent` (z 0 unless given).
template <class T>
T* placed(eng::Node* parent, T* node, eng::Point anchor, eng::Point at, int z = 0);

// Above the pictures of a menu item (they stand at z 1 to 3): what is printed or laid on a
// button.
constexpr int kOnButtonZ = 4;

// How long a leaving panel slides, and how long an entering one takes the first time and
// when it comes back.
constexpr float kSlideAwaySeconds = 0.3f;
constexpr float kFirstEntrySeconds = 0.6f;
constexpr float kReturnEntrySeconds = 0.7f;
// A panel is placed here before its first entry.
constexpr eng::Point kPanelStart{0.0f, -427.0f};
constexpr eng::Point kPanelAway{0.0f, -700.0f};

}  // namespace armoury

#include "engine/scene/Node.h"

template <class T>
T* armoury::placed(eng::Node* parent, T* node, eng::Point anchor, eng::Point at, int z) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    parent->addChild(node, z);
    return node;
}
