#pragma once

#include "engine/scene/MenuItem.h"

namespace eng {

// A menu item made of pictures (usually sprites): the normal image, an image shown while
// selected and one shown while disabled. Without a selected or disabled image the normal one
// shows in that state. The images become children anchored at their lower-left corner; their
// positions are left as set, so a pressed image can be shifted inside the item. The item's
// size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    // An item of the images (selected and disabled may be null); null without a normal image.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    // Same, calling target->*handler(item) on activation.
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, MenuHandler handler);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  MenuHandler handler);
    // Same, calling `callback` on activation.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  std::function<void(Ref*)> callback);

    // Replaces an image (the old one is removed from the item).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Colour and opacity apply to every image that has them.
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    MenuItemSprite() = default;
    friend class CreateAccess;

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    Node* normal_ = nullptr;  // children of the item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace eng
