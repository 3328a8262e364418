#include "engine/runtime/FrameStats.h"

#include <cstdio>

#include "engine/base/Ref.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {

double perSample(double seconds, unsigned long samples) {
    return samples ? seconds * 1000.0 / static_cast<double>(samples) : 0.0;
}

}  // namespace

double FrameStats::secondsSince(RealClock::time_point start) {
    return std::chrono::duration<double>(RealClock::now() - start).count();
}

void FrameStats::startIfNeeded() {
    // The first window opens with the first sample, so it does not count idle set-up time.
    if (started_)
        return;
    started_ = true;
    windowStart_ = now();
}

void FrameStats::addUpdate(double seconds) {
    startIfNeeded();
    updateSeconds_ += seconds;
    ++updates_;
}

void FrameStats::addVisit(double seconds) {
    startIfNeeded();
    visitSeconds_ += seconds;
    ++visits_;
}

void FrameStats::addPresent(double seconds) {
    startIfNeeded();
    presentSeconds_ += seconds;
    ++presents_;
}

void FrameStats::setFrameDraws(uint64_t drawCalls, uint64_t quads) {
    frameDrawCalls_ = drawCalls;
    frameQuads_ = quads;
}

bool FrameStats::frameDrawn(unsigned long long totalTicks, unsigned long long ticksPerWindow) {
    startIfNeeded();
    ++frames_;
    if (totalTicks < windowStartTick_ + ticksPerWindow)
        return false;
    publish(totalTicks);
    return true;
}

void FrameStats::publish(unsigned long long totalTicks) {
    const double elapsed = secondsSince(windowStart_);
    FrameStatsFigures f;
    f.tick = totalTicks;
    f.fps = elapsed > 0.0 ? static_cast<double>(frames_) / elapsed : 0.0;
    f.updateMs = perSample(updateSeconds_, updates_);
    f.visitMs = perSample(visitSeconds_, visits_);
    f.presentMs = perSample(presentSeconds_, presents_);
    f.drawCalls = frameDrawCalls_;
    f.quads = frameQuads_;
    f.liveObjects = Ref::liveCount();
    f.textureBytes = TextureCache::instance().bytesHeld();
    latest_ = f;
    published_ = true;

    windowStart_ = now();
    windowStartTick_ = totalTicks;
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
                  "draws=%llu quads=%llu objects=%ld texture_bytes=%zu",
                  f.tick, f.fps, f.updateMs, f.visitMs, f.presentMs,
                  static_cast<unsigned long long>(f.drawCalls),
                  static_cast<unsigned long long>(f.quads), f.liveObjects, f.textureBytes);
    return line;
}

}  // namespace eng
