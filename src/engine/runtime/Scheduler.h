#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

// Priority of the engine's own per-tick work (the action manager), which runs before any
// other update.
inline constexpr int kPrioritySystem = INT_MIN;
// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Runs per-tick updates and interval timers for targets. Per tick: updates in priority order
// (lower first, ties in order of scheduling), then timers. A timer adds dt to its accumulator
// and fires each time the accumulator reaches the interval (within a microsecond), subtracting
// the interval, at most a few times per tick. Each scheduled target is retained, and anything
// may be scheduled or unscheduled inside a callback: removals take effect at once, releases and
// additions after the pass.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    // Most times one timer fires in one tick; a longer backlog is dropped.
    static constexpr int kMaxCatchUp = 8;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback(dt)` every tick for the target at the priority (again: replaces it).
    void scheduleUpdate(Ref* target, Callback callback, int priority, bool paused);
    // Stops the target's per-tick update.
    void unscheduleUpdate(Ref* target);
    // Whether the target has a per-tick update.
    bool hasUpdate(const Ref* target) const;

    // Calls `callback` every `interval` seconds (0 = every tick), `repeat` more times after the
    // first (UINT_MAX - 1 = forever), the first time after `delay`. Scheduling a key that is
    // already scheduled for the target changes its interval, repeat and delay.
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
    struct Record;
    struct UpdateEntry {
        Record* record;
        int priority;
        bool dead;
        Callback callback;
    };
    struct Timer {
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned fired;
        bool delayDone;
        bool dead;
    };
    struct Record {
        Ref* target;
        bool paused = false;
        bool dead = false;
        UpdateEntry* update = nullptr;
        std::vector<std::unique_ptr<Timer>> timers;
    };

    Record* recordFor(Ref* target, bool paused);
    Record* findRecord(const Ref* target) const;
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void removeUpdateEntry(Record* record);
    void retireIfEmpty(Record* record);
    void runTimer(Timer& timer, float dt);
    void finishPass();

    std::unordered_map<const Ref*, std::unique_ptr<Record>> records_;
    std::vector<Record*> order_;  // records in order of creation (timer order)
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<Record>> retired_;  // freed (and targets released) after a pass
    std::size_t deadUpdates_ = 0;
    bool orderDirty_ = false;
    bool timersDirty_ = false;
    bool inPass_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace eng
