/*
 * Builds big-endian integers, full blocks and strings from the bytes of another stream. Integer
 * reads go through nextByte, which calls a memory buffer directly when Open found one and the
 * virtual Read otherwise. Only the source's pointer is kept, so the source must outlive its use
 * here. Bytes consumed before an exception are not given back.
 */
#include "io/IO_InputDataStream.h"

#include <typeinfo>

#include "io/IO_CharDecoder.h"
#include "io/IO_Exception.h"

IO_InputDataStream::~IO_InputDataStream() {
    Close();
}

bool IO_InputDataStream::Open(IO_InputStream* source) {
    if (source == nullptr) {
        return false;
    }
    // The shortcut needs an object of exactly this class: a subclass may override Read, and going
    // straight to the buffer would bypass it. For a source that is not a memory buffer the cast
    // gives null, which keeps the forwarding path.
    source_ = source;
    memory_ = typeid(*this) == typeid(IO_InputDataStream) ? dynamic_cast<IO_InputBuffer*>(source)
                                                          : nullptr;
    return true;
}

void IO_InputDataStream::Close() {
    source_ = nullptr;
    memory_ = nullptr;
}

int IO_InputDataStream::Read(void* buffer, int count) {
    if (memory_ != nullptr) {
        return memory_->Read(buffer, count);
    }
    return source_ != nullptr ? source_->Read(buffer, count) : -1;
}

int IO_InputDataStream::Seek(int offset, int origin) {
    return source_ != nullptr ? source_->Seek(offset, origin) : -1;
}

int IO_InputDataStream::GetPosition() {
    return source_ != nullptr ? source_->GetPosition() : -1;
}

int IO_InputDataStream::GetInputSize() {
    return source_ != nullptr ? source_->GetInputSize() : -1;
}

int IO_InputDataStream::ReadByte() {
    const int b = nextByte();
    if (b == -1) {
        throw IO_Exception(-1);
    }
    return b;
}

short IO_InputDataStream::ReadShort() {
    // Both bytes are read even when the first one meets the end.
    const int b0 = nextByte();
    const int b1 = nextByte();
    // A byte is 0..255 and a missing one is -1, so the OR is negative exactly when at least one is
    // missing. The bytes 0xFF and 0xFE give 0xFFFE, returned as -2.
    if ((b0 | b1) < 0) {
        throw IO_Exception(-1);
    }
    return static_cast<short>(static_cast<uint16_t>((b0 << 8) | b1));
}

int IO_InputDataStream::ReadInt() {
    const int b0 = nextByte();
    const int b1 = nextByte();
    const int b2 = nextByte();
    const int b3 = nextByte();
    if ((b0 | b1 | b2 | b3) < 0) {
        throw IO_Exception(-1);
    }
    const uint32_t value = (static_cast<uint32_t>(b0) << 24) | (static_cast<uint32_t>(b1) << 16) |
                           (static_cast<uint32_t>(b2) << 8) | static_cast<uint32_t>(b3);
    return static_cast<int>(value);
}

int64_t IO_InputDataStream::ReadInt64() {
    const int high = ReadInt();
    const uint32_t low = static_cast<uint32_t>(ReadInt());
    // The upper half goes through uint32_t and the lower half is unsigned, so neither spreads its
    // sign bit: high 0 with low 0xFFFFFFFF gives 4294967295, not -1.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
}

void IO_InputDataStream::ReadFull(void* buffer, int count) {
    if (Read(buffer, count) != count) {
        throw IO_Exception(-1);
    }
}

std::wstring IO_InputDataStream::ReadString(int encoding) {
    std::wstring text;
    bool ok = false;
    switch (encoding) {
        case IO_CharDecoder::kASCII:
            ok = IO_CharDecoder::ReadASCII(this, text);
            break;
        case IO_CharDecoder::kUNICODE:
            ok = IO_CharDecoder::ReadUNICODE(this, text);
            break;
        case IO_CharDecoder::kBigEndianUNICODE:
            ok = IO_CharDecoder::ReadBigEndianUNICODE(this, text);
            break;
        case IO_CharDecoder::kUTF8:
            ok = IO_CharDecoder::ReadUTF8(this, text);
            break;
        // An unlisted code reads nothing and leaves ok false.
        default:
            break;
    }
    if (!ok) {
        throw IO_Exception(4);
    }
    return text;
}
