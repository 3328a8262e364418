#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Engine objects under string keys; retains what it holds. Keys iterate in sorted order.
class Dictionary : public Ref {
public:
    // A new empty dictionary, autoreleased.
    static Dictionary* create();
    ~Dictionary() override;

    // Number of entries.
    std::size_t count() const { return items_.size(); }
    // The object under `key`, or null.
    Ref* objectForKey(const std::string& key) const;
    // Stores (and retains) the object under `key`, replacing what was there; null removes.
    void setObject(Ref* object, const std::string& key);
    // Removes the entry under `key`, if any.
    void removeObjectForKey(const std::string& key);
    // Removes every entry.
    void removeAllObjects();
    // Every key, sorted.
    std::vector<std::string> allKeys() const;

    std::map<std::string, Ref*>::const_iterator begin() const { return items_.begin(); }
    std::map<std::string, Ref*>::const_iterator end() const { return items_.end(); }

private:
    Dictionary() = default;
    std::map<std::string, Ref*> items_;
};

}  // namespace eng
