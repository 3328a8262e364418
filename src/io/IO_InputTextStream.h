#pragma once

#include <string>

#include "io/IO_Encoding.h"
#include "io/IO_InputDataStream.h"

// Reads text character by character and line by line from a data stream (not owned), in a
// fixed encoding or one detected from a byte-order mark. It reads only through its own source;
// the source pointer of the data-stream base stays null.
class IO_InputTextStream : public IO_InputDataStream {
public:
    IO_InputTextStream() = default;
    ~IO_InputTextStream() override;

    // Reads from source in encoding 1 to 4, or detects it (code 5); false for a null source or
    // when detection fails.
    bool Open(IO_InputDataStream* source, int encoding);

    // Forgets the source; the encoding returns to 5.
    void Close();

    // The encoding in use (5 while closed).
    int GetEncode() const { return encoding_; }

    // The source's next byte, or -1 while closed.
    int Read() override;

    // The source's block read, or -1 while closed.
    int Read(void* buffer, int count) override;

    // The source's seek, or -1 while closed.
    int Seek(int offset, int origin) override;

    // The source's position, or -1 while closed.
    int GetPosition() override;

    // The source's size, or -1 while closed.
    int GetInputSize() override;

    // One character, line ends as one line feed; throws IO_Exception(4) if it cannot be decoded.
    wchar_t ReadChar();

    // Reads count characters into buffer; returns count.
    int ReadChars(wchar_t* buffer, int count);

    // The characters before the next line feed; throws IO_Exception(-1) if the input ends first.
    std::wstring ReadLine();

private:
    // Sets encoding_ from a byte-order mark at the source's position, skipping the mark.
    bool detectEncoding(IO_InputDataStream* source);

    IO_InputDataStream* textSource_ = nullptr;
    int encoding_ = IO_Encoding::kDetect;
};
