/*
 * Keeps an ordered list of object pointers, holding one retain for each entry, so an object added
 * twice is retained twice. Removal takes the entry out of the list before releasing it, because a
 * release may run a destructor that comes back to this array.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace eng {

Array* Array::create() {
    return autoreleased(new Array);
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* array = new Array;
    array->items_.reserve(capacity);
    return autoreleased(array);
}

Array::~Array() {
    removeAllObjects();
}

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

Ref* Array::lastObject() const {
    return items_.empty() ? nullptr : items_.back();
}

bool Array::containsObject(const Ref* object) const {
    return indexOfObject(object) != npos;
}

std::size_t Array::indexOfObject(const Ref* object) const {
    // Compares addresses, not contents.
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? npos : static_cast<std::size_t>(it - items_.begin());
}

void Array::addObject(Ref* object) {
    if (!object)
        return;
    object->retain();
    items_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object)
        return;
    object->retain();
    // An index past the end appends: 9 in a list of 3 inserts at 3.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                  object);
}

void Array::removeObject(Ref* object) {
    // An absent object gives npos, which the range check in removeObjectAtIndex() ignores.
    removeObjectAtIndex(indexOfObject(object));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size())
        return;
    Ref* object = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();  // after erasing: a destructor may look at this array
}

void Array::removeLastObject() {
    if (!items_.empty())
        removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The list is already empty when the releases run, and objects added meanwhile go into the new
    // list.
    old.swap(items_);
    for (Ref* object : old)
        object->release();
}

}  // namespace eng
