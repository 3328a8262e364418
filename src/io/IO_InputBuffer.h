#pragma once

#include "io/IO_InputStream.h"

// An input stream over a block of memory the caller owns; the block is never copied or freed.
class IO_InputBuffer final : public IO_InputStream {
public:
    IO_InputBuffer() = default;
    IO_InputBuffer(const IO_InputBuffer&) = delete;
    IO_InputBuffer& operator=(const IO_InputBuffer&) = delete;
    ~IO_InputBuffer() override;

    // Reads from block (size bytes) from position 0; false for a null block.
    bool Open(const void* block, int size);

    // Forgets the block; size and position return to 0.
    void Close();

    // The first byte of the block.
    const unsigned char* GetBase() const { return block_; }

    // The byte at the current position.
    const unsigned char* GetBuffer() const { return block_ + cursor_; }

    // The byte at the position (advancing), or -1 at the end.
    int Read() override {
        if (cursor_ >= length_) {
            return -1;
        }
        return block_[cursor_++];
    }

    // Copies up to count bytes and advances; 0 at the end.
    int Read(void* buffer, int count) override;

    // Moves the position, clamped to 0..size; returns it (-1 for an unknown origin).
    int Seek(int offset, int origin) override;

    // The current position.
    int GetPosition() override { return cursor_; }

    // The number of bytes in the block.
    int GetInputSize() override { return length_; }

private:
    const unsigned char* block_ = nullptr;
    int length_ = 0;
    int cursor_ = 0;
};
