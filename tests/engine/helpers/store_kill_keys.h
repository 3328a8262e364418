#pragma once

// The keys the store's kill test writes, shared by the test and its child program: as many as
// the game's full save, of every type, each holding the number of the flush that wrote it. The
// texts are padded so the save spans several pages of the file: a checkpoint then writes several,
// and a kill can land between them.
#include <string>
#include <vector>

#include "engine/resources/UserDefault.h"

namespace qm_test {

inline const std::vector<std::string>& killTestKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 70; ++i) {
            k.push_back("key" + std::to_string(i));
        }
        return k;
    }();
    return keys;
}

// Key i of every group of four is an int, a float, a double or a string.
inline void writeFlushNumber(eng::UserDefault& store, int flush) {
    const auto& keys = killTestKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        switch (i % 4) {
            case 0:
                store.setIntegerForKey(keys[i], flush);
                break;
            case 1:
                store.setFloatForKey(keys[i], static_cast<float>(flush));
                break;
            case 2:
                store.setDoubleForKey(keys[i], flush + 0.5);
                break;
            default:
                store.setStringForKey(keys[i], std::to_string(flush) + std::string(300, '.'));
                break;
        }
    }
}

// The flush number key i holds, or -1 when the key is absent.
inline long long readFlushNumber(const eng::UserDefault& store, std::size_t i) {
    const std::string& key = killTestKeys()[i];
    switch (i % 4) {
        case 0:
            return store.getIntegerForKey(key, -1);
        case 1:
            return static_cast<long long>(store.getFloatForKey(key, -1.0f));
        case 2: {
            double d = store.getDoubleForKey(key, -1.0);
            return d < 0 ? -1 : static_cast<long long>(d - 0.5);
        }
        default:
            return std::stoll(store.getStringForKey(key, "-1"));
    }
}

}  // namespace qm_test
