// The help overlay of the main menu: four picture pages turned with a left and a right arrow,
// each arrow hidden at its end.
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

class HelpMe : public eng::Layer {
public:
    static HelpMe* create();
    static eng::Scene* scene();

    bool init() override;

    // The arrows: one page back / forward.
    void onLeft(eng::Ref* sender);
    void onRight(eng::Ref* sender);
    // The close area; claims every touch.
    bool onTouchBegan(eng::Touch* touch) override;

protected:
    friend class eng::CreateAccess;
    HelpMe() = default;

private:
    void showPage();

    eng::MenuItemSprite* left_ = nullptr;  // in the menu, a child of this layer
    eng::MenuItemSprite* right_ = nullptr;
    eng::Sprite* page_ = nullptr;  // the page picture
};
