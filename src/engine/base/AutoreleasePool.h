#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Objects whose release is postponed to the end of the frame, so that create() can return an
// object nobody owns yet. The director drains the pool once per frame after drawing.
class AutoreleasePool {
public:
    // The running engine's pool.
    static AutoreleasePool* instance();

    // Releases what is still queued.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // Queues one release of the object.
    void addObject(Ref* object);
    // Releases every queued object (objects queued while draining are released too).
    void drain();
    // Number of queued releases.
    std::size_t size() const { return objects_.size(); }
    // Whether the object has at least one queued release.
    bool contains(const Ref* object) const;

private:
    friend class Engine;
    AutoreleasePool() = default;

    std::vector<Ref*> objects_;
};

}  // namespace eng
