// The ring buffer: wrap-around, full and empty answers, and agreement with a simple queue
// under mixed transfers from every starting index.
#include <gtest/gtest.h>

#include <deque>

#include "TestStreams.h"

using iotest::Bytes;

namespace {

// Returns the bytes actually read, oldest first. A short read trims the result and the -1 of an
// empty ring gives an empty vector, so callers can compare contents directly. The count sizes the
// vector and must not be negative.
Bytes readAll(IO_CircularBuffer& ring, int count) {
    Bytes out(static_cast<size_t>(count));
    const int n = ring.Read(out.data(), count);
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

}  // namespace

TEST(CircularBuffer, WritesWrapAroundTheEnd) {
    IO_CircularBuffer ring;
    ASSERT_TRUE(ring.Open(8));
    const unsigned char first[] = {1, 2, 3, 4, 5, 6};
    const unsigned char second[] = {11, 12, 13, 14, 15, 16};
    EXPECT_EQ(ring.Write(first, 6), 6);
    EXPECT_EQ(readAll(ring, 4), (Bytes{1, 2, 3, 4}));
    // Bytes 5 and 6 are still stored and two places remain before the end, so 11 and 12 go there
    // and 13 to 16 wrap to the front, filling the ring exactly.
    EXPECT_EQ(ring.Write(second, 6), 6);
    EXPECT_EQ(ring.GetInputSize(), 8);
    // On a ring the output size is the number of bytes stored, the same as the input size, and not
    // the room left.
    EXPECT_EQ(ring.GetOutputSize(), 8);
    EXPECT_EQ(readAll(ring, 8), (Bytes{5, 6, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(ring.GetInputSize(), 0);
}

TEST(CircularBuffer, FullAndEmptyAnswers) {
    IO_CircularBuffer ring;
    ASSERT_TRUE(ring.Open(3));
    unsigned char block[4] = {7, 8, 9, 10};
    EXPECT_EQ(ring.Read(), -1);
    EXPECT_EQ(ring.Read(block, 2), -1);
    EXPECT_EQ(ring.PeekRead(), -1);
    EXPECT_EQ(ring.PeekRead(block, 2), -1);
    // Unlike reading and peeking, skipping on an empty ring is no error.
    EXPECT_EQ(ring.Skip(2), 0);

    EXPECT_EQ(ring.Write(block, 4), 3) << "only what fits";
    // A full ring answers -1 to a byte and to a block alike; a block write gives a short count
    // only while some room is left.
    EXPECT_EQ(ring.Write(0x55), -1);
    EXPECT_EQ(ring.Write(block, 1), -1);
    EXPECT_EQ(ring.Read(), 7);
    // Only the low eight bits are stored, so 0x155 comes back as 0x55. The answer is the number of
    // bytes written, not the byte.
    EXPECT_EQ(ring.Write(0x155), 1);
    EXPECT_EQ(readAll(ring, 4), (Bytes{8, 9, 0x55}));
    // A ring has no position to report or move to, so even a seek to the start is refused.
    EXPECT_EQ(ring.Seek(0, 0), -1);
    EXPECT_EQ(ring.GetPosition(), -1);
}

TEST(CircularBuffer, PeekAcrossTheEndMatchesTheRead) {
    IO_CircularBuffer ring;
    ring.Open(5);
    const unsigned char data[] = {1, 2, 3, 4, 5, 6, 7};
    ring.Write(data, 4);
    ring.Skip(3);
    ring.Write(data + 4, 3);  // stored: 4 5 6 7, running from index 3 over the end
    unsigned char peeked[8] = {};
    EXPECT_EQ(ring.PeekRead(peeked, 8), 4);
    EXPECT_EQ(ring.PeekRead(), 4);
    // Neither peek consumed anything, so all four bytes are left for the read to match.
    EXPECT_EQ(ring.GetInputSize(), 4);
    EXPECT_EQ(readAll(ring, 8), Bytes(peeked, peeked + 4));
    EXPECT_EQ((Bytes(peeked, peeked + 4)), (Bytes{4, 5, 6, 7}));
}

TEST(CircularBuffer, SkipDiscardsTheOldest) {
    IO_CircularBuffer ring;
    ring.Open(4);
    const unsigned char data[] = {1, 2, 3};
    ring.Write(data, 3);
    EXPECT_EQ(ring.Skip(2), 0);
    EXPECT_EQ(ring.Read(), 3);
    ring.Write(data, 3);
    // Skipping more than is stored empties the ring and still answers 0, so the caller is not told
    // how many bytes went.
    EXPECT_EQ(ring.Skip(10), 0);
    EXPECT_EQ(ring.GetInputSize(), 0);
}

TEST(CircularBuffer, ZeroCapacityAndUnopenedRingsHoldNothing) {
    IO_CircularBuffer opened;
    // Opening with no capacity succeeds, but the ring is then full and empty at once: writes and
    // reads both answer -1, just as on a ring that was never opened.
    ASSERT_TRUE(opened.Open(0));
    IO_CircularBuffer unopened;
    for (IO_CircularBuffer* ring : {&opened, &unopened}) {
        unsigned char block[2] = {1, 2};
        EXPECT_EQ(ring->Write(1), -1);
        EXPECT_EQ(ring->Write(block, 2), -1);
        EXPECT_EQ(ring->Read(), -1);
        EXPECT_EQ(ring->Read(block, 2), -1);
        EXPECT_EQ(ring->GetInputSize(), 0);
    }
    EXPECT_FALSE(opened.Open(-1));
}

TEST(CircularBuffer, ReopenAndCloseEmptyTheRing) {
    IO_CircularBuffer ring;
    ring.Open(4);
    ring.Write(1);
    // Opening again without a Close() drops the stored byte and takes the new capacity.
    ASSERT_TRUE(ring.Open(2));
    EXPECT_EQ(ring.GetInputSize(), 0);
    ring.Write(1);
    ring.Write(2);
    EXPECT_EQ(ring.Write(3), -1) << "the new capacity holds";
    ring.Close();
    EXPECT_EQ(ring.GetInputSize(), 0);
    EXPECT_EQ(ring.Write(3), -1);
}

// Every kind of transfer, mixed, starting from each index of the storage, against a queue.
TEST(CircularBuffer, MixedTransfersAgreeWithAQueueFromEveryIndex) {
    constexpr int kCapacity = 7;
    enum Op { kWriteByte, kWriteBlock, kReadByte, kReadBlock, kPeekByte, kPeekBlock, kSkip };
    struct Step {
        Op op;
        // Used by the block steps and the skip; the single-byte steps ignore it and carry 0.
        int count;
    };
    // Counts above the capacity of 7 are deliberate. The first steps leave 5, 4 and 5 bytes, the
    // peek for 6 gets 5, the read leaves 2, and the write of 9 then stores only 5 and fills the
    // ring.
    const Step script[] = {
        {kWriteBlock, 5}, {kReadByte, 0},   {kWriteByte, 0}, {kPeekBlock, 6},  {kReadBlock, 3},
        {kWriteBlock, 9}, {kPeekByte, 0},   {kSkip, 2},      {kWriteByte, 0},  {kReadBlock, 10},
        {kWriteBlock, 3}, {kWriteByte, 0},  {kReadBlock, 2}, {kWriteBlock, 4}, {kSkip, 1},
        {kPeekBlock, 9},  {kReadByte, 0},   {kReadBlock, 7}, {kReadByte, 0},   {kWriteBlock, 7},
        {kWriteByte, 0},  {kWriteBlock, 2}, {kReadBlock, 7}, {kReadBlock, 3},  {kPeekBlock, 1},
        {kPeekByte, 0},
    };
    for (int start = 0; start < kCapacity; ++start) {
        IO_CircularBuffer ring;
        ASSERT_TRUE(ring.Open(kCapacity));
        // Move both indices to `start`.
        for (int i = 0; i < start; ++i) {
            // One write and one read move both indices on by one and leave the ring empty.
            ring.Write(0);
            ring.Read();
        }
        std::deque<unsigned char> model;
        // The script offers 34 bytes in all, so their values never repeat and a byte out of place
        // cannot match by chance.
        unsigned char next = 1;
        int stepNo = 0;
        for (const Step& step : script) {
            SCOPED_TRACE(testing::Message() << "start " << start << " step " << stepNo++);
            unsigned char block[16];
            const int stored = static_cast<int>(model.size());
            switch (step.op) {
                case kWriteByte: {
                    const int expected = stored == kCapacity ? -1 : 1;
                    EXPECT_EQ(ring.Write(next), expected);
                    if (expected == 1) {
                        model.push_back(next);
                    }
                    // Moves on even after a refused write, so a byte stored by mistake would
                    // differ from what the queue expects.
                    ++next;
                    break;
                }
                case kWriteBlock: {
                    for (int i = 0; i < step.count; ++i) {
                        block[i] = next++;
                    }
                    const int room = kCapacity - stored;
                    const int expected = room == 0 ? -1 : std::min(room, step.count);
                    EXPECT_EQ(ring.Write(block, step.count), expected);
                    // When the ring was full, expected is -1 and the loop leaves the queue
                    // unchanged.
                    for (int i = 0; i < expected; ++i) {
                        model.push_back(block[i]);
                    }
                    break;
                }
                case kReadByte:
                case kPeekByte: {
                    const int got = step.op == kReadByte ? ring.Read() : ring.PeekRead();
                    EXPECT_EQ(got, model.empty() ? -1 : model.front());
                    if (step.op == kReadByte && !model.empty()) {
                        model.pop_front();
                    }
                    break;
                }
                case kReadBlock:
                case kPeekBlock: {
                    const int n = step.op == kReadBlock ? ring.Read(block, step.count)
                                                        : ring.PeekRead(block, step.count);
                    const int expected = stored == 0 ? -1 : std::min(stored, step.count);
                    // Must stop here on a mismatch, since n bounds the loops that index and pop
                    // the queue.
                    ASSERT_EQ(n, expected);
                    for (int i = 0; i < n; ++i) {
                        EXPECT_EQ(block[i], model[static_cast<size_t>(i)]) << i;
                    }
                    if (step.op == kReadBlock) {
                        for (int i = 0; i < n; ++i) {
                            model.pop_front();
                        }
                    }
                    break;
                }
                case kSkip:
                    EXPECT_EQ(ring.Skip(step.count), 0);
                    // Stops at an empty queue, matching a skip that runs past the stored bytes.
                    for (int i = 0; i < step.count && !model.empty(); ++i) {
                        model.pop_front();
                    }
                    break;
            }
            // Checked after every step, so a wrong size is reported at the step that caused it.
            ASSERT_EQ(ring.GetInputSize(), static_cast<int>(model.size()));
        }
    }
}
