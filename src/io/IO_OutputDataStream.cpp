/*
 * Turns integers, blocks and strings into bytes for another output stream. The integer writers
 * share writeBigEndian, which sends one byte at a time to the sink, while strings go to
 * IO_CharEncoder with this stream as the target. The sink is not owned and must outlive its use
 * here.
 */
#include "io/IO_OutputDataStream.h"

#include "io/IO_CharEncoder.h"
#include "io/IO_Exception.h"

IO_OutputDataStream::~IO_OutputDataStream() {
    Close();
}

bool IO_OutputDataStream::Open(IO_OutputStream* sink) {
    if (sink == nullptr) {
        return false;
    }
    sink_ = sink;
    return true;
}

void IO_OutputDataStream::Close() {
    sink_ = nullptr;
}

int IO_OutputDataStream::Write(int byte) {
    return sink_ != nullptr ? sink_->Write(byte) : -1;
}

int IO_OutputDataStream::Write(const void* buffer, int count) {
    return sink_ != nullptr ? sink_->Write(buffer, count) : -1;
}

int IO_OutputDataStream::GetOutputSize() {
    return sink_ != nullptr ? sink_->GetOutputSize() : -1;
}

void IO_OutputDataStream::writeBigEndian(uint64_t value, int bytes) {
    // While closed, integer writes return without effect, whereas WriteFull gets -1 from Write and
    // throws for a count of 0 or more.
    if (sink_ == nullptr) {
        return;
    }
    // Two bytes use shifts 8 and 0, so 0x1234 goes out as 0x12, then 0x34. A refused byte stops
    // the loop, and the bytes before it stay written.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        if (sink_->Write(static_cast<int>((value >> shift) & 0xFF)) != 1) {
            throw IO_Exception(3);
        }
    }
}

void IO_OutputDataStream::WriteByte(char value) {
    writeBigEndian(static_cast<unsigned char>(value), 1);
}

void IO_OutputDataStream::WriteShort(short value) {
    // The unsigned cast keeps the bit pattern of a negative value: -2 becomes 0xFFFE.
    writeBigEndian(static_cast<uint16_t>(value), 2);
}

void IO_OutputDataStream::WriteInt(int value) {
    writeBigEndian(static_cast<uint32_t>(value), 4);
}

void IO_OutputDataStream::WriteInt64(int64_t value) {
    writeBigEndian(static_cast<uint64_t>(value), 8);
}

void IO_OutputDataStream::WriteFull(const void* buffer, int count) {
    if (Write(buffer, count) != count) {
        throw IO_Exception(3);
    }
}

void IO_OutputDataStream::WriteString(const std::wstring& text, int encoding) {
    bool ok = false;
    switch (encoding) {
        case IO_CharEncoder::kASCII:
            ok = IO_CharEncoder::WriteASCII(this, text);
            break;
        case IO_CharEncoder::kUNICODE:
            ok = IO_CharEncoder::WriteUNICODE(this, text);
            break;
        case IO_CharEncoder::kBigEndianUNICODE:
            ok = IO_CharEncoder::WriteBigEndianUNICODE(this, text);
            break;
        case IO_CharEncoder::kUTF8:
            ok = IO_CharEncoder::WriteUTF8(this, text);
            break;
        // An unlisted code reaches no encoder, so nothing is written before the exception.
        default:
            break;
    }
    if (!ok) {
        throw IO_Exception(4);
    }
}
