/*
 * Wraps a C file opened in binary mode, so bytes pass without text translation. file_ is null
 * while the stream is closed, and the read and position methods test it before they call the C
 * library.
 */
#include "io/IO_InputFile.h"

#include "io/FileSize.h"
#include "io/NativePath.h"

IO_InputFile::~IO_InputFile() {
    Close();
}

bool IO_InputFile::Open(const std::wstring& path) {
    // Closing first means that a failed Open leaves the stream closed rather than on the earlier
    // file.
    Close();
    std::string native;
    if (!io_detail::toNativePath(path, native)) {
        return false;
    }
    file_ = std::fopen(native.c_str(), "rb");
    return file_ != nullptr;
}

void IO_InputFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

int IO_InputFile::Read() {
    if (file_ == nullptr) {
        return -1;
    }
    const int c = std::fgetc(file_);
    // fgetc reports a byte as an unsigned value, so 0xFF arrives as 255 and stays distinct from
    // EOF.
    return c == EOF ? -1 : c;
}

int IO_InputFile::Read(void* buffer, int count) {
    if (file_ == nullptr || buffer == nullptr || count <= 0) {
        return 0;
    }
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
}

int IO_InputFile::Seek(int offset, int origin) {
    if (file_ == nullptr) {
        return -1;
    }
    std::fseek(file_, offset, origin);
    return GetPosition();
}

int IO_InputFile::GetPosition() {
    if (file_ == nullptr) {
        return -1;
    }
    return static_cast<int>(std::ftell(file_));
}

int IO_InputFile::GetInputSize() {
    return io_detail::measuredFileSize(file_);
}
