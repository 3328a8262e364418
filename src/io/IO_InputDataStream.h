#pragma once

#include <cstdint>
#include <string>

#include "io/IO_InputBuffer.h"
#include "io/IO_InputStream.h"

// A filter that reads big-endian typed values from another stream (not owned). Its byte
// operations forward to that stream so further filters can stack on it.
class IO_InputDataStream : public IO_InputStream {
public:
    IO_InputDataStream() = default;
    IO_InputDataStream(const IO_InputDataStream&) = delete;
    IO_InputDataStream& operator=(const IO_InputDataStream&) = delete;
    ~IO_InputDataStream() override;

    // Reads from source from now on; false for a null source.
    bool Open(IO_InputStream* source);

    // Forgets the source; it is not destroyed.
    void Close();

    // The source's next byte, or -1 while closed.
    int Read() override { return source_ != nullptr ? source_->Read() : -1; }

    // The source's block read, or -1 while closed.
    int Read(void* buffer, int count) override;

    // The source's seek, or -1 while closed.
    int Seek(int offset, int origin) override;

    // The source's position, or -1 while closed.
    int GetPosition() override;

    // The source's size, or -1 while closed.
    int GetInputSize() override;

    // One byte 0..255; throws IO_Exception(-1) at the end of input.
    int ReadByte();

    // A big-endian signed 16-bit value; throws IO_Exception(-1) if incomplete.
    short ReadShort();

    // A big-endian signed 32-bit value; throws IO_Exception(-1) if incomplete.
    int ReadInt();

    // A big-endian signed 64-bit value; throws IO_Exception(-1) if incomplete.
    int64_t ReadInt64();

    // Exactly count bytes into buffer; throws IO_Exception(-1) if fewer arrive.
    void ReadFull(void* buffer, int count);

    // One string in encoding 1 to 4; throws IO_Exception(4) for another code or a failed decode.
    std::wstring ReadString(int encoding);

private:
    // The byte read a typed read makes: this stream's Read(), taken without the two virtual
    // hops when it is known to end in a memory buffer's read.
    int nextByte() { return memory_ != nullptr ? memory_->Read() : Read(); }

    IO_InputStream* source_ = nullptr;
    // The source when it is a memory buffer and this object's Read() is the plain forwarding
    // one (not a subclass's), so that calling the buffer directly is the same call.
    IO_InputBuffer* memory_ = nullptr;
};
