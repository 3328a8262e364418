// Big-endian typed reads and writes, their exceptions, and what stays consumed or written.
#include <gtest/gtest.h>

#include <climits>

#include "TestStreams.h"

using iotest::Bytes;
using iotest::ByteSource;
using iotest::DataReader;
using iotest::DataWriter;
using iotest::LimitedSink;
using iotest::thrownCode;

TEST(InputDataStream, ReadsBigEndianValues) {
    EXPECT_EQ(DataReader({0xFF}).stream.ReadByte(), 255);
    EXPECT_EQ(DataReader({0xFF, 0xFE}).stream.ReadShort(), -2);
    EXPECT_EQ(DataReader({0x80, 0x00}).stream.ReadShort(), -32768);
    EXPECT_EQ(DataReader({0x7F, 0xFF}).stream.ReadShort(), 32767);
    EXPECT_EQ(DataReader({0x00, 0x00, 0x01, 0x02}).stream.ReadInt(), 258);
    // A legal value can be -1, so the end of the input cannot be told by the result and is thrown
    // instead.
    EXPECT_EQ(DataReader({0xFF, 0xFF, 0xFF, 0xFF}).stream.ReadInt(), -1);
    EXPECT_EQ(DataReader({0x80, 0x00, 0x00, 0x00}).stream.ReadInt(), INT_MIN);
    // The high half is 1 and the low half 0xFFFFFFFF: 4294967296 + 4294967295 = 8589934591. A low
    // half taken as signed would count as -1 and give 4294967295.
    EXPECT_EQ(DataReader({0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}).stream.ReadInt64(),
              8589934591LL);
    EXPECT_EQ(DataReader({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}).stream.ReadInt64(), -2);
    EXPECT_EQ(DataReader({0x80, 0, 0, 0, 0, 0, 0, 0}).stream.ReadInt64(), INT64_MIN);
}

TEST(InputDataStream, ReadsFullBlocks) {
    DataReader reader({1, 2, 3, 4, 5});
    unsigned char block[3] = {};
    reader.stream.ReadFull(block, 3);
    EXPECT_EQ((Bytes(block, block + 3)), (Bytes{1, 2, 3}));
    reader.stream.ReadFull(block, 0);
    EXPECT_EQ(reader.stream.GetPosition(), 3);
}

// A typed read that meets the end throws -1 and leaves what it took consumed.
TEST(InputDataStream, EndOfInputThrowsAfterConsumingWhatWasThere) {
    // Expects a read that needs more than the available bytes. Each check has a new stream, so the
    // position counts only what this one read took.
    const auto check = [](int available, auto&& read) {
        DataReader reader(Bytes(static_cast<size_t>(available), 0x11));
        EXPECT_EQ(thrownCode([&] { read(reader.stream); }), -1) << available;
        EXPECT_EQ(reader.buffer.GetPosition(), available) << available;
    };
    for (int available = 0; available < 1; ++available) {
        check(available, [](IO_InputDataStream& s) { s.ReadByte(); });
    }
    for (int available = 0; available < 2; ++available) {
        check(available, [](IO_InputDataStream& s) { s.ReadShort(); });
    }
    // With 3 of the 4 bytes there, ReadInt throws and the position is 3, so a caller that catches
    // the -1 has to seek back before trying the value again.
    for (int available = 0; available < 4; ++available) {
        check(available, [](IO_InputDataStream& s) { s.ReadInt(); });
    }
    for (int available = 0; available < 8; ++available) {
        check(available, [](IO_InputDataStream& s) { s.ReadInt64(); });
    }
    check(6, [](IO_InputDataStream& s) {
        unsigned char block[10];
        s.ReadFull(block, 10);
    });
}

// ReadShort and ReadInt do not stop at the first missing byte. The counter runs on between the two
// calls: 2 reads for the short and 4 more for the int make 6.
TEST(InputDataStream, ShortAndIntMakeEveryByteRead) {
    // The first byte is missing: the remaining reads are still made.
    ByteSource source({});
    IO_InputDataStream stream;
    stream.Open(&source);
    EXPECT_EQ(thrownCode([&] { stream.ReadShort(); }), -1);
    EXPECT_EQ(source.reads, 2);
    EXPECT_EQ(thrownCode([&] { stream.ReadInt(); }), -1);
    EXPECT_EQ(source.reads, 6);
}

