// The browser's motion readings as the engine's tilt: m/s^2 with +z out of a face-up screen
// become g with z = -1 face up, and x and y follow the screen as it turns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Tilt.h"

namespace {

TEST(PlatformTilt, DeviceMotionBecomesTheEnginesReadingForEveryScreenTurn) {
    constexpr double g = eng::kStandardGravity;
    const struct {
        double ax, ay, az, angle;
        double x, y, z;
    } cases[] = {
        {0, 0, g, 0, 0, 0, -1},                // lying face up, held upright
        {0, 0, g, 90, 0, 0, -1},               // face up, landscape
        {0, 0, -g, 0, 0, 0, 1},                // face down
        {g / 2, 0, g / 2, 0, -0.5, 0, -0.5},   // tipped about its long side
        {g / 2, 0, g / 2, 90, 0, -0.5, -0.5},  // the same, the screen turned a quarter
        {0, g / 2, g / 2, 90, 0.5, 0, -0.5},
        {g / 2, 0, g / 2, 180, 0.5, 0, -0.5},
        {g / 2, 0, g / 2, 270, 0, 0.5, -0.5},
        {g / 2, 0, g / 2, -90, 0, 0.5, -0.5},  // -90 is 270
        {40 * g, 0, 0, 0, -2, 0, 0},           // a shake reads no more than 2 g
    };
    for (const auto& c : cases) {
        const auto r = eng::tiltFromDeviceMotion(c.ax, c.ay, c.az, c.angle);
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->x, c.x, 1e-12) << c.ax << " " << c.ay << " at " << c.angle;
        EXPECT_NEAR(r->y, c.y, 1e-12) << c.ax << " " << c.ay << " at " << c.angle;
        EXPECT_NEAR(r->z, c.z, 1e-12) << c.az;
    }
    // A screen turned other than by quarters turns the reading by its angle.
    const auto oblique = eng::tiltFromDeviceMotion(g / 2, 0, 0, 45);
    ASSERT_TRUE(oblique.has_value());
    EXPECT_NEAR(oblique->x, -0.5 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(oblique->y, -0.5 * std::sqrt(0.5), 1e-12);
}

TEST(PlatformTilt, AReadingThatIsNotANumberGivesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(eng::tiltFromDeviceMotion(nan, 0, 9.8, 0).has_value());
    EXPECT_FALSE(eng::tiltFromDeviceMotion(0, inf, 9.8, 0).has_value());
    EXPECT_FALSE(eng::tiltFromDeviceMotion(0, 0, 9.8, nan).has_value());
}

}  // namespace
