/*
 * Feeds a list of script commands to the input sink, tick by tick. The hook applies the commands
 * that are due, in list order, from a cursor that only moves forward, and then sends at most one
 * tilt reading. A one-tick tilt lives in a local of that call, while a held tilt stays in the
 * player between calls.
 */
#include "app/shell/ScriptPlayer.h"
#include "app/shell/SceneInput.h"

#include "engine/platform/InputSink.h"
#include "engine/platform/Tilt.h"
#include "engine/render/Renderer.h"

namespace shell {

std::string screenshotPath(const std::string& folder, const std::string& name) {
    // The test is case-sensitive: "a" and "a.png" both give "a.png", but "a.PNG" gives
    // "a.PNG.png".
    return folder + "/" + name + (name.ends_with(".png") ? "" : ".png");
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, eng::InputSink& input,
                           std::string shotDir)
    : commands_(std::move(commands)), input_(input), shotDir_(std::move(shotDir)) {}

void ScriptPlayer::beforeTick(eng::TickInput& input) {
    const auto tick = static_cast<long>(input.tick);
    std::optional<eng::Point> once;
    bool keepGoing = true;
    // The list must be in tick order, since the loop stops at the first future command. A command
    // whose tick has already passed still runs, late. A quit does not cut the loop short: the
    // other due commands are applied first.
    while (next_ < commands_.size() && commands_[next_].tick <= tick)
        keepGoing = apply(commands_[next_++], once) && keepGoing;
    if (!keepGoing) {
        input.quit = true;
        return;
    }
    // Exactly one reading per tick: this tick's own, else the held one, else the platform's.
    const std::optional<eng::Point>& reading = once ? once : held_;
    if (reading) {
        input_.acceleration(reading->x, reading->y, eng::faceUpGravityZ(reading->x, reading->y));
        input.tiltSupplied = true;
    }
}

eng::TickHook ScriptPlayer::hook() {
    // The closure holds a bare pointer, so the player must outlive the hook and stay where it is.
    return [this](eng::TickInput& input) { beforeTick(input); };
}

bool ScriptPlayer::apply(const ScriptCommand& c, std::optional<eng::Point>& once) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Tap:
            sendTap(input_, 0, {c.x, c.y});
            break;
        case Kind::Press:
            sendTouch(input_, &eng::InputSink::touchesBegan, c.touchId, {c.x, c.y});
            break;
        case Kind::Move:
            sendTouch(input_, &eng::InputSink::touchesMoved, c.touchId, {c.x, c.y});
            break;
        case Kind::Release:
            sendTouch(input_, &eng::InputSink::touchesEnded, c.touchId, {c.x, c.y});
            break;
        case Kind::Cancel:
            sendTouch(input_, &eng::InputSink::touchesCancelled, c.touchId, {c.x, c.y});
            break;
        case Kind::Back:
            input_.backKey();
            break;
        case Kind::Tilt:
            once = eng::Point{c.x, c.y};
            // A single tilt also ends a hold. Both kinds clear the other's value, so the last tilt
            // command of a tick wins.
            held_.reset();
            break;
        case Kind::HoldTilt:
            once.reset();
            // Holding (0, 0) means letting go, the same as ReleaseTilt.
            if (c.x == 0.0f && c.y == 0.0f) {
                held_.reset();
            } else {
                held_ = eng::Point{c.x, c.y};
            }
            break;
        case Kind::ReleaseTilt:
            once.reset();
            held_.reset();
            break;
        case Kind::Screenshot:
            eng::Renderer::instance()->requestScreenshot(screenshotPath(shotDir_, c.name));
            break;
        case Kind::Quit:
            return false;
    }
    return true;
}

}  // namespace shell
