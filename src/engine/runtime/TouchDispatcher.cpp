#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

namespace {

Ref* asRef(TouchDelegate* delegate) {
    return dynamic_cast<Ref*>(delegate);
}

bool holds(const std::vector<Touch*>& touches, const Touch* touch) {
    return std::find(touches.begin(), touches.end(), touch) != touches.end();
}

}  // namespace

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
}

TouchDispatcher::Handler* TouchDispatcher::find(std::vector<Handler*>& list,
                                                const TouchDelegate* delegate) const {
    for (Handler* h : list) {
        if (h->delegate == delegate && !h->removed)
            return h;
    }
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate)
        return;
    Change change{true, true, delegate, priority, swallowsTouches};
    if (dispatching_ > 0) {
        pending_.push_back(change);
    } else {
        applyAdd(change);
    }
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate)
        return;
    Change change{true, false, delegate, priority, false};
    if (dispatching_ > 0) {
        pending_.push_back(change);
    } else {
        applyAdd(change);
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate)
        return;
    if (dispatching_ > 0) {
        // Not asked again in this dispatch; gone from the lists when it ends.
        for (auto* list : {&targeted_, &standard_}) {
            if (Handler* h = find(*list, delegate))
                h->removed = true;
        }
        pending_.push_back(Change{false, false, delegate, 0, false});
    } else {
        applyRemove(delegate);
    }
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<TouchDelegate*> all;
    for (auto* list : {&targeted_, &standard_}) {
        for (Handler* h : *list)
            all.push_back(h->delegate);
    }
    for (TouchDelegate* d : all)
        removeDelegate(d);
    if (dispatching_ == 0)
        pending_.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    Handler* h = find(targeted_, delegate);
    const bool targeted = h != nullptr;
    if (!h)
        h = find(standard_, delegate);
    if (!h)
        return;
    const bool swallows = h->swallows;
    removeDelegate(delegate);
    if (targeted) {
        addTargetedDelegate(delegate, priority, swallows);
    } else {
        addStandardDelegate(delegate, priority);
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    // Replays the pending changes in order over the current state.
    bool registered = false;
    for (const auto* list : {&targeted_, &standard_}) {
        for (const Handler* h : *list) {
            if (h->delegate == delegate && !h->removed)
                registered = true;
        }
    }
    for (const Change& c : pending_) {
        if (c.delegate == delegate)
            registered = c.add;
    }
    return registered;
}

void TouchDispatcher::dropHandler(Handler& handler) {
    for (Touch* t : handler.claimed)
        t->release();
    handler.claimed.clear();
    if (handler.ref)
        handler.ref->release();
    delete &handler;
}

void TouchDispatcher::applyAdd(const Change& change) {
    // Registering again replaces the old registration (and counts as the latest).
    applyRemove(change.delegate);
    auto* handler = new Handler;
    handler->delegate = change.delegate;
    handler->ref = asRef(change.delegate);
    if (handler->ref)
        handler->ref->retain();
    handler->priority = change.priority;
    handler->swallows = change.swallows;
    auto& list = change.targeted ? targeted_ : standard_;
    // Before the first receiver of the same or a higher priority: among equals the one
    // registered last comes first.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const Handler* h) { return h->priority >= change.priority; });
    list.insert(pos, handler);
}

void TouchDispatcher::applyRemove(TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        for (auto it = list->begin(); it != list->end();) {
            if ((*it)->delegate == delegate) {
                Handler* h = *it;
                it = list->erase(it);
                dropHandler(*h);  // may destroy the delegate: after the list is consistent
            } else {
                ++it;
            }
        }
    }
}

void TouchDispatcher::applyPending() {
    while (!pending_.empty()) {
        std::vector<Change> changes;
        changes.swap(pending_);
        for (const Change& c : changes) {
            if (c.add) {
                applyAdd(c);
            } else {
                applyRemove(c.delegate);
            }
        }
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (!dispatchEvents_ || touches.empty())
        return;
    ++dispatching_;
    // Keep the touches alive whatever the receivers do.
    for (Touch* t : touches)
        t->retain();
    std::vector<Touch*> left = touches;

    // Targeted receivers, touch by touch. The list does not change during the dispatch
    // (additions and removals wait), so indices stay valid.
    if (!targeted_.empty()) {
        for (Touch* touch : touches) {
            for (Handler* h : targeted_) {
                if (h->removed)
                    continue;
                bool claimedHere = false;
                if (phase == Phase::Began) {
                    if (h->delegate->onTouchBegan(touch)) {
                        claimedHere = true;
                        if (!h->removed) {
                            touch->retain();
                            h->claimed.push_back(touch);
                        }
                    }
                } else if (holds(h->claimed, touch)) {
                    claimedHere = true;
                    if (phase == Phase::Ended || phase == Phase::Cancelled) {
                        auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
                        h->claimed.erase(it);
                        touch->release();  // still retained by this dispatch
                    }
                    switch (phase) {
                        case Phase::Moved:
                            h->delegate->onTouchMoved(touch);
                            break;
                        case Phase::Ended:
                            h->delegate->onTouchEnded(touch);
                            break;
                        case Phase::Cancelled:
                            h->delegate->onTouchCancelled(touch);
                            break;
                        case Phase::Began:
                            break;
                    }
                }
                if (claimedHere && h->swallows) {
                    left.erase(std::remove(left.begin(), left.end(), touch), left.end());
                    break;
                }
            }
        }
    }

    // Whatever is left goes to the standard receivers, all at once.
    if (!left.empty()) {
        for (Handler* h : standard_) {
            if (h->removed)
                continue;
            switch (phase) {
                case Phase::Began:
                    h->delegate->onTouchesBegan(left);
                    break;
                case Phase::Moved:
                    h->delegate->onTouchesMoved(left);
                    break;
                case Phase::Ended:
                    h->delegate->onTouchesEnded(left);
                    break;
                case Phase::Cancelled:
                    h->delegate->onTouchesCancelled(left);
                    break;
            }
        }
    }

    --dispatching_;
    if (dispatching_ == 0)
        applyPending();
    for (Touch* t : touches)
        t->release();
}

}  // namespace eng
