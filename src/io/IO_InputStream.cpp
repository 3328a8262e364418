/*
 * Gives byte sources their default behaviour: a derived class must supply the single-byte Read,
 * and block reads and peeks are built on it and on Seek. Peeking reads and then seeks back.
 */
#include "io/IO_InputStream.h"

IO_InputStream::~IO_InputStream() = default;

int IO_InputStream::Read(void* buffer, int count) {
    unsigned char* out = static_cast<unsigned char*>(buffer);
    int stored = 0;
    while (stored < count) {
        const int byte = Read();
        if (byte == -1) {
            break;
        }
        out[stored++] = static_cast<unsigned char>(byte);
    }
    return stored;
}

int IO_InputStream::PeekRead() {
    const int byte = Read();
    if (byte == -1) {
        return -1;
    }
    // A stream that cannot seek keeps the byte consumed; the byte is still reported.
    Seek(-1, kSeekCur);
    return byte;
}

int IO_InputStream::PeekRead(void* buffer, int count) {
    const int n = Read(buffer, count);
    if (n <= 0) {
        return n;
    }
    // The step back is the number actually read: if 3 of 10 bytes arrive, it is 3.
    Seek(-n, kSeekCur);
    return n;
}

int IO_InputStream::Seek(int, int) {
    return -1;
}

int IO_InputStream::GetPosition() {
    return -1;
}

int IO_InputStream::GetInputSize() {
    return -1;
}

int IO_InputStream::Skip(int count) {
    return Seek(count, kSeekCur);
}
