// The weapons shop screen: its panel, the weapons and equipment tabs, the two page buttons, the
// four item pages, buying through the purchase dialog and arming.
#include <string>

#include "armoury/PanelMotion.h"
#include "armoury/WeaponsShop.h"
#include "armoury/Wshop_BlaceColor.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/Ownership.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"

using armoury::ItemKind;
using armoury::PageItem;
using armoury::ShopPage;
using ui::frameSprite;
using ui::placed;

namespace {

// Measured on the screen, as the title is a child of the screen. The page button and tab places
// below are measured on the shop panel.
constexpr eng::Point kShopTitleAt{400.0f, 453.0f};
constexpr eng::Point kPage1At{363.0f, 13.0f};
constexpr eng::Point kPage2At{430.0f, 13.0f};
constexpr eng::Point kWeaponsTabAt{64.0f, 374.0f};
constexpr eng::Point kEquipmentTabAt{62.0f, 308.0f};
// Centre of the page backing on the panel. The places in ShopLayout.h count from the backing's own
// corner, so moving this point moves a whole page.
constexpr eng::Point kPageBackingAt{427.0f, 215.0f};
constexpr float kPriceY = 13.0f;
constexpr float kPriceStep = 11.0f;
constexpr float kDamageStep = 11.0f;
constexpr float kRatingStep = 12.0f;
// Time for the badge to shrink from full size to kBadgeScale after arming.
constexpr float kBadgeShrinkSeconds = 0.2f;
// Labels and their numbers draw after everything else on the page, each kind together, so
// pictures of one texture follow one another and batch into few draws.
constexpr int kLabelZ = 1;
constexpr int kNumberZ = 2;
// The shop prints the reload time with glyphs cut by hand from the statistics digits.
constexpr armoury::GlyphCells kShopReloadCells{"shadinum.png", 13.0f, 21.0f};

// The two menu callbacks of one item. A callback receives only the sender and no item index, which
// is why each item has its own pair of methods.
struct ItemHandlers {
    eng::MenuHandler buy;
    eng::MenuHandler arm;
};

// Indexed by weapon - 1 and by equipment - 1.
const ItemHandlers kWeaponHandlers[kWeaponCount] = {
    {eng::menuHandler(&WeaponsShop::onBuyM91), eng::menuHandler(&WeaponsShop::onArmM91)},
    {eng::menuHandler(&WeaponsShop::onBuySY), eng::menuHandler(&WeaponsShop::onArmSY)},
    {eng::menuHandler(&WeaponsShop::onBuyM16), eng::menuHandler(&WeaponsShop::onArmM16)},
    {eng::menuHandler(&WeaponsShop::onBuyAUG), eng::menuHandler(&WeaponsShop::onArmAUG)},
    {eng::menuHandler(&WeaponsShop::onBuyJTLin), eng::menuHandler(&WeaponsShop::onArmJTLin)},
    {eng::menuHandler(&WeaponsShop::onBuyAWP), eng::menuHandler(&WeaponsShop::onArmAWP)},
};
// The row order decides which item a button acts on: index 1 takes the first row, so EP1 must stay
// first. Swapped rows would buy or arm the wrong item without any error.
const ItemHandlers kEquipmentHandlers[kEquipmentCount] = {
    {eng::menuHandler(&WeaponsShop::onBuyEP1), eng::menuHandler(&WeaponsShop::onArmEP1)},
    {eng::menuHandler(&WeaponsShop::onBuyEP2), eng::menuHandler(&WeaponsShop::onArmEP2)},
    {eng::menuHandler(&WeaponsShop::onBuyEP3), eng::menuHandler(&WeaponsShop::onArmEP3)},
    {eng::menuHandler(&WeaponsShop::onBuyEP4), eng::menuHandler(&WeaponsShop::onArmEP4)},
    {eng::menuHandler(&WeaponsShop::onBuyEP5), eng::menuHandler(&WeaponsShop::onArmEP5)},
    {eng::menuHandler(&WeaponsShop::onBuyEP6), eng::menuHandler(&WeaponsShop::onArmEP6)},
};

// No range check: the index comes from kPageLayouts, where it runs from 1 to 6 for both kinds. An
// index of 0 would read before the table.
const ItemHandlers& handlersOf(const PageItem& item) {
    return item.kind == ItemKind::Weapon ? kWeaponHandlers[item.index - 1]
                                         : kEquipmentHandlers[item.index - 1];
}

// The catalogue holds a pointer to the state, so this reads the value at the moment of the call. A
// page built after a purchase thus picks its buttons by the new state.
int stateOf(const PageItem& item) {
    return item.kind == ItemKind::Weapon ? *armoury::weaponInfo(item.index).state
                                         : *armoury::equipmentInfo(item.index).state;
}

int priceOf(const PageItem& item) {
    return item.kind == ItemKind::Weapon ? armoury::weaponInfo(item.index).price
                                         : armoury::equipmentInfo(item.index).price;
}

// Asks the global armed index, not the ownership state. itemButtonFor consults both.
bool isArmed(ItemKind kind, int index) {
    return kind == ItemKind::Weapon ? Armed_weapon == index : Armed_equipment == index;
}

// Weapons and equipment have separate tags, so arming one kind never finds the badge of the other.
int badgeTagOf(ItemKind kind) {
    return kind == ItemKind::Weapon ? armoury::kWeaponBadgeTag : armoury::kEquipmentBadgeTag;
}

// The buy or arm button of an item for its ownership state.
eng::MenuItemSprite* itemButtonFor(const PageItem& item, WeaponsShop* shop) {
    // The state picks both the pictures and the callback: an item not yet owned gets the buy
    // handler, any other state gets the arm handler.
    const ItemHandlers& handlers = handlersOf(item);
    switch (stateOf(item)) {
        case armoury::kNotOwned: {
            eng::MenuItemSprite* button = MenuItemScale::createWithNormal2(
                shopAndSoOn, "wshop_buy0.png", item.buyPressed, shop, handlers.buy);
            // The price is drawn on the button itself, so it moves with the button and goes when
            // the page is rebuilt for an owned item.
            if (button != nullptr) {
                armoury::DigitStrip price;
                price.drawNumber(button, priceOf(item), 0.0f, "moneynum.png", 10,
                                 {item.priceX, kPriceY}, kPriceStep, ui::kOnButtonZ);
            }
            return button;
        }
        case armoury::kOwned:
            return MenuItemScale::createWithNormal2(shopAndSoOn, armoury::kArmed0,
                                                    item.ownedPressed, shop, handlers.arm);
        // Covers every state other than not owned and owned. The button is disabled only when the
        // global index also names this item, so an item in this state that is not the armed one
        // can still be pressed.
        default: {
            eng::MenuItemSprite* button = MenuItemScale::createWithNormal2(
                shopAndSoOn, armoury::kArmed0, item.armedPressed, shop, handlers.arm);
            if (button != nullptr && isArmed(item.kind, item.index)) {
                button->setEnabled(false);
            }
            return button;
        }
    }
}

}  // namespace

