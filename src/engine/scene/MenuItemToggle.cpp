/*
 * Cycles through a list of items by making one of them the toggle's child at a time. items_ keeps
 * references to all of them, so an item survives while it is out of the tree. index_ names the
 * shown item, and setSelectedIndex() keeps the index, the child and the toggle's size in step.
 * Highlighting goes to the shown item, while enabling, colour and opacity go to all.
 */
#include "engine/scene/MenuItemToggle.h"

#include <utility>

#include "engine/base/Create.h"
namespace eng {

namespace {

// Tag of the shown sub-item among the toggle's children.
constexpr int kCurrentItemTag = 0x7e57;

}  // namespace

MenuItemToggle* MenuItemToggle::create(Ref* target, MenuHandler handler,
                                       const std::vector<MenuItem*>& items) {
    MenuItemToggle* toggle = createAutoreleased<MenuItemToggle>();
    if (toggle == nullptr) {
        return nullptr;
    }
    toggle->setTarget(target, handler);
    for (MenuItem* item : items) {
        toggle->addSubItem(item);
    }
    toggle->setSelectedIndex(0);
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(std::function<void(Ref*)> callback,
                                       const std::vector<MenuItem*>& items) {
    // Built without a target; activation then goes to the callback set below.
    MenuItemToggle* toggle = create(nullptr, nullptr, items);
    if (toggle != nullptr) {
        toggle->setCallback(std::move(callback));
    }
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item != nullptr) {
        items_.emplace_back(item);
        // The first item is shown at once, so a toggle with items has one on display.
        if (items_.size() == 1) {
            setSelectedIndex(0);
        }
    }
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) {
        return;
    }
    if (Node* shown = getChildByTag(kCurrentItemTag)) {
        // No cleanup here: the hidden item keeps its actions and timers, paused, for when it comes
        // back.
        removeChild(shown, false);
    }
    index_ = index;
    MenuItem* item = items_[index].get();
    // The tag is written into the item itself, replacing any tag it had.
    addChild(item, 0, kCurrentItemTag);
    // The toggle takes the shown item's size and holds it centred.
    const Size size = item->contentSize();
    setContentSize(size);
    // Works as centring because menu items are anchored at their centre.
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void MenuItemToggle::activate() {
    if (!isEnabled() || items_.empty()) {
        return;
    }
    // Wraps round: with three items, index 2 goes to (2 + 1) % 3 = 0. The step comes before the
    // base call so that the handler sees the new index.
    setSelectedIndex(static_cast<unsigned>((index_ + 1) % items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so they are in the right state when their turn comes.
    for (auto& item : items_) {
        item->setEnabled(enabled);
    }
}

void MenuItemToggle::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (auto& item : items_) {
        item->setColor(color);
    }
}

void MenuItemToggle::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (auto& item : items_) {
        item->setOpacity(opacity);
    }
}

}  // namespace eng
