#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace eng {

namespace {
// A timer whose accumulator is this close to its interval fires: an interval equal to the tick
// then fires on every tick despite float rounding.
constexpr double kFireEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Record* Scheduler::findRecord(const Ref* target) const {
    auto it = records_.find(target);
    return it == records_.end() ? nullptr : it->second.get();
}

Scheduler::Record* Scheduler::recordFor(Ref* target, bool paused) {
    if (Record* r = findRecord(target))
        return r;
    auto owned = std::make_unique<Record>();
    Record* record = owned.get();
    record->target = target;
    record->paused = paused;
    target->retain();
    records_.emplace(target, std::move(owned));
    order_.push_back(record);
    return record;
}

void Scheduler::retireIfEmpty(Record* record) {
    if (record->dead || record->update)
        return;
    for (const auto& t : record->timers) {
        if (!t->dead)
            return;
    }
    record->dead = true;
    orderDirty_ = true;
    auto it = records_.find(record->target);
    std::unique_ptr<Record> owned = std::move(it->second);
    records_.erase(it);
    // The record may hold the callback that is running now: free it after the pass. The
    // target is released then too, so a node that unschedules itself lives until it returns.
    retired_.push_back(std::move(owned));
    if (!inPass_) {
        record->timers.clear();
        std::exchange(record->target, nullptr)->release();
    }
}

// --- per-tick updates -----------------------------------------------------------------------

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // After every entry of the same or lower priority: ties run in order of scheduling.
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), entry->priority,
        [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority, bool paused) {
    if (!target || !callback)
        return;
    Record* record = recordFor(target, paused);
    if (record->update) {
        if (record->update->priority == priority) {
            record->update->callback = std::move(callback);
            return;
        }
        removeUpdateEntry(record);
    }
    auto entry =
        std::make_unique<UpdateEntry>(UpdateEntry{record, priority, false, std::move(callback)});
    record->update = entry.get();
    if (inPass_) {
        pendingUpdates_.push_back(std::move(entry));  // joins the list after the pass
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::removeUpdateEntry(Record* record) {
    UpdateEntry* entry = record->update;
    if (!entry)
        return;
    // The entry stays (dead) until the list is compacted: its callback may be running.
    entry->dead = true;
    entry->record = nullptr;
    record->update = nullptr;
    ++deadUpdates_;
    // Outside a pass nothing runs it: drop what it captured now rather than at the next tick.
    if (!inPass_)
        entry->callback = nullptr;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Record* record = findRecord(target);
    if (!record || !record->update)
        return;
    removeUpdateEntry(record);
    retireIfEmpty(record);
}

bool Scheduler::hasUpdate(const Ref* target) const {
    const Record* record = findRecord(target);
    return record && record->update;
}

// --- timers ---------------------------------------------------------------------------------

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback)
        return;
    if (interval < 0.0f || delay < 0.0f) {
        warnMisuse("schedule: negative interval or delay taken as 0");
        interval = std::max(interval, 0.0f);
        delay = std::max(delay, 0.0f);
    }
    Record* record = recordFor(target, paused);
    for (auto& t : record->timers) {
        if (!t->dead && t->key == key) {
            // Already scheduled: new timing, same accumulated time.
            t->interval = interval;
            t->repeat = repeat;
            t->delay = delay;
            t->callback = std::move(callback);
            return;
        }
    }
    record->timers.push_back(std::make_unique<Timer>(
        Timer{key, std::move(callback), interval, delay, 0.0, repeat, 0, delay <= 0.0f, false}));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Record* record = findRecord(target);
    if (!record)
        return;
    for (auto& t : record->timers) {
        if (!t->dead && t->key == key) {
            t->dead = true;
            timersDirty_ = true;
            break;
        }
    }
    if (!inPass_)
        std::erase_if(record->timers, [](const auto& t) { return t->dead; });
    retireIfEmpty(record);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const Record* record = findRecord(target);
    if (!record)
        return false;
    return std::any_of(record->timers.begin(), record->timers.end(),
                       [&](const auto& t) { return !t->dead && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Record* record = findRecord(target);
    if (!record)
        return;
    removeUpdateEntry(record);
    for (auto& t : record->timers)
        t->dead = true;
    timersDirty_ = timersDirty_ || !record->timers.empty();
    if (!inPass_)
        record->timers.clear();
    retireIfEmpty(record);
}

void Scheduler::unscheduleAll() {
    std::vector<Ref*> targets;
    for (const Record* r : order_) {
        if (!r->dead)
            targets.push_back(r->target);
    }
    for (Ref* target : targets)
        unscheduleAllForTarget(target);
}

void Scheduler::pauseTarget(Ref* target) {
    if (Record* record = findRecord(target))
        record->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Record* record = findRecord(target))
        record->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Record* record = findRecord(target);
    return record && record->paused;
}

// --- the tick -------------------------------------------------------------------------------

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        if (timer.elapsed + kFireEpsilon < timer.delay)
            return;
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        timer.callback(static_cast<float>(timer.delay));
        if (timer.dead)
            return;
        if (timer.fired++ >= timer.repeat && timer.repeat != kRepeatForever) {
            timer.dead = true;
            return;
        }
        if (timer.interval <= 0.0) {
            timer.elapsed = 0.0;
            return;
        }
    }
    if (timer.interval <= 0.0) {
        // Every tick, with the tick's dt.
        timer.elapsed = 0.0;
        timer.callback(dt);
        if (!timer.dead && timer.fired++ >= timer.repeat && timer.repeat != kRepeatForever) {
            timer.dead = true;
        }
        return;
    }
    int fires = 0;
    while (!timer.dead && timer.elapsed + kFireEpsilon >= timer.interval) {
        if (fires == kMaxCatchUp) {
            timer.elapsed = std::fmod(timer.elapsed, timer.interval);  // drop the backlog
            break;
        }
        timer.elapsed -= timer.interval;
        ++fires;
        timer.callback(static_cast<float>(timer.interval));
        if (timer.dead)
            return;
        if (timer.fired++ >= timer.repeat && timer.repeat != kRepeatForever) {
            timer.dead = true;
        }
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    inPass_ = true;

    // Per-tick updates in priority order; entries added meanwhile wait in pendingUpdates_.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->record->paused)
            continue;
        entry->callback(dt);
    }

    // Timers, target by target in order of first scheduling; timers added meanwhile start
    // counting at the next tick.
    const std::size_t recordCount = order_.size();
    for (std::size_t i = 0; i < recordCount; ++i) {
        Record* record = order_[i];
        if (record->dead || record->paused || record->timers.empty())
            continue;
        const std::size_t timerCount = record->timers.size();
        bool finished = false;
        for (std::size_t j = 0; j < timerCount && !record->dead && !record->paused; ++j) {
            Timer& timer = *record->timers[j];
            if (timer.dead)
                continue;
            runTimer(timer, dt);
            finished = finished || timer.dead;
        }
        if (finished) {
            timersDirty_ = true;
            if (!record->dead)
                retireIfEmpty(record);
        }
    }

    inPass_ = false;
    finishPass();
}

void Scheduler::finishPass() {
    if (deadUpdates_ > 0) {
        updates_.erase(
            std::remove_if(updates_.begin(), updates_.end(), [](const auto& e) { return e->dead; }),
            updates_.end());
        deadUpdates_ = 0;
    }
    if (!pendingUpdates_.empty()) {
        std::vector<std::unique_ptr<UpdateEntry>> pending;
        pending.swap(pendingUpdates_);
        for (auto& entry : pending) {
            if (entry->dead)
                continue;
            insertUpdate(std::move(entry));
        }
    }
    if (timersDirty_) {
        timersDirty_ = false;
        for (auto& [target, record] : records_) {
            auto& timers = record->timers;
            timers.erase(
                std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->dead; }),
                timers.end());
        }
    }
    if (orderDirty_) {
        orderDirty_ = false;
        order_.erase(
            std::remove_if(order_.begin(), order_.end(), [](const Record* r) { return r->dead; }),
            order_.end());
    }
    // Last: releasing a target may destroy it, and its destructor may call back in here.
    std::vector<std::unique_ptr<Record>> retired;
    retired.swap(retired_);
    for (auto& record : retired) {
        if (record->target)
            record->target->release();
    }
}

}  // namespace eng
