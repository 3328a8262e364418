// The weapons shop screen and the purchase dialog, played through touches and the back key.
#include <gtest/gtest.h>

#include "ArmouryFixture.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"

namespace {

using armoury::ShopPage;
using qm_e2e::ArmouryTest;
using qm_e2e::findAll;

using ArmouryShop = ArmouryTest;

TEST_F(ArmouryShop, ANewGameShowsTheArmedM91AndThePricesOfTheRest) {
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    ASSERT_NE(shop->page(ShopPage::Weapons1), nullptr);
    eng::MenuItemSprite* m91 = shop->itemButton(0);
    EXPECT_TRUE(showsFrame(m91, "wshop_armed0.png"));
    // The picture alone does not tell an armed item from an owned one, as both show this frame;
    // the disabled state does.
    EXPECT_FALSE(m91->isEnabled()) << "the armed item's button is the disabled one";
    eng::Node* badge = shop->page(ShopPage::Weapons1)->getChildByTag(armoury::kWeaponBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->position(), eng::Point(178, 150));
    EXPECT_FLOAT_EQ(badge->scale(), 0.4f);

    // Each buy button carries its price in digits.
    const struct {
        ShopPage page;
        int slot;
        long long price;
    } prices[] = {{ShopPage::Weapons1, 1, 798},    {ShopPage::Weapons1, 2, 1998},
                  {ShopPage::Weapons1, 3, 2998},   {ShopPage::Weapons2, 0, 17998},
                  {ShopPage::Weapons2, 1, 11998},  {ShopPage::Equipment1, 0, 998},
                  {ShopPage::Equipment2, 1, 19998}};
    // The entries are grouped by page, so the tabs are tapped only when the page changes: slot 1
    // of Weapons2 is read on the page that slot 0 has opened.
    for (const auto& c : prices) {
        // Only the page on show exists, so a null page means that it has to be opened first.
        if (shop->page(c.page) == nullptr) {
            // Tabs always land on page 1 of their kind.
            tapOn(c.page == ShopPage::Weapons1 || c.page == ShopPage::Weapons2
                      ? shop->weaponsTab()
                      : shop->equipmentTab());
            driver().step(1);
            if (c.page == ShopPage::Weapons2 || c.page == ShopPage::Equipment2) {
                tapOn(shop->page2Button());
                driver().step(1);
            }
        }
        ASSERT_NE(shop->page(c.page), nullptr);
        eng::MenuItemSprite* button = shop->itemButton(c.slot);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(showsFrame(button, "wshop_buy0.png"));
        eng::Array* digits = eng::Array::create();
        // The button's children are its three state pictures and the price glyphs. Leaving out the
        // pictures keeps the digits, in child order, which is the order they are read in.
        for (eng::Node* child : button->children()) {
            if (child != button->normalImage() && child != button->selectedImage() &&
                child != button->disabledImage()) {
                digits->addObject(child);
            }
        }
        EXPECT_EQ(number(digits), c.price) << "slot " << c.slot;
    }
}

// Starts on the second weapons page, so that landing on page 1 cannot be confused with keeping the
// page number across the tabs.
TEST_F(ArmouryShop, TabsLandOnPageOneWithItsButtonHighlighted) {
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    goToPage(shop, ShopPage::Weapons2);
    EXPECT_TRUE(shop->page2Button()->isSelected());
    tapOn(shop->equipmentTab());
    driver().step(1);
    EXPECT_NE(shop->page(ShopPage::Equipment1), nullptr);
    EXPECT_EQ(shop->page(ShopPage::Weapons2), nullptr) << "one page slot filled at a time";
    EXPECT_TRUE(shop->page1Button()->isSelected());
    EXPECT_FALSE(shop->page2Button()->isSelected());
    EXPECT_TRUE(shop->equipmentTab()->isSelected());
    EXPECT_FALSE(shop->weaponsTab()->isSelected());
}

// Buying through the dialog: the table of the shop's prices against the money held.
TEST_F(ArmouryShop, BuyingChargesOnceAndHandsTheItemOver) {
    // The pointers name the variables that a purchase must change. The SY costs 798, so 2000
    // leaves 1202. With 20000 the money would cover either item of Weapons2, and only the balance
    // of 2002 shows that 17998 was charged and not 11998. The EP5 leaves 2 of 9000, a price of
    // 8998.
    const struct {
        const char* what;
        ShopPage page;
        int slot;
        int* state;
        float* condition;
        int money;
        bool bought;
        int moneyAfter;
    } cases[] = {
        // The price at its edge (798 buys the SY, 797 does not) is the rule's table
        // (tests/game); here the dialog refuses what the money does not cover.
        {"SY with 2000", ShopPage::Weapons1, 1, &SY_State, &gun_mosun[1], 2000, true, 1202},
        {"SY with 797", ShopPage::Weapons1, 1, &SY_State, &gun_mosun[1], 797, false, 797},
        {"AUG with 2000", ShopPage::Weapons1, 3, &AUG_State, &gun_mosun[3], 2000, false, 2000},
        {"JTL costs more than AWP", ShopPage::Weapons2, 0, &JTL_State, &gun_mosun[4], 20000, true,
         2002},
        {"EP5 on equipment page 2", ShopPage::Equipment2, 0, &EP5_State, &equipment_mosun[4], 9000,
         true, 2},
    };
    // The first case leaves the SY owned, so every pass makes its item not owned again. The
    // condition of 0.3 tells the outcomes apart: a purchase hands the item over at 1.0, a refusal
    // leaves 0.3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *c.state = armoury::kNotOwned;
        *c.condition = 0.3f;
        GameMoney = c.money;
        WeaponsShop* shop = openShop();
        enterShopScreen(shop);
        goToPage(shop, c.page);
        tapOn(shop->itemButton(c.slot));
        driver().step(1);
        // The tap on a buy button only opens the dialog; money and item change on the confirm
        // button.
        Wshop_BlaceColor* dialog = shop->openDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->namePlate(), nullptr);
        tapOn(dialog->confirmButton());
        driver().step(1);

