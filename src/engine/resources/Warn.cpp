#include "engine/resources/Warn.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {

namespace {

std::mutex& warnMutex() {
    static std::mutex m;
    return m;
}

std::set<std::string>& printed() {
    static std::set<std::string> s;
    return s;
}

}  // namespace

void resourceWarning(const std::string& message) {
    std::lock_guard lock(warnMutex());
    if (!printed().insert(message).second) {
        return;
    }
    std::fprintf(stderr, "warning: %s\n", message.c_str());
    std::fflush(stderr);
}

void resetResourceWarnings() {
    std::lock_guard lock(warnMutex());
    printed().clear();
}

}  // namespace eng
