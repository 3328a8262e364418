// The whole loop a player goes round, through real touches and keys only: the menu, battle
// preparation, the level select, the next level's battle won, the win screen back to preparation,
// the back key to the menu. Going round twice leaves exactly what going round once left.
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "armoury/WeaponsShop.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Ref.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "menus/GameSuccess.h"
#include "menus/MenuPad.h"
#include "menus/ResultScreen.h"
#include "spx/spx.h"

namespace {

using qm_e2e::findFirst;

constexpr eng::Point kClaim{400, 90};  // the daily reward's collect button
constexpr eng::Point kStart{682, 29};  // the menu's start entry

class FullLoop : public qm_e2e::BattleTest {
protected:
    template <class T>
    T* waitFor(int most) {
        T* found = nullptr;
        stepUntil([&] { return (found = findFirst<T>(scene())) != nullptr; }, most);
        return found;
    }

    // Live objects on the menu, not counting what the caches keep for the next battles (the
    // second round plays another level, with another map and other soldiers).
    static long liveWithoutCaches() {
        SPX_Manager::sharedSpriteManager()->DeleteAll();
        eng::TextureCache::instance()->removeUnusedTextures();
        return eng::Ref::liveCount();
    }

    // Menu -> preparation -> level select -> the next level won -> preparation -> menu.
    void goRound() {
        driver().tap(kStart.x, kStart.y);
        WeaponsShop* shop = waitFor<WeaponsShop>(30);
        ASSERT_NE(shop, nullptr) << "start leads to the preparation screen";
        ASSERT_GE(stepUntil([shop] { return shop->startButton()->isEnabled(); }, 120), 0);
        tapOn(shop->startButton());
        // The level select offers the next level to play on its mini-map.
        ASSERT_GE(stepUntil([shop] { return shop->miniMap() != nullptr; }, 120), 0);
        driver().step(30);
        const int next = GameLevel_Index;
        tapOn(shop->miniMap());
        ASSERT_GE(stepUntil([this] { return field() != nullptr; }, 60), 0);
        ASSERT_EQ(currentMap, next);

        // Aimed shots until the field is clear; a player who runs out of life takes the revive.
        bool won = false;
        for (int attempt = 0; attempt < 5 && !won; ++attempt) {
            won = killEveryone(6000);
            if (!won && hud() != nullptr && hud()->revivePanel()->isVisible()) {
                tapOn(hud()->reviveButton());
                driver().step(1);
            }
        }
        ASSERT_TRUE(won) << "the battle is won by aimed shots";
        GameSuccess* win = waitFor<GameSuccess>(120);
        ASSERT_NE(win, nullptr);
        driver().step(60);  // the slide-in
        const eng::Rect back = ResultScreen::kBackArea;
        driver().tap(back.origin.x + back.size.width / 2, back.origin.y + back.size.height / 2);
        shop = waitFor<WeaponsShop>(60);
        ASSERT_NE(shop, nullptr) << "the win screen leads back to preparation";
        driver().step(120);
        driver().back();
        ASSERT_NE(waitFor<MenuPad>(60), nullptr) << "the back key leads to the menu";
        driver().step(120);
    }
};

TEST_F(FullLoop, MenuPreparationBattleWinPreparationMenuLeavesNothingBehind) {
    // A player who has finished level 1 and the first battle's chooser, and carries the rifle
    // that kills with any hit, so the battles are short.
    GameLevel_Index = 2;
    operationMode = 1;
    GameMoney = 100000;
    M91_State = 1;
    AWP_State = 2;
    Armed_weapon = 6;
    EP6_State = 2;
    Armed_equipment = 6;
    saveData();
    relaunchOn({2025, 6, 2});  // a set day, so the battles come the same way on every run
    driver().setDrawEvery(4);
    isVirgin = false;
    driver().tap(kClaim.x, kClaim.y);  // today's reward
    driver().step(60);
    ASSERT_NE(findFirst<MenuPad>(scene()), nullptr);

    goRound();  // the first time round loads every picture and animation it uses
    if (HasFatalFailure())
        return;
    EXPECT_GE(GameLevel_Index, 3) << "the win unlocked the next level";
    const long baseline = liveWithoutCaches();
    goRound();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(liveWithoutCaches(), baseline);
}

}  // namespace
