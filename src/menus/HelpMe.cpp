/*
 * Shows one help page at a time in a single sprite and turns pages by swapping its frame.
 * currentPage holds the page number; the arrow handlers move it, keep it between kFirstPage and
 * kLastPage, set the arrows' visibility to match and then call showPage. A touch in the close area
 * closes the overlay.
 */
#include "menus/HelpMe.h"

#include <cstdio>

#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/MenuItemScale.h"
#include "ui/MenuOverlay.h"

namespace {

constexpr int kMenuTag = 1110;
constexpr int kLeftTag = 1111;
constexpr int kRightTag = 1112;
const eng::Point kLeftAt{74.0f, 225.0f};
const eng::Point kRightAt{709.0f, 225.0f};
const eng::Point kPageAt{390.0f, 216.0f};
constexpr int kFirstPage = 1;
constexpr int kLastPage = 4;
// Covers x 750 to 792 and y 394 to 430.
const eng::Rect kCloseArea{{750.0f, 394.0f}, {42.0f, 36.0f}};

}  // namespace

HelpMe* HelpMe::create() {
    return eng::createAutoreleased<HelpMe>();
}

eng::Scene* HelpMe::scene() {
    return overlaySceneOf<HelpMe>();
}

bool HelpMe::init() {
    if (!Layer::init()) {
        return false;
    }
    addChild(overlayDim());
    if (eng::Sprite* bg =
            eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName("help_bg.png"))) {
        bg->setAnchorPoint({0.0f, 0.0f});
        bg->setPosition(0.0f, 0.0f);
        addChild(bg);
    }
    // Both arrows use the same picture; the left one is its mirror image.
    left_ = MenuItemScale::createWithSpriteFlipX(shopAndSoOn, "xg_go.png", "xg_go.png", this,
                                                 eng::menuHandler(&HelpMe::onLeft));
    right_ = MenuItemScale::create(shopAndSoOn, "xg_go.png", "xg_go.png", this,
                                   eng::menuHandler(&HelpMe::onRight));
    // Both handlers use both pointers unchecked, so init fails unless the two arrows exist.
    if (left_ == nullptr || right_ == nullptr) {
        return false;
    }
    left_->setPosition(kLeftAt);
    left_->setTag(kLeftTag);
    // The first page has nothing before it, so the left arrow starts hidden; onRight brings it
    // out.
    left_->setVisible(false);
    right_->setPosition(kRightAt);
    right_->setTag(kRightTag);
    eng::Menu* menu = eng::Menu::create(left_, right_);
    // With the menu at the origin, the arrow positions are the layer's own coordinates.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 0, kMenuTag);

    // currentPage is not a member of this class, so it is reset here for the overlay to open on
    // page 1, matching the picture loaded next.
    currentPage = kFirstPage;
    page_ = eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName("help_1.jpg"));
    if (page_ == nullptr) {
        return false;
    }
    page_->setPosition(kPageAt);
    addChild(page_);

    claimTouchesAt(this, kOverlayTouchPriority);
    return true;
}

// From page 2 the count drops to 1 and the left arrow disappears. The right arrow is shown again
// each time, since a step back from page 4 finds it hidden.
void HelpMe::onLeft(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    --currentPage;
    if (currentPage <= kFirstPage) {
        currentPage = kFirstPage;
        left_->setVisible(false);
    }
    right_->setVisible(true);
    showPage();
}

void HelpMe::onRight(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    ++currentPage;
    if (currentPage > kFirstPage) {
        left_->setVisible(true);
    }
    if (currentPage >= kLastPage) {
        // Clamping keeps showPage from asking for a page past help_4.jpg.
        currentPage = kLastPage;
        right_->setVisible(false);
    }
    showPage();
}

// Expects currentPage to be clamped already, as both handlers do. Only the frame changes; the
// sprite keeps its place.
void HelpMe::showPage() {
    char frame[32];
    std::snprintf(frame, sizeof frame, "help_%d.jpg", currentPage);
    page_->setDisplayFrame(frameCache_UI->spriteFrameByName(frame));
}

bool HelpMe::onTouchBegan(eng::Touch* touch) {
    if (kCloseArea.containsPoint(touch->location())) {
        closeMenuOverlay(this);
    }
    return true;
}
