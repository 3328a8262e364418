#pragma once

#include <functional>

#include "engine/scene/ColorAndOpacity.h"
#include "engine/scene/Node.h"

namespace eng {

// A member function of an engine object, called with the menu item that was activated.
using MenuHandler = void (Ref::*)(Ref* sender);

// Turns a member function of any engine class into a MenuHandler.
template <class T>
MenuHandler menuHandler(void (T::*fn)(Ref*)) {
    return static_cast<MenuHandler>(fn);
}

// Something a menu can select and activate. Anchored at its centre; its content size is the
// area that takes touches. Activation calls the target's handler or the callback, if enabled.
class MenuItem : public Node, public ColorAndOpacity {
public:
    // An item without a picture; autoreleased.
    static MenuItem* create();
    // An item calling target->*handler(item) on activation.
    static MenuItem* create(Ref* target, MenuHandler handler);

    // Sets what activation calls (the target is not retained: it normally owns the menu).
    void setTarget(Ref* target, MenuHandler handler);
    // Sets a function called on activation instead of a target.
    void setCallback(std::function<void(Ref*)> callback);

    // Calls the handler or callback if the item is enabled.
    virtual void activate();
    // The finger is on the item (or code asks for a lasting highlight).
    virtual void selected();
    // The finger left the item or went up.
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Disabled items ignore touches and activation.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item's area in its parent's space (position minus anchor, content size).
    Rect rect() const;
    // Whether a world point lies on the item (in its own space, so scale and rotation count).
    bool containsWorldPoint(const Point& worldPoint) const;

protected:
    MenuItem();
    friend class CreateAccess;

private:
    Ref* target_ = nullptr;
    MenuHandler handler_ = nullptr;
    std::function<void(Ref*)> callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace eng
