#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// An ordered list of engine objects that retains what it holds.
class Array : public Ref {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A new empty array, autoreleased.
    static Array* create();
    // A new empty array with room for `capacity` objects, autoreleased.
    static Array* createWithCapacity(std::size_t capacity);
    ~Array() override;

    // Number of objects.
    std::size_t count() const { return items_.size(); }
    // The object at `index`, or null when out of range.
    Ref* objectAtIndex(std::size_t index) const;
    // The last object, or null when empty.
    Ref* lastObject() const;
    // Whether the object is in the array.
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or npos.
    std::size_t indexOfObject(const Ref* object) const;

    // Appends (and retains) the object; null is ignored.
    void addObject(Ref* object);
    // Inserts (and retains) the object before `index` (clamped to the end).
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence of the object.
    void removeObject(Ref* object);
    // Removes the object at `index`; out of range is ignored.
    void removeObjectAtIndex(std::size_t index);
    // Removes the last object.
    void removeLastObject();
    // Removes every object.
    void removeAllObjects();

    // Iteration over the held objects.
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }

private:
    Array() = default;
    std::vector<Ref*> items_;
};

}  // namespace eng