// ---- the screen ----------------------------------------------------------------------------

void WeaponsShop::init_wshop() {
    // The panel is placed below its final position and then moved in by enterPanel. All pages,
    // tabs and page buttons become its children, while the title does not and therefore stays
    // still during the entry.
    shopPanel_ =
        placed(this, frameSprite(shopAndSoOn, "wshop_bg.png"), {0.0f, 0.0f}, armoury::kPanelStart);
    enterPanel(shopPanel_, armoury::kFirstEntrySeconds);
    shopTitle_ = placed(this, frameSprite(shopAndSoOn, "wshop.png"), {0.5f, 0.5f}, kShopTitleAt);

    page1Button_ = MenuItemScale::createWithNormal2(shopAndSoOn, "p1_1.png", "p1_2.png", this,
                                                    eng::menuHandler(&WeaponsShop::onPage1));
    page2Button_ = MenuItemScale::createWithNormal2(shopAndSoOn, "p2_1.png", "p2_2.png", this,
                                                    eng::menuHandler(&WeaponsShop::onPage2));
    weaponsTab_ = MenuItemScale::createWithNormal2(shopAndSoOn, "wshop_we_1.png", "wshop_we_0.png",
                                                   this, eng::menuHandler(&WeaponsShop::onWeapons));
    equipmentTab_ =
        MenuItemScale::createWithNormal2(shopAndSoOn, "wshop_eq_1.png", "wshop_eq_0.png", this,
                                         eng::menuHandler(&WeaponsShop::onEquipment));
    // The two buttons are useful only as a pair, so if either is missing no page menu is made. The
    // tabs below follow the same rule.
    if (page1Button_ != nullptr && page2Button_ != nullptr) {
        page1Button_->setPosition(kPage1At);
        page2Button_->setPosition(kPage2At);
        eng::Menu* pagesMenu = eng::Menu::create(page1Button_, page2Button_);
        // Puts the menu at the panel's corner, so the button places are plain panel coordinates
        // and need no offset from the screen centre.
        pagesMenu->setPosition(0.0f, 0.0f);
        shopPanel_->addChild(pagesMenu);
    }
    if (weaponsTab_ != nullptr && equipmentTab_ != nullptr) {
        // Anchored at the top left, so the tab places name that corner and not the middle.
        weaponsTab_->setAnchorPoint({0.0f, 1.0f});
        weaponsTab_->setPosition(kWeaponsTabAt);
        equipmentTab_->setAnchorPoint({0.0f, 1.0f});
        equipmentTab_->setPosition(kEquipmentTabAt);
        eng::Menu* tabsMenu = eng::Menu::create(weaponsTab_, equipmentTab_);
        tabsMenu->setPosition(0.0f, 0.0f);
        shopPanel_->addChild(tabsMenu);
    }
    selectPageButton(1);
    // Comes last because building a page needs the panel and highlights a tab, which must exist by
    // then.
    setWeaponsPage1();
}

