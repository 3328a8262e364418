#pragma once

// A temporary asset folder holding animation files written by SpxWriter, plus loading helpers.
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "helpers/SpxWriter.h"
#include "spx/spx.h"
#include "support/AssetFolder.h"

namespace spx_test {

class SpxAssets : public qm_test::AssetFolder {
public:
    SpxAssets() { SPX_Manager::purgeSharedSpriteManager(); }
    ~SpxAssets() {
        SPX_Manager::purgeSharedSpriteManager();
        eng::AutoreleasePool::instance()->drain();
    }

    // Writes the file under name.
    void put(const std::string& name, const File& f) const { writeBytes(name, bytes(f)); }

    // A fresh data object loaded from name, or null; result gets the loader's code.
    eng::RefPtr<SPX_Data> load(const std::string& name, int* result = nullptr) const {
        eng::RefPtr<SPX_Data> data;
        auto* raw = new SPX_Data();
        data = raw;
        raw->release();
        const int code = data->ReadData(name.c_str());
        if (result != nullptr) {
            *result = code;
        }
        return data;
    }
};

}  // namespace spx_test
