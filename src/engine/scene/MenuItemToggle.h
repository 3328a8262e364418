#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"

namespace eng {

// A switch made of several menu items, one shown at a time. Activation first advances to the
// next item (wrapping round), then calls the handler, which can read selectedIndex().
class MenuItemToggle : public MenuItem {
public:
    // A toggle of the items (nulls are skipped), showing the first; autoreleased.
    static MenuItemToggle* create(Ref* target, MenuHandler handler,
                                  const std::vector<MenuItem*>& items);
    // Same, calling `callback` on activation.
    static MenuItemToggle* create(std::function<void(Ref*)> callback,
                                  const std::vector<MenuItem*>& items);
    // Same, variadic: create(target, handler, itemA, itemB, ...).
    template <class... Items>
    static MenuItemToggle* create(Ref* target, MenuHandler handler, MenuItem* first,
                                  Items*... rest) {
        return create(target, handler, std::vector<MenuItem*>{first, rest...});
    }

    // Appends an item to the cycle.
    void addSubItem(MenuItem* item);
    // The items in cycle order.
    const std::vector<RefPtr<MenuItem>>& subItems() const { return items_; }
    // Shows item `index` (out of range is ignored).
    void setSelectedIndex(unsigned index);
    unsigned selectedIndex() const { return index_; }
    // The item shown, or null for an empty toggle.
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

protected:
    MenuItemToggle() = default;
    friend class CreateAccess;

private:
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
};

}  // namespace eng
