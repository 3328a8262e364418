// The level select: its pages, swipes, completed and locked levels, the selection that ends on
// a mini-map, the battle start and the back key.
#include <gtest/gtest.h>

#include "ArmouryFixture.h"

namespace {

using qm_e2e::ArmouryTest;

class ArmouryLevelSelect : public ArmouryTest {
protected:
    WeaponsShop* openLevelSelect(int nextLevel) {
        // Set before the level select is built, because the page on show and the level the marker
        // stands on follow from it.
        GameLevel_Index = nextLevel;
        WeaponsShop* shop = openShop();
        enterLevelSelect(shop);
        return shop;
    }
    // The marker's spin, indicator and mini-map fade are over well within this.
    static constexpr int kSelectionTicks = 150;

    // Counts direct children tagged 668, the tag of the mini-map's menu. A count rather than a
    // look-up by tag, so that a menu added twice is noticed.
    static int miniMapMenus(eng::Node* host) {
        int n = 0;
        for (eng::Node* child : host->children()) {
            n += child->tag() == 668 ? 1 : 0;
        }
        return n;
    }
};

// Grades are stored from index 0: abc[2] = 2 gives level 3 its B and abc[4] = 3 gives level 5 its
// C. Levels 1 to 6 fill page 1, so level 7 is the first place of page 2, and the other pages wait
// one screen width of 800 to either side.
TEST_F(ArmouryLevelSelect, OpensOnThePageOfTheNextLevelWithTheEarlierOnesGraded) {
    abc[2] = 2;
    abc[4] = 3;
    WeaponsShop* shop = openLevelSelect(7);
    EXPECT_EQ(current_bg_xuanguan, 2);
    EXPECT_EQ(currentMap, 7);
    EXPECT_EQ(shop->levelPage(2)->position(), eng::Point(0, 0));
    EXPECT_EQ(shop->levelPage(1)->position(), eng::Point(-800, 0));
    EXPECT_EQ(shop->levelPage(3)->position(), eng::Point(800, 0));
    const char* grades[] = {"xg_a.png", "xg_a.png", "xg_b.png", "xg_a.png", "xg_c.png", "xg_a.png"};
    for (int n = 1; n <= 6; ++n) {
        eng::MenuItemSprite* button = shop->levelButton(n);
        ASSERT_NE(button, nullptr) << "level " << n;
        EXPECT_TRUE(showsFrame(button, grades[n - 1])) << "level " << n;
        // Page 1 is at -800 here, so a button whose parent has the same world origin belongs to
        // that page and not to the one on show.
        EXPECT_TRUE(shop->levelPage(1)->convertToWorldSpace({0, 0}) ==
                    button->parent()->convertToWorldSpace({0, 0}))
            << "level " << n << " is on page 1";
    }
    for (int n = 7; n <= 18; ++n) {
        EXPECT_EQ(shop->levelButton(n), nullptr) << "level " << n << " is locked";
    }
    // The marker stands on level 7's place of page 2: (166.5, 426 - 302).
    const eng::Point marker = shop->marker()->convertToWorldSpace(
        {shop->marker()->contentSize().width / 2, shop->marker()->contentSize().height / 2});
    EXPECT_NEAR(marker.x, 166.5f, 0.01f);
    EXPECT_NEAR(marker.y, 124.0f, 0.01f);
}

TEST_F(ArmouryLevelSelect, AFirstRunShowsOnlyTheMarkerOnLevelOne) {
    WeaponsShop* shop = openLevelSelect(1);
    EXPECT_EQ(current_bg_xuanguan, 1);
    for (int n = 1; n <= 18; ++n) {
        EXPECT_EQ(shop->levelButton(n), nullptr);
    }
    EXPECT_NE(shop->marker(), nullptr);
    EXPECT_TRUE(isStartOver);
}

TEST_F(ArmouryLevelSelect, SwipesChangePageOnlyBeyondOneHundredAndFifty) {
    const struct {
        int nextLevel;  // picks the page on show
        float from;
        float to;
        int page;
    } cases[] = {
        {1, 600, 450, 1},                     // 150: snaps back
        {1, 600, 449, 2},                     // 151: next page
        {7, 300, 451, 1},                     // 151 the other way: previous page
        {7, 300, 450, 2},  {1, 300, 500, 1},  // nothing left of page 1
        {13, 600, 400, 3},                    // nothing right of page 3
    };
    // A swipe leaves the page changed, so each case opens the level select again and gets its
    // starting page from nextLevel: 1 starts on page 1, 7 on page 2 and 13 on page 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from << " -> " << c.to << " from level " << c.nextLevel);
        WeaponsShop* shop = openLevelSelect(c.nextLevel);
        // Low on the page, clear of every level button.
        driver().drag({c.from, 40.0f}, {c.to, 40.0f}, 6);
        driver().step(20);
        EXPECT_EQ(current_bg_xuanguan, c.page);
        // All three pages must move together. With page 3 on show they sit at -1600, -800 and 0,
        // so a page left behind by the swipe or by the snap back fails here.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(shop->levelPage(n)->position(),
                      eng::Point(static_cast<float>(n - c.page) * 800.0f, 0.0f));
        }
    }
}

TEST_F(ArmouryLevelSelect, ArrowsTurnThePages) {
    WeaponsShop* shop = openLevelSelect(1);
    // Each page carries its own arrows in a tagged holder: 1112 and 2222 lead forward, 3331 leads
    // back. The arrow is looked up on the page now on show, since those of the other pages are off
    // screen.
    tapOn(shop->levelPage(1)->getChildByTag(1110)->getChildByTag(1112));
    driver().step(10);
    EXPECT_EQ(current_bg_xuanguan, 2);
    tapOn(shop->levelPage(2)->getChildByTag(2220)->getChildByTag(2222));
    driver().step(10);
    EXPECT_EQ(current_bg_xuanguan, 3);
    tapOn(shop->levelPage(3)->getChildByTag(3330)->getChildByTag(3331));
    driver().step(10);
    EXPECT_EQ(current_bg_xuanguan, 2);
    EXPECT_EQ(shop->levelPage(2)->position(), eng::Point(0, 0));
}

