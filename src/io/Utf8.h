#pragma once

#include <cstdint>

namespace io_detail {

// The number of UTF-8 bytes a character takes: its low 16 bits, with 0 in two bytes so that
// encoded text never holds a zero byte.
inline int utf8Length(uint32_t c) {
    c &= 0xFFFF;
    if (c == 0 || c >= 0x80) {
        return c < 0x800 ? 2 : 3;
    }
    return 1;
}

// Writes the UTF-8 form of a character's low 16 bits to out; returns the number of bytes.
inline int encodeUtf8(uint32_t c, unsigned char* out) {
    c &= 0xFFFF;
    if (c != 0 && c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
}

// The number of continuation bytes a lead byte announces, or -1 for a byte that cannot lead.
inline int utf8Continuations(int lead) {
    if (lead < 0x80) {
        return 0;
    }
    if (lead < 0xC0) {
        return -1;
    }
    if (lead < 0xE0) {
        return 1;
    }
    if (lead < 0xF0) {
        return 2;
    }
    return -1;
}

inline bool isUtf8Continuation(int byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace io_detail
