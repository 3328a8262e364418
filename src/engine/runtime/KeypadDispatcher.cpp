#include "engine/runtime/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

KeypadDispatcher::~KeypadDispatcher() {
    removeAllDelegates();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate))
        return;
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref)
        ref->retain();
    // Appended even during a dispatch: the dispatch only walks the entries it started with.
    entries_.push_back({delegate, ref, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (Entry& e : entries_) {
        if (e.delegate == delegate && !e.removed)
            e.removed = true;
    }
    if (dispatching_ == 0)
        compact();
}

void KeypadDispatcher::removeAllDelegates() {
    for (Entry& e : entries_)
        e.removed = true;
    if (dispatching_ == 0)
        compact();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

void KeypadDispatcher::compact() {
    std::vector<Ref*> releases;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.removed && e.ref)
            releases.push_back(e.ref);
        return e.removed;
    });
    for (Ref* r : releases)
        r->release();
}

template <class F>
void KeypadDispatcher::dispatch(F call) {
    ++dispatching_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed)
            continue;
        call(entries_[i].delegate);
    }
    if (--dispatching_ == 0)
        compact();
}

void KeypadDispatcher::dispatchBackKey() {
    dispatch([](KeypadDelegate* d) { d->onKeyBack(); });
}

void KeypadDispatcher::dispatchMenuKey() {
    dispatch([](KeypadDelegate* d) { d->onKeyMenu(); });
}

}  // namespace eng
