/*
 * Forwards registration and both device keys to a DelegateList, which holds the receivers and
 * walks them; the dispatcher keeps no other state.
 */
#include "engine/runtime/KeypadDispatcher.h"

namespace eng {

KeypadDispatcher::~KeypadDispatcher() = default;

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    delegates_.add(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    delegates_.remove(delegate);
}

void KeypadDispatcher::removeAllDelegates() {
    delegates_.removeAll();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return delegates_.contains(delegate);
}

// Reaches every receiver, with no way for one to consume the key; those without an override run
// the empty default.
void KeypadDispatcher::dispatchBackKey() {
    delegates_.forEach([](KeypadDelegate* d) { d->onKeyBack(); });
}

void KeypadDispatcher::dispatchMenuKey() {
    delegates_.forEach([](KeypadDelegate* d) { d->onKeyMenu(); });
}

}  // namespace eng
