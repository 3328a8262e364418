#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Ref;

// Named broadcasts inside the process ("event_come_to_foreground"). Observers are not
// retained: an observer removes itself before it goes away.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    // The running engine's centre.
    static NotificationCenter* instance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `callback` whenever `name` is posted (with `sender` set, only for that sender).
    void addObserver(const void* observer, Callback callback, const std::string& name,
                     Ref* sender = nullptr);
    // Stops the observer's callbacks for the name.
    void removeObserver(const void* observer, const std::string& name);
    // Stops every callback of the observer.
    void removeAllObservers(const void* observer);
    // Calls the observers of the name, in order of registration; observers added or removed
    // during a post take effect after it.
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Number of observers of the name.
    std::size_t observerCount(const std::string& name) const;

private:
    friend class Engine;
    NotificationCenter() = default;

    struct Observer {
        const void* observer;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace eng
