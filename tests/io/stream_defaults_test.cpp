// The default behaviours of the two stream base classes, seen through minimal subclasses.
#include <gtest/gtest.h>

#include "TestStreams.h"

using iotest::Bytes;
using iotest::ByteSource;
using iotest::LimitedSink;

// The byte counter and the prefilled 9 show that neither the source nor the buffer is touched.
TEST(InputStreamDefaults, BlockReadWithNoPositiveCountReadsNothing) {
    for (const int count : {0, -5}) {
        ByteSource source({1, 2, 3});
        unsigned char out[4] = {9, 9, 9, 9};
        EXPECT_EQ(source.Read(out, count), 0) << count;
        EXPECT_EQ(source.reads, 0) << count;
        EXPECT_EQ(out[0], 9) << count;
    }
}

TEST(InputStreamDefaults, BlockReadStopsAtTheFirstMissingByte) {
    ByteSource source({1, 2, 3});
    unsigned char out[8] = {};
    EXPECT_EQ(source.Read(out, 8), 3);
    EXPECT_EQ((Bytes(out, out + 3)), (Bytes{1, 2, 3}));
    // At the end a block read answers 0, unlike the single-byte calls, which answer -1.
    EXPECT_EQ(source.Read(out, 8), 0);
}

// The default peek reads a byte and then seeks back. Without seeking the byte is lost, so the next
// read gives 8 instead of 7.
TEST(InputStreamDefaults, PeekGivesTheByteBackOnlyWhenTheStreamSeeks) {
    ByteSource unseekable({7, 8});
    EXPECT_EQ(unseekable.PeekRead(), 7);
    EXPECT_EQ(unseekable.Read(), 8) << "the peeked byte was consumed";

    ByteSource seekable({7, 8}, true);
    EXPECT_EQ(seekable.PeekRead(), 7);
    EXPECT_EQ(seekable.Read(), 7);

    ByteSource empty({}, true);
    EXPECT_EQ(empty.PeekRead(), -1);
    // Nothing was read, so there is nothing to step back over.
    EXPECT_EQ(empty.seeks, 0);
}

TEST(InputStreamDefaults, BlockPeekRewindsByWhatWasRead) {
    ByteSource source({1, 2, 3}, true);
    unsigned char out[8] = {};
    // Eight bytes are asked for and three arrive. The seek must go back by 3, or the position
    // would not return to 0.
    EXPECT_EQ(source.PeekRead(out, 8), 3);
    EXPECT_EQ(source.position(), 0);
    EXPECT_EQ(source.seeks, 1);

    // Uses up all three bytes, so that the next peek starts at the end.
    source.Read(out, 3);
    const int seeksBefore = source.seeks;
    EXPECT_EQ(source.PeekRead(out, 2), 0) << "at the end";
    EXPECT_EQ(source.seeks, seeksBefore) << "no seek at the end";
}

TEST(InputStreamDefaults, UnsupportedOperationsAnswerMinusOne) {
    ByteSource source({1, 2, 3});
    EXPECT_EQ(source.Seek(0, 0), -1);
    EXPECT_EQ(source.GetPosition(), -1);
    EXPECT_EQ(source.GetInputSize(), -1);
    // Skip relies on Seek, so it fails along with it and leaves the position alone.
    EXPECT_EQ(source.Skip(2), -1);
    EXPECT_EQ(source.Read(), 1) << "a failed skip skips nothing";

    ByteSource seekable({1, 2, 3}, true);
    EXPECT_EQ(seekable.Skip(2), 2);
    EXPECT_EQ(seekable.Read(), 3);
}

TEST(OutputStreamDefaults, BlockWriteStopsAtTheFirstRefusal) {
    const unsigned char data[5] = {1, 2, 3, 4, 5};
    struct Case {
        int accept;
        int expected;
    };
    // With accept 3, three bytes are stored, the fourth call is refused and the fifth is never
    // made: result 3, calls 4. With accept 9 the data runs out first, giving 5 and 5.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{9, 5}}) {
        LimitedSink sink(c.accept);
        EXPECT_EQ(sink.Write(data, 5), c.expected) << c.accept;
        EXPECT_EQ(sink.bytes, Bytes(data, data + c.expected));
        EXPECT_EQ(sink.calls, c.expected < 5 ? c.expected + 1 : 5) << "nothing after a refusal";
    }
    LimitedSink sink(9);
    EXPECT_EQ(sink.GetOutputSize(), -1);
}
