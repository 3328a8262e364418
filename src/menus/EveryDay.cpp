/*
 * Draws the reward slots from the stored streak and pays the day's money on a claim. init turns
 * the streak into dayCount, and that one value then decides how many slots appear, which one is
 * highlighted, what claim pays and what saveSomething records. The button and the close corner
 * both end in claim, which hands the two menu flags back and removes the layer last.
 */
#include "menus/EveryDay.h"

#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/DailyReward.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/Money.h"
#include "game/Sound.h"
#include "ui/Art.h"
#include "ui/MenuItemScale.h"
#include "ui/MenuOverlay.h"

#include <cstdio>

namespace {

// Slot i has its top-left corner at (39 + 102 i, 332); today's highlight sits 5 units higher.
constexpr float kSlotX = 39.0f;
constexpr float kSlotStep = 102.0f;
constexpr float kSlotTop = 332.0f;
constexpr float kPickedTop = 337.0f;
const eng::Point kClaimAt{400.0f, 90.0f};
const eng::Rect kCloseCorner{{755.0f, 437.0f}, {45.0f, 43.0f}};

// Anchor {0, 1} is a sprite's upper left corner, so top is its upper edge and pictures of
// different heights line up along it.
eng::Sprite* topLeftSprite(const char* frame, float x, float top) {
    eng::Sprite* s = ui::uiSprite(frame);
    s->setAnchorPoint({0.0f, 1.0f});
    s->setPosition(x, top);
    return s;
}

}  // namespace

EveryDay* EveryDay::create() {
    return eng::createAutoreleased<EveryDay>();
}

eng::Scene* EveryDay::scene() {
    return overlaySceneOf<EveryDay>();
}

bool EveryDay::init() {
    if (!Layer::init()) {
        return false;
    }
    if (eng::Sprite* bg =
            eng::Sprite::createWithSpriteFrame(Jpgs->spriteFrameByName("eve_bg.jpg"))) {
        bg->setPosition(kScreenCentre);
        addChild(bg);
    }
    dayCount = streakIndexOf(storedValue(kRewardStreak));
    // The bound is inclusive and the file names count from 1: with dayCount 2 this adds eve_1 to
    // eve_3 at x 39, 141 and 243, and the highlight goes to the last.
    for (int i = 0; i <= dayCount; ++i) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "eve_%d.png", i + 1);
        const float x = kSlotX + kSlotStep * static_cast<float>(i);
        if (eng::Sprite* slot = topLeftSprite(frame, x, kSlotTop)) {
            addChild(slot);
        }
        if (i == dayCount) {
            if (eng::Sprite* picked = topLeftSprite("ev_picked.png", x, kPickedTop)) {
                addChild(picked);
            }
        }
    }
    eng::MenuItemSprite* get = MenuItemScale::create(frameCache_UI, "eve_01.png", "eve_01.png",
                                                     this, eng::menuHandler(&EveryDay::onGet));
    // Missing pictures above are skipped, but without the button the layer refuses to open.
    if (get == nullptr) {
        return false;
    }
    get->setPosition(kClaimAt);
    eng::Menu* menu = eng::Menu::create(get);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    // Touches are claimed last, once nothing can fail any more.
    claimTouchesAt(this, kOverlayTouchPriority);
    return true;
}

void EveryDay::onGet(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    claim();
}

bool EveryDay::onTouchBegan(eng::Touch* touch) {
    if (kCloseCorner.containsPoint(touch->location())) {
        claim();
    }
    return true;
}

void EveryDay::claim() {
    // Pay first: saveSomething stores GameMoney, so the other order would save the balance without
    // the reward.
    armoury::addMoney(kDailyMoney[streakIndexOf(dayCount)]);
    // MenuPad::isEveeryDone set both flags the other way when it opened this layer; until they are
    // put back, the menu ignores its entries, its start button and the back key.
    isExit = false;
    m_bIsGamePad = true;
    saveSomething();
    removeOverlay(this);
}

void EveryDay::saveSomething() {
    // The clock is read once, so year, month and day belong to the same date even around midnight.
    const eng::LocalDate today = eng::Clock::instance()->today();
    year = today.year;
    month = today.month;
    day = today.day;
    for (const int* variable : {&year, &month, &day, &GameMoney})
        storeVariable(*variable);
    // The stored streak is one ahead of the index: claiming with dayCount 2 stores 3.
    storeValue(kRewardStreak, dayCount + 1);
    eng::UserDefault::instance()->flush();
}
