#pragma once

#include <cstdio>
#include <string>

#include "io/IO_InputStream.h"

// An input stream over a file opened for binary reading. While closed every operation
// answers its failure result (-1, or 0 for block reads) instead of touching a file.
class IO_InputFile final : public IO_InputStream {
public:
    IO_InputFile() = default;
    IO_InputFile(const IO_InputFile&) = delete;
    IO_InputFile& operator=(const IO_InputFile&) = delete;
    ~IO_InputFile() override;

    // Closes any open file and opens path (encoded as UTF-8) for reading; whether it opened.
    bool Open(const std::wstring& path);

    // Closes the file if one is open.
    void Close();

    // One byte 0..255, or -1 at the end of the file, on error or while closed.
    int Read() override;

    // Reads up to count bytes; the number read (0 for a null buffer or a zero count).
    int Read(void* buffer, int count) override;

    // Seeks the file (origin passed through) and returns the resulting position.
    int Seek(int offset, int origin) override;

    // The file's current offset.
    int GetPosition() override;

    // The file's size, measured at its end; -1 while closed.
    int GetInputSize() override;

private:
    std::FILE* file_ = nullptr;
};
