#pragma once

// Encoding codes shared by the string operations of the data streams and by the text streams.
struct IO_Encoding {
    static constexpr int kASCII = 1;             // one byte per character, its low 8 bits
    static constexpr int kUNICODE = 2;           // UTF-16 little-endian, one unit per character
    static constexpr int kBigEndianUNICODE = 3;  // UTF-16 big-endian, one unit per character
    static constexpr int kUTF8 = 4;              // UTF-8, at most three bytes per character
    static constexpr int kDetect = 5;            // decided from a byte-order mark (input only)
};