        EXPECT_EQ(shop->openDialog(), nullptr) << "the dialog closes in every case";
        EXPECT_EQ(GameMoney, c.moneyAfter);
        EXPECT_EQ(number(shop->moneyDigits()), c.moneyAfter);
        EXPECT_EQ(*c.state, c.bought ? armoury::kOwned : armoury::kNotOwned);
        EXPECT_FLOAT_EQ(*c.condition, c.bought ? 1.0f : 0.3f);
        ASSERT_NE(shop->page(c.page), nullptr) << "the page stays on show";
        // A bought item shows the arm button without a price, a refused one keeps its buy button.
        EXPECT_TRUE(
            showsFrame(shop->itemButton(c.slot), c.bought ? "wshop_armed0.png" : "wshop_buy0.png"));
        // Money and item are in the store as soon as the dialog closes.
        EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("GameMoney", -1), c.moneyAfter);
    }
}

// The money covers the 798 of the SY, so the only ground for refusing is its state, which must be
// looked at again on confirming and not just when the dialog opens.
TEST_F(ArmouryShop, AStaleChoiceOfAnItemOwnedMeanwhileChargesNothing) {
    GameMoney = 2000;
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    tapOn(shop->itemButton(1));  // SY
    driver().step(1);
    ASSERT_NE(shop->openDialog(), nullptr);
    // The SY was armed by the time the player confirms.
    SY_State = armoury::kArmedOnce;
    tapOn(shop->openDialog()->confirmButton());
    driver().step(1);
    EXPECT_EQ(GameMoney, 2000);
    EXPECT_EQ(SY_State, armoury::kArmedOnce) << "state 2 never falls back to 1";
}

