/*
 * Follows one touch at a time and turns it into selecting and activating a menu item. onTouchBegan
 * claims the touch and starts tracking, onTouchMoved shifts the selection, and the end, cancel or
 * exit paths clear it again. tracking_ says that a touch is claimed, while tracked_ holds the item
 * now under it and may be null in the meantime. The alignment methods lay the children out around
 * the menu's origin.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

namespace eng {

Menu* Menu::create() {
    return create(std::vector<MenuItem*>{});
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* menu = createAutoreleased<Menu>();
    if (menu == nullptr) {
        return nullptr;
    }
    for (MenuItem* item : items) {
        if (item != nullptr) {
            menu->addChild(item);
        }
    }
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) {
        return false;
    }
    const Size win = Director::instance()->winSize();
    // With the anchor ignored, the position places the lower-left corner, so local (0, 0) lands on
    // the screen centre: for a 960 x 640 window that is (480, 320), and item positions count from
    // there.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    setPosition(win.width * 0.5f, win.height * 0.5f);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool Menu::showsOnScreen() const {
    for (const Node* node = this; node != nullptr; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Point location = touch->location();
    const auto& kids = children();
    // Children are in drawing order, so the last one drawn (the topmost) is asked first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(location)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, even if the first has slid off every item.
    if (tracking_ || !enabled_ || !showsOnScreen()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    tracked_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    // Also covers a finger still outside the items, where both pointers are null.
    if (item == tracked_.get()) {
        return;
    }
    if (tracked_) {
        tracked_->unselected();
    }
    tracked_ = item;
    if (tracked_) {
        tracked_->selected();
    }
}

void Menu::onTouchEnded(Touch* /*touch*/) {
    if (!tracking_) {
        return;
    }
    // The tracking state is cleared before the handler runs, so an onExit() triggered by that
    // handler finds nothing left to unselect.
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(tracked_);
    tracked_.reset();
    if (item) {
        // Keep the menu alive too: activation often replaces the scene holding it.
        RefPtr<Menu> keep(this);
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* /*touch*/) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    if (tracked_) {
        tracked_->unselected();
    }
    tracked_.reset();
}

void Menu::onExit() {
    // Leaving the scene in the middle of a touch must drop the highlight and the claim; otherwise
    // tracking_ would make the menu refuse touches after it enters again.
    if (tracking_) {
        if (tracked_) {
            tracked_->unselected();
        }
        tracked_.reset();
        tracking_ = false;
    }
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. Two items 40 high with padding
    // 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the centres land at 22.5 and -22.5. This
    // expects items anchored at their centre, as MenuItem sets up.
    float height = -padding;
    for (Node* child : children()) {
        height += child->contentSize().height * child->scaleY() + padding;
    }
    float y = height * 0.5f;
    for (Node* child : children()) {
        const float h = child->contentSize().height * child->scaleY();
        child->setPosition(0.0f, y - h * 0.5f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : children()) {
        width += child->contentSize().width * child->scaleX() + padding;
    }
    // Runs from the left edge to the right: widths 100 and 60 with padding 5 total 165, so x
    // starts at -82.5 and the centres land at -32.5 and 52.5.
    float x = -width * 0.5f;
    for (Node* child : children()) {
        const float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w * 0.5f, 0.0f);
        x += w + padding;
    }
}

}  // namespace eng
