// Resource lookup through the engine's file utility and the engine clock in milliseconds.
#include "spx/GE_Engine.h"

#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/resources/FileUtils.h"
#include "io/GE_Path.h"

bool GE_GetResourcePath(const std::wstring& name, std::wstring& out) {
    // A character beyond 255 has no one-byte form; keeping its low 8 bits would look up a
    // different name (even one with a '/' or '.' in it).
    for (const wchar_t c : name) {
        if (static_cast<uint32_t>(c) > 0xFF) {
            return false;
        }
    }
    const std::string full = eng::FileUtils::instance().fullPathForFilename(GE_U2A(name));
    if (full.empty()) {
        return false;
    }
    out = GE_A2U(full);
    return true;
}

int GE_GetTime() {
    // Wraps in 32 bits: callers only ever compare differences.
    return static_cast<int>(static_cast<uint32_t>(eng::Clock::instance()->milliseconds()));
}
