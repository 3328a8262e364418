/*
 * Common parts of layers shown over a screen: the half-dark backdrop (125 of 255, about 49 %
 * black), the touch claim and the removal. closeMenuOverlay sets the shared flag and plays the
 * button sound before handing over to removeOverlay.
 */
#include "ui/MenuOverlay.h"

#include "engine/base/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "game/GameState.h"
#include "game/Sound.h"

namespace {
constexpr std::uint8_t kDimOpacity = 125;
}

eng::LayerColor* overlayDim() {
    const eng::Size win = eng::Director::instance()->winSize();
    return eng::LayerColor::create({0, 0, 0, kDimOpacity}, win.width, win.height);
}

void claimTouchesAt(eng::Layer* overlay, int priority) {
    overlay->setTouchMode(eng::TouchMode::OneByOne);
    overlay->setTouchPriority(priority);
    overlay->setSwallowsTouches(true);
    // Enabled last, so that mode, priority and swallowing are already in force.
    overlay->setTouchEnabled(true);
}

void removeOverlay(eng::Layer* overlay) {
    // Leaving the parent may drop the last reference while the caller still runs.
    const eng::RefPtr<eng::Layer> keepAlive(overlay);
    overlay->setTouchEnabled(false);
    overlay->removeAllChildrenWithCleanup(true);
    // Read before the removal ends the link. A nested Scene left empty goes too; one with other
    // children or without a parent stays.
    eng::Node* wrapper = overlay->parent();
    overlay->removeFromParentAndCleanup(true);
    if (dynamic_cast<eng::Scene*>(wrapper) != nullptr && wrapper->childrenCount() == 0 &&
        wrapper->parent() != nullptr) {
        wrapper->removeFromParentAndCleanup(true);
    }
}

void closeMenuOverlay(eng::Layer* overlay) {
    m_bIsGamePad = true;
    creatSound(Cue::Button);
    removeOverlay(overlay);
}