// Uses the buttons' pressed look as a lasting highlight: the open tab shows its second picture,
// the other its first. Called by buildPage, so the highlight follows whichever page is built.
void WeaponsShop::selectTab(ItemKind kind) {
    if (weaponsTab_ == nullptr || equipmentTab_ == nullptr) {
        return;
    }
    eng::MenuItemSprite* on = kind == ItemKind::Weapon ? weaponsTab_ : equipmentTab_;
    eng::MenuItemSprite* off = kind == ItemKind::Weapon ? equipmentTab_ : weaponsTab_;
    on->selected();
    off->unselected();
}

// Any n other than 1 highlights the second button. This changes the look only; the callers swap
// the page themselves.
void WeaponsShop::selectPageButton(int n) {
    if (page1Button_ == nullptr || page2Button_ == nullptr) {
        return;
    }
    (n == 1 ? page1Button_ : page2Button_)->selected();
    (n == 1 ? page2Button_ : page1Button_)->unselected();
}

// pages_ has one slot per ShopPage, and a filled slot means that page is on the panel. Should two
// be filled, the first in enum order is returned. Null means that no page has been built or the
// last one was removed.
eng::Sprite* WeaponsShop::shownPage() const {
    for (eng::Sprite* page : pages_) {
        if (page != nullptr) {
            return page;
        }
    }
    return nullptr;
}

// Has to run before a different page is built, since buildPage replaces only the page in its own
// slot and would leave the other one on the panel.
void WeaponsShop::removeShownPage() {
    // Taken by reference so that setting null clears the slot itself; a copy would leave a pointer
    // to a removed node in pages_.
    for (eng::Sprite*& page : pages_) {
        if (page != nullptr) {
            page->removeFromParentAndCleanup(true);
            page = nullptr;
        }
    }
    // The buttons belong to the removed page's menu, so the pointers to them must go too.
    weaponButtons_.fill(nullptr);
    equipmentButtons_.fill(nullptr);
}

// Finds the button by its place on the shown page, counted from 0. Slots 2 and 3 of a two-item
// page give null, as buildPage clears the array before filling it. With no page shown, the answer
// comes from the equipment buttons, which removeShownPage has set to null.
eng::MenuItemSprite* WeaponsShop::itemButton(int slot) const {
    if (slot < 0 || slot >= armoury::kItemsPerPage) {
        return nullptr;
    }
    if (page(ShopPage::Weapons1) != nullptr || page(ShopPage::Weapons2) != nullptr) {
        return weaponButtons_[static_cast<std::size_t>(slot)];
    }
    return equipmentButtons_[static_cast<std::size_t>(slot)];
}

void WeaponsShop::onWeapons(eng::Ref* /*sender*/) {
    openTab(&WeaponsShop::setWeaponsPage1);
}

void WeaponsShop::onEquipment(eng::Ref* /*sender*/) {
    openTab(&WeaponsShop::setEquipmentsPage1);
}

