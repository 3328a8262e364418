// The desktop's keys in battle, through the SDL port's event mapping: Space is the fire button
// and Shift the breath button while the scope is up; zoomed out they press nothing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "BattleTest.h"
#include "app/shell/DesktopControls.h"
#include "battle/FireLayer.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/GameState.h"
#include "support/HeadlessGL.h"

namespace {

using qm_e2e::BattleTest;

class BattleKeys : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        platform_ = qm_test::HeadlessGL::platform();
        ASSERT_NE(platform_, nullptr);
        previous_ = platform_->inputSink();
        platform_->setInputSink(&input_);
        platform_->setPadControls(shell::desktopControls());
    }
    void TearDown() override {
        if (platform_) {
            platform_->setPadControls({});
            platform_->setInputSink(previous_);
        }
        BattleTest::TearDown();
    }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        EXPECT_TRUE(platform_->handleEvent(e));
    }

    eng::SdlPlatform* platform_ = nullptr;
    eng::InputSink* previous_ = nullptr;
    eng::EngineInput input_;
};

TEST_F(BattleKeys, SpaceFiresAndShiftHoldsTheBreathOnlyWithTheScopeUp) {
    startBattle(2, 1);
    key(SDL_KEYDOWN, SDLK_SPACE);  // zoomed out: no fire button, and no zoom either
    key(SDL_KEYUP, SDLK_SPACE);
    driver().step(2);
    EXPECT_FALSE(scope()->isVisible());
    EXPECT_EQ(hit_zd, 0);

    driver().tap(400, 240);
    driver().step(qm_e2e::kZoomTicks + 1);
    ASSERT_TRUE(scope()->isVisible());
    const int rounds = gun_zd;
    key(SDL_KEYDOWN, SDLK_SPACE);
    driver().step(1);
    key(SDL_KEYUP, SDLK_SPACE);
    EXPECT_EQ(hit_zd, 1);
    EXPECT_EQ(gun_zd, rounds - 1);
    EXPECT_TRUE(scope()->isVisible()) << "the press landed on the fire button, not the field";

    key(SDL_KEYDOWN, SDLK_LSHIFT);
    driver().step(1);
    EXPECT_TRUE(scope()->breathHeld());
    key(SDL_KEYUP, SDLK_LSHIFT);
    driver().step(1);
    EXPECT_FALSE(scope()->breathHeld());
}

}  // namespace
