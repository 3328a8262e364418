/*
 * Runs one frame per step(): platform events come first, then any ticks, then the present of a
 * drawn frame. Stepped loops give the director a fixed amount of work, real-time loops the time
 * measured since the previous step. Either way beforeTick() is the gate that counts ticks, and the
 * done_ it sets stops later steps.
 */
#include "engine/platform/FrameLoop.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameStats.h"

namespace eng {

namespace {

// How long a stopped loop lets the platform wait for an event (milliseconds).
constexpr int kIdleWaitMs = 100;

}  // namespace

FrameLoop::FrameLoop(Platform& platform, const FrameLoopConfig& config, TickHook beforeTick)
    : platform_(platform),
      config_(config),
      hook_(std::move(beforeTick)),
      last_(config.stepped ? 0.0 : platform.realSeconds()) {}

bool FrameLoop::beforeTick() {
    // With maxTicks 3, the calls at ticks_ 0, 1 and 2 pass and the fourth ends the loop; 0 lets no
    // tick run.
    if (config_.maxTicks >= 0 && ticks_ >= static_cast<unsigned long long>(config_.maxTicks)) {
        done_ = true;
        return false;
    }
    TickInput input;
    input.tick = ticks_;
    if (hook_)
        hook_(input);
    if (input.quit) {
        done_ = true;
        return false;
    }
    undrawn_ = input.undrawn;
    if (!input.tiltSupplied)
        platform_.dispatchTilt();
    ++ticks_;
    return true;
}

bool FrameLoop::step() {
    Director* director = Director::instance();
    if (done_ || director->hasEnded())
        return false;
    director->frameStats().beginFrame(FrameStats::now());
    if (!platform_.pumpEvents()) {
        done_ = true;
        return false;
    }
    if (config_.stepped && config_.ticksPerFrame > 1) {
        const double frame = director->animationInterval() * config_.ticksPerFrame;
        director->mainLoop(frame, [this] { return beforeTick(); });
        platform_.presentFrame();
        // The gate may have ended the loop partway through mainLoop(), so done_ is read again
        // after the frame is presented.
        return !done_;
    }
    if (config_.stepped) {
        if (!beforeTick())
            return false;
        if (undrawn_) {
            director->tickUndrawn();
            return true;
        }
        director->tick();
        platform_.presentFrame();
        return true;
    }
    const double now = platform_.realSeconds();
    const double elapsed = now - last_;
    // Moved on even when the step only waits, so a long pause does not build up into one large
    // elapsed time for the next frame that runs.
    last_ = now;
    if (platform_.inBackground() || !director->isAnimating()) {
        platform_.waitForEvents(kIdleWaitMs);
        return true;
    }
    director->mainLoop(elapsed, [this] { return beforeTick(); });
    platform_.presentFrame();
    return !done_;
}

unsigned long long runFrameLoop(Platform& platform, const FrameLoopConfig& config,
                                const TickHook& beforeTick) {
    FrameLoop loop(platform, config, beforeTick);
    while (loop.step()) {
    }
    return loop.ticks();
}

}  // namespace eng