// Always opens the first page of a kind, even when that tab is already open, in which case the
// page is rebuilt. Nothing happens while switching_ is set.
void WeaponsShop::openTab(void (WeaponsShop::*buildFirstPage)()) {
    if (switching_ || shopPanel_ == nullptr) {
        return;
    }
    creatSound(Cue::Button);
    // The page buttons may have been hidden, so they are shown again before the first one is
    // highlighted.
    page1Button_->setVisible(true);
    page2Button_->setVisible(true);
    selectPageButton(1);
    removeShownPage();
    (this->*buildFirstPage)();  // the page builder selects its tab
}

// Keeps the kind of item and changes only the page number. If a first page is already shown, the
// sound plays and the highlight is renewed, but nothing is rebuilt.
void WeaponsShop::onPage1(eng::Ref* /*sender*/) {
    if (switching_ || shopPanel_ == nullptr) {
        return;
    }
    creatSound(Cue::Button);
    selectPageButton(1);
    // The slot has to be read before removeShownPage empties it, so each branch removes the page
    // only after it has decided what to build next.
    if (page(ShopPage::Weapons2) != nullptr) {
        removeShownPage();
        setWeaponsPage1();
    } else if (page(ShopPage::Equipment2) != nullptr) {
        removeShownPage();
        setEquipmentsPage1();
    }
}

void WeaponsShop::onPage2(eng::Ref* /*sender*/) {
    if (switching_ || shopPanel_ == nullptr) {
        return;
    }
    creatSound(Cue::Button);
    selectPageButton(2);
    // The mirror of onPage1: only a first page leads on, Weapons1 to Weapons2 and Equipment1 to
    // Equipment2.
    if (page(ShopPage::Weapons1) != nullptr) {
        removeShownPage();
        setWeaponsPage2();
    } else if (page(ShopPage::Equipment1) != nullptr) {
        removeShownPage();
        setEquipmentsPage2();
    }
}

// ---- page builders -------------------------------------------------------------------------

void WeaponsShop::setWeaponsPage1() {
    // Takes no argument because openTab calls the first-page builders through a member pointer of
    // that form.
    buildPage(ShopPage::Weapons1);
}
void WeaponsShop::setWeaponsPage2() {
    buildPage(ShopPage::Weapons2);
}
void WeaponsShop::setEquipmentsPage1() {
    buildPage(ShopPage::Equipment1);
}
void WeaponsShop::setEquipmentsPage2() {
    buildPage(ShopPage::Equipment2);
}

// Replaces the item's page so that its buttons match the current ownership. It removes no other
// page, so the page of this item has to be the one shown.
void WeaponsShop::rebuildPageOf(ItemKind kind, int index) {
    if (shopPanel_ != nullptr) {
        buildPage(armoury::pageOf(kind, index));
    }
}

