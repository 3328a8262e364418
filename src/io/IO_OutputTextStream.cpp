/*
 * Text output that hands raw bytes straight to a data stream and turns characters into bytes
 * through IO_CharEncoder, in the encoding chosen at Open. WriteLine goes through WriteChars and
 * WriteChar, so one place detects a failed encode and throws.
 */
#include "io/IO_OutputTextStream.h"

#include "io/IO_CharEncoder.h"
#include "io/IO_Exception.h"

namespace {

struct ByteOrderMark {
    int length;
    unsigned char bytes[3];
};

// Indexed by encoding code; ASCII has no mark.
constexpr ByteOrderMark kMarks[] = {
    {0, {}}, {0, {}}, {2, {0xFF, 0xFE}}, {2, {0xFE, 0xFF}}, {3, {0xEF, 0xBB, 0xBF}},
};

}  // namespace

IO_OutputTextStream::~IO_OutputTextStream() {
    Close();
}

// The sink and encoding are stored only after the whole mark is out. A failed Open therefore keeps
// the previous sink, though mark bytes already taken stay written.
bool IO_OutputTextStream::Open(IO_OutputDataStream* sink, int encoding) {
    if (sink == nullptr || encoding < IO_Encoding::kASCII || encoding > IO_Encoding::kUTF8) {
        return false;
    }
    // The range check above keeps this index inside the table; code 4, for example, selects the
    // three-byte mark.
    const ByteOrderMark& mark = kMarks[encoding];
    for (int i = 0; i < mark.length; ++i) {
        if (sink->Write(static_cast<int>(mark.bytes[i])) != 1) {
            return false;
        }
    }
    textSink_ = sink;
    encoding_ = encoding;
    return true;
}

void IO_OutputTextStream::Close() {
    textSink_ = nullptr;
    encoding_ = IO_Encoding::kDetect;
}

int IO_OutputTextStream::Write(int byte) {
    return textSink_ != nullptr ? textSink_->Write(byte) : -1;
}

int IO_OutputTextStream::Write(const void* buffer, int count) {
    return textSink_ != nullptr ? textSink_->Write(buffer, count) : -1;
}

int IO_OutputTextStream::GetOutputSize() {
    return textSink_ != nullptr ? textSink_->GetOutputSize() : -1;
}

void IO_OutputTextStream::WriteChar(wchar_t c) {
    if (!IO_CharEncoder::WriteChar(textSink_, encoding_, c)) {
        throw IO_Exception(4);
    }
}

void IO_OutputTextStream::WriteChars(const wchar_t* text, int count) {
    for (int i = 0; i < count; ++i) {
        WriteChar(text[i]);
    }
}

void IO_OutputTextStream::WriteLine(const std::wstring& line) {
    WriteChars(line.data(), static_cast<int>(line.size()));
    WriteChar(L'\n');
}
