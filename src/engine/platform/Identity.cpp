#include "engine/platform/Identity.h"

namespace eng {

namespace {

Identity& current() {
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
