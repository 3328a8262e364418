#pragma once

#include <cstdio>
#include <string>

#include "io/IO_OutputStream.h"

// An output stream over a file opened for binary writing (truncated on open). While closed
// every operation answers its failure result instead of touching a file.
class IO_OutputFile final : public IO_OutputStream {
public:
    IO_OutputFile() = default;
    IO_OutputFile(const IO_OutputFile&) = delete;
    IO_OutputFile& operator=(const IO_OutputFile&) = delete;
    ~IO_OutputFile() override;

    // Closes any open file and creates path (encoded as UTF-8) for writing; whether it opened.
    bool Open(const std::wstring& path);

    // Closes the file if one is open.
    void Close();

    // Writes one byte; 1 on success, 0 on failure or while closed.
    int Write(int byte) override;

    // Writes count bytes; the number written (0 for a null buffer or a zero count).
    int Write(const void* buffer, int count) override;

    // Flushes the file's buffer; false on failure or while closed.
    bool Flush();

    // The file's size, measured at its end; -1 while closed.
    int GetOutputSize() override;

private:
    std::FILE* file_ = nullptr;
};
