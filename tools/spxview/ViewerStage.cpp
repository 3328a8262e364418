/*
 * Holds the scene in which one sprite is viewed, with its collision boxes outlined on top and an
 * optional caption. The methods that change the action, transform or scale act on the sprite and
 * then call updateCaption, which reads the values back from it, so the sprite is the single source
 * of state. BoxOverlay likewise asks the sprite for its current boxes at each draw.
 */
#include "spxview/ViewerStage.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Create.h"
#include "engine/render/QuadRenderer.h"

namespace spxview {

namespace {

// Boxes with an index below this are drawn in the head colour, the rest in the body colour.
constexpr int kHeadBoxes = 4;
constexpr uint8_t kHeadColour[4] = {255, 60, 60, 255};
constexpr uint8_t kBodyColour[4] = {60, 220, 255, 255};
// Applied after the transform to world space, so outlines keep their thickness when the sprite is
// zoomed.
constexpr float kLine = 1.0f;

// The corners go row by row, not round the edge, and the texture coordinates stay zero because the
// quad is plain colour.
void fill(float x1, float y1, float x2, float y2, const uint8_t c[4]) {
    eng::V2F_C4B_T2F v[4] = {
        {x1, y1, c[0], c[1], c[2], c[3], 0, 0},
        {x2, y1, c[0], c[1], c[2], c[3], 0, 0},
        {x1, y2, c[0], c[1], c[2], c[3], 0, 0},
        {x2, y2, c[0], c[1], c[2], c[3], 0, 0},
    };
    eng::QuadRenderer::instance().addColorQuad(v);
}

}  // namespace

// draw uses the sprite without a null check, so pass a real one that lives as long as the overlay
// is drawn.
BoxOverlay* BoxOverlay::create(SPX_Sprite* sprite) {
    BoxOverlay* overlay = eng::createAutoreleased<BoxOverlay>();
    if (overlay != nullptr) {
        overlay->sprite_ = sprite;
    }
    return overlay;
}

void BoxOverlay::draw() {
    // The boxes are in the parent's space, which is this node's space too (no transform).
    const eng::Mat4& toWorld = worldTransform();
    for (int i = 0; i < sprite_->GetFrameCollideCount(); ++i) {
        const eng::Rect box = toWorld.transformRect(sprite_->GetFrameCollideFromIndex(i));
        const uint8_t* c = i < kHeadBoxes ? kHeadColour : kBodyColour;
        const float x1 = box.minX(), y1 = box.minY(), x2 = box.maxX(), y2 = box.maxY();
        // The four strips lie inside the box, so the outer edge of the outline is the exact
        // collision limit.
        fill(x1, y1, x2, y1 + kLine, c);
        fill(x1, y2 - kLine, x2, y2, c);
        fill(x1, y1, x1 + kLine, y2, c);
        fill(x2 - kLine, y1, x2, y2, c);
    }
}

ViewerStage::ViewerStage(SPX_Sprite* sprite, bool caption) : sprite_(sprite) {
    scene_ = eng::Scene::create();
    sprite_->setAnchorPoint(eng::Point(0, 0));
    scene_->addChild(sprite_);
    // A sibling of the sprite, not its child: the boxes already include the sprite's transform and
    // would otherwise get it twice.
    scene_->addChild(BoxOverlay::create(sprite_), 1);
    if (caption) {
        caption_ = eng::Label::create(" ", 16);
        caption_->setAnchorPoint(eng::Point(0, 1));
        caption_->setPosition(8, 472);
        scene_->addChild(caption_, 2);
    }
    updateCaption();
}

void ViewerStage::stepAction(int delta) {
    const int count = sprite_->GetActionCount();
    // In C++ the remainder of a negative number is negative, hence the added count: from action 0
    // of 5, a delta of -1 gives -1, then 4. Needs at least one action.
    selectAction(((sprite_->actionIndex + delta) % count + count) % count);
}

// Passes n on unchanged; only stepAction wraps.
void ViewerStage::selectAction(int n) {
    sprite_->SetAction(n, true);
    updateCaption();
}

void ViewerStage::nextTransform() {
    // Cycles through 0 to 7 and back to 0.
    sprite_->SetTransform((sprite_->GetTransform() + 1) % 8);
    updateCaption();
}

void ViewerStage::zoom(float factor) {
    // The factor multiplies the current scale, and the clamp stops repeated zooming at 0.1 and 8:
    // scale 6 with factor 2 gives 8.
    sprite_->setScale(std::clamp(sprite_->scaleX() * factor, 0.1f, 8.0f));
    updateCaption();
}

// Leaves the caption alone, as the position is not part of its text.
void ViewerStage::placeOrigin(float x, float y) {
    sprite_->setPosition(x, y);
}

void ViewerStage::updateCaption() {
    if (caption_ == nullptr) {
        return;
    }
    char text[256];
    // The action number is shown from 1 though the index starts at 0. A long action name is cut to
    // fit the buffer.
    std::snprintf(text, sizeof text, "action %d/%d \"%s\"  steps %d  transform %d  scale %.2f",
                  sprite_->actionIndex + 1, sprite_->GetActionCount(),
                  sprite_->GetActionName(sprite_->actionIndex), sprite_->GetSequenceCount(),
                  sprite_->GetTransform(), sprite_->scaleX());
    caption_->setString(text);
}

}  // namespace spxview
