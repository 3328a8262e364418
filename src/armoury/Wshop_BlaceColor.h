// The purchase confirmation over the weapons shop: the chosen item's name plate, confirm and
// cancel. It claims every touch while open and removes itself when it closes.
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

class Wshop_BlaceColor : public eng::Layer {
public:
    static Wshop_BlaceColor* create();
    // A new scene node holding a new dialog for the item of buyNum; the shop adds it as a child.
    static eng::Scene* scene();

    bool init() override;

    // Confirm: buys the item of buyNum when it is still not owned and the money covers it.
    void onBuy(eng::Ref* sender);
    // Cancel, also the back key while the dialog is open.
    void onCancle(eng::Ref* sender);
    // Unregisters the touch receiver, drops the children and leaves (with its holder node).
    void exitScene();

    bool onTouchBegan(eng::Touch* touch) override;

    eng::MenuItemSprite* confirmButton() const { return confirm_; }
    eng::MenuItemSprite* cancelButton() const { return cancel_; }
    // The item's name plate, or null for a code without one.
    eng::Sprite* namePlate() const { return plate_; }

protected:
    friend class eng::CreateAccess;
    Wshop_BlaceColor() = default;

private:
    eng::Sprite* background_ = nullptr;
    eng::Sprite* plate_ = nullptr;
    eng::MenuItemSprite* confirm_ = nullptr;
    eng::MenuItemSprite* cancel_ = nullptr;
};
