// The frame loop every port runs: platform events, fixed ticks through the director's one
// accumulator, the program's per-tick hook, and a present per drawn frame. A desktop runs it as
// a loop (runFrameLoop); a host that calls back once per display frame (a browser's animation
// frame) makes a FrameLoop and calls step() from its callback.
#pragma once

#include <functional>

namespace eng {

class Platform;

// What the program decides about the tick about to run (see TickHook).
struct TickInput {
    unsigned long long tick = 0;  // ticks this loop ran before this one (the first is 0)
    bool tiltSupplied = false;    // set: the program sent this tick's accelerometer reading
                                  // itself, so the platform sends none
    bool quit = false;            // set: this tick does not run and the loop ends
    bool undrawn = false;         // set: this tick runs without drawing or presenting its frame
                                  // (stepped loops of one tick a frame only: a headless run
                                  // that needs pictures of a few ticks)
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

// One frame at a time: each step() pumps the platform's events, runs the frame's ticks (each
// preceded by the hook and then the platform's accelerometer reading, one per tick, unless the
// hook supplied it) and presents the frame drawn. The loop is over when the user closes the
// surface, the director ends, the hook quits or maxTicks ticks ran. In real time, while the
// program is in the background or the director's animation is stopped, a step runs no tick and
// lets the platform wait for events.
class FrameLoop {
public:
    FrameLoop(Platform& platform, const FrameLoopConfig& config, TickHook beforeTick = {});

    // Runs one frame; false once the loop is over (nothing ran then).
    bool step();
    // The number of ticks the loop let run.
    unsigned long long ticks() const { return ticks_; }

private:
    // The input of the tick about to run; false when no further tick may run.
    bool beforeTick();

    Platform& platform_;
    FrameLoopConfig config_;
    TickHook hook_;
    unsigned long long ticks_ = 0;
    bool undrawn_ = false;  // the hook asked to leave the tick about to run undrawn
    double last_;           // real time at the previous step (real-time loops)
    bool done_ = false;
};

// Runs the frame loop to its end (the desktop and headless programs). Returns the number of
// ticks the loop let run.
unsigned long long runFrameLoop(Platform& platform, const FrameLoopConfig& config,
                                const TickHook& beforeTick = {});

}  // namespace eng
