#pragma once

#include "io/IO_OutputStream.h"

// A growing output stream in memory that owns its storage.
class IO_OutputBuffer final : public IO_OutputStream {
public:
    IO_OutputBuffer() = default;
    IO_OutputBuffer(const IO_OutputBuffer&) = delete;
    IO_OutputBuffer& operator=(const IO_OutputBuffer&) = delete;
    ~IO_OutputBuffer() override;

    // Allocates capacity bytes, empty; false if the storage cannot be obtained. The second
    // argument is accepted for compatibility and not used.
    bool Open(int capacity, int unused = 0);

    // Frees the storage; everything returns to 0.
    void Close();

    // The first byte of the storage.
    unsigned char* GetBase() const { return storage_; }

    // The byte at the current position.
    unsigned char* GetBuffer() const { return storage_ + cursor_; }

    // Stores one byte at the position, growing to twice the capacity when full; returns 1
    // (0 only if the storage could not grow).
    int Write(int byte) override;

    // Stores count bytes at the position, growing once as needed; returns count.
    int Write(const void* buffer, int count) override;

    // Moves the position, clamped to 0..size; returns it (-1 for an unknown origin).
    int Seek(int offset, int origin);

    // The number of valid bytes.
    int GetOutputSize() override { return length_; }

    // Sets the size to n when n fits the capacity; the position stays.
    void SetSize(int n);

    // The number of bytes allocated.
    int GetMaxSize() const { return capacity_; }

    // Reallocates to n bytes (at least 1024 while small), keeping the valid bytes.
    bool Grow(int n);

private:
    unsigned char* storage_ = nullptr;
    int length_ = 0;
    int cursor_ = 0;
    int capacity_ = 0;
};
