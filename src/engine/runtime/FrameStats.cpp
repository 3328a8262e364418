/*
 * Sums the real time spent in updates, scene visits and presents, and turns the sums into one set
 * of figures per window of game time. The add calls fill the running totals, and a present also
 * closes the current frame's own time. Game time only accumulates between draws; frameDrawn checks
 * it, so a window closes on a drawn frame. publish then computes the figures, stores them as the
 * latest and resets the totals for the next window.
 */
#include "engine/runtime/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

constexpr double kWindowSeconds = 1.0;
// Sixty ticks of 1/60 s may add up to a hair under a second.
constexpr double kGameTimeEpsilon = 1e-6;

double perSample(double seconds, unsigned long samples) {
    // For example, 0.03 s over 60 samples gives 0.5 ms; a window with no samples gives 0 instead
    // of dividing by zero.
    return samples ? seconds * 1000.0 / static_cast<double>(samples) : 0.0;
}

double secondsSince(FrameStats::TimePoint start) {
    return std::chrono::duration<double>(FrameStats::now() - start).count();
}

// The nearest-rank percentile of `samples` (sorted here), in milliseconds; 0 for none.
double percentileMs(std::vector<double>& samples, double percent) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // With 150 samples the 99th percentile has rank ceil(148.5) = 149, so index 148; with 60 it is
    // rank 60, the slowest one.
    const auto rank =
        static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1] * 1000.0;
}

}  // namespace

void FrameStats::startIfNeeded(TimePoint start) {
    // A stamp already set by beginFrame or an earlier span stays; addPresent clears it, so the
    // next span can open a new frame.
    if (!frameStart_)
        frameStart_ = start;
    // Not at construction: set-up time before the first tick is no frame time.
    if (started_)
        return;
    started_ = true;
    windowStart_ = start;
}

void FrameStats::beginFrame(TimePoint start) {
    // Overwrites a start left by a step that presented nothing, so that step's time is not added
    // to this frame.
    frameStart_ = start;
    startIfNeeded(start);
}

void FrameStats::addUpdate(TimePoint start) {
    startIfNeeded(start);
    updateSeconds_ += secondsSince(start);
    ++updates_;
}

void FrameStats::addVisit(TimePoint start) {
    startIfNeeded(start);
    visitSeconds_ += secondsSince(start);
    ++visits_;
}

void FrameStats::addPresent(TimePoint start) {
    startIfNeeded(start);
    const TimePoint end = now();
    presentSeconds_ += std::chrono::duration<double>(end - start).count();
    ++presents_;
    if (frameStart_) {
        frameSeconds_.push_back(std::chrono::duration<double>(start - *frameStart_).count());
        frameStart_.reset();
    }
    // The flag is touched only while logging is on, so the line comes from the first present made
    // with logging enabled.
    if (logging_ && !std::exchange(firstPresentLogged_, true)) {
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
        std::printf("launch first_frame_steady_ns=%lld\n", static_cast<long long>(ns));
        std::fflush(stdout);
    }
}

void FrameStats::setFrameDraws(uint64_t drawCalls, uint64_t quads) {
    frameDrawCalls_ = drawCalls;
    frameQuads_ = quads;
}

void FrameStats::frameDrawn(unsigned long long totalTicks) {
    startIfNeeded(now());
    ++frames_;
    if (windowGameSeconds_ + kGameTimeEpsilon >= kWindowSeconds)
        publish(totalTicks);
}

void FrameStats::publish(unsigned long long totalTicks) {
    const double elapsed = secondsSince(windowStart_);
    FrameStatsFigures f;
    f.tick = totalTicks;
    // Frames over real time: 60 frames in a window that took 0.5 s give 120 fps.
    f.fps = elapsed > 0.0 ? static_cast<double>(frames_) / elapsed : 0.0;
    f.updateMs = perSample(updateSeconds_, updates_);
    f.visitMs = perSample(visitSeconds_, visits_);
    f.presentMs = perSample(presentSeconds_, presents_);
    f.drawCalls = frameDrawCalls_;
    f.quads = frameQuads_;
    f.liveObjects = Ref::liveCount();
    f.textureBytes = TextureCache::instance()->bytesHeld();
    f.frameMaxMs = percentileMs(frameSeconds_, 100.0);
    f.frameP99Ms = percentileMs(frameSeconds_, 99.0);
    frameSeconds_.clear();
    latest_ = f;

    windowStart_ = now();
    // Several ticks per drawn frame can overshoot the second: the rest counts towards the next.
    windowGameSeconds_ -= kWindowSeconds;
    // A window closed within the epsilon leaves a tiny negative rest, which becomes 0. A total of
    // 1.05 s carries 0.05 s over, while a rest of a whole second or more is dropped, so one long
    // stall cannot close several windows in a row.
    if (windowGameSeconds_ < 0.0 || windowGameSeconds_ >= kWindowSeconds)
        windowGameSeconds_ = 0.0;
    updateSeconds_ = visitSeconds_ = presentSeconds_ = 0.0;
    updates_ = visits_ = presents_ = frames_ = 0;

    if (logging_) {
        std::printf("%s\n", formatLine(f).c_str());
        std::fflush(stdout);  // a reader of a pipe sees each second as it happens
    }
}

std::string FrameStats::formatLine(const FrameStatsFigures& f) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats tick=%llu fps=%.1f update_ms=%.3f visit_ms=%.3f present_ms=%.3f "
                  "draws=%llu quads=%llu objects=%ld texture_bytes=%zu frame_max_ms=%.3f "
                  "frame_p99_ms=%.3f",
                  f.tick, f.fps, f.updateMs, f.visitMs, f.presentMs,
                  static_cast<unsigned long long>(f.drawCalls),
                  static_cast<unsigned long long>(f.quads), f.liveObjects, f.textureBytes,
                  f.frameMaxMs, f.frameP99Ms);
    return line;
}

}  // namespace eng
