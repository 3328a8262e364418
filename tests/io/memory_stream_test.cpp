// The memory streams: an input buffer over the caller's block and the growing output buffer.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "TestStreams.h"

using iotest::Bytes;
using iotest::contents;

namespace {

// Neighbouring bytes differ by 7 modulo 256, as in 3, 10, 17, and the pattern repeats only after
// 256 bytes, so a lost byte or a copy shifted by a few places shows up in a comparison.
Bytes sequence(int n) {
    Bytes bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 7 + 3);
    }
    return bytes;
}

}  // namespace

TEST(InputBuffer, OpensOnlyOverABlock) {
    IO_InputBuffer buffer;
    EXPECT_FALSE(buffer.Open(nullptr, 4));
    EXPECT_EQ(buffer.Read(), -1) << "a new buffer has nothing";

    const unsigned char first[] = {1, 2, 3};
    const unsigned char second[] = {9};
    ASSERT_TRUE(buffer.Open(first, 3));
    buffer.Read();
    // GetBuffer points at the next byte to read and GetBase at the start of the block, so their
    // distance is the position.
    EXPECT_EQ(buffer.GetBuffer(), first + 1);
    ASSERT_TRUE(buffer.Open(second, 1)) << "opening again replaces the block";
    EXPECT_EQ(buffer.GetBase(), second);
    EXPECT_EQ(buffer.GetPosition(), 0);
    EXPECT_EQ(buffer.Read(), 9);
    buffer.Close();
    EXPECT_EQ(buffer.GetInputSize(), 0);
    EXPECT_EQ(buffer.Read(), -1);
    EXPECT_EQ(first[0], 1) << "the block is untouched";
}

TEST(InputBuffer, EmptyBlock) {
    // C++ has no arrays of length zero, so one element supplies the address for a block of length
    // 0. Open refuses a null pointer, not an empty block.
    const unsigned char none[1] = {0};
    IO_InputBuffer buffer;
    ASSERT_TRUE(buffer.Open(none, 0));
    unsigned char out[4];
    EXPECT_EQ(buffer.Read(), -1);
    EXPECT_EQ(buffer.Read(out, 4), 0);
    EXPECT_EQ(buffer.GetInputSize(), 0);
    EXPECT_EQ(buffer.PeekRead(), -1);
    EXPECT_EQ(buffer.PeekRead(out, 4), 0);
}

TEST(InputBuffer, ReadsBytesAndBlocksInOrder) {
    const Bytes data = {0xFF, 0x00, 0x80, 4, 5};
    IO_InputBuffer buffer;
    buffer.Open(data.data(), 5);
    EXPECT_EQ(buffer.Read(), 0xFF) << "bytes come as 0..255";
    unsigned char out[8] = {};
    EXPECT_EQ(buffer.Read(out, 2), 2);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0x80);
    EXPECT_EQ(buffer.Read(out, 8), 2) << "only what is left";
    EXPECT_EQ(buffer.GetPosition(), 5);
    EXPECT_EQ(buffer.Read(out, 8), 0) << "0 at the end, not -1";
}

TEST(InputBuffer, PeeksWithoutMoving) {
    const Bytes data = {10, 20, 30, 40};
    IO_InputBuffer buffer;
    buffer.Open(data.data(), 4);
    buffer.Read();
    EXPECT_EQ(buffer.PeekRead(), 20);
    EXPECT_EQ(buffer.GetPosition(), 1);
    unsigned char out[8] = {};
    // One byte is already read, so a peek for 8 gets the 3 that are left.
    EXPECT_EQ(buffer.PeekRead(out, 8), 3);
    EXPECT_EQ((Bytes(out, out + 3)), (Bytes{20, 30, 40}));
    EXPECT_EQ(buffer.GetPosition(), 1);
    EXPECT_EQ(buffer.Skip(2), 3);
    EXPECT_EQ(buffer.Read(), 40);
    EXPECT_EQ(buffer.Skip(5), 4) << "skipping is clamped to the end";
}

// Seeks in a 10-byte stream, clamped both ways; an unknown origin is refused and moves nothing.
struct SeekCase {
    int from;
    int offset;
    // 0 counts from the start, 1 from the current position and 2 from the end.
    int origin;
    int expected;  // the result
    int landed;    // the position afterwards
};
// From the end, -4 gives 10 - 4 = 6. The rows with INT_MAX guard the arithmetic: 3 + INT_MAX does
// not fit in an int, and a sum wrapped to a negative number would be clamped to 0 instead of 10.
const SeekCase kSeekCases[] = {
    {0, 4, 0, 4, 4},       {3, -10, 1, 0, 0},       {3, 5, 2, 10, 10},  {3, -4, 2, 6, 6},
    {3, 2, 1, 5, 5},       {3, -1, 0, 0, 0},        {3, 11, 0, 10, 10}, {3, INT_MAX, 1, 10, 10},
    {3, INT_MIN, 1, 0, 0}, {3, INT_MAX, 2, 10, 10}, {3, 1, 3, -1, 3},   {3, 1, -1, -1, 3},
};

