/*
 * Queues objects and gives them their postponed release in batches; one queued twice is released
 * twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/runtime/Engine.h"

namespace eng {

AutoreleasePool* AutoreleasePool::instance() {
    return Engine::instance()->autoreleasePool();
}

AutoreleasePool::~AutoreleasePool() {
    drain();
}

void AutoreleasePool::addObject(Ref* object) {
    if (object)
        objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; keep going until nothing is queued.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Taking the queue away first lets a destructor call addObject() without disturbing the
        // loop below.
        batch.swap(objects_);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
