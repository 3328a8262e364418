/*
 * Holds up to three images as children and shows the one that fits the item's state. The image
 * setters go through replaceImage(), and both it and the state changes end in
 * updateImagesVisibility(), so the picture follows from isEnabled() and isSelected(). The image
 * pointers own nothing: the child list holds the references. Colour and opacity are stored on the
 * item and passed on to the images.
 */
#include "engine/scene/MenuItemSprite.h"

#include <utility>

#include "engine/base/Create.h"
namespace eng {

namespace {

// Draw order of the three images; only one is visible at a time.
constexpr int kNormalZ = 1;
constexpr int kSelectedZ = 2;
constexpr int kDisabledZ = 3;

void applyColor(Node* image, const Color3B& color) {
    // The cast gives null both for a null image and for a node without colour, so callers may pass
    // empty slots.
    if (auto* c = dynamic_cast<ColorAndOpacity*>(image)) {
        c->setColor(color);
    }
}

void applyOpacity(Node* image, std::uint8_t opacity) {
    if (auto* c = dynamic_cast<ColorAndOpacity*>(image)) {
        c->setOpacity(opacity);
    }
}

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    // Checked before anything is built; the overloads with a target or callback pass this null on.
    if (normal == nullptr) {
        return nullptr;
    }
    MenuItemSprite* item = createAutoreleased<MenuItemSprite>();
    if (item != nullptr) {
        item->setNormalImage(normal);
        item->setSelectedImage(selected);
        item->setDisabledImage(disabled);
    }
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target,
                                       MenuHandler handler) {
    return create(normal, selected, nullptr, target, handler);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       MenuHandler handler) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item != nullptr) {
        item->setTarget(target, handler);
    }
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       std::function<void(Ref*)> callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item != nullptr) {
        item->setCallback(std::move(callback));
    }
    return item;
}

// The slot is taken by reference so that one routine serves all three members. The old child
// leaves with cleanup, which ends its actions and timers, and the new one must not have a parent
// yet, since addChild() refuses it otherwise.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    if (image == slot) {
        return;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
    if (image != nullptr) {
        // Puts the image's corner at its position, so an image at (0, 0) exactly covers the item's
        // rectangle.
        image->setAnchorPoint(Point(0, 0));
        addChild(image, zOrder);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalZ);
    // Passing null leaves the item's previous size, and so its touch area, in place. The size is
    // copied here once and does not follow later changes to the image.
    if (normal_ != nullptr) {
        setContentSize(normal_->contentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image, kSelectedZ);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, kDisabledZ);
}

void MenuItemSprite::selected() {
    // The base class goes first because the visibility update reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    // Reaches the images held now; one set later keeps its own colour until the next call.
    for (Node* image : {normal_, selected_, disabled_}) {
        applyColor(image, color);
    }
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_}) {
        applyOpacity(image, opacity);
    }
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one image shows: disabled beats selected beats normal, each falling back to the
    // normal image when the item has none for that state.
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_ != nullptr) {
            shown = disabled_;
        }
    } else if (isSelected() && selected_ != nullptr) {
        shown = selected_;
    }
    // A selected item that is disabled and has no disabled image shows the normal one, because the
    // selected test is not reached. Empty slots are skipped.
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

}  // namespace eng