TEST(InputBuffer, SeekIsClamped) {
    const Bytes data = sequence(10);
    for (const SeekCase& c : kSeekCases) {
        IO_InputBuffer buffer;
        buffer.Open(data.data(), 10);
        buffer.Seek(c.from, 0);
        EXPECT_EQ(buffer.Seek(c.offset, c.origin), c.expected)
            << c.from << " " << c.offset << " " << c.origin;
        EXPECT_EQ(buffer.GetPosition(), c.landed) << c.from << " " << c.offset << " " << c.origin;
    }
}

// The 10 bytes make a buffer opened with 4 grow well past 10, yet seeks stop at the bytes written
// and not at the capacity. The rows are the ones the input buffer has to meet.
TEST(OutputBuffer, SeekIsClampedToTheSize) {
    const Bytes data = sequence(10);
    for (const SeekCase& c : kSeekCases) {
        IO_OutputBuffer buffer;
        buffer.Open(4, 0);
        buffer.Write(data.data(), 10);
        buffer.Seek(c.from, 0);
        EXPECT_EQ(buffer.Seek(c.offset, c.origin), c.expected)
            << c.from << " " << c.offset << " " << c.origin;
        EXPECT_EQ(buffer.GetBuffer() - buffer.GetBase(), c.landed);
    }
}

// A buffer that was never opened has capacity 0 and gets its memory at the first write.
TEST(OutputBuffer, UnopenedBufferStartsAtAKilobyte) {
    IO_OutputBuffer buffer;
    EXPECT_EQ(buffer.GetMaxSize(), 0);
    EXPECT_EQ(buffer.Write(0x1AB), 1);
    EXPECT_EQ(buffer.GetMaxSize(), 1024);
    EXPECT_EQ(buffer.Write(7), 1);
    EXPECT_EQ(buffer.GetOutputSize(), 2);
    EXPECT_EQ(contents(buffer, 2), (Bytes{0xAB, 7})) << "the low 8 bits are written";
}

TEST(OutputBuffer, ByteWritesDoubleTheCapacity) {
    const Bytes data = sequence(3000);
    IO_OutputBuffer buffer;
    ASSERT_TRUE(buffer.Open(16, 0));
    // The capacity after each number of bytes written: 16 -> 1024 -> 2048 -> 4096.
    struct Step {
        int written;
        int capacity;
    };
    // Growth comes with the byte that no longer fits, not with the one that fills the buffer:
    // after 16 bytes the capacity is still 16. Byte 17 raises it to 1024, because twice 16 is
    // below the kilobyte minimum, and bytes 1025 and 2049 each double it.
    const Step steps[] = {{16, 16}, {17, 1024}, {1024, 1024}, {1025, 2048}, {2049, 4096}};
    int written = 0;
    for (const Step& step : steps) {
        while (written < step.written) {
            ASSERT_EQ(buffer.Write(data[static_cast<size_t>(written++)]), 1);
        }
        EXPECT_EQ(buffer.GetMaxSize(), step.capacity) << step.written;
    }
    while (written < 3000) {
        buffer.Write(data[static_cast<size_t>(written++)]);
    }
    EXPECT_EQ(buffer.GetOutputSize(), 3000);
    EXPECT_EQ(buffer.GetMaxSize(), 4096);
    EXPECT_EQ(contents(buffer, 3000), data);
}

TEST(OutputBuffer, BlockWritesGrowOnceToFit) {
    // Opened capacity, bytes already written, block length -> capacity afterwards.
    struct Case {
        int open;
        int before;
        int block;
        int capacity;
    };
    // The new capacity is the largest of 1024, twice the old capacity and the end of the write. In
    // the first row the end is 350 and the double 200, so 1024 wins; in the third the end, 5010,
    // beats 4000.
    const Case cases[] = {
        {100, 50, 300, 1024},    // small: the kilobyte minimum
        {2000, 0, 2500, 4000},   // twice the capacity
        {2000, 10, 5000, 5010},  // the end of the write
        {0, 0, 0, 0},            // nothing to write, nothing grows
        {8, 0, 8, 8},            // fits exactly
    };
    for (const Case& c : cases) {
        // One sequence is split over two writes, so comparing the whole output also shows that
        // growth kept the earlier bytes.
        const Bytes data = sequence(c.before + c.block);
        IO_OutputBuffer buffer;
        ASSERT_TRUE(buffer.Open(c.open, 0));
        buffer.Write(data.data(), c.before);
        EXPECT_EQ(buffer.Write(data.data() + c.before, c.block), c.block);
        EXPECT_EQ(buffer.GetMaxSize(), c.capacity) << c.open << " " << c.block;
        EXPECT_EQ(buffer.GetOutputSize(), c.before + c.block);
        EXPECT_EQ(contents(buffer, c.before + c.block), data);
    }
}

