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

Scheduler::Target* Scheduler::findTarget(const Ref* target) {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

const Scheduler::Target* Scheduler::findTarget(const Ref* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    auto [it, added] = targets_.try_emplace(target);
    if (added)
        it->second.paused = paused;
    return it->second;
}

void Scheduler::dropTargetIfEmpty(const Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.update == Updates::kNoHandle &&
        it->second.timers.empty()) {
        targets_.erase(it);
    }
}

// --- per-tick updates -----------------------------------------------------------------------

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority, bool paused) {
    if (!target || !callback)
        return;
    Target& t = targetFor(target, paused);
    if (const UpdateEntry* entry = updates_.get(t.update)) {
        if (entry->priority == priority) {
            // In place; during a tick the old callback may be the one running, so it is
            // replaced when the tick is over.
            updates_.change(t.update, [cb = std::move(callback)](UpdateEntry& e) mutable {
                e.callback = std::move(cb);
            });
            return;
        }
    }
    // The new entry first: it keeps the target alive while the old one is let go.
    const Updates::Handle old = t.update;
    t.update = updates_.add(UpdateEntry{std::move(callback), priority, t.paused}, target);
    updates_.remove(old);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Target* t = findTarget(target);
    if (!t || t->update == Updates::kNoHandle)
        return;
    const Updates::Handle handle = std::exchange(t->update, Updates::kNoHandle);
    dropTargetIfEmpty(target);
    updates_.remove(handle);  // last: may release the target
}

bool Scheduler::hasUpdate(const Ref* target) const {
    const Target* t = findTarget(target);
    return t && t->update != Updates::kNoHandle;
}

// --- timers ---------------------------------------------------------------------------------

Scheduler::Timers::Handle Scheduler::findTimer(const Target& target, const std::string& key) const {
    for (Timers::Handle h : target.timers) {
        if (timers_.get(h)->key == key)
            return h;
    }
    return Timers::kNoHandle;
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback)
        return;
    if (interval < 0.0f || delay < 0.0f) {
        warnMisuse("schedule: negative interval or delay taken as 0");
        interval = std::max(interval, 0.0f);
        delay = std::max(delay, 0.0f);
    }
    Target& t = targetFor(target, paused);
    if (const Timers::Handle h = findTimer(t, key); h != Timers::kNoHandle) {
        // Already scheduled: new timing, same accumulated time (after the tick when one runs).
        timers_.change(h,
                       [interval, repeat, delay, cb = std::move(callback)](Timer& timer) mutable {
                           timer.callback = std::move(cb);
                           timer.interval = interval;
                           timer.repeat = repeat;
                           timer.delay = delay;
                       });
        return;
    }
    Timer timer;
    timer.callback = std::move(callback);
    timer.key = key;
    timer.target = target;
    timer.interval = interval;
    timer.delay = delay;
    timer.repeat = repeat;
    timer.delayDone = delay <= 0.0f;
    timer.paused = t.paused;
    t.timers.push_back(timers_.add(std::move(timer), target));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Target* t = findTarget(target);
    if (!t)
        return;
    const Timers::Handle h = findTimer(*t, key);
    if (h == Timers::kNoHandle)
        return;
    std::erase(t->timers, h);
    dropTargetIfEmpty(target);
    timers_.remove(h);  // last: may release the target
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const Target* t = findTarget(target);
    return t && findTimer(*t, key) != Timers::kNoHandle;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    dropAll(target);
}

void Scheduler::dropAll(const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    const Target t = std::move(it->second);
    targets_.erase(it);
    // The target record is gone first: releasing the target may call back in here.
    updates_.remove(t.update);
    for (Timers::Handle h : t.timers)
        timers_.remove(h);
}

void Scheduler::unscheduleAll() {
    std::vector<const Ref*> targets;
    targets.reserve(targets_.size());
    for (const auto& [target, t] : targets_)
        targets.push_back(target);
    for (const Ref* target : targets)
        dropAll(target);
}

void Scheduler::pauseTarget(Ref* target) {
    Target* t = findTarget(target);
    if (!t)
        return;
    t->paused = true;
    if (UpdateEntry* e = updates_.get(t->update))
        e->paused = true;
    for (Timers::Handle h : t->timers)
        timers_.get(h)->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    Target* t = findTarget(target);
    if (!t)
        return;
    t->paused = false;
    if (UpdateEntry* e = updates_.get(t->update))
        e->paused = false;
    for (Timers::Handle h : t->timers)
        timers_.get(h)->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Target* t = findTarget(target);
    return t && t->paused;
}

// --- the tick -------------------------------------------------------------------------------

void Scheduler::finishTimer(Timers::Handle handle, Timer& timer) {
    if (Target* t = findTarget(timer.target)) {
        std::erase(t->timers, handle);
        dropTargetIfEmpty(timer.target);
    }
    timers_.remove(handle);
}

void Scheduler::runTimer(Timers::Handle handle, Timer& timer, float dt) {
    // `timer` stays valid for the whole tick; whether it is still scheduled after each callback
    // is asked of the list.
    auto fire = [&](float delta) {
        timer.callback(delta);
        if (!timers_.contains(handle))
            return false;
        if (timer.fired++ >= timer.repeat && timer.repeat != kRepeatForever) {
            finishTimer(handle, timer);
            return false;
        }
        return true;
    };
    timer.elapsed += dt;
    if (!timer.delayDone) {
        if (timer.elapsed + kFireEpsilon < timer.delay)
            return;
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        if (!fire(static_cast<float>(timer.delay)))
            return;
        if (timer.interval <= 0.0) {
            timer.elapsed = 0.0;
            return;
        }
    }
    if (timer.interval <= 0.0) {
        // Every tick, with the tick's dt.
        timer.elapsed = 0.0;
        fire(dt);
        return;
    }
    int fires = 0;
    while (timer.elapsed + kFireEpsilon >= timer.interval) {
        if (fires == kMaxCatchUp) {
            timer.elapsed = std::fmod(timer.elapsed, timer.interval);  // drop the backlog
            break;
        }
        timer.elapsed -= timer.interval;
        ++fires;
        if (!fire(static_cast<float>(timer.interval)))
            return;
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // One round over both lists for the whole tick: whatever is scheduled during it, update or
    // timer, starts at the next tick; removals and releases settle when it is over.
    Updates::Round updatesRound(updates_);
    Timers::Round timersRound(timers_);
    updates_.forEach([dt](UpdateEntry& e) {
        if (!e.paused)
            e.callback(dt);
    });
    timers_.forEach([this, dt](Timers::Handle handle, Timer& timer) {
        if (!timer.paused)
            runTimer(handle, timer, dt);
    });
}

}  // namespace eng
