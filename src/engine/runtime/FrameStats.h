#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The figures of one stats window (about one second of game time).
struct FrameStatsFigures {
    unsigned long long tick = 0;  // the tick the window closed at
    double fps = 0.0;             // frames drawn per second of real time
    double updateMs = 0.0;        // scheduler update, per tick that ran it
    double visitMs = 0.0;         // scene visit and draw submission, per drawn frame
    double presentMs = 0.0;       // GL flush / buffer swap, per presented frame
    uint64_t drawCalls = 0;       // GL draw calls of the last frame drawn
    uint64_t quads = 0;           // quads (two triangles each) of the last frame drawn
    long liveObjects = 0;         // engine objects (Refs) alive
    size_t textureBytes = 0;      // pixel bytes held by the texture cache
    double frameMaxMs = 0.0;      // the slowest frame's main-thread time
    double frameP99Ms = 0.0;      // the 99th percentile of the frames' main-thread times
};

// Collects the frame-stats samples the director and the platform record and publishes them
// once per second of game time (60 ticks at the usual interval), a window: the F3 overlay
// shows the latest figures and, with logging on (--stats), each window prints one line on
// stdout:
//
//   stats tick=60 fps=598.2 update_ms=0.041 visit_ms=0.912 present_ms=0.733 draws=12 quads=340
//   objects=812 texture_bytes=4194304 frame_max_ms=2.104 frame_p99_ms=1.870
//
// (one line, fields always in this order). Times are averages over the window's samples and
// are measured on the real clock, never the game's (virtual when headless), but for the last
// two: a frame's main-thread time runs from the start of its loop step (the events, the ticks
// with their scene changes, the drawing) to the start of its present, so waiting for the
// display is not in it, and the window gives its slowest frame and the 99th percentile (the
// nearest rank) of the frames that ended in it. Draws and quads
// count the scene of the last frame drawn, without the overlay itself. Once the first frame has
// been presented, logging also prints when, on the system's monotonic clock (the one
// std::chrono::steady_clock reads, the same in every process), so a launcher can tell how long
// the start took from the moment it started the program:
//
//   launch first_frame_steady_ns=81234567890
class FrameStats {
public:
    using RealClock = std::chrono::steady_clock;
    using TimePoint = RealClock::time_point;

    // A real-time stamp: the start of a span handed to one of the add... calls.
    static TimePoint now() { return RealClock::now(); }

    // One scheduler update ran from `start` until now.
    void addUpdate(TimePoint start);
    // Visiting the scene and submitting its draws ran from `start` until now.
    void addVisit(TimePoint start);
    // Flushing / presenting a frame ran from `start` until now.
    void addPresent(TimePoint start);
    // The scene of the frame just drawn made these draw calls and quads.
    void setFrameDraws(uint64_t drawCalls, uint64_t quads);
    // A frame's loop step began at `start` (without it the frame begins at its first span).
    void beginFrame(TimePoint start);
    // A tick of `seconds` of game time ran (paused or not).
    void addTick(double seconds) { windowGameSeconds_ += seconds; }
    // A frame was drawn after `totalTicks` ticks; closes the window (and prints its line) once
    // a second of game time has run since it opened.
    void frameDrawn(unsigned long long totalTicks);

    // The figures of the last closed window (all zero before the first).
    const FrameStatsFigures& latest() const { return latest_; }

    // Prints each window's line on stdout when on (--stats).
    void setLogging(bool on) { logging_ = on; }
    bool isLogging() const { return logging_; }

    // The line printed for `figures`, without its newline.
    static std::string formatLine(const FrameStatsFigures& figures);

private:
    // Opens the first window at the start of the first span recorded.
    void startIfNeeded(TimePoint start);
    void publish(unsigned long long totalTicks);

    bool started_ = false;
    bool firstPresentLogged_ = false;
    TimePoint windowStart_{};
    double windowGameSeconds_ = 0.0;
    double updateSeconds_ = 0.0;
    unsigned long updates_ = 0;
    double visitSeconds_ = 0.0;
    unsigned long visits_ = 0;
    double presentSeconds_ = 0.0;
    unsigned long presents_ = 0;
    unsigned long frames_ = 0;
    std::optional<TimePoint> frameStart_;
    std::vector<double> frameSeconds_;  // the frames that ended in this window
    uint64_t frameDrawCalls_ = 0;
    uint64_t frameQuads_ = 0;
    FrameStatsFigures latest_;
    bool logging_ = false;
};

}  // namespace eng
