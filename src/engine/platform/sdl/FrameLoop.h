#pragma once

#include <functional>

namespace eng {

class SdlPlatform;

// What the program decides about the tick about to run (see TickHook).
struct TickInput {
    unsigned long long tick = 0;  // ticks this loop ran before this one (the first is 0)
    bool tiltSupplied = false;    // set: the program sent this tick's accelerometer reading
                                  // itself, so the platform sends none
    bool quit = false;            // set: this tick does not run and the loop ends
};

// Called immediately before each tick, after the frame's platform events were handed on: the
// program injects the tick's input here (a script player, a replay).
using TickHook = std::function<void(TickInput&)>;

// How the loop is paced.
struct FrameLoopConfig {
    // One drawn tick per frame as fast as the surface allows (headless, scripted and counted
    // runs); otherwise real time: the director's step accumulator decides how many fixed ticks
    // each frame runs.
    bool stepped = false;
    long maxTicks = -1;  // stop after this many ticks; -1: no limit
    // Stepped only: ticks run before each drawn frame, at most the director's most per frame
    // (fast headless runs draw one tick in several; the logic still runs every tick).
    int ticksPerFrame = 1;
};

// The SDL port's frame loop: pumps platform events, runs ticks, each preceded by the hook and
// then the platform's accelerometer reading (one per tick, unless the hook supplied it), and
// presents every drawn frame. Ends when the user closes the window, the director ends, the hook
// quits or maxTicks ticks ran. In real time, while the program is in the background or the
// director's animation is stopped, it waits for events and runs no tick. Returns the number of
// ticks the loop let run.
unsigned long long runFrameLoop(SdlPlatform& platform, const FrameLoopConfig& config,
                                const TickHook& beforeTick = {});

}  // namespace eng
