// The program shell's input scripts: parsing, and playing them through the engine's frame
// loop so each command, tilt readings included, lands on the tick it names.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell/InputScript.h"
#include "app/shell/ScriptPlayer.h"
#include "engine/platform/EngineInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "support/HeadlessGL.h"
#include "support/TiltLayer.h"

namespace {

using Kind = shell::ScriptCommand::Kind;

TEST(InputScript, ParsesEveryCommandAndSortsByTick) {
    std::string error;
    const auto script = shell::parseInputScript(
        "# a comment\n"
        "9 quit\n"
        "2 hold-tilt 0.3 -0.4\n"
        "\n"
        "2 tap 10 20\n"
        "5 release-tilt\n"
        "1 tilt 0.1 0\n"
        "3 press 2 5 6\n"
        "4 screenshot shot\n",
        error);
    ASSERT_TRUE(script) << error;
    const Kind kinds[] = {Kind::Tilt,       Kind::HoldTilt,    Kind::Tap, Kind::Press,
                          Kind::Screenshot, Kind::ReleaseTilt, Kind::Quit};
    ASSERT_EQ(script->size(), std::size(kinds));
    for (size_t i = 0; i < script->size(); ++i)
        EXPECT_EQ((*script)[i].kind, kinds[i]) << "command " << i;
    EXPECT_EQ((*script)[1].tick, 2);
    EXPECT_FLOAT_EQ((*script)[1].x, 0.3f);
    EXPECT_FLOAT_EQ((*script)[1].y, -0.4f);
    EXPECT_EQ((*script)[3].touchId, 2);
    EXPECT_EQ((*script)[4].name, "shot");
}

TEST(InputScript, BadLinesAreNamedInOneLine) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"tilt 1 2\n", "script line 1: expected a tick number"},
        {"1 tilt 0.5\n", "script line 1: tilt takes X Y"},
        {"0 back\n3 hold-tilt 1\n", "script line 2: hold-tilt takes X Y"},
        {"3 release-tilt 0 0\n", "script line 1: release-tilt takes no arguments"},
        {"-1 quit\n", "script line 1: expected a tick number >= 0"},
        {"4 shake\n", "script line 1: unknown command 'shake'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(shell::parseInputScript(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.text << " said: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

class ScriptedTilt : public qm_test::TiltSceneTest {
protected:
    // Plays `text` tick by tick; the number of ticks that ran.
    unsigned long long play(const std::string& text) {
        std::string error;
        auto commands = shell::parseInputScript(text, error);
        EXPECT_TRUE(commands) << error;
        shell::ScriptPlayer player(commands ? *commands : std::vector<shell::ScriptCommand>{},
                                   input_, ".");
        eng::FrameLoopConfig config;
        config.stepped = true;
        return eng::runFrameLoop(*platform_, config, player.hook());
    }
};

TEST_F(ScriptedTilt, EachReadingArrivesJustBeforeItsTickAndAHeldOneRepeats) {
    const auto ran = play(
        "2 tilt 0.2 0.1\n"
        "4 hold-tilt 0.3 -0.4\n"
        "7 tilt 0.1 0\n"
        "9 hold-tilt 0.5 0\n"
        "11 release-tilt\n"
        "12 hold-tilt -0.2 0.2\n"
        "13 hold-tilt 0 0\n"
        "15 quit\n");
    EXPECT_EQ(ran, 15u);
    // One reading per tick, each followed by its tick's update.
    std::string expected;
    for (int i = 0; i < 15; ++i)
        expected += "ru";
    EXPECT_EQ(layer_->events, expected);

    // The x and y each tick saw: the script's where it has one, else the platform's (flat).
    const float want[15][2] = {
        {0, 0},        {0, 0},        {0.2f, 0.1f},  {0, 0}, {0.3f, -0.4f},
        {0.3f, -0.4f}, {0.3f, -0.4f}, {0.1f, 0},     {0, 0}, {0.5f, 0},
        {0.5f, 0},     {0, 0},        {-0.2f, 0.2f}, {0, 0}, {0, 0},
    };
    ASSERT_EQ(layer_->readings.size(), 15u);
    for (unsigned long long tick = 0; tick < 15; ++tick) {
        const auto& r = layer_->readings[tick];
        EXPECT_EQ(r.tick, tick + 1) << "loop tick " << tick;
        EXPECT_NEAR(r.value.x, want[tick][0], 1e-6) << "loop tick " << tick;
        EXPECT_NEAR(r.value.y, want[tick][1], 1e-6) << "loop tick " << tick;
    }
    // A device tilted by x and y still feels 1 g.
    EXPECT_NEAR(layer_->readings[4].value.z, -std::sqrt(1 - 0.09 - 0.16), 1e-6);
}

TEST_F(ScriptedTilt, TheLastTiltCommandOfATickDecides) {
    play("3 hold-tilt 0.4 0\n3 tilt 0.1 0\n5 tilt 0.2 0\n5 hold-tilt 0.3 0\n7 quit\n");
    // Tick 3: the single reading after the hold ends it. Tick 5: the hold given after the
    // single reading replaces it.
    const float want[7] = {0, 0, 0, 0.1f, 0, 0.3f, 0.3f};
    ASSERT_EQ(layer_->readings.size(), 7u);
    for (int tick = 0; tick < 7; ++tick)
        EXPECT_NEAR(layer_->readings[tick].value.x, want[tick], 1e-6) << "loop tick " << tick;
}

}  // namespace