TEST(InputDataStream, ForwardsByteOperations) {
    DataReader reader({5, 6, 7, 8});
    IO_InputDataStream& s = reader.stream;
    EXPECT_EQ(s.GetInputSize(), 4);
    EXPECT_EQ(s.PeekRead(), 5);
    EXPECT_EQ(s.GetPosition(), 0) << "the peeked byte stays unread";
    EXPECT_EQ(s.Read(), 5);
    // Skip answers the new position, not the number of bytes skipped: 1 + 1 = 2. Two bytes are
    // then left, so the peek and the read that ask for 4 both get 2.
    EXPECT_EQ(s.Skip(1), 2);
    unsigned char block[4] = {};
    EXPECT_EQ(s.PeekRead(block, 4), 2);
    EXPECT_EQ(s.Read(block, 4), 2);
    EXPECT_EQ(block[1], 8);
    EXPECT_EQ(s.Seek(-1, 2), 3);
}

TEST(InputDataStream, ClosedStreamAnswersMinusOneAndTypedReadsThrow) {
    IO_InputDataStream s;
    EXPECT_FALSE(s.Open(nullptr));
    unsigned char block[2];
    EXPECT_EQ(s.Read(), -1);
    // A closed stream answers -1 to a block read, where an open buffer at its end answers 0, so
    // the two states can be told apart.
    EXPECT_EQ(s.Read(block, 2), -1);
    EXPECT_EQ(s.Seek(0, 0), -1);
    EXPECT_EQ(s.GetPosition(), -1);
    EXPECT_EQ(s.GetInputSize(), -1);
    EXPECT_EQ(thrownCode([&] { s.ReadByte(); }), -1);
    EXPECT_EQ(thrownCode([&] { s.ReadInt(); }), -1);
    EXPECT_EQ(thrownCode([&] { s.ReadFull(block, 2); }), -1);

    DataReader reader({1, 2});
    reader.stream.Close();
    EXPECT_EQ(reader.stream.Read(), -1);
    EXPECT_EQ(reader.buffer.GetPosition(), 0) << "closing does not touch the source";
}

// The code is checked before the first byte is taken, so after the exception the stream still
// stands at the start of the string.
TEST(InputDataStream, UnknownStringEncodingThrowsWithoutReading) {
    for (const int code : {0, 5, 7, -1}) {
        DataReader reader({'a', 0});
        EXPECT_EQ(thrownCode([&] { reader.stream.ReadString(code); }), 4) << code;
        EXPECT_EQ(reader.buffer.GetPosition(), 0) << code;
    }
}

// Negative numbers go out in two's complement, so the short -2 becomes 0xFF 0xFE. The size is 1 +
// 2 + 4 + 8 + 2 = 17.
TEST(OutputDataStream, WritesBigEndianValues) {
    DataWriter w;
    w.stream.WriteByte(static_cast<char>(0xFF));
    w.stream.WriteShort(-2);
    w.stream.WriteInt(258);
    w.stream.WriteInt64(8589934591LL);
    const unsigned char raw[] = {9, 8};
    w.stream.WriteFull(raw, 2);
    EXPECT_EQ(w.written(), (Bytes{0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x01,
                                  0xFF, 0xFF, 0xFF, 0xFF, 9, 8}));
    EXPECT_EQ(w.stream.GetOutputSize(), 17);
}

TEST(DataStreams, ValuesRoundTrip) {
    const short shorts[] = {0, 1, -1, SHRT_MIN, SHRT_MAX, 0x1234};
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX, 0x12345678};
    // 0x123456789ABCDEF0 has eight different bytes, so a swapped pair would show. 0xFFFFFFFF has a
    // zero high half, which a sign-extended low half would spoil.
    const int64_t longs[] = {0, -1, INT64_MIN, INT64_MAX, 0x123456789ABCDEF0LL, 0xFFFFFFFFLL};
    DataWriter w;
    for (const short v : shorts) {
        w.stream.WriteShort(v);
    }
    for (const int v : ints) {
        w.stream.WriteInt(v);
    }
    for (const int64_t v : longs) {
        w.stream.WriteInt64(v);
    }
    // Nothing in the bytes marks the type of a value, so the reads have to follow the order of the
    // writes.
    DataReader r(w.written());
    for (const short v : shorts) {
        EXPECT_EQ(r.stream.ReadShort(), v);
    }
    for (const int v : ints) {
        EXPECT_EQ(r.stream.ReadInt(), v);
    }
    for (const int64_t v : longs) {
        EXPECT_EQ(r.stream.ReadInt64(), v);
    }
    EXPECT_EQ(r.stream.Read(), -1);
}

