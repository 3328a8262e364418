/*
 * Keeps two ordered lists of receivers and routes each touch event through them. A dispatch holds
 * the touches, opens a round on both lists, offers each touch to the targeted receivers one by
 * one, and passes what no swallowing receiver took to the standard ones as a single batch. The
 * claims stored in a targeted entry when a touch begins decide who hears its later phases, so
 * removing or re-adding a receiver loses them.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

namespace {

Ref* asRef(TouchDelegate* delegate) {
    // Null when the receiver is not a Ref; the list then has nothing to retain, and the receiver
    // must outlive its registration.
    return dynamic_cast<Ref*>(delegate);
}

}  // namespace

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
}

void TouchDispatcher::add(Handlers& list, TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate)
        return;
    // Registering again replaces the old registration (and counts as the latest); the receiver
    // is held meanwhile, since letting the old one go may drop its last reference.
    RefPtr<Ref> hold(asRef(delegate));
    // Removal covers both lists, so a receiver is in at most one of them: adding it as standard
    // ends a targeted registration.
    removeDelegate(delegate);
    Handler handler;
    handler.delegate = delegate;
    handler.priority = priority;
    handler.swallows = swallows;
    list.add(std::move(handler), hold.get());
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    add(targeted_, delegate, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(standard_, delegate, priority, false);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate)
        return;
    for (Handlers* list : {&targeted_, &standard_})
        list->removeIf([&](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates() {
    targeted_.clear();
    standard_.clear();
}

// Registers the receiver again in whichever list holds it, so touches it had claimed are
// forgotten; one that is not registered is left alone.
void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    auto same = [&](const Handler& h) { return h.delegate == delegate; };
    if (const Handler* h = targeted_.get(targeted_.find(same))) {
        addTargetedDelegate(delegate, priority, h->swallows);
    } else if (standard_.find(same) != Handlers::kNoHandle) {
        addStandardDelegate(delegate, priority);
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    auto same = [&](const Handler& h) { return h.delegate == delegate; };
    return targeted_.find(same) != Handlers::kNoHandle ||
           standard_.find(same) != Handlers::kNoHandle;
}

void TouchDispatcher::dispatchTargeted(Phase phase, const std::vector<Touch*>& touches,
                                       std::vector<Touch*>& left) {
    // Walks the full set and not `left`, which shrinks as touches are swallowed. With touches A
    // and B and a swallowing receiver that claims A, `left` goes from {A, B} to {B}.
    for (Touch* touch : touches) {
        targeted_.forEachUntil([&](Handlers::Handle handle, Handler& h) {
            bool claimedHere = false;
            if (phase == Phase::Began) {
                if (h.delegate->onTouchBegan(touch)) {
                    claimedHere = true;
                    // The receiver may have unregistered itself inside the callback; its claim is
                    // then not recorded, but a swallowing one still keeps this touch from the
                    // others.
                    if (targeted_.contains(handle))
                        h.claimed.emplace_back(touch);
                }
            } else {
                auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
                if (it == h.claimed.end())
                    return false;
                claimedHere = true;
                if (phase == Phase::Ended || phase == Phase::Cancelled)
                    h.claimed.erase(it);  // the dispatch still holds the touch
                switch (phase) {
                    case Phase::Moved:
                        h.delegate->onTouchMoved(touch);
                        break;
                    case Phase::Ended:
                        h.delegate->onTouchEnded(touch);
                        break;
                    case Phase::Cancelled:
                        h.delegate->onTouchCancelled(touch);
                        break;
                    case Phase::Began:
                        break;
                }
            }
            // Returning true ends the walk for this touch only. A claim without swallowing goes
            // on, so several receivers can claim one touch and the standard ones still get it.
            if (claimedHere && h.swallows) {
                left.erase(std::remove(left.begin(), left.end(), touch), left.end());
                return true;
            }
            return false;
        });
    }
}

void TouchDispatcher::dispatchStandard(Phase phase, const std::vector<Touch*>& touches) {
    standard_.forEach([&](Handler& h) {
        switch (phase) {
            case Phase::Began:
                h.delegate->onTouchesBegan(touches);
                break;
            case Phase::Moved:
                h.delegate->onTouchesMoved(touches);
                break;
            case Phase::Ended:
                h.delegate->onTouchesEnded(touches);
                break;
            case Phase::Cancelled:
                h.delegate->onTouchesCancelled(touches);
                break;
        }
    });
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (!dispatchEvents_ || touches.empty())
        return;
    // Keep the touches alive whatever the receivers do.
    std::vector<RefPtr<Touch>> held(touches.begin(), touches.end());
    // Both lists stay as they are for the whole dispatch: a receiver registered during it, of
    // either kind, is first asked in the next one.
    Handlers::Round targetedRound(targeted_);
    Handlers::Round standardRound(standard_);
    // Starts with every touch, so when there are no targeted receivers the standard ones get the
    // whole event.
    std::vector<Touch*> left = touches;
    if (!targeted_.empty())
        dispatchTargeted(phase, touches, left);
    // Whatever is left goes to the standard receivers, all at once.
    if (!left.empty())
        dispatchStandard(phase, left);
}

}  // namespace eng
