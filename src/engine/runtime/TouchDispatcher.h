#pragma once

#include <vector>

#include "engine/base/DeferredList.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDelegate.h"

namespace eng {

// Hands touches to receivers. Targeted receivers are asked in priority order (lower first; among
// equal priorities the one registered last is asked first); a touch that goes down is offered
// until a receiver claims it, and a claiming receiver that swallows keeps it from everybody
// after it. Later events of a touch go to the receivers that claimed it. Whatever is left goes
// to the standard receivers. Registrations made while a dispatch is under way take effect when
// it ends; a receiver removed (or registered again) during a dispatch is not asked again in it.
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
        TouchDelegate* delegate = nullptr;  // kept retained by the list when it is a Ref
        int priority = 0;
        bool swallows = false;
        std::vector<RefPtr<Touch>> claimed;
    };
    // Lower priorities first; among equal ones the newest first.
    struct ByPriority {
        static bool goesBefore(const Handler& added, const Handler& existing) {
            return added.priority <= existing.priority;
        }
    };
    using Handlers = DeferredList<Handler, ByPriority>;

    void add(Handlers& list, TouchDelegate* delegate, int priority, bool swallows);
    void dispatchTargeted(Phase phase, const std::vector<Touch*>& touches,
                          std::vector<Touch*>& left);
    void dispatchStandard(Phase phase, const std::vector<Touch*>& touches);

    Handlers targeted_;
    Handlers standard_;
    bool dispatchEvents_ = true;
};

}  // namespace eng