// While the dialog is open, neither a tap beside it nor the back key may reach the shop behind.
TEST_F(ArmouryShop, TheDialogTakesEveryTouchAndTheBackKeyCancelsIt) {
    GameMoney = 2000;
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    tapOn(shop->itemButton(1));
    driver().step(1);
    ASSERT_NE(shop->openDialog(), nullptr);
    // The equipment tab lies outside the dialog: the touch goes nowhere.
    tapOn(shop->equipmentTab());
    // The page on show is the proof: a tap that got through would have replaced Weapons1 by
    // Equipment1.
    driver().step(1);
    EXPECT_NE(shop->page(ShopPage::Weapons1), nullptr);
    EXPECT_NE(shop->openDialog(), nullptr);

    driver().back();
    driver().step(1);
    EXPECT_EQ(shop->openDialog(), nullptr);
    EXPECT_TRUE(shop->isShopShown()) << "the back key closed only the dialog";
    EXPECT_EQ(GameMoney, 2000);
    EXPECT_EQ(SY_State, armoury::kNotOwned);
    // Waits for as long as a change of screen takes, so a return to the preparation screen that
    // had merely been started would show up here.
    driver().step(kEntryTicks);
    EXPECT_TRUE(shop->isShopShown());
    EXPECT_NE(shop->shopPanel(), nullptr);
}

// Arms the SY, the M91 and the SY again. Arming the SY sets the M91 back to owned, but arming the
// M91 leaves the SY at kArmedOnce. That state therefore does not mean the weapon is in use now;
// Armed_weapon says which one is.
TEST_F(ArmouryShop, ArmingMovesTheBadgeAndHandsTheM91BackWhenTheSYIsArmed) {
    SY_State = armoury::kOwned;
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    eng::Sprite* page = shop->page(ShopPage::Weapons1);
    audio().clearCalls();

    tapOn(shop->itemButton(1));
    // The badge's place and scale are read 30 ticks after the tap, when it has come to rest.
    driver().step(30);
    EXPECT_EQ(timesPlayed("maizidan.mp3"), 1);
    EXPECT_EQ(Armed_weapon, 2);
    EXPECT_EQ(SY_State, armoury::kArmedOnce);
    EXPECT_EQ(M91_State, armoury::kOwned);
    eng::Node* badge = page->getChildByTag(armoury::kWeaponBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->position(), eng::Point(500, 150));
    EXPECT_FLOAT_EQ(badge->scale(), 0.4f);
    // The disabled button moves along with the badge: the weapon in use cannot be tapped, the
    // other can be armed again.
    EXPECT_FALSE(shop->itemButton(1)->isEnabled());
    EXPECT_TRUE(shop->itemButton(0)->isEnabled());

    tapOn(shop->itemButton(0));
    driver().step(30);
    EXPECT_EQ(Armed_weapon, 1);
    EXPECT_EQ(M91_State, armoury::kArmedOnce);
    EXPECT_EQ(SY_State, armoury::kArmedOnce);
    // The pointer is the one found after the first arming, so this also shows that the same node
    // was reused.
    EXPECT_EQ(badge->position(), eng::Point(178, 150)) << "one badge, moved";
    // A look-up by tag gives back a single node and would not reveal a second badge, so the
    // children are counted.
    int badges = 0;
    for (eng::Node* child : page->children()) {
        badges += child->tag() == armoury::kWeaponBadgeTag ? 1 : 0;
    }
    EXPECT_EQ(badges, 1);

    tapOn(shop->itemButton(1));
    driver().step(1);
    // The M91 is handed back this time too, although the SY was already at kArmedOnce before the
    // tap.
    EXPECT_EQ(M91_State, armoury::kOwned);
}

