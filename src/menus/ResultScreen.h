// What the win and lose screens share: the level's map behind two picture panels that slide in
// from the sides, a touch receiver that takes every touch, and the two button areas drawn on the
// right panel (back to the battle preparation, or straight into another battle).
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class Sprite;
class Touch;
}  // namespace eng

class ResultScreen : public eng::Layer {
public:
    // The button areas, in design coordinates (lower-left corner and size).
    static constexpr eng::Rect kBackArea{480.0f, 97.0f, 124.0f, 37.0f};
    static constexpr eng::Rect kNextArea{650.0f, 97.0f, 124.0f, 37.0f};
    // The panels' start and rest positions and the right panel's overshoot.
    static constexpr eng::Point kLeftStart{-503.0f, 240.0f};
    static constexpr eng::Point kLeftRest{0.0f, 240.0f};
    static constexpr eng::Point kRightStart{1282.0f, 240.0f};
    static constexpr eng::Point kRightRest{800.0f, 240.0f};
    static constexpr eng::Point kRightOvershoot{820.0f, 240.0f};

    // Claims every touch; a touch on a button area, once the slide-in is over, leaves the screen.
    bool onTouchBegan(eng::Touch* touch) override;

    eng::Sprite* background() const { return background_; }
    eng::Sprite* leftPanel() const { return left_; }
    eng::Sprite* rightPanel() const { return right_; }

protected:
    ResultScreen() = default;

    // The map picture of `level` at the screen centre.
    bool addBackground(int level);
    // The left panel at its start position, not yet moving.
    bool addLeftPanel(const char* frame);
    // Moves the left panel in.
    void slideLeftIn();
    // The right panel, sliding in with a small overshoot; `done` runs when it has come to rest.
    bool addRightPanel(const char* frame, std::function<void()> done);
    // Registers the receiver (priority 0, swallowing) from the next entry into a scene on.
    void takeTouches();

    // The screen's gate flag: its slide-in has finished.
    virtual bool slideInOver() const = 0;
    // The right area: another battle.
    virtual void onNextArea() = 0;

private:
    void onBackArea();

    eng::Sprite* background_ = nullptr;  // children of the layer
    eng::Sprite* left_ = nullptr;
    eng::Sprite* right_ = nullptr;
    // A button area has been taken and the scene replacement is pending: later touches (the
    // same event's other fingers, or the next tick's) must not build a second scene.
    bool leaving_ = false;
};
