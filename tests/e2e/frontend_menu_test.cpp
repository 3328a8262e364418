// The main menu through touches and the back key: its entries, the overlays they open, the
// exit question and the way to the preparation screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "frontend_screens.h"
#include "game/GameState.h"
#include "menus/EveryDay.h"
#include "menus/HelpMe.h"
#include "menus/MenuAbout.h"
#include "menus/MenuExit.h"
#include "menus/MenuPad.h"
#include "menus/MenuSet.h"
#include "ui/Scenes.h"

namespace {

using namespace frontend;

// Launched on a day of its own with the reward claimed: the menu as the player finds it.
class Menu : public qm_e2e::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped())
            return;
        relaunchOn({2025, 9, 1});
        driver().step(2);
        driver().tap(kClaim.x, kClaim.y);
        driver().step(30);  // the entries are in their places
        audio().clearCalls();
    }
    MenuPad* menu() { return qm_e2e::findFirst<MenuPad>(scene()); }
    int overlays() {
        return static_cast<int>(
            qm_e2e::findAll<MenuSet>(scene()).size() + qm_e2e::findAll<MenuAbout>(scene()).size() +
            qm_e2e::findAll<HelpMe>(scene()).size() + qm_e2e::findAll<MenuExit>(scene()).size() +
            qm_e2e::findAll<EveryDay>(scene()).size());
    }
    void tap(const eng::Point& p) {
        driver().tap(p.x, p.y);
        driver().step(1);
    }
    std::vector<std::string> clicks() { return audio().playedEffects(); }
};

TEST_F(Menu, EntriesSlideInOneAfterAnother) {
    const struct {
        const char* frame;
        eng::Point place;
        float arrives;  // seconds after the menu is built
    } entries[] = {
        {"main_set.png", {730, 270}, 0.2f},
        {"main_about.png", {732, 211}, 0.3f},
        {"main_help.png", {732, 159}, 0.4f},
        {"main_exit.png", {731, 107}, 0.5f},
    };
    show(menuScene());  // a new menu; today's reward is claimed already
    for (const auto& e : entries) {
        const auto sprites = showing(menu(), e.frame);
        ASSERT_EQ(sprites.size(), 1u) << e.frame;
        EXPECT_LE(sprites[0]->position().x, -90.0f) << e.frame << " starts off the left edge";
    }
    int tick = 1;
    for (const auto& e : entries) {
        eng::Sprite* s = showing(menu(), e.frame)[0];
        const int took = stepUntil([&] { return s->position() == e.place; }, 60);
        ASSERT_GE(took, 0) << e.frame << " never arrives";
        tick += took;
        EXPECT_NEAR(tick / 60.0, e.arrives, 2.5 / 60) << e.frame;
    }
}

// Each entry opens its overlay once, which takes every touch and ignores the back key until
// its own close control shuts it; the highlight moves onto the entry tapped.
TEST_F(Menu, EachEntryOpensItsOverlayWhichTakesEveryTouchUntilClosed) {
    struct Case {
        const char* name;
        eng::Point entry;
        std::function<bool()> isOpen;
        int clicksOnOpening;
        bool slidesIn;
        eng::Point close;
    };
    const Case cases[] = {
        {"settings", kSettingsEntry, [&] { return qm_e2e::findFirst<MenuSet>(scene()) != nullptr; },
         1, true, kSettingsClose},
        {"about", kAboutEntry, [&] { return qm_e2e::findFirst<MenuAbout>(scene()) != nullptr; }, 2,
         false, kAboutClose},
        {"help", kHelpEntry, [&] { return qm_e2e::findFirst<HelpMe>(scene()) != nullptr; }, 1, true,
         kSettingsClose},
    };
    EXPECT_TRUE(showing(menu(), "main_picked.png").empty()) << "no highlight before a tap";
    for (const Case& c : cases) {
        audio().clearCalls();
        driver().tap(c.entry.x, c.entry.y);
        ASSERT_TRUE(c.isOpen()) << c.name;
        EXPECT_EQ(overlays(), 1) << c.name;
        EXPECT_EQ(clicks(), std::vector<std::string>(c.clicksOnOpening, "dianji.mp3")) << c.name;
        const auto picked = showing(menu(), "main_picked.png");
        ASSERT_EQ(picked.size(), 1u) << c.name;
        EXPECT_EQ(picked[0]->position(), c.entry) << c.name;
        if (c.slidesIn) {
            eng::Node* node = picked[0]->parent()->children().back();
            EXPECT_EQ(node->position(), eng::Point(-400, 0)) << c.name;
            driver().step(18);
            EXPECT_EQ(node->position(), eng::Point(0, 0)) << c.name << " in place after 0.3 s";
        }
        driver().step(20);

        // Touches on the menu's controls under it, and the back key, do nothing.
        audio().clearCalls();
        const eng::Scene* before = scene();
        for (const eng::Point& p : {kExitEntry, kStart, kSettingsEntry, eng::Point{400, 20}})
            tap(p);
        driver().back();
        driver().step(2);
        EXPECT_EQ(scene(), before) << c.name;
        EXPECT_EQ(overlays(), 1) << c.name;
        EXPECT_TRUE(c.isOpen()) << c.name;
        EXPECT_EQ(qm_e2e::findFirst<MenuExit>(scene()), nullptr) << c.name;

        tap(c.close);
        EXPECT_FALSE(c.isOpen()) << c.name;
        EXPECT_EQ(overlays(), 0) << c.name;
        EXPECT_EQ(menu()->childrenCount(), 8u) << c.name << ": nothing left behind on the menu";
    }
}

