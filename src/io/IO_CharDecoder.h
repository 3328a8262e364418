#pragma once

#include <string>

#include "io/IO_Encoding.h"

class IO_InputDataStream;

// Decodes characters from a data stream. Characters are 16-bit values: UTF-16 has no
// surrogate pairs and UTF-8 sequences are one to three bytes. End of input inside a string
// or character throws IO_Exception(-1) from the byte readers.
class IO_CharDecoder : public IO_Encoding {
public:
    // Appends bytes as characters until byte 0 or 10, or 13 (whose following byte is skipped).
    static bool ReadASCII(IO_InputDataStream* stream, std::wstring& out);

    // Appends little-endian 16-bit units until 0 or 10, or 13 (the next unit is skipped).
    static bool ReadUNICODE(IO_InputDataStream* stream, std::wstring& out);

    // Appends big-endian 16-bit units until 0 or 10, or 13 (the next unit is skipped).
    static bool ReadBigEndianUNICODE(IO_InputDataStream* stream, std::wstring& out);

    // Appends a UTF-8 string given as a 16-bit big-endian byte count and that many bytes;
    // a malformed sequence throws IO_Exception(2).
    static bool ReadUTF8(IO_InputDataStream* stream, std::wstring& out);

    // Reads one character in the given encoding, a carriage return (with or without its line
    // feed) arriving as one line feed; false for a malformed sequence or unsupported code.
    static bool ReadChar(IO_InputDataStream* stream, int encoding, wchar_t& out);
};
