/*
 * Keeps bytes in a fixed ring where writes advance writeIndex_ and reads advance readIndex_, each
 * wrapping to 0 at capacity_. stored_ tells a full ring from an empty one, since the two indices
 * are equal in both cases. Block transfers take at most two copies, one up to the end of the
 * storage and one from its start. Until Open succeeds with a positive capacity, reads and writes
 * answer -1.
 */
#include "io/IO_CircularBuffer.h"

#include <cstring>
#include <new>

IO_CircularBuffer::~IO_CircularBuffer() {
    Close();
}

bool IO_CircularBuffer::Open(int capacity) {
    Close();
    if (capacity < 0) {
        return false;
    }
    // A capacity of 0 opens without storage. Such a ring is empty and full at once, so reads and
    // writes return before they touch storage_ or divide by capacity_.
    if (capacity > 0) {
        storage_ = new (std::nothrow) unsigned char[static_cast<size_t>(capacity)];
        if (storage_ == nullptr) {
            return false;
        }
    }
    capacity_ = capacity;
    return true;
}

void IO_CircularBuffer::Close() {
    delete[] storage_;
    storage_ = nullptr;
    capacity_ = 0;
    stored_ = 0;
    readIndex_ = 0;
    writeIndex_ = 0;
}

// Needs n no larger than capacity_. With capacity 8, from 6 and n 5, first is 2: indices 6 and 7
// are copied, then 0 to 2. Without a wrap the second copy has length 0.
void IO_CircularBuffer::copyOut(int from, void* out, int n) const {
    unsigned char* dst = static_cast<unsigned char*>(out);
    const int first = n < capacity_ - from ? n : capacity_ - from;
    std::memcpy(dst, storage_ + from, static_cast<size_t>(first));
    std::memcpy(dst + first, storage_, static_cast<size_t>(n - first));
}

int IO_CircularBuffer::Read() {
    if (stored_ == 0) {
        return -1;
    }
    const int byte = storage_[readIndex_];
    if (++readIndex_ == capacity_) {
        readIndex_ = 0;
    }
    --stored_;
    return byte;
}

int IO_CircularBuffer::Read(void* buffer, int count) {
    // The class is final, so this is the peek below: the same bytes, then consumed.
    const int n = PeekRead(buffer, count);
    if (n > 0) {
        readIndex_ = (readIndex_ + n) % capacity_;
        stored_ -= n;
    }
    return n;
}

int IO_CircularBuffer::PeekRead() {
    return stored_ == 0 ? -1 : storage_[readIndex_];
}

int IO_CircularBuffer::PeekRead(void* buffer, int count) {
    if (stored_ == 0) {
        return -1;
    }
    if (count <= 0 || buffer == nullptr) {
        return 0;
    }
    const int n = count < stored_ ? count : stored_;
    copyOut(readIndex_, buffer, n);
    return n;
}

int IO_CircularBuffer::Seek(int, int) {
    return -1;
}

int IO_CircularBuffer::GetPosition() {
    return -1;
}

int IO_CircularBuffer::Skip(int count) {
    if (count <= 0 || stored_ == 0) {
        return 0;
    }
    const int n = count < stored_ ? count : stored_;
    readIndex_ = (readIndex_ + n) % capacity_;
    stored_ -= n;
    return 0;
}

int IO_CircularBuffer::Write(int byte) {
    if (stored_ == capacity_) {
        return -1;
    }
    storage_[writeIndex_] = static_cast<unsigned char>(byte);
    if (++writeIndex_ == capacity_) {
        writeIndex_ = 0;
    }
    ++stored_;
    return 1;
}

int IO_CircularBuffer::Write(const void* buffer, int count) {
    if (stored_ == capacity_) {
        return -1;
    }
    if (count <= 0 || buffer == nullptr) {
        return 0;
    }
    // Unread bytes are not overwritten, so a block may be stored in part: with capacity 8 and 5
    // bytes stored, a block of 6 keeps its first 3 bytes and returns 3.
    const int room = capacity_ - stored_;
    const int n = count < room ? count : room;
    const unsigned char* src = static_cast<const unsigned char*>(buffer);
    const int first = n < capacity_ - writeIndex_ ? n : capacity_ - writeIndex_;
    std::memcpy(storage_ + writeIndex_, src, static_cast<size_t>(first));
    std::memcpy(storage_, src + first, static_cast<size_t>(n - first));
    writeIndex_ = (writeIndex_ + n) % capacity_;
    stored_ += n;
    return n;
}
