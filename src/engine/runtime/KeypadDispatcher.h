#pragma once

#include "engine/runtime/DelegateList.h"

namespace eng {

// A receiver of the device keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // The back key was pressed.
    virtual void onKeyBack() {}
    // The menu key was pressed.
    virtual void onKeyMenu() {}
};

// Hands the back and menu keys to every registered receiver in order of registration.
// Changes made during a dispatch take effect after it.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Registers a receiver (once).
    void addDelegate(KeypadDelegate* delegate);
    // Unregisters a receiver.
    void removeDelegate(KeypadDelegate* delegate);
    // Unregisters everybody.
    void removeAllDelegates();
    // Whether the receiver is registered.
    bool isRegistered(const KeypadDelegate* delegate) const;
    // The back key to every receiver.
    void dispatchBackKey();
    // The menu key to every receiver.
    void dispatchMenuKey();

private:
    DelegateList<KeypadDelegate> delegates_;
};

}  // namespace eng