// Equipment badges rest at a height of 159, where weapon badges rest at 150; the columns at 178
// and 500 are the same.
TEST_F(ArmouryShop, EquipmentBadgesSitHigherAfterArming) {
    // Both are owned from the start, so a tap on their buttons arms them at once and no dialog
    // comes between.
    EP5_State = armoury::kOwned;
    EP6_State = armoury::kOwned;
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    goToPage(shop, ShopPage::Equipment2);
    eng::Sprite* page = shop->page(ShopPage::Equipment2);
    tapOn(shop->itemButton(1));
    driver().step(30);
    eng::Node* badge = page->getChildByTag(armoury::kEquipmentBadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->position(), eng::Point(500, 159));
    tapOn(shop->itemButton(0));
    driver().step(30);
    // Compared by pointer: arming the other item moves the existing badge and adds no new one.
    EXPECT_EQ(page->getChildByTag(armoury::kEquipmentBadgeTag), badge);
    EXPECT_EQ(badge->position(), eng::Point(178, 159));
    // Slot 0 of the second equipment page is item 5.
    EXPECT_EQ(Armed_equipment, 5);
}

TEST_F(ArmouryShop, PurchasesAndArmingAreKeptWhenTheGameIsKilledRightAfter) {
    GameMoney = 2000;
    // Puts the starting money into the store, so that the relaunch below begins from a known
    // balance.
    saveData();
    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    tapOn(shop->itemButton(1));
    driver().step(1);
    tapOn(shop->openDialog()->confirmButton());
    driver().step(1);
    // The button is asked for again because the purchase has changed what slot 1 offers.
    tapOn(shop->itemButton(1));  // now the SY's arm button
    driver().step(1);
    // The relaunch resets the game variables and loads them from the store, so the values below
    // are those written by the purchase (2000 less 798) and by the arming, one tick after each
    // tap.
    relaunch();  // no back button, no further save
    EXPECT_EQ(GameMoney, 1202);
    EXPECT_EQ(SY_State, armoury::kArmedOnce);
    EXPECT_EQ(M91_State, armoury::kOwned);
    EXPECT_EQ(Armed_weapon, 2);
}

// Presses the back key during both slides, into the shop and out of it. In each case the switch
// must finish and the key must not take the player on to the menu.
TEST_F(ArmouryShop, TheBackKeyWaitsForASwitchUnderWay) {
    WeaponsShop* shop = openShop();
    eng::Scene* shopScene = scene();
    waitForBars(shop);
    tapOn(shop->shopButton());
    driver().step(1);
    driver().back();  // while the preparation panel slides away
    driver().step(kEntryTicks);
    EXPECT_EQ(scene(), shopScene) << "the key did not leave for the menu mid-switch";
    ASSERT_TRUE(shop->isShopShown());

    // This first press is a proper one and starts the way back to the preparation screen; the next
    // comes one tick later, in the middle of the slide.
    driver().back();
    driver().step(1);
    driver().back();  // while the shop panel slides away
    driver().step(kEntryTicks + 30);
    EXPECT_EQ(scene(), shopScene);
    EXPECT_TRUE(shop->isPreparationShown());
    // The shop panel is gone once its slide is over, and the preparation panel is back at its
    // resting place.
    EXPECT_EQ(shop->shopPanel(), nullptr);
    EXPECT_TRUE(shop->preparationPanel()->isVisible());
    EXPECT_EQ(shop->preparationPanel()->position(), eng::Point(0, 0));
}

TEST_F(ArmouryShop, TwoQuickTapsOnTheShopButtonBuildTheShopOnce) {
    WeaponsShop* shop = openShop();
    waitForBars(shop);
    tapOn(shop->shopButton());
    // One tick lets the first tap start the switch, so the second arrives while it is under way.
    driver().step(1);
    tapOn(shop->shopButton());
    driver().step(kEntryTicks);
    ASSERT_TRUE(shop->isShopShown());
    // The panel is recognised by its background frame: a second shop built on top of the first
    // would put another sprite with this frame under the same layer.
    const eng::SpriteFrame* panel = shopAndSoOn->spriteFrameByName("wshop_bg.png");
    int panels = 0;
    for (eng::Sprite* s : findAll<eng::Sprite>(shop)) {
        panels += s->isFrameDisplayed(panel) ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
    // The second tap must not bring the preparation panel back either.
    EXPECT_FALSE(shop->preparationPanel()->isVisible());
}

}  // namespace
