#pragma once

#include <string>

#include "io/IO_Encoding.h"
#include "io/IO_OutputDataStream.h"

// Writes text character by character and line by line to a data stream (not owned), starting
// with the encoding's byte-order mark. Line ends go out as carriage return plus line feed. It
// writes only through its own sink; the sink pointer of the data-stream base stays null.
class IO_OutputTextStream : public IO_OutputDataStream {
public:
    IO_OutputTextStream() = default;
    ~IO_OutputTextStream() override;

    // Writes to sink in encoding 1 to 4, first writing the mark of codes 2 to 4; false for a
    // null sink, another code or a refused mark byte.
    bool Open(IO_OutputDataStream* sink, int encoding);

    // Forgets the sink; the encoding returns to 5.
    void Close();

    // The encoding in use (5 while closed).
    int GetEncode() const { return encoding_; }

    // The sink's byte write, or -1 while closed.
    int Write(int byte) override;

    // The sink's block write, or -1 while closed.
    int Write(const void* buffer, int count) override;

    // The sink's output size, or -1 while closed.
    int GetOutputSize() override;

    // Writes one character; throws IO_Exception(4) if it cannot be encoded.
    void WriteChar(wchar_t c);

    // Writes count characters in order; the first failure throws IO_Exception(4).
    void WriteChars(const wchar_t* text, int count);

    // Writes the line's characters and then a line end.
    void WriteLine(const std::wstring& line);

private:
    IO_OutputDataStream* textSink_ = nullptr;
    int encoding_ = IO_Encoding::kDetect;
};
