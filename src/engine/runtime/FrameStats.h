#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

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
};

// Collects the frame-stats samples the director and the platform record and publishes them
// once per window of game ticks: the F3 overlay shows the latest figures and, with logging on
// (--stats), each window prints one line on stdout:
//
//   stats tick=60 fps=598.2 update_ms=0.041 visit_ms=0.912 present_ms=0.733 draws=12 quads=340
//   objects=812 texture_bytes=4194304
//
// (one line, fields always in this order). Times are averages over the window's samples and
// are measured on the real clock, never the game's (virtual when headless); draws and quads
// count the scene of the last frame drawn, without the overlay itself.
class FrameStats {
public:
    using RealClock = std::chrono::steady_clock;

    // A real-time stamp for measuring a span.
    static RealClock::time_point now() { return RealClock::now(); }
    // Seconds of real time since `start`.
    static double secondsSince(RealClock::time_point start);

    // One scheduler update took `seconds`.
    void addUpdate(double seconds);
    // Visiting the scene and submitting its draws took `seconds`.
    void addVisit(double seconds);
    // Flushing / presenting a frame took `seconds`.
    void addPresent(double seconds);
    // The scene of the frame just drawn made these draw calls and quads.
    void setFrameDraws(uint64_t drawCalls, uint64_t quads);
    // A frame was drawn after `totalTicks` ticks; closes the window when `ticksPerWindow` ticks
    // have run since it opened. True when a window closed (and its line was printed).
    bool frameDrawn(unsigned long long totalTicks, unsigned long long ticksPerWindow);

    // The figures of the last closed window (all zero before the first).
    const FrameStatsFigures& latest() const { return latest_; }
    // Whether a window has closed yet.
    bool hasFigures() const { return published_; }

    // Prints each window's line on stdout when on (--stats).
    void setLogging(bool on) { logging_ = on; }
    bool isLogging() const { return logging_; }

    // The line printed for `figures`, without its newline.
    static std::string formatLine(const FrameStatsFigures& figures);

private:
    void startIfNeeded();
    void publish(unsigned long long totalTicks);

    bool started_ = false;
    RealClock::time_point windowStart_{};
    unsigned long long windowStartTick_ = 0;
    double updateSeconds_ = 0.0;
    unsigned long updates_ = 0;
    double visitSeconds_ = 0.0;
    unsigned long visits_ = 0;
    double presentSeconds_ = 0.0;
    unsigned long presents_ = 0;
    unsigned long frames_ = 0;
    uint64_t frameDrawCalls_ = 0;
    uint64_t frameQuads_ = 0;
    FrameStatsFigures latest_;
    bool published_ = false;
    bool logging_ = false;
};

}  // namespace eng
