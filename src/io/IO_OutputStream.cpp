/*
 * Default block write built on the virtual byte write: it stops at the first refused byte, so the
 * result counts the bytes before it.
 */
#include "io/IO_OutputStream.h"

IO_OutputStream::~IO_OutputStream() = default;

int IO_OutputStream::Write(const void* buffer, int count) {
    const unsigned char* in = static_cast<const unsigned char*>(buffer);
    int written = 0;
    while (written < count) {
        if (Write(static_cast<int>(in[written])) != 1) {
            break;
        }
        ++written;
    }
    return written;
}

int IO_OutputStream::GetOutputSize() {
    return -1;
}
