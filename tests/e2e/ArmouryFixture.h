// The shop layer in the running game, reached and read the way a player does: screens opened
// by tapping their buttons, numbers read back from the digit glyphs on screen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "armoury/WeaponsShop.h"
#include "armoury/Wshop_BlaceColor.h"
#include "engine/base/Array.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/Ownership.h"

namespace qm_e2e {

class ArmouryTest : public GameTest {
protected:
    // Ticks that cover a panel's entry (0.6 s or 0.7 s plus the bounce) with room to spare.
    static constexpr int kEntryTicks = 60;
    // The bars of a first entry fill in about 0.7 s.
    static constexpr int kBarTicks = 90;

    // A new shop scene on the game variables as they are now.
    WeaponsShop* openShop() {
        show(WeaponsShop::scene());
        WeaponsShop* shop = findFirst<WeaponsShop>(scene());
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    // Taps the middle of a node where it is on screen now.
    void tapOn(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Point p = worldCentre(node);
        driver().tap(p.x, p.y);
    }
    static eng::Point worldCentre(const eng::Node* node) {
        const eng::Size s = node->contentSize();
        return node->convertToWorldSpace({s.width / 2.0f, s.height / 2.0f});
    }

    // Waits for the condition bars, so the shop and start buttons take presses.
    void waitForBars(WeaponsShop* shop) {
        ASSERT_GE(stepUntil([shop] { return shop->shopButton()->isEnabled(); }, kBarTicks), 0);
    }

    // Preparation -> weapons shop, through the shop button; waits for the panel to settle.
    void enterShopScreen(WeaponsShop* shop) {
        waitForBars(shop);
        tapOn(shop->shopButton());
        ASSERT_GE(stepUntil([shop] { return shop->isShopShown() && !shop->isSwitching(); }, 60), 0);
        driver().step(kEntryTicks);
    }

    // Preparation -> level select, through the start button; waits for the page to settle.
    void enterLevelSelect(WeaponsShop* shop) {
        waitForBars(shop);
        tapOn(shop->startButton());
        ASSERT_GE(stepUntil([shop] { return shop->levelPage(1) != nullptr; }, 60), 0);
        driver().step(kEntryTicks);
    }

    // The shop page that shows the item, reached through the tab and page buttons.
    void goToPage(WeaponsShop* shop, armoury::ShopPage page) {
        using armoury::ShopPage;
        if (page == ShopPage::Equipment1 || page == ShopPage::Equipment2) {
            tapOn(shop->equipmentTab());
            driver().step(1);
        }
        if (page == ShopPage::Weapons2 || page == ShopPage::Equipment2) {
            tapOn(shop->page2Button());
            driver().step(1);
        }
        ASSERT_NE(shop->page(page), nullptr);
    }

    // The cells a row of glyphs shows (all cells of a picture are equally wide).
    static std::vector<int> cells(const eng::Array* glyphs) {
        std::vector<int> out;
        for (eng::Ref* r : *glyphs) {
            const eng::Rect rect = static_cast<eng::Sprite*>(r)->textureRect();
            out.push_back(static_cast<int>(std::lround(rect.origin.x / rect.size.width)));
        }
        return out;
    }
    // The whole number a row of digit glyphs reads.
    static long long number(const eng::Array* glyphs) {
        long long n = 0;
        for (int c : cells(glyphs)) {
            n = n * 10 + c;
        }
        return n;
    }

    // Whether a button shows this shop-atlas frame as its normal picture.
    static bool showsFrame(const eng::MenuItemSprite* button, const char* frame) {
        const auto* picture = dynamic_cast<const eng::Sprite*>(button->normalImage());
        return picture != nullptr &&
               picture->isFrameDisplayed(shopAndSoOn->spriteFrameByName(frame));
    }

    // How many times a sound file was played since the last clearCalls().
    int timesPlayed(const std::string& file) {
        int n = 0;
        for (const std::string& played : audio().playedEffects()) {
            n += played == file ? 1 : 0;
        }
        return n;
    }
};

}  // namespace qm_e2e
