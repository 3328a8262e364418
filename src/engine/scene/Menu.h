#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace eng {

// A layer that holds menu items and turns touches into item activation. It sits at the
// centre of the screen by default (items are placed relative to it) and takes touches as a
// swallowing targeted receiver at priority kMenuTouchPriority while it is running.
// A touch going down on an enabled, visible item selects it and is claimed, provided the menu
// and all its ancestors are visible and the menu is enabled; moving re-selects the item under
// the finger; lifting the finger unselects and activates the item.
class Menu : public Layer {
public:
    static constexpr int kMenuTouchPriority = -128;

    // An empty menu; autoreleased.
    static Menu* create();
    // A menu of the items (nulls are skipped).
    static Menu* create(const std::vector<MenuItem*>& items);
    // Variadic: Menu::create(itemA, itemB, ...).
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return create(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stacks the items top to bottom, centred on the menu's origin, `padding` apart.
    void alignItemsVertically(float padding = 5.0f);
    // Lines the items up left to right, centred on the menu's origin, `padding` apart.
    void alignItemsHorizontally(float padding = 5.0f);

    // The item being touched (null when no touch is tracked).
    MenuItem* trackedItem() const { return tracked_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;
    friend class CreateAccess;
    // The topmost enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

private:
    bool showsOnScreen() const;

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> tracked_;
};

}  // namespace eng