TEST_F(Menu, BackKeyAsksToQuitAgainCancelsAndConfirmingSavesAndEnds) {
    driver().back();
    driver().step(1);
    ASSERT_NE(qm_e2e::findFirst<MenuExit>(scene()), nullptr);
    EXPECT_TRUE(isExit);
    EXPECT_TRUE(clicks().empty()) << "the back key itself is silent";
    driver().back();
    driver().step(1);
    EXPECT_EQ(overlays(), 0) << "the back key cancels";
    EXPECT_FALSE(isExit);
    EXPECT_EQ(clicks(), std::vector<std::string>{"dianji.mp3"});

    // The exit entry, then cancel by its button; then the entry again and confirm.
    tap(kExitEntry);
    ASSERT_NE(qm_e2e::findFirst<MenuExit>(scene()), nullptr);
    tap(kExitCancel);
    EXPECT_EQ(overlays(), 0);
    tap(kExitEntry);
    ASSERT_NE(qm_e2e::findFirst<MenuExit>(scene()), nullptr);
    GameMoney = 4321;  // changed and not saved yet
    tap(kExitConfirm);
    driver().step(1);
    EXPECT_TRUE(eng::Director::instance()->hasEnded());
    relaunch();
    EXPECT_EQ(GameMoney, 4321) << "confirming saved the game";
}

TEST_F(Menu, BackKeyIsIgnoredWhileTheDailyRewardIsOpen) {
    relaunchOn({2025, 9, 2});
    driver().step(2);
    ASSERT_NE(qm_e2e::findFirst<EveryDay>(scene()), nullptr);
    driver().back();
    driver().step(2);
    EXPECT_EQ(qm_e2e::findFirst<MenuExit>(scene()), nullptr);
    ASSERT_NE(qm_e2e::findFirst<EveryDay>(scene()), nullptr);
    // Neither the start button nor the entries answer under it.
    tap(kStart);
    tap(kAboutEntry);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(overlays(), 1);
    // Closed by its corner, the menu has the focus again.
    tap(kRewardCorner);
    driver().back();
    driver().step(1);
    EXPECT_NE(qm_e2e::findFirst<MenuExit>(scene()), nullptr);
}

// Two fingers on two entries in one touch event open one overlay, not two.
TEST_F(Menu, TwoTouchesInOneEventOpenOneOverlay) {
    const int ids[] = {1, 2};
    // Platform coordinates: pixels from the top-left of the 800 x 480 surface.
    const float xs[] = {kSettingsEntry.x, kAboutEntry.x};
    const float ys[] = {480 - kSettingsEntry.y, 480 - kAboutEntry.y};
    eng::GLView::instance()->handleTouchesBegin(2, ids, xs, ys);
    eng::GLView::instance()->handleTouchesEnd(2, ids, xs, ys);
    driver().step(2);
    EXPECT_EQ(overlays(), 1);
    EXPECT_NE(qm_e2e::findFirst<MenuSet>(scene()), nullptr);
}

TEST_F(Menu, StartLeadsToThePreparationScreenAndBackToAMenuWithFocus) {
    tap(kStart);
    driver().step(1);
    EXPECT_EQ(menu(), nullptr) << "the menu was replaced";
    EXPECT_EQ(clicks(), std::vector<std::string>{"dianji.mp3"});
    // The preparation screen's way back builds a new menu.
    show(menuScene());
    driver().step(30);
    ASSERT_NE(menu(), nullptr);
    driver().back();
    driver().step(1);
    EXPECT_NE(qm_e2e::findFirst<MenuExit>(scene()), nullptr) << "the new menu has the focus";
}

// Opening and closing every overlay leaves nothing alive behind.
TEST_F(Menu, OverlaysLeaveNothingAliveWhenClosed) {
    const struct {
        eng::Point open, close;
    } overlaysToVisit[] = {
        {kSettingsEntry, kSettingsClose},
        {kAboutEntry, kAboutClose},
        {kHelpEntry, kSettingsClose},
        {kExitEntry, kExitCancel},
    };
    const auto visitAll = [&] {
        for (const auto& o : overlaysToVisit) {
            tap(o.open);
            driver().step(30);
            EXPECT_EQ(overlays(), 1) << "the visit opened its overlay";
            tap(o.close);
            driver().step(2);
            EXPECT_EQ(overlays(), 0) << "and closed it";
        }
    };
    visitAll();  // the highlight and every picture's first use
    const long baseline = eng::Ref::liveCount();
    visitAll();
    visitAll();
    EXPECT_EQ(eng::Ref::liveCount(), baseline);
}

}  // namespace
