// Receivers registered in order, each called in turn, with additions made during a call round
// taking effect after it and removals at once. Receivers that are engine objects are retained
// while registered, so one may unregister itself (and be released) from inside its own callback.
#pragma once

#include "engine/base/DeferredList.h"
#include "engine/base/Ref.h"

namespace eng {

template <class Delegate>
class DelegateList {
public:
    // Registers a receiver (once); one added during a round is first called in the next.
    void add(Delegate* delegate) {
        if (!delegate || contains(delegate))
            return;
        entries_.add(Entry{delegate}, dynamic_cast<Ref*>(delegate));
    }
    // Unregisters a receiver; during a round it is not called again.
    void remove(Delegate* delegate) {
        entries_.removeIf([&](const Entry& e) { return e.delegate == delegate; });
    }
    // Unregisters everybody.
    void removeAll() { entries_.clear(); }
    // Whether the receiver is registered.
    bool contains(const Delegate* delegate) const {
        return entries_.find([&](const Entry& e) { return e.delegate == delegate; }) !=
               Entries::kNoHandle;
    }
    // Whether anybody is registered.
    bool empty() const { return entries_.empty(); }
    // Calls `call(delegate)` for every receiver registered when the round starts.
    template <class F>
    void forEach(F call) {
        entries_.forEach([&](const Entry& e) { call(e.delegate); });
    }

private:
    struct Entry {
        Delegate* delegate = nullptr;
    };
    using Entries = DeferredList<Entry>;

    Entries entries_;
};

}  // namespace eng
