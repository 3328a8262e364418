#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
// One thread: a plain counter is enough.
long gLiveRefs = 0;
}  // namespace

Ref::Ref() {
    ++gLiveRefs;
}

Ref::~Ref() {
    --gLiveRefs;
}

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of an object being destroyed");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release below zero");
    if (referenceCount_ == 0) {
        // Release builds: the object is already being destroyed; a second delete would be worse.
        warnMisuse("release of an object that has no reference left");
        return;
    }
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance()->addObject(this);
    return this;
}

long Ref::liveCount() {
    return gLiveRefs;
}

}  // namespace eng
