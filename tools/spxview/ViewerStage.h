#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "spx/spx.h"

namespace spxview {

// Outlines the current frame's collision boxes of a sprite that shares its parent: head boxes
// (0 to 3) in one colour, body boxes in another.
class BoxOverlay : public eng::Node {
public:
    // An overlay for sprite (not retained: both live under the same parent); autoreleased.
    static BoxOverlay* create(SPX_Sprite* sprite);
    // Queues the outlines on the quad renderer.
    void draw() override;

private:
    SPX_Sprite* sprite_ = nullptr;
};

// The scene a viewer shows: the sprite, its boxes and a caption, with the viewer's controls.
class ViewerStage {
public:
    // Builds the scene around sprite (retained by the scene).
    ViewerStage(SPX_Sprite* sprite, bool caption);

    // The scene to run or draw.
    eng::Scene* scene() const { return scene_; }
    // The sprite shown.
    SPX_Sprite* sprite() const { return sprite_; }

    // Next / previous action, or action n (0-based) when it exists.
    void stepAction(int delta);
    void selectAction(int n);
    // The next whole-sprite transform code.
    void nextTransform();
    // Scales the sprite by factor (kept within 0.1 .. 8).
    void zoom(float factor);
    // Places the sprite's origin at a design point.
    void placeOrigin(float x, float y);
    // Refreshes the caption.
    void updateCaption();

private:
    eng::Scene* scene_ = nullptr;
    SPX_Sprite* sprite_ = nullptr;
    eng::Label* caption_ = nullptr;
};

}  // namespace spxview
