/*
 * Runs the director's ticks in one of three ways: several stepped ticks per drawn frame, one
 * stepped tick per frame, or real time. All three ask the same gate before a tick, so the tick
 * limit, the hook and the tilt reading work alike in each. Platform events are pumped first, so
 * the hook sees their effects.
 */
#include "engine/platform/sdl/FrameLoop.h"

#include <SDL2/SDL.h>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/runtime/Director.h"

namespace eng {

namespace {

// How long a stopped loop sleeps waiting for an event (milliseconds).
constexpr int kIdleWaitMs = 100;

class TickGate {
public:
    TickGate(SdlPlatform& platform, const FrameLoopConfig& config, const TickHook& hook)
        : platform_(platform), config_(config), hook_(hook) {}

    // The input of the tick about to run; false when no further tick may run.
    bool beforeTick() {
        // The sign is tested before the cast, as -1 would become a huge unsigned limit. With
        // maxTicks 3, ticks 0, 1 and 2 run and the fourth call ends the loop.
        if (config_.maxTicks >= 0 && ticks_ >= static_cast<unsigned long long>(config_.maxTicks)) {
            done_ = true;
            return false;
        }
        TickInput input;
        input.tick = ticks_;
        if (hook_)
            hook_(input);
        // Leaves before the count goes up, so a refused tick is not in the returned total.
        if (input.quit) {
            done_ = true;
            return false;
        }
        if (!input.tiltSupplied)
            platform_.dispatchTilt();
        ++ticks_;
        return true;
    }

    bool done() const { return done_; }
    unsigned long long ticks() const { return ticks_; }

private:
    SdlPlatform& platform_;
    const FrameLoopConfig& config_;
    const TickHook& hook_;
    unsigned long long ticks_ = 0;
    bool done_ = false;
};

}  // namespace

unsigned long long runFrameLoop(SdlPlatform& platform, const FrameLoopConfig& config,
                                const TickHook& beforeTick) {
    Director* director = Director::instance();
    TickGate gate(platform, config, beforeTick);
    if (config.stepped && config.ticksPerFrame > 1) {
        // Exactly the time of ticksPerFrame ticks: an interval of 0.02 s and 4 ticks give 0.08 s.
        const double frame = director->animationInterval() * config.ticksPerFrame;
        while (!director->hasEnded() && !gate.done() && platform.pumpEvents()) {
            director->mainLoop(frame, [&gate] { return gate.beforeTick(); });
            platform.presentFrame();
        }
        return gate.ticks();
    }
    if (config.stepped) {
        while (!director->hasEnded() && platform.pumpEvents() && gate.beforeTick()) {
            director->tick();
            platform.presentFrame();
        }
        return gate.ticks();
    }
    double last = platform.realSeconds();
    while (!director->hasEnded() && !gate.done()) {
        if (!platform.pumpEvents())
            break;
        const double now = platform.realSeconds();
        const double elapsed = now - last;
        last = now;
        if (platform.inBackground() || !director->isAnimating()) {
            // The null pointer leaves the event queued for the next pumpEvents(). As last has
            // already moved on, the time spent waiting never reaches the director.
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            continue;
        }
        director->mainLoop(elapsed, [&gate] { return gate.beforeTick(); });
        platform.presentFrame();
    }
    return gate.ticks();
}

}  // namespace eng
