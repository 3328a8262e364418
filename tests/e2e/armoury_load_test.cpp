// A store written by another build, damaged or edited by hand: the shop still gives every item
// its button and never shows a negative balance.
#include <gtest/gtest.h>

#include "ArmouryFixture.h"
#include "engine/resources/UserDefault.h"

namespace {

using armoury::ShopPage;
using qm_e2e::ArmouryTest;

using ArmouryStoredState = ArmouryTest;

TEST_F(ArmouryStoredState, OutOfRangeValuesLoadAsStatesTheShopCanShow) {
    eng::UserDefault* store = eng::UserDefault::instance();
    store->setIntegerForKey("M91_State", 7);
    store->setIntegerForKey("SY_State", -3);
    store->setIntegerForKey("AUG_State", 3);
    store->setIntegerForKey("ep1_state", 9);
    store->setIntegerForKey("ep4_state", -1);
    store->setIntegerForKey("GameMoney", -50);
    store->setIntegerForKey("gun_zd", -5);
    store->flush();
    relaunch();
    EXPECT_EQ(M91_State, armoury::kOwned) << "the start weapon is owned whatever the store says";
    EXPECT_EQ(SY_State, armoury::kNotOwned);
    EXPECT_EQ(AUG_State, armoury::kNotOwned);
    EXPECT_EQ(EP1_State, armoury::kNotOwned);
    EXPECT_EQ(EP4_State, armoury::kNotOwned);
    EXPECT_EQ(GameMoney, 0);
    EXPECT_EQ(gun_zd, 0);

    WeaponsShop* shop = openShop();
    EXPECT_EQ(number(shop->moneyDigits()), 0);
    enterShopScreen(shop);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_NE(shop->itemButton(slot), nullptr) << "weapon slot " << slot;
    }
    // Arming the M91 again enables every other button of the page.
    tapOn(shop->itemButton(0));
    driver().step(1);
    EXPECT_EQ(M91_State, armoury::kArmedOnce);
    for (int slot = 1; slot < 4; ++slot) {
        EXPECT_TRUE(shop->itemButton(slot)->isEnabled()) << "weapon slot " << slot;
    }
    goToPage(shop, ShopPage::Equipment1);
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_NE(shop->itemButton(slot), nullptr) << "equipment slot " << slot;
        EXPECT_TRUE(showsFrame(shop->itemButton(slot), "wshop_buy0.png"));
    }
}

// A store that says the first rifle is not owned (the SY armed instead): the shop still offers
// the M91 to arm, never to buy, and arming it works.
TEST_F(ArmouryStoredState, AFirstRifleStoredAsNotOwnedLoadsOwned) {
    eng::UserDefault* store = eng::UserDefault::instance();
    store->setIntegerForKey("M91_State", 0);
    store->setIntegerForKey("SY_State", armoury::kArmedOnce);
    store->setIntegerForKey("Armed_weapon", 2);
    store->flush();
    relaunch();
    EXPECT_EQ(M91_State, armoury::kOwned);

    WeaponsShop* shop = openShop();
    enterShopScreen(shop);
    ASSERT_NE(shop->itemButton(0), nullptr);
    EXPECT_TRUE(showsFrame(shop->itemButton(0), "wshop_armed0.png")) << "an arm button, no price";
    tapOn(shop->itemButton(0));
    driver().step(1);
    EXPECT_EQ(Armed_weapon, 1);
    EXPECT_EQ(M91_State, armoury::kArmedOnce);
}

}  // namespace