// Builds one page from its layout table and records it in its slot. Calling it for the page
// already shown replaces that page with a fresh one.
void WeaponsShop::buildPage(ShopPage which) {
    if (shopPanel_ == nullptr) {
        return;
    }
    const armoury::PageLayout& layout = armoury::pageLayout(which);
    // A reference into pages_, so the assignment below records the new node there.
    eng::Sprite*& slot = pages_[static_cast<int>(which)];
    if (slot != nullptr) {
        slot->removeFromParentAndCleanup(true);
    }
    eng::Sprite* node =
        placed(shopPanel_, frameSprite(shopAndSoOn, "ne_bg.jpg"), {0.5f, 0.5f}, kPageBackingAt);
    slot = node;
    selectTab(layout.kind);

    // Only the array of this kind is refilled. The other one was emptied by removeShownPage when
    // the kind changed.
    auto& buttons = layout.kind == ItemKind::Weapon ? weaponButtons_ : equipmentButtons_;
    buttons.fill(nullptr);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    for (int i = 0; i < layout.count; ++i) {
        const PageItem& item = layout.items[i];
        const char* card = item.kind == ItemKind::Weapon
                               ? armoury::weaponInfo(item.index).cardFrame
                               : armoury::equipmentInfo(item.index).cardFrame;
        placed(node, frameSprite(shopAndSoOn, card), {0.0f, 0.0f}, item.card);
        // Every item gets its button, whatever its state: arming enables the others by slot.
        eng::MenuItemSprite* button = itemButtonFor(item, this);
        if (button != nullptr) {
            button->setAnchorPoint({0.0f, 0.0f});
            button->setPosition(item.button);
            menu->addChild(button);
        }
        // Stored even when null, so that array position and layout slot stay equal. arm relies on
        // this to find the button it must disable.
        buttons[static_cast<std::size_t>(i)] = button;
    }
    node->addChild(menu);

    // A separate pass after the menu was added, so the badge lies over the cards and buttons. At
    // most one item of the kind matches; if the armed item is on the other page, this page has no
    // badge.
    for (int i = 0; i < layout.count; ++i) {
        const PageItem& item = layout.items[i];
        if (isArmed(item.kind, item.index)) {
            eng::Sprite* badge =
                placed(node, frameSprite(shopAndSoOn, "armed.png"), {0.0f, 0.0f}, item.badge);
            badge->setScale(armoury::kBadgeScale);
            badge->setTag(badgeTagOf(item.kind));
        }
    }

    for (int i = 0; i < layout.count; ++i) {
        const PageItem& item = layout.items[i];
        if (item.kind == ItemKind::Weapon) {
            const armoury::WeaponInfo& info = armoury::weaponInfo(item.index);
            placed(node, frameSprite(shopAndSoOn, info.nameFrame), {0.0f, 0.0f}, item.name);
            placed(node, frameSprite(shopAndSoOn, "wshop_harm.png"), {0.0f, 0.0f}, item.label,
                   kLabelZ);
            armoury::DigitStrip damage;
            damage.drawNumber(node, info.bodyDamage, 0.0f, "shadinum.png", 12, item.number,
                              kDamageStep, kNumberZ);
            // Takes only x from item.reload and y from the damage number, so both stay on one
            // line: for weapon 1 that is x 241, y 297.
            armoury::DigitStrip reload;
            reload.drawText(node, info.reloadText, kShopReloadCells, {item.reload.x, item.number.y},
                            kDamageStep, kNumberZ);
        } else {
            const armoury::EquipmentInfo& info = armoury::equipmentInfo(item.index);
            placed(node, frameSprite(shopAndSoOn, info.nameFrame), {0.0f, 0.0f}, item.name);
            // This label comes from frameCache_UI, unlike the other page pictures, which come from
            // shopAndSoOn.
            placed(node, frameSprite(frameCache_UI, "wshop_life.png"), {0.0f, 0.0f}, item.label,
                   kLabelZ);
            armoury::DigitStrip rating;
            rating.drawNumber(node, info.shopLife, 0.0f, "shadinum.png", 12, item.number,
                              kRatingStep, kNumberZ);
        }
    }
}

// ---- buying and arming ---------------------------------------------------------------------

void WeaponsShop::buy(ItemKind kind, int index) {
    // A second press while a dialog is open is ignored, so two purchases cannot overlap and buyNum
    // keeps the item of the open dialog.
    if (switching_ || shopPanel_ == nullptr || openDialog() != nullptr) {
        return;
    }
    creatSound(Cue::Button);
    // Weapons keep their index and equipment follows from 7: weapon 6 gives 6, equipment 3 gives
    // 9. It is set before the dialog is created. No money or ownership changes in this method.
    buyNum = armoury::buyCode(kind, index);
    addChild(Wshop_BlaceColor::scene());
}

// Arms an item, stores the change and then updates the shown page in place without rebuilding it.
// Refusal by armWeapon or armEquipment ends the method with no sound and no change to the page.
void WeaponsShop::arm(ItemKind kind, int index) {
    eng::Sprite* node = shownPage();
    if (switching_ || node == nullptr) {
        return;
    }
    const bool armed =
        kind == ItemKind::Weapon ? armoury::armWeapon(index) : armoury::armEquipment(index);
    if (!armed) {
        return;
    }
    creatSound(Cue::BuyAmmo);
    // The arming reaches the store at once.
    saveData();

    // Turns the item index into its place on the page: weapon 5 lies on Weapons2 at slot 0,
    // equipment 4 on Equipment1 at slot 3.
    const armoury::PageLayout& layout = armoury::pageLayout(armoury::pageOf(kind, index));
    int slot = 0;
    while (slot < layout.count && layout.items[slot].index != index) {
        ++slot;
    }
    if (slot == layout.count) {
        return;
    }
    const PageItem& item = layout.items[slot];
    const int tag = badgeTagOf(kind);
    // Null when the item armed until now is on the other page, because buildPage puts a badge only
    // beside an item it shows.
    auto* badge = static_cast<eng::Sprite*>(node->getChildByTag(tag));
    if (badge == nullptr) {
        badge = placed(node, frameSprite(shopAndSoOn, "armed.png"), {0.0f, 0.0f}, item.armBadge);
        badge->setTag(tag);
    } else {
        // Ends a shrink still running from an earlier arming; otherwise two scale actions would
        // work on the badge at once.
        badge->stopAllActions();
        badge->setPosition(item.armBadge);
    }
    // Back to full size first, so that each arming visibly shrinks the badge from 1.0 to 0.4, even
    // one that is reused.
    badge->setScale(1.0f);
    badge->runAction(eng::ScaleTo::create(kBadgeShrinkSeconds, armoury::kBadgeScale));

    auto& buttons = kind == ItemKind::Weapon ? weaponButtons_ : equipmentButtons_;
    // Disables the item just armed and enables the rest, which releases the one armed before.
    // Empty slots of a two-item page are null and are skipped.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != nullptr) {
            buttons[i]->setEnabled(static_cast<int>(i) != slot);
        }
    }
}

