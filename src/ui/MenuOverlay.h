// What the main menu's overlays share: the scene node each comes in, the dimming under it, and
// the way it closes itself.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class LayerColor;
}

// A new scene node holding one new T (T::create()); the menu adds the node as its child.
template <class T>
eng::Scene* overlaySceneOf() {
    eng::Scene* node = eng::Scene::create();
    if (node != nullptr) {
        if (T* overlay = T::create()) {
            node->addChild(overlay);
        }
    }
    return node;
}

// The black dimming, opacity 125, that settings, help, about and exit lay over the menu.
eng::LayerColor* overlayDim();

// Makes `overlay` a swallowing targeted touch receiver at `priority`, registered when it
// enters the scene (after which its own menus, registered by their own entering, go first).
void claimTouchesAt(eng::Layer* overlay, int priority);

// The overlay takes itself away: stops receiving touches, drops its children, leaves its
// parent and takes along the scene node it came in, now empty, so nothing is left behind on
// the menu. Safe inside the overlay's own callbacks.
void removeOverlay(eng::Layer* overlay);

// Help, about and exit closing: the menu has the focus again, cue 1, the overlay removed.
void closeMenuOverlay(eng::Layer* overlay);

// Touch priority of every overlay of the menu: ahead of the menu and its start button.
inline constexpr int kOverlayTouchPriority = -128;
