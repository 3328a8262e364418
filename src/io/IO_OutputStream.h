#pragma once

// A sink of bytes. Byte-level operations report trouble through their results and never throw.
class IO_OutputStream {
public:
    virtual ~IO_OutputStream();

    // Writes the low 8 bits of byte; returns 1 on success.
    virtual int Write(int byte) = 0;

    // Writes count bytes from buffer; returns the number written.
    virtual int Write(const void* buffer, int count);

    // The number of bytes written so far, or -1 when not supported.
    virtual int GetOutputSize();
};
