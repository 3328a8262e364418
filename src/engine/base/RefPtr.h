#pragma once

#include <utility>

namespace eng {

// Owning pointer for engine objects held by C++ members: retains on acquire, releases on drop.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a raw pointer
        if (ptr_)
            ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.ptr_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(ptr_, std::exchange(other.ptr_, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Replaces the held object (retaining the new one before releasing the old one).
    void reset(T* object = nullptr) {
        if (object)
            object->retain();
        T* old = std::exchange(ptr_, object);
        if (old)
            old->release();
    }
    // The held object, or null.
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }  // NOLINT: lets a RefPtr be passed where T* is expected

private:
    T* ptr_ = nullptr;
};

}  // namespace eng
