#include "engine/platform/Identity.h"

namespace eng {

namespace {

Identity& current() {
    // Per process, not per engine run: the program sets it once, before any engine starts.
    static Identity value;
    return value;
}

}  // namespace

void setIdentity(const Identity& identity) {
    current() = identity;
}

const Identity& identity() {
    return current();
}

}  // namespace eng
