#pragma once

#include <string>
#include <vector>

#include "io/io.h"

// Small streams with exactly the behaviour a test needs, built on the base-class defaults.
namespace iotest {

using Bytes = std::vector<unsigned char>;

// A source that only implements Read(): everything else is the base-class default. Optionally
// also seekable, counting the seeks it is asked for.
class ByteSource : public IO_InputStream {
public:
    explicit ByteSource(Bytes bytes, bool seekable = false)
        : bytes_(std::move(bytes)), seekable_(seekable) {}

    using IO_InputStream::Read;
    int Read() override {
        ++reads;
        return position_ < static_cast<int>(bytes_.size()) ? bytes_[position_++] : -1;
    }
    int Seek(int offset, int origin) override {
        ++seeks;
        if (!seekable_ || origin != 1) {
            return -1;
        }
        position_ += offset;
        return position_;
    }
    int position() const { return position_; }

    int reads = 0;
    int seeks = 0;

private:
    Bytes bytes_;
    bool seekable_;
    int position_ = 0;
};

// A sink that takes the first `accept` bytes one at a time and refuses (0) every byte after.
class LimitedSink : public IO_OutputStream {
public:
    explicit LimitedSink(int accept) : accept_(accept) {}

    using IO_OutputStream::Write;
    int Write(int byte) override {
        ++calls;
        if (static_cast<int>(bytes.size()) >= accept_) {
            return 0;
        }
        bytes.push_back(static_cast<unsigned char>(byte));
        return 1;
    }

    Bytes bytes;
    int calls = 0;

private:
    int accept_;
};

// The valid bytes of an output buffer.
inline Bytes contents(const IO_OutputBuffer& buffer, int size) {
    return Bytes(buffer.GetBase(), buffer.GetBase() + size);
}

// A data stream reading a fixed byte sequence from memory.
struct DataReader {
    explicit DataReader(Bytes data) : bytes(std::move(data)) {
        // A non-null block even for no bytes, so that Open succeeds.
        buffer.Open(bytes.empty() ? reinterpret_cast<const unsigned char*>("") : bytes.data(),
                    static_cast<int>(bytes.size()));
        stream.Open(&buffer);
    }
    Bytes bytes;
    IO_InputBuffer buffer;
    IO_InputDataStream stream;
};

// A data stream writing into a growing memory buffer.
struct DataWriter {
    DataWriter() { stream.Open(&buffer); }
    Bytes written() { return contents(buffer, buffer.GetOutputSize()); }
    IO_OutputBuffer buffer;
    IO_OutputDataStream stream;
};

// The error code an operation throws, or 0 when it throws nothing.
template <typename F>
int thrownCode(F&& f) {
    try {
        f();
    } catch (const IO_Exception& e) {
        return e.GetCode();
    }
    return 0;
}

}  // namespace iotest
