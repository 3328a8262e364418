/*
 * Decodes characters and lines from a data stream in the encoding chosen by Open. Characters come
 * from the source through IO_CharDecoder into ReadChar, on which ReadChars and ReadLine are built.
 * Byte operations forward to the same source, so they move the position that character reads
 * continue from.
 */
#include "io/IO_InputTextStream.h"

#include "io/IO_CharDecoder.h"
#include "io/IO_Exception.h"

IO_InputTextStream::~IO_InputTextStream() {
    Close();
}

bool IO_InputTextStream::Open(IO_InputDataStream* source, int encoding) {
    if (source == nullptr) {
        return false;
    }
    if (encoding == IO_Encoding::kDetect) {
        if (!detectEncoding(source)) {
            return false;
        }
    } else {
        encoding_ = encoding;
    }
    // The source is stored only after detection succeeds, so a failed Open leaves the earlier
    // source and encoding in place.
    textSource_ = source;
    return true;
}

bool IO_InputTextStream::detectEncoding(IO_InputDataStream* source) {
    // The size is that of the whole stream: a one-byte stream holds no mark.
    if (source->GetInputSize() <= 1) {
        // A size of -1 also lands here, so a source that cannot report its size is taken as ASCII
        // without a peek.
        encoding_ = IO_Encoding::kASCII;
        return true;
    }
    unsigned char mark[2];
    if (source->PeekRead(mark, 2) < 2) {
        return false;
    }
    if (mark[0] == 0xFF && mark[1] == 0xFE) {
        source->Skip(2);
        encoding_ = IO_Encoding::kUNICODE;
    } else if (mark[0] == 0xFE && mark[1] == 0xFF) {
        source->Skip(2);
        encoding_ = IO_Encoding::kBigEndianUNICODE;
    } else if (mark[0] == 0xEF && mark[1] == 0xBB) {
        source->Skip(2);
        // The UTF-8 mark has three bytes, EF BB BF. The first two are already skipped, so this
        // read consumes the third; any other value fails the detection.
        if (source->Read() != 0xBF) {
            return false;
        }
        encoding_ = IO_Encoding::kUTF8;
    } else {
        encoding_ = IO_Encoding::kASCII;
    }
    return true;
}

void IO_InputTextStream::Close() {
    textSource_ = nullptr;
    encoding_ = IO_Encoding::kDetect;
}

int IO_InputTextStream::Read() {
    return textSource_ != nullptr ? textSource_->Read() : -1;
}

int IO_InputTextStream::Read(void* buffer, int count) {
    return textSource_ != nullptr ? textSource_->Read(buffer, count) : -1;
}

int IO_InputTextStream::Seek(int offset, int origin) {
    return textSource_ != nullptr ? textSource_->Seek(offset, origin) : -1;
}

int IO_InputTextStream::GetPosition() {
    return textSource_ != nullptr ? textSource_->GetPosition() : -1;
}

int IO_InputTextStream::GetInputSize() {
    return textSource_ != nullptr ? textSource_->GetInputSize() : -1;
}

wchar_t IO_InputTextStream::ReadChar() {
    wchar_t c;
    if (!IO_CharDecoder::ReadChar(textSource_, encoding_, c)) {
        throw IO_Exception(4);
    }
    return c;
}

int IO_InputTextStream::ReadChars(wchar_t* buffer, int count) {
    for (int i = 0; i < count; ++i) {
        buffer[i] = ReadChar();
    }
    return count;
}

std::wstring IO_InputTextStream::ReadLine() {
    std::wstring line;
    // The line feed is consumed but not stored, so an empty line gives an empty string. Only a
    // line feed ends the loop normally, so the last line needs one too.
    for (wchar_t c = ReadChar(); c != L'\n'; c = ReadChar()) {
        line.push_back(c);
    }
    return line;
}
