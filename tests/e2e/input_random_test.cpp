// Random input through the real game loop: touches, drags, the back key and tilt readings, a
// share of them far off or not finite, fed to the menus and to a battle on undrawn ticks. The
// sanitizer build turns any out-of-range conversion or bad access into a failure. The run is
// seeded (QM_INPUT_SEED picks another seed) and prints its seed, so a failure replays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "BattleTest.h"
#include "battle/ScreenLayer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using qm_e2e::BattleTest;

// Values no screen should ever see unbounded.
const float kBoundary[] = {1e10f,
                           -1e10f,
                           3.4e38f,
                           -3.4e38f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};

unsigned seedOfRun() {
    const char* given = std::getenv("QM_INPUT_SEED");
    return given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 2021u;
}

class RandomInput {
public:
    RandomInput(eng::TestDriver& driver, unsigned seed) : driver_(driver), rng_(seed) {}

    // One random event, then a few ticks.
    void step() {
        const int kind = pick(0, 9);
        const eng::Point at{coordinate(800.0f), coordinate(480.0f)};
        const int id = pick(0, 2);
        switch (kind) {
            case 0:
            case 1:
            case 2:
                driver_.tap(at.x, at.y, id);
                break;
            case 3:
                driver_.press(id, at.x, at.y);
                break;
            case 4:
                driver_.move(id, at.x, at.y);
                break;
            case 5:
                driver_.release(id, at.x, at.y);
                break;
            case 6:
                driver_.cancel(id, at.x, at.y);
                break;
            case 7:
                if (pick(0, 5) == 0)
                    driver_.back();  // seldom: the back key leaves most screens
                break;
            case 8:
                driver_.tilt(reading(), reading());
                break;
            default:
                driver_.holdTilt(reading(), reading());
                break;
        }
        driver_.step(pick(1, 8));
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    float coordinate(float extent) {
        if (pick(0, 9) == 0)
            return kBoundary[pick(0, static_cast<int>(std::size(kBoundary)) - 1)];
        return std::uniform_real_distribution<float>(-10.0f, extent + 10.0f)(rng_);
    }
    float reading() {
        if (pick(0, 9) == 0)
            return kBoundary[pick(0, static_cast<int>(std::size(kBoundary)) - 1)];
        return std::uniform_real_distribution<float>(-1.5f, 1.5f)(rng_);
    }

    eng::TestDriver& driver_;
    std::mt19937 rng_;
};

TEST_F(BattleTest, RandomInputKeepsTheMenusAndABattleRunning) {
    const unsigned seed = seedOfRun();
    SCOPED_TRACE(::testing::Message() << "QM_INPUT_SEED=" << seed);
    std::printf("random input: seed %u (QM_INPUT_SEED replays it)\n", seed);
    driver().setDrawEvery(8);
    RandomInput input(driver(), seed);
    // From the menu wherever the taps lead (the shop, settings, a battle), relaunching when
    // they end the game; then in a battle on a level with waves, zoomed in and out.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            driver().releaseTilt();
            startBattle(2, 1);
        }
        for (int i = 0; i < 400; ++i) {
            input.step();
            if (eng::Director::instance()->hasEnded() || scene() == nullptr) {
                relaunch();
                driver().setDrawEvery(8);
                if (round == 1)
                    startBattle(2, 1);
            }
            ASSERT_NE(scene(), nullptr) << "event " << i;
            if (round == 1 && field() != nullptr) {
                const eng::Point p = field()->position();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "event " << i;
                ASSERT_TRUE(std::isfinite(field()->scale())) << "event " << i;
            }
        }
    }
    driver().releaseTilt();
    driver().setDrawEvery(1);
    driver().step(1);  // one drawn frame of whatever the input left
}

}  // namespace
