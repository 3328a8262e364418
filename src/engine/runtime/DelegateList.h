// Receivers registered in order, each called in turn, with changes made during a call round
// taking effect after it. Receivers that are engine objects are retained while registered, so
// one may unregister itself (and be released) from inside its own callback.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

template <class Delegate>
class DelegateList {
public:
    DelegateList() = default;
    ~DelegateList() { removeAll(); }
    DelegateList(const DelegateList&) = delete;
    DelegateList& operator=(const DelegateList&) = delete;

    // Registers a receiver (once); one added during a round is first called in the next.
    void add(Delegate* delegate) {
        if (!delegate || contains(delegate))
            return;
        Ref* ref = dynamic_cast<Ref*>(delegate);
        if (ref)
            ref->retain();
        entries_.push_back({delegate, ref, false});
    }
    // Unregisters a receiver; during a round it is not called again.
    void remove(Delegate* delegate) {
        for (Entry& e : entries_) {
            if (e.delegate == delegate)
                e.removed = true;
        }
        if (dispatching_ == 0)
            compact();
    }
    // Unregisters everybody.
    void removeAll() {
        for (Entry& e : entries_)
            e.removed = true;
        if (dispatching_ == 0)
            compact();
    }
    // Whether the receiver is registered.
    bool contains(const Delegate* delegate) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
    }
    // Whether anybody is registered.
    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(),
                            [](const Entry& e) { return !e.removed; });
    }
    // Calls `call(delegate)` for every receiver registered when the round starts.
    template <class F>
    void forEach(F call) {
        ++dispatching_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].removed)
                call(entries_[i].delegate);
        }
        if (--dispatching_ == 0)
            compact();
    }

private:
    struct Entry {
        Delegate* delegate;
        Ref* ref;  // retained when the receiver is an engine object
        bool removed;
    };

    void compact() {
        std::vector<Ref*> releases;
        std::erase_if(entries_, [&](const Entry& e) {
            if (e.removed && e.ref)
                releases.push_back(e.ref);
            return e.removed;
        });
        // Released after the list is consistent: a destructor may register or unregister.
        for (Ref* r : releases)
            r->release();
    }

    std::vector<Entry> entries_;
    int dispatching_ = 0;
};

}  // namespace eng