// The M91 is owned from the start: its buy button, were it ever shown, does nothing.
void WeaponsShop::onBuyM91(eng::Ref* /*sender*/) {}
// The number in each buy handler must agree with its row in kWeaponHandlers: SY is the second row
// and passes 2.
void WeaponsShop::onBuySY(eng::Ref* /*sender*/) {
    buy(ItemKind::Weapon, 2);
}
void WeaponsShop::onBuyM16(eng::Ref* /*sender*/) {
    buy(ItemKind::Weapon, 3);
}
void WeaponsShop::onBuyAUG(eng::Ref* /*sender*/) {
    buy(ItemKind::Weapon, 4);
}
void WeaponsShop::onBuyJTLin(eng::Ref* /*sender*/) {
    buy(ItemKind::Weapon, 5);
}
void WeaponsShop::onBuyAWP(eng::Ref* /*sender*/) {
    buy(ItemKind::Weapon, 6);
}
// Equipment handlers pass the equipment's own index from 1; buy turns it into a purchase code.
void WeaponsShop::onBuyEP1(eng::Ref* /*sender*/) {
    buy(ItemKind::Equipment, 1);
}
void WeaponsShop::onBuyEP2(eng::Ref* /*sender*/) {
    buy(ItemKind::Equipment, 2);
}
void WeaponsShop::onBuyEP3(eng::Ref* /*sender*/) {
    buy(ItemKind::Equipment, 3);
}
void WeaponsShop::onBuyEP4(eng::Ref* /*sender*/) {
    buy(ItemKind::Equipment, 4);
}
void WeaponsShop::onBuyEP5(eng::Ref* /*sender*/) {
    buy(ItemKind::Equipment, 5);
}
void WeaponsShop::onBuyEP6(eng::Ref* /*sender*/) {
    buy(ItemKind::Equipment, 6);
}

// Unlike its buy handler, this one does real work: it is how the player goes back to the first
// weapon.
void WeaponsShop::onArmM91(eng::Ref* /*sender*/) {
    arm(ItemKind::Weapon, 1);
}
void WeaponsShop::onArmSY(eng::Ref* /*sender*/) {
    arm(ItemKind::Weapon, 2);
}
void WeaponsShop::onArmM16(eng::Ref* /*sender*/) {
    arm(ItemKind::Weapon, 3);
}
void WeaponsShop::onArmAUG(eng::Ref* /*sender*/) {
    arm(ItemKind::Weapon, 4);
}
void WeaponsShop::onArmJTLin(eng::Ref* /*sender*/) {
    arm(ItemKind::Weapon, 5);
}
void WeaponsShop::onArmAWP(eng::Ref* /*sender*/) {
    arm(ItemKind::Weapon, 6);
}
// The arm handlers only name the kind and index; the checks, saving and badge movement are all in
// arm.
void WeaponsShop::onArmEP1(eng::Ref* /*sender*/) {
    arm(ItemKind::Equipment, 1);
}
void WeaponsShop::onArmEP2(eng::Ref* /*sender*/) {
    arm(ItemKind::Equipment, 2);
}
void WeaponsShop::onArmEP3(eng::Ref* /*sender*/) {
    arm(ItemKind::Equipment, 3);
}
void WeaponsShop::onArmEP4(eng::Ref* /*sender*/) {
    arm(ItemKind::Equipment, 4);
}
void WeaponsShop::onArmEP5(eng::Ref* /*sender*/) {
    arm(ItemKind::Equipment, 5);
}
void WeaponsShop::onArmEP6(eng::Ref* /*sender*/) {
    arm(ItemKind::Equipment, 6);
}
