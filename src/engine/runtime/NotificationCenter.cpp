/*
 * Keeps one flat list of observers and, on a post, walks it and calls those whose name and sender
 * match. Callbacks may add, remove or post again, so removal only flags an entry while a post is
 * running, and posting_ counts the nested posts; the flagged entries are erased once it is back at
 * zero.
 */
#include "engine/runtime/NotificationCenter.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace eng {

NotificationCenter* NotificationCenter::instance() {
    return Engine::instance()->notificationCenter();
}

void NotificationCenter::addObserver(const void* observer, Callback callback,
                                     const std::string& name, Ref* sender) {
    if (!observer || !callback)
        return;
    for (const Observer& o : observers_) {
        // The sender is not compared: a second registration for the same name but another sender
        // is dropped. An entry flagged during a post does not count, so an observer can remove
        // itself and register again there.
        if (o.observer == observer && o.name == name && !o.removed)
            return;  // once per name
    }
    observers_.push_back({observer, std::move(callback), name, sender, false});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.observer == observer && o.name == name)
            o.removed = true;
    }
    // During a post the erase is left to postNotification(), whose indices it would shift; the
    // flag alone already keeps the running loop from calling the entry.
    if (posting_ == 0)
        std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    for (Observer& o : observers_) {
        if (o.observer == observer)
            o.removed = true;
    }
    if (posting_ == 0)
        std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Indices stay valid: nothing is erased while posting, and observers added meanwhile sit
    // after `count`. The callback is copied because adding may move the vector.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name)
            continue;
        // An observer without a sender hears every post of the name; one with a sender misses
        // posts that carry another object or null.
        if (observers_[i].sender && observers_[i].sender != object)
            continue;
        Callback callback = observers_[i].callback;
        callback(object);
    }
    if (--posting_ == 0)
        std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(),
                      [&](const Observer& o) { return o.name == name && !o.removed; }));
}

}  // namespace eng
