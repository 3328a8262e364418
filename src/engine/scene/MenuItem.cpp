/*
 * Holds an item's selected and enabled state, tests whether a point lies on it, and calls out on
 * activation. Menu finds an item with containsWorldPoint(), switches selected() and unselected()
 * as the finger moves, then calls activate(), which checks the enabled flag again.
 */
#include "engine/scene/MenuItem.h"

#include <utility>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

namespace eng {

MenuItem::MenuItem() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

MenuItem* MenuItem::create() {
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Ref* target, MenuHandler handler) {
    MenuItem* item = createAutoreleased<MenuItem>();
    if (item != nullptr) {
        item->setTarget(target, handler);
    }
    return item;
}

void MenuItem::setTarget(Ref* target, MenuHandler handler) {
    target_ = target;
    handler_ = handler;
}

void MenuItem::setCallback(std::function<void(Ref*)> callback) {
    callback_ = std::move(callback);
}

void MenuItem::activate() {
    if (!enabled_) {
        return;
    }
    // The handler may remove the menu (a screen change); keep the item alive until it returns.
    RefPtr<MenuItem> keep(this);
    // A callback takes precedence over a target when both are set; with neither, activation does
    // nothing.
    if (callback_) {
        callback_(this);
    } else if (target_ != nullptr && handler_ != nullptr) {
        (target_->*handler_)(this);
    }
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    const Point anchor = anchorPointInPoints();
    return Rect(position() - anchor, contentSize());
}

bool MenuItem::containsWorldPoint(const Point& worldPoint) const {
    const Point local = convertToNodeSpace(worldPoint);
    // Node space starts at the lower-left corner whatever the anchor is, so the rectangle begins
    // at (0, 0) rather than at minus the anchor.
    return Rect(Point(), contentSize()).containsPoint(local);
}

}  // namespace eng
