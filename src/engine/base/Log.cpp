/*
 * Counts each misuse warning before printing it, in one process-wide counter without a lock.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace eng {

namespace {
int gMisuseWarnings = 0;
}

void warnMisuse(const std::string& message) {
    ++gMisuseWarnings;
    std::fprintf(stderr, "warning: %s\n", message.c_str());
}

int misuseWarningCount() {
    return gMisuseWarnings;
}

}  // namespace eng
