#pragma once

namespace eng {

// Intrusive reference count shared by every engine object. A new object holds one reference;
// the object deletes itself when the last one is released.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference and deletes the object when none is left.
    void release();
    // Hands one reference to the autorelease pool, which drops it at the next drain.
    Ref* autorelease();
    // The current number of references.
    unsigned referenceCount() const { return referenceCount_; }

    // Number of engine objects alive in the process (leak checks in tests).
    static long liveCount();

protected:
    Ref();

private:
    unsigned referenceCount_ = 1;
};

// Autoreleases a freshly created object and returns it with its own type.
template <class T>
T* autoreleased(T* object) {
    if (object)
        object->autorelease();
    return object;
}

}  // namespace eng
