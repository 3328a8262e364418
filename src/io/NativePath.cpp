/*
 * Turns each wide character into one to four UTF-8 bytes, chosen by its value. A false return
 * leaves the characters encoded so far in out, so callers must use out only after true.
 */
#include "io/NativePath.h"

#include <cstdint>

namespace io_detail {

bool toNativePath(const std::wstring& wide, std::string& out) {
    out.clear();
    out.reserve(wide.size());
    for (const wchar_t ch : wide) {
        const uint32_t c = static_cast<uint32_t>(ch);
        if (c == 0 || c > 0x10FFFF) {
            return false;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

}  // namespace io_detail
