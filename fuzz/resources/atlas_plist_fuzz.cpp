// Arbitrary bytes as an atlas property list: the reader must answer without crashing, with at
// most one warning for the whole list, and every frame it accepts must carry numbers that
// drawing can use (finite, sizes not negative). The rectangle and point parsers are fed the
// same bytes directly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/resources/AtlasPlist.h"
#include "engine/resources/Warn.h"

namespace {

int gWarnings = 0;

bool finite(const eng::Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Equal, or both not a number.
bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool usableSize(const eng::Size& s) {
    return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height >= 0;
}

}  // namespace

// The harness's own warning sink: counted, not printed, so the run is quiet and the count can
// be checked per input.
namespace eng {
void resourceWarning(const std::string& message) {
    if (message.empty()) {
        std::abort();  // a warning always says something
    }
    ++gWarnings;
}
}  // namespace eng

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    gWarnings = 0;
    const auto atlas = eng::parseAtlasPlist(text, "fuzz.plist");
    if (gWarnings > 1) {
        std::abort();  // one damaged list, one line
    }
    if (atlas) {
        for (const eng::AtlasFrameInfo& frame : atlas->frames) {
            if (!finite(frame.rect.origin) || !usableSize(frame.rect.size) ||
                !finite(frame.offset) || !usableSize(frame.sourceSize)) {
                std::abort();
            }
        }
    } else if (gWarnings != 1) {
        std::abort();  // a refused list is always named
    }

    // Both parsers read numbers in order of appearance: a text that is a rectangle is also a
    // point, the rectangle's origin.
    eng::Rect rect;
    eng::Point point;
    const bool isRect = eng::parsePlistRect(text, rect);
    const bool isPoint = eng::parsePlistPoint(text, point);
    if (isRect && (!isPoint || !same(point.x, rect.origin.x) || !same(point.y, rect.origin.y))) {
        std::abort();
    }
    return 0;
}
