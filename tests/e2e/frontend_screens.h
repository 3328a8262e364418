// What the front-end tests look for on screen: the menu and its overlays, pictures by frame,
// and the places to touch, in design coordinates.
#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/scene/Sprite.h"

namespace frontend {

// Touch points: the menu's entries at their places, the start button, the overlays' controls.
inline constexpr eng::Point kSettingsEntry{730, 270};
inline constexpr eng::Point kAboutEntry{732, 211};
inline constexpr eng::Point kHelpEntry{732, 159};
inline constexpr eng::Point kExitEntry{731, 107};
inline constexpr eng::Point kStart{682, 29};
inline constexpr eng::Point kClaim{400, 90};
inline constexpr eng::Point kRewardCorner{777, 458};
inline constexpr eng::Point kSettingsClose{771, 412};  // help shares it
inline constexpr eng::Point kAboutClose{764, 452};
inline constexpr eng::Point kExitCancel{300, 180};
inline constexpr eng::Point kExitConfirm{490, 180};
inline constexpr eng::Point kHelpLeft{74, 225};
inline constexpr eng::Point kHelpRight{709, 225};

// The sprites under `root` showing the frame called `frame`, in child order.
inline std::vector<eng::Sprite*> showing(eng::Node* root, const std::string& frame) {
    std::vector<eng::Sprite*> found;
    const eng::SpriteFrame* f = eng::SpriteFrameCache::instance()->spriteFrameByName(frame);
    if (f == nullptr)
        return found;
    for (eng::Sprite* s : qm_e2e::findAll<eng::Sprite>(root)) {
        if (s->isFrameDisplayed(f))
            found.push_back(s);
    }
    return found;
}

// Whether `node` and every ancestor are visible.
inline bool onShow(const eng::Node* node) {
    for (; node != nullptr; node = node->parent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

inline int storedInt(const char* key, int fallback = -100) {
    return eng::UserDefault::instance()->getIntegerForKey(key, fallback);
}

}  // namespace frontend
