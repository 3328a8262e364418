#pragma once

#include <string>

#include "io/IO_Encoding.h"

class IO_OutputDataStream;

// Encodes characters to a data stream. Characters are taken as 16-bit values. The string
// forms write no terminator; a refused write throws IO_Exception(3) from the data stream.
class IO_CharEncoder : public IO_Encoding {
public:
    // Writes the low 8 bits of each character as one block.
    static bool WriteASCII(IO_OutputDataStream* stream, const std::wstring& text);

    // Writes each character as two bytes, low byte first.
    static bool WriteUNICODE(IO_OutputDataStream* stream, const std::wstring& text);

    // Writes each character as two bytes, high byte first.
    static bool WriteBigEndianUNICODE(IO_OutputDataStream* stream, const std::wstring& text);

    // Writes a 16-bit big-endian byte count and the UTF-8 bytes as one block; more than 65535
    // bytes throws IO_Exception(2) before anything is written.
    static bool WriteUTF8(IO_OutputDataStream* stream, const std::wstring& text);

    // Writes one character, a line feed as carriage return plus line feed; false for an
    // unsupported code or a null stream.
    static bool WriteChar(IO_OutputDataStream* stream, int encoding, wchar_t c);
};
