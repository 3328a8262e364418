#pragma once

#include <mutex>
#include <set>
#include <string>

namespace eng {

// Prints "warning: <message>" on stderr the first time a given message is seen in this engine
// run, so a resource that is missing every frame is reported once rather than flooding the log.
// With no engine running (a texture outliving the last shutdown) the message is just printed.
void resourceWarning(const std::string& message);

// The warnings of one engine run: each message is printed once. Loaders warn from worker threads
// too (atlas pages decode side by side), hence the lock.
class ResourceWarnings {
public:
    // The running engine's warnings.
    static ResourceWarnings* instance();

    ResourceWarnings(const ResourceWarnings&) = delete;
    ResourceWarnings& operator=(const ResourceWarnings&) = delete;

    // Prints the message unless it was printed before in this run.
    void warn(const std::string& message);

private:
    friend class Engine;
    ResourceWarnings() = default;

    std::mutex mutex_;
    std::set<std::string> printed_;
};

}  // namespace eng
