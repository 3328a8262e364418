// The control-mode chooser shown over the first battle: tilt or joystick. It takes every touch
// while open, stores the choice, resumes the director and removes itself.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class ChooseOperationMode : public eng::Layer {
public:
    static ChooseOperationMode* create();
    // A new scene node holding a new chooser; the HUD adds it as a child and pauses.
    static eng::Scene* scene();

    bool init() override;

    // Joystick chosen (2) / tilt chosen (1): stored, set, chooser closed, battle resumed.
    void yaogan(eng::Ref* sender);
    void gravity(eng::Ref* sender);
    // Unregisters the touch receiver, drops the children and leaves the parent.
    void exitScene();

    // Claims every touch so nothing under the chooser can be touched.
    bool onTouchBegan(eng::Touch* touch) override;
    // Keeps the highlight on the button being pressed.
    void visit(const eng::Mat4& parentToWorld) override;

    eng::MenuItemSprite* tiltButton() const { return gravityItem_; }
    eng::MenuItemSprite* joystickButton() const { return joystickItem_; }
    eng::Sprite* highlight() const { return picked_; }

protected:
    friend class eng::CreateAccess;
    ChooseOperationMode() = default;

private:
    void choose(int mode);

    eng::MenuItemSprite* gravityItem_ = nullptr;  // in the menu, a child of this layer
    eng::MenuItemSprite* joystickItem_ = nullptr;
    eng::Sprite* picked_ = nullptr;  // a child, made when first needed
};
