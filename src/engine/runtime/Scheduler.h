#pragma once

#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/DeferredList.h"

namespace eng {

class Ref;

// Priority of the engine's own per-tick work (the action manager), which runs before any
// other update.
inline constexpr int kPrioritySystem = INT_MIN;
// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Runs per-tick updates and interval timers for targets. Per tick: updates in priority order
// (lower first, ties in order of scheduling), then timers in order of scheduling. A timer adds
// dt to its accumulator and fires each time the accumulator reaches the interval (within a
// microsecond), subtracting the interval, at most a few times per tick. Each scheduled target
// is retained, and anything may be scheduled or unscheduled inside a callback: removals take
// effect at once, additions, new timings and releases when the tick is over.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    // Most times one timer fires in one tick; a longer backlog is dropped.
    static constexpr int kMaxCatchUp = 8;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback(dt)` every tick for the target at the priority (again: replaces it, from
    // the next tick when done during one).
    void scheduleUpdate(Ref* target, Callback callback, int priority, bool paused);
    // Stops the target's per-tick update.
    void unscheduleUpdate(Ref* target);
    // Whether the target has a per-tick update.
    bool hasUpdate(const Ref* target) const;

    // Calls `callback` every `interval` seconds (0 = every tick), `repeat` more times after the
    // first (UINT_MAX - 1 = forever), the first time after `delay`. Scheduling a key that is
    // already scheduled for the target changes its callback, interval, repeat and delay and
    // keeps its accumulated time (from the next tick when done during one).
    void schedule(Callback callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    // Stops one timer of the target.
    void unschedule(const std::string& key, Ref* target);
    // Whether the timer is scheduled.
    bool isScheduled(const std::string& key, const Ref* target) const;
    // Stops every timer and the update of the target.
    void unscheduleAllForTarget(Ref* target);
    // Stops everything (system work included).
    void unscheduleAll();

    // Pauses / resumes the target's updates and timers.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs one tick of dt seconds.
    void update(float dt);
    // Multiplies dt for everything (1 = real speed).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

private:
    struct UpdateEntry {
        Callback callback;
        int priority = 0;
        bool paused = false;
    };
    struct Timer {
        Callback callback;
        std::string key;
        Ref* target = nullptr;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool delayDone = false;
        bool paused = false;
    };
    // Lower priorities first; equal ones in order of scheduling.
    struct ByPriority {
        static bool goesBefore(const UpdateEntry& added, const UpdateEntry& existing) {
            return added.priority < existing.priority;
        }
    };
    using Updates = DeferredList<UpdateEntry, ByPriority>;
    using Timers = DeferredList<Timer>;
    // What is scheduled for one target (the lists keep the target retained).
    struct Target {
        bool paused = false;
        Updates::Handle update = Updates::kNoHandle;
        std::vector<Timers::Handle> timers;
    };

    Target& targetFor(Ref* target, bool paused);
    Target* findTarget(const Ref* target);
    const Target* findTarget(const Ref* target) const;
    Timers::Handle findTimer(const Target& target, const std::string& key) const;
    void dropTargetIfEmpty(const Ref* target);
    void dropAll(const Ref* target);
    void runTimer(Timers::Handle handle, Timer& timer, float dt);
    void finishTimer(Timers::Handle handle, Timer& timer);

    std::unordered_map<const Ref*, Target> targets_;
    Updates updates_;
    Timers timers_;
    float timeScale_ = 1.0f;
};

}  // namespace eng
