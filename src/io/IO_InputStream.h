#pragma once

// A source of bytes that may also be able to seek and peek. Byte-level operations report
// trouble through their results (-1, 0 or a short count) and never throw.
class IO_InputStream {
public:
    // Seek origins, the same values as the standard buffered-file seek.
    static constexpr int kSeekSet = 0;
    static constexpr int kSeekCur = 1;
    static constexpr int kSeekEnd = 2;

    virtual ~IO_InputStream();

    // The next byte as 0..255, or -1 when no byte is available.
    virtual int Read() = 0;

    // Reads up to count bytes into buffer; returns the number stored.
    virtual int Read(void* buffer, int count);

    // The next byte without consuming it (given back only if the stream can seek).
    virtual int PeekRead();

    // Copies up to count upcoming bytes without consuming them; returns the number copied.
    virtual int PeekRead(void* buffer, int count);

    // Moves the position; returns the new position or -1 when not supported.
    virtual int Seek(int offset, int origin);

    // The current position, or -1 when not supported.
    virtual int GetPosition();

    // The total number of bytes, or -1 when not supported.
    virtual int GetInputSize();

    // Skips count bytes; returns the new position or -1 when not supported.
    virtual int Skip(int count);
};