TEST(OutputBuffer, OverwritingKeepsTheHighWaterMark) {
    const Bytes data = sequence(10);
    IO_OutputBuffer buffer;
    buffer.Open(4, 0);
    buffer.Write(data.data(), 10);
    // Seek moves the position and leaves the size alone. The four bytes written next end at 4,
    // below 10, so the size stays and bytes 4 to 9 keep their old values.
    EXPECT_EQ(buffer.Seek(0, 0), 0);
    const unsigned char over[] = {0xA0, 0xA1};
    buffer.Write(over, 2);
    buffer.Write(0xA2);
    buffer.Write(0xA3);
    EXPECT_EQ(buffer.GetOutputSize(), 10);
    Bytes expected = data;
    for (int i = 0; i < 4; ++i) {
        expected[static_cast<size_t>(i)] = static_cast<unsigned char>(0xA0 + i);
    }
    EXPECT_EQ(contents(buffer, 10), expected);
}

TEST(OutputBuffer, SetSizeTruncatesWithinTheCapacityOnly) {
    const Bytes data = sequence(10);
    IO_OutputBuffer buffer;
    buffer.Open(16, 0);
    buffer.Write(data.data(), 10);
    // 17 is above the capacity of 16 and is ignored. Up to the capacity the size can also be
    // raised, as the next call does from 10 to 16 without a write.
    buffer.SetSize(17);
    EXPECT_EQ(buffer.GetOutputSize(), 10) << "beyond the capacity: unchanged";
    buffer.SetSize(16);
    EXPECT_EQ(buffer.GetOutputSize(), 16) << "within the capacity";
    // Cutting the size does not pull the position back, so a caller who wants to go on at the new
    // end has to seek there.
    buffer.SetSize(4);
    EXPECT_EQ(buffer.GetOutputSize(), 4);
    EXPECT_EQ(buffer.GetBuffer() - buffer.GetBase(), 10) << "the position stays";
    // The position stays beyond the size: a block write raises the size to its end, a byte
    // write raises it by one.
    buffer.Write(data.data(), 2);
    EXPECT_EQ(buffer.GetOutputSize(), 12);
    buffer.SetSize(4);
    buffer.Write(1);
    EXPECT_EQ(buffer.GetOutputSize(), 5);
}

TEST(OutputBuffer, CloseAndReopenStartEmpty) {
    IO_OutputBuffer buffer;
    buffer.Open(8, 0);
    buffer.Write(1);
    // Opening again without a Close discards the old content and takes the new capacity.
    ASSERT_TRUE(buffer.Open(32, 0));
    EXPECT_EQ(buffer.GetOutputSize(), 0);
    EXPECT_EQ(buffer.GetMaxSize(), 32);
    EXPECT_EQ(buffer.GetBuffer(), buffer.GetBase());
    buffer.Close();
    EXPECT_EQ(buffer.GetBase(), nullptr);
    EXPECT_EQ(buffer.GetMaxSize(), 0);
    EXPECT_EQ(buffer.GetOutputSize(), 0);
    EXPECT_FALSE(buffer.Open(-1, 0));
}

TEST(OutputBuffer, GrowKeepsTheValidBytes) {
    const Bytes data = sequence(40);
    IO_OutputBuffer buffer;
    buffer.Open(2000, 0);
    buffer.Write(data.data(), 40);
    // Both calls set exactly the capacity asked for, without the doubling that writes use. When
    // the new capacity is below the size, the size follows it, here from 40 to 10.
    ASSERT_TRUE(buffer.Grow(3000));
    EXPECT_EQ(buffer.GetMaxSize(), 3000);
    EXPECT_EQ(contents(buffer, 40), data);
    ASSERT_TRUE(buffer.Grow(10));
    EXPECT_EQ(buffer.GetMaxSize(), 10) << "a large buffer may be shrunk";
    EXPECT_EQ(buffer.GetOutputSize(), 10) << "keeping what fits";
    EXPECT_EQ(contents(buffer, 10), Bytes(data.begin(), data.begin() + 10));
}
