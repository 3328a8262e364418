#pragma once

#include "io/IO_InputStream.h"
#include "io/IO_OutputStream.h"

// A fixed-size ring of bytes that is an input and an output stream at once: writes append at
// the newest end, reads take from the oldest. Every byte of the storage is used.
class IO_CircularBuffer final : public IO_InputStream, public IO_OutputStream {
public:
    IO_CircularBuffer() = default;
    IO_CircularBuffer(const IO_CircularBuffer&) = delete;
    IO_CircularBuffer& operator=(const IO_CircularBuffer&) = delete;
    ~IO_CircularBuffer() override;

    // Allocates an empty ring of capacity bytes; false if the storage cannot be obtained.
    bool Open(int capacity);

    // Frees the storage; everything returns to 0.
    void Close();

    // Removes and returns the oldest byte, or -1 when empty.
    int Read() override;

    // Removes up to count of the oldest bytes into buffer; the number removed, -1 when empty.
    int Read(void* buffer, int count) override;

    // The oldest byte without removing it, or -1 when empty.
    int PeekRead() override;

    // Copies up to count of the oldest bytes without removing them; -1 when empty.
    int PeekRead(void* buffer, int count) override;

    // Not supported: -1.
    int Seek(int offset, int origin) override;

    // Not supported: -1.
    int GetPosition() override;

    // The number of bytes stored.
    int GetInputSize() override { return stored_; }

    // Discards up to count of the oldest bytes; always 0.
    int Skip(int count) override;

    // Stores one byte; 1, or -1 when the ring is full.
    int Write(int byte) override;

    // Stores as many of count bytes as fit; the number stored, -1 when the ring is full.
    int Write(const void* buffer, int count) override;

    // The number of bytes stored.
    int GetOutputSize() override { return stored_; }

private:
    // Copies n bytes starting at ring index from into out, wrapping at the end of the storage.
    void copyOut(int from, void* out, int n) const;

    unsigned char* storage_ = nullptr;
    int capacity_ = 0;
    int stored_ = 0;
    int readIndex_ = 0;
    int writeIndex_ = 0;
};
