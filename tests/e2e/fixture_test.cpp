// The end-to-end fixture itself: a relaunch is a new process as far as the game can tell.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/GameState.h"

namespace {

using Fixture = qm_e2e::GameTest;

TEST_F(Fixture, RelaunchKeepsWhatWasSavedAndForgetsWhatWasNot) {
    ASSERT_NE(scene(), nullptr) << "the launch shows its first scene";
    EXPECT_TRUE(isVirgin) << "a new temporary store is a first run";
    GameMoney = 1234;
    saveData();
    gun_zd = 7;  // changed but never saved
    relaunch();
    EXPECT_EQ(GameMoney, 1234);
    EXPECT_EQ(gun_zd, 100);
    EXPECT_FALSE(isVirgin);
    ASSERT_NE(scene(), nullptr);
}

}  // namespace
