/*
 * A string-keyed map that owns one reference to each stored object, taken in setObject and given
 * back on replacement, removal or destruction. The map reaches its new state before a release,
 * because that release may run a destructor that calls back in.
 */
#include "engine/base/Dictionary.h"

namespace eng {

Dictionary* Dictionary::create() {
    return autoreleased(new Dictionary);
}

Dictionary::~Dictionary() {
    removeAllObjects();
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old object goes, so storing an object again under its own key cannot
    // destroy it.
    object->retain();
    Ref*& slot = items_[key];
    Ref* old = slot;
    slot = object;
    if (old)
        old->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end())
        return;
    Ref* old = it->second;
    items_.erase(it);
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> old;
    // Emptied by the swap first, so code run by the releases finds no half-released entries.
    old.swap(items_);
    for (auto& [key, object] : old)
        object->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (const auto& [key, object] : items_)
        keys.push_back(key);
    return keys;
}

}  // namespace eng
