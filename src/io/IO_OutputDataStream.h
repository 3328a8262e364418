#pragma once

#include <cstdint>
#include <string>

#include "io/IO_OutputStream.h"

// A filter that writes big-endian typed values to another stream (not owned). Its byte
// operations forward to that stream so further filters can stack on it.
class IO_OutputDataStream : public IO_OutputStream {
public:
    IO_OutputDataStream() = default;
    IO_OutputDataStream(const IO_OutputDataStream&) = delete;
    IO_OutputDataStream& operator=(const IO_OutputDataStream&) = delete;
    ~IO_OutputDataStream() override;

    // Writes to sink from now on; false for a null sink.
    bool Open(IO_OutputStream* sink);

    // Forgets the sink; it is not destroyed.
    void Close();

    // The sink's byte write, or -1 while closed.
    int Write(int byte) override;

    // The sink's block write, or -1 while closed.
    int Write(const void* buffer, int count) override;

    // The sink's output size, or -1 while closed.
    int GetOutputSize() override;

    // Writes one byte; throws IO_Exception(3) if refused. Ignored while closed.
    void WriteByte(char value);

    // Writes a big-endian 16-bit value; throws IO_Exception(3) at the first refused byte.
    void WriteShort(short value);

    // Writes a big-endian 32-bit value; throws IO_Exception(3) at the first refused byte.
    void WriteInt(int value);

    // Writes a big-endian 64-bit value; throws IO_Exception(3) at the first refused byte.
    void WriteInt64(int64_t value);

    // Writes count bytes as one block; throws IO_Exception(3) unless all are taken.
    void WriteFull(const void* buffer, int count);

    // Writes text in encoding 1 to 4; throws IO_Exception(4) for another code or a failed encode.
    void WriteString(const std::wstring& text, int encoding);

private:
    // Writes the low `bytes` bytes of value, most significant first, straight to the sink.
    void writeBigEndian(uint64_t value, int bytes);

    IO_OutputStream* sink_ = nullptr;
};
