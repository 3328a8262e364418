/*
 * Byte output to a C stdio file through one FILE pointer, which is non-null exactly while a file
 * is open. Open closes the previous file before it tries the new path, so a failed Open leaves the
 * object closed.
 */
#include "io/IO_OutputFile.h"

#include "io/FileSize.h"
#include "io/NativePath.h"

IO_OutputFile::~IO_OutputFile() {
    Close();
}

bool IO_OutputFile::Open(const std::wstring& path) {
    Close();
    std::string native;
    if (!io_detail::toNativePath(path, native)) {
        return false;
    }
    file_ = std::fopen(native.c_str(), "wb");
    return file_ != nullptr;
}

void IO_OutputFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

int IO_OutputFile::Write(int byte) {
    if (file_ == nullptr) {
        return 0;
    }
    const unsigned char b = static_cast<unsigned char>(byte);
    return static_cast<int>(std::fwrite(&b, 1, 1, file_));
}

int IO_OutputFile::Write(const void* buffer, int count) {
    if (file_ == nullptr || buffer == nullptr || count <= 0) {
        return 0;
    }
    // The test above also keeps a negative count from becoming a huge size_t here.
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_));
}

bool IO_OutputFile::Flush() {
    return file_ != nullptr && std::fflush(file_) == 0;
}

int IO_OutputFile::GetOutputSize() {
    return io_detail::measuredFileSize(file_);
}
