#pragma once

#include <vector>

#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDelegate.h"

namespace eng {

class Ref;

// Hands touches to receivers. Targeted receivers are asked in priority order (lower first; among
// equal priorities the one registered last is asked first); a touch that goes down is offered
// until a receiver claims it, and a claiming receiver that swallows keeps it from everybody
// after it. Later events of a touch go to the receivers that claimed it. Whatever is left goes
// to the standard receivers. Registrations and removals made while a dispatch is under way take
// effect when it ends (a receiver removed during a dispatch is not asked again in it).
class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers a targeted receiver (again: updates its priority and swallow flag).
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // Registers a standard receiver.
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // Unregisters a receiver of either kind (its claimed touches are forgotten).
    void removeDelegate(TouchDelegate* delegate);
    // Unregisters everybody.
    void removeAllDelegates();
    // Changes the priority of a registered receiver (it counts as registered last).
    void setPriority(int priority, TouchDelegate* delegate);
    // Whether the receiver is registered (or about to be).
    bool isRegistered(const TouchDelegate* delegate) const;
    // When false, touches are dropped (the platform is busy, e.g. during a transition).
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Dispatches one event of the given phase for a set of touches.
    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void touchesBegan(const std::vector<Touch*>& touches) { dispatch(Phase::Began, touches); }
    void touchesMoved(const std::vector<Touch*>& touches) { dispatch(Phase::Moved, touches); }
    void touchesEnded(const std::vector<Touch*>& touches) { dispatch(Phase::Ended, touches); }
    void touchesCancelled(const std::vector<Touch*>& touches) {
        dispatch(Phase::Cancelled, touches);
    }

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        Ref* ref = nullptr;  // the delegate as an engine object, retained; may be null
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::vector<Touch*> claimed;  // retained
    };
    struct Change {
        bool add = false;
        bool targeted = false;
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
    };

    void applyAdd(const Change& change);
    void applyRemove(TouchDelegate* delegate);
    void applyPending();
    static void dropHandler(Handler& handler);
    Handler* find(std::vector<Handler*>& list, const TouchDelegate* delegate) const;

    std::vector<Handler*> targeted_;
    std::vector<Handler*> standard_;
    std::vector<Change> pending_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace eng