TEST_F(ArmouryLevelSelect, AChosenCompletedLevelGivesWayToTheMarker) {
    WeaponsShop* shop = openLevelSelect(10);
    // Lets the selection that starts by itself on the marker's level, 10, run to its end before
    // another level is chosen.
    driver().step(kSelectionTicks);
    tapOn(shop->levelButton(8));
    driver().step(kSelectionTicks);
    EXPECT_EQ(currentMap, 8);
    EXPECT_TRUE(isABCTouched);
    EXPECT_EQ(littleMapTag, 5008);
    // The chosen level's button is hidden while the play frame stands for it, and choosing the
    // marker afterwards has to bring it back.
    EXPECT_FALSE(shop->levelButton(8)->isVisible());
    ASSERT_NE(shop->playFrame(), nullptr);
    ASSERT_NE(shop->miniMap(), nullptr);
    EXPECT_TRUE(showsFrame(shop->miniMap(), "lmap_8.png"));

    tapOn(shop->marker());
    driver().step(kSelectionTicks);
    EXPECT_EQ(currentMap, 10);
    EXPECT_FALSE(isABCTouched);
    EXPECT_TRUE(shop->levelButton(8)->isVisible());
    EXPECT_EQ(shop->playFrame(), nullptr);
    // The marker's level gets a mini-map of its own but no play frame, so this map must be the one
    // for level 10 and not a leftover of level 8.
    ASSERT_NE(shop->miniMap(), nullptr);
    EXPECT_TRUE(showsFrame(shop->miniMap(), "lmap_10.png"));
}

TEST_F(ArmouryLevelSelect, ATouchOutsideTheButtonsCancelsAChosenLevel) {
    WeaponsShop* shop = openLevelSelect(10);
    tapOn(shop->levelButton(9));
    driver().step(kSelectionTicks);
    ASSERT_NE(shop->playFrame(), nullptr);
    // A point low on the page, away from the level buttons and the marker. One tick later the
    // frame and the map must be gone and the hidden button back.
    driver().tap(700.0f, 40.0f);
    driver().step(1);
    EXPECT_EQ(shop->playFrame(), nullptr);
    EXPECT_EQ(shop->miniMap(), nullptr);
    EXPECT_TRUE(shop->levelButton(9)->isVisible());
    EXPECT_EQ(currentMap, 9) << "the cancelled choice stays until a new one";
}

TEST_F(ArmouryLevelSelect, TheMiniMapComesOnceAndItsTimersStop) {
    WeaponsShop* shop = openLevelSelect(4);
    // Twice the time a selection takes, so a timer that kept running would have had the chance to
    // add a second mini-map.
    driver().step(kSelectionTicks * 2);
    ASSERT_NE(shop->miniMap(), nullptr);
    EXPECT_EQ(miniMapMenus(shop->marker()), 1);
    EXPECT_EQ(shop->miniMap()->opacity(), 255);
    EXPECT_FALSE(shop->isScheduled(&WeaponsShop::xg_update_zhibiao));
    EXPECT_FALSE(shop->isScheduled(&WeaponsShop::update_littleMap));
    EXPECT_FALSE(shop->isScheduled(&WeaponsShop::xg_update_blink));
    // The marker takes touches again once its selection is over; without that the player could not
    // go back to it after choosing another level.
    EXPECT_TRUE(shop->marker()->isEnabled());
}

TEST_F(ArmouryLevelSelect, TheMiniMapStartsTheChosenLevelOnce) {
    WeaponsShop* shop = openLevelSelect(10);
    tapOn(shop->levelButton(8));
    driver().step(kSelectionTicks);
    ASSERT_NE(shop->miniMap(), nullptr);
    eng::Scene* shopScene = scene();
    // Drops the sounds made while opening the shop and choosing the level, so that the count below
    // covers the two taps alone.
    audio().clearCalls();
    tapOn(shop->miniMap());
    tapOn(shop->miniMap());  // a second quick tap before the scene changes
    EXPECT_EQ(timesPlayed("start.mp3"), 1);
    EXPECT_EQ(currentMap, 8);
    // The scene changes during these ticks. The checks after them go through scene(), because
    // `shop` may have been freed with its scene.
    driver().step(2);
    EXPECT_NE(scene(), shopScene);
    EXPECT_EQ(qm_e2e::findFirst<WeaponsShop>(scene()), nullptr);
}

TEST_F(ArmouryLevelSelect, TheBackKeyReturnsToPreparation) {
    WeaponsShop* shop = openLevelSelect(5);
    eng::Scene* shopScene = scene();
    driver().back();
    driver().step(kEntryTicks + 30);
    // Level select and preparation are two states of one shop scene, so going back tears down the
    // pages, the marker and their timers but keeps the scene.
    EXPECT_EQ(scene(), shopScene);
    EXPECT_TRUE(shop->isPreparationShown());
    EXPECT_FALSE(isStartOver);
    EXPECT_EQ(shop->levelPage(1), nullptr);
    EXPECT_EQ(shop->marker(), nullptr);
    EXPECT_FALSE(shop->isScheduled(&WeaponsShop::xg_update_zhibiao));
    EXPECT_EQ(shop->preparationPanel()->position(), eng::Point(0, 0));
}

}  // namespace