// A refused byte throws 3 and the bytes before it stay written; later bytes are not tried.
TEST(OutputDataStream, RefusedByteThrowsAfterTheBytesBeforeIt) {
    struct Case {
        int accept;
        int width;
    };
    // The values are built so that byte number i holds i, which lets the expected bytes be counted
    // out. With accept 5 and width 8 the sink holds 1 to 5, the sixth call is refused and no
    // seventh is made.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 4}, Case{5, 8}}) {
        LimitedSink sink(c.accept);
        IO_OutputDataStream s;
        s.Open(&sink);
        const int code = thrownCode([&] {
            switch (c.width) {
                case 1:
                    s.WriteByte(1);
                    break;
                case 2:
                    s.WriteShort(0x0102);
                    break;
                case 4:
                    s.WriteInt(0x01020304);
                    break;
                default:
                    s.WriteInt64(0x0102030405060708LL);
            }
        });
        EXPECT_EQ(code, 3) << c.width;
        Bytes expected;
        for (int i = 1; i <= c.accept; ++i) {
            expected.push_back(static_cast<unsigned char>(i));
        }
        EXPECT_EQ(sink.bytes, expected) << c.width;
        EXPECT_EQ(sink.calls, c.accept + 1) << c.width;
    }
    LimitedSink sink(2);
    IO_OutputDataStream s;
    s.Open(&sink);
    const unsigned char block[4] = {1, 2, 3, 4};
    // A block taken only in part is a failure too: 2 of the 4 bytes arrive and stay, and 3 is
    // thrown.
    EXPECT_EQ(thrownCode([&] { s.WriteFull(block, 4); }), 3);
    EXPECT_EQ(sink.bytes, (Bytes{1, 2}));
}

TEST(OutputDataStream, ClosedStreamIgnoresTypedWritesExceptFullBlocks) {
    IO_OutputDataStream s;
    EXPECT_FALSE(s.Open(nullptr));
    EXPECT_EQ(s.Write(1), -1);
    EXPECT_EQ(s.GetOutputSize(), -1);
    // The four calls share one lambda, so the 0 shows that none of them threw. A caller learns
    // that the stream is closed from Open or from Write, not from these calls.
    EXPECT_EQ(thrownCode([&] {
                  s.WriteByte(1);
                  s.WriteShort(1);
                  s.WriteInt(1);
                  s.WriteInt64(1);
              }),
              0);
    const unsigned char block[2] = {1, 2};
    EXPECT_EQ(thrownCode([&] { s.WriteFull(block, 2); }), 3);
    EXPECT_EQ(thrownCode([&] { s.WriteFull(block, 0); }), 3);
}

TEST(OutputDataStream, UnknownStringEncodingThrowsWithoutWriting) {
    for (const int code : {0, 5, 9}) {
        DataWriter w;
        EXPECT_EQ(thrownCode([&] { w.stream.WriteString(L"abc", code); }), 4) << code;
        EXPECT_EQ(w.buffer.GetOutputSize(), 0);
    }
}

// A subclass that replaces Read() must see every byte a typed read makes, whatever the source.
TEST(InputDataStream, TypedReadsGoThroughAReplacedRead) {
    // The using line keeps the block form of Read visible, which the override of the one-byte form
    // would otherwise hide.
    class Counting : public IO_InputDataStream {
    public:
        using IO_InputDataStream::Read;
        int Read() override {
            ++reads;
            // The qualified name calls the base version directly; a plain Read() would call this
            // override again without end.
            return IO_InputDataStream::Read();
        }
        int reads = 0;
    };
    DataReader reader({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    Counting counting;
    ASSERT_TRUE(counting.Open(&reader.buffer));
    EXPECT_EQ(counting.ReadByte(), 1);
    EXPECT_EQ(counting.ReadShort(), 0x0203);
    EXPECT_EQ(counting.ReadInt(), 0x04050607);
    EXPECT_EQ(counting.ReadInt64(), 0x08090A0B0C0D0E0FLL);
    // The typed reads took 1 + 2 + 4 + 8 = 15 bytes, so this count means one virtual call per byte
    // and no block fetched past the override.
    EXPECT_EQ(counting.reads, 15);
}
