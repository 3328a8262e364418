// Text streams: byte-order-mark detection, lines in every encoding, and their failures.
#include <gtest/gtest.h>

#include "TestStreams.h"

using iotest::Bytes;
using iotest::DataReader;
using iotest::DataWriter;
using iotest::LimitedSink;
using iotest::thrownCode;

TEST(InputTextStream, DetectsTheEncodingFromTheMark) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool opens;
        int encoding;  // when it opens
        int position;  // of the source afterwards
    };
    // The position shows what detection consumed: a whole mark is passed over, and text without
    // one is left at 0 and read as encoding 1. Once 0xEF 0xBB has been seen, the third byte must
    // complete the mark. A wrong one fails the open at position 3, a missing one at position 2.
    const Case cases[] = {
        {"utf16 le", {0xFF, 0xFE, 'a', 0}, true, 2, 2},
        {"utf16 be", {0xFE, 0xFF, 0, 'a'}, true, 3, 2},
        {"utf8", {0xEF, 0xBB, 0xBF, 'a'}, true, 4, 3},
        {"utf8 mark alone", {0xEF, 0xBB, 0xBF}, true, 4, 3},
        {"broken utf8 mark", {0xEF, 0xBB, 'a', 'b'}, false, 0, 3},
        {"cut utf8 mark", {0xEF, 0xBB}, false, 0, 2},
        {"no mark", {'a', 'b', 'c'}, true, 1, 0},
        {"one byte", {0xFF}, true, 1, 0},
        {"empty", {}, true, 1, 0},
        {"half a mark then text", {0xFF, 'a'}, true, 1, 0},
    };
    for (const Case& c : cases) {
        DataReader reader(c.bytes);
        IO_InputTextStream text;
        EXPECT_EQ(text.Open(&reader.stream, 5), c.opens) << c.name;
        // 5 asks Open to detect the encoding, and it is also what a stream that is not open
        // reports.
        EXPECT_EQ(text.GetEncode(), c.opens ? c.encoding : 5) << c.name;
        EXPECT_EQ(reader.buffer.GetPosition(), c.position) << c.name;
    }
}

TEST(InputTextStream, DetectionUsesTheWholeStreamSize) {
    // Positioned at the last byte of a long stream: the size is still above 1, so two bytes are
    // peeked, and there is only one.
    DataReader reader({'a', 'b', 'c'});
    reader.buffer.Seek(2, 0);
    IO_InputTextStream text;
    // A stream of one byte opens as encoding 1 in the table above. Here one byte is left as well,
    // but the open fails because the size is 3.
    EXPECT_FALSE(text.Open(&reader.stream, 5));
}

TEST(InputTextStream, FixedEncodingsAreStoredUnchanged) {
    DataReader reader({0xFF, 0xFE, 'a'});
    IO_InputTextStream text;
    EXPECT_FALSE(text.Open(nullptr, 1));
    ASSERT_TRUE(text.Open(&reader.stream, 1));
    EXPECT_EQ(text.GetEncode(), 1);
    EXPECT_EQ(text.ReadChar(), L'\u00FF') << "no mark is looked for";
    // Open does not check a fixed encoding. The 9 is stored as given and fails only when a
    // character is read, with code 4. The stream is also opened again here without a Close in
    // between.
    ASSERT_TRUE(text.Open(&reader.stream, 9));
    EXPECT_EQ(text.GetEncode(), 9);
    EXPECT_EQ(thrownCode([&] { text.ReadChar(); }), 4);
    text.Close();
    EXPECT_EQ(text.GetEncode(), 5);
}

TEST(InputTextStream, ReadsLinesEndedEitherWay) {
    // Three line ends are covered: 13 10 counts as one, then a lone 10, then a lone 13 followed
    // directly by text.
    DataReader reader({'o', 'n', 'e', 13, 10, 't', 'w', 'o', 10, 13, 't', 'h', 'r', 'e', 'e'});
    IO_InputTextStream text;
    ASSERT_TRUE(text.Open(&reader.stream, 5));
    EXPECT_EQ(text.ReadLine(), L"one");
    EXPECT_EQ(text.ReadLine(), L"two");
    EXPECT_EQ(text.ReadLine(), L"") << "a lone carriage return ends a line";
    EXPECT_EQ(thrownCode([&] { text.ReadLine(); }), -1) << "the last line has no end";
    // All 15 bytes are consumed although the last call returned no line, so the unfinished "three"
    // cannot be read again without seeking.
    EXPECT_EQ(text.GetPosition(), 15);
}

TEST(InputTextStream, ReadCharsFillsTheBuffer) {
    DataReader reader({0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9, 13, 10, 'x'});
    IO_InputTextStream text;
    ASSERT_TRUE(text.Open(&reader.stream, 5));
    wchar_t chars[4] = {};
    // The count is in characters, not bytes. After the mark, six bytes give four characters: 0xC3
    // 0xA9 is one, and 13 10 becomes a single line feed.
    EXPECT_EQ(text.ReadChars(chars, 4), 4);
    EXPECT_EQ(std::wstring(chars, 4), L"h\u00E9\nx");
    EXPECT_EQ(thrownCode([&] { text.ReadChar(); }), -1);
}

TEST(InputTextStream, MalformedUtf8IsATextFailure) {
    // 0xFF cannot occur in UTF-8. The failure has code 4, which keeps it apart from the -1 thrown
    // at the end of the stream.
    DataReader reader({0xEF, 0xBB, 0xBF, 'a', 0xFF, 'b'});
    IO_InputTextStream text;
    ASSERT_TRUE(text.Open(&reader.stream, 5));
    EXPECT_EQ(text.ReadChar(), L'a');
    EXPECT_EQ(thrownCode([&] { text.ReadChar(); }), 4);
}

TEST(InputTextStream, ForwardsToItsOwnSourceOnly) {
    DataReader reader({'a', 'b', 'c', 'd'});
    IO_InputTextStream text;
    // While closed, the byte calls answer -1, but reading a character throws.
    EXPECT_EQ(text.Read(), -1);
    EXPECT_EQ(text.GetInputSize(), -1);
    EXPECT_EQ(thrownCode([&] { text.ReadChar(); }), 4) << "closed";
    ASSERT_TRUE(text.Open(&reader.stream, 1));
    EXPECT_EQ(text.GetInputSize(), 4);
    EXPECT_EQ(text.Read(), 'a');
    EXPECT_EQ(text.PeekRead(), 'b');
    EXPECT_EQ(text.ReadByte(), 'b') << "the typed readers work through the forwarded bytes";
    // Two bytes have been consumed by now, so the short needs a return to the start to cover 'a'
    // and 'b'.
    EXPECT_EQ(text.Seek(0, 0), 0);
    // The high byte comes first: 'a' is 0x61 and 'b' is 0x62.
    EXPECT_EQ(text.ReadShort(), 0x6162);
    EXPECT_EQ(text.GetPosition(), 2);
}

TEST(OutputTextStream, OpenWritesTheMark) {
    struct Case {
        int encoding;
        bool opens;
        Bytes mark;
    };
    // Writing has nothing to detect, so 5 is refused here although the input stream accepts it. A
    // refused encoding leaves the target empty.
    const Case cases[] = {
        {1, true, {}},           {2, true, {0xFF, 0xFE}},
        {3, true, {0xFE, 0xFF}}, {4, true, {0xEF, 0xBB, 0xBF}},
        {5, false, {}},          {0, false, {}},
    };
    for (const Case& c : cases) {
        DataWriter w;
        IO_OutputTextStream text;
        EXPECT_EQ(text.Open(&w.stream, c.encoding), c.opens) << c.encoding;
        EXPECT_EQ(text.GetEncode(), c.opens ? c.encoding : 5);
        EXPECT_EQ(w.written(), c.mark) << c.encoding;
    }
    IO_OutputTextStream text;
    EXPECT_FALSE(text.Open(nullptr, 1));
}

TEST(OutputTextStream, RefusedMarkFailsTheOpen) {
    // Room for one byte of the three-byte mark. That byte stays in the sink after the failed open,
    // as nothing takes it back.
    LimitedSink sink(1);
    IO_OutputDataStream data;
    data.Open(&sink);
    IO_OutputTextStream text;
    EXPECT_FALSE(text.Open(&data, 4));
    EXPECT_EQ(sink.bytes, (Bytes{0xEF}));
    EXPECT_EQ(text.GetEncode(), 5);
    EXPECT_EQ(thrownCode([&] { text.WriteChar(L'a'); }), 4) << "still closed";
}

TEST(OutputTextStream, WriteLineEndsWithCarriageReturnAndLineFeed) {
    DataWriter w;
    IO_OutputTextStream text;
    ASSERT_TRUE(text.Open(&w.stream, 2));
    text.WriteLine(L"hi");
    EXPECT_EQ(w.written(), (Bytes{0xFF, 0xFE, 'h', 0, 'i', 0, 13, 0, 10, 0}));
    // Two bytes for each unit: 2 for the mark, 4 for "hi" and 4 for the line end.
    EXPECT_EQ(text.GetOutputSize(), 10);
    const wchar_t more[] = {L'a', L'\n'};
    text.WriteChars(more, 2);
    // The line feed is written as 13 10 here too, so two characters add 2 + 4 = 6 bytes to the 10.
    EXPECT_EQ(w.buffer.GetOutputSize(), 16);
    text.Close();
    EXPECT_EQ(text.Write(1), -1);
    EXPECT_EQ(text.GetOutputSize(), -1);
}

// Lines written in each encoding come back through detection, in both UTF-16 byte orders.
TEST(TextStreams, LinesRoundTripThroughDetection) {
    // The empty line must survive as a line of its own. The other characters take two or three
    // bytes in UTF-8, and 0x8000 has the top bit of its UTF-16 unit set, which a sign extension
    // would spoil.
    const std::vector<std::wstring> lines = {L"first line", L"", L"caf\u00E9 \u20AC\u263A",
                                             std::wstring(1, wchar_t(0x8000)) + L"end"};
    // Encoding 1 is left out because it writes no mark to detect and keeps only the low byte of
    // each character.
    for (const int encoding : {2, 3, 4}) {
        DataWriter w;
        IO_OutputTextStream out;
        ASSERT_TRUE(out.Open(&w.stream, encoding));
        for (const std::wstring& line : lines) {
            out.WriteLine(line);
        }
        DataReader r(w.written());
        IO_InputTextStream in;
        ASSERT_TRUE(in.Open(&r.stream, 5));
        EXPECT_EQ(in.GetEncode(), encoding);
        for (const std::wstring& line : lines) {
            EXPECT_EQ(in.ReadLine(), line) << encoding;
        }
        // Nothing may be left over, not even half of the last line end.
        EXPECT_EQ(r.buffer.GetPosition(), r.buffer.GetInputSize()) << encoding;
    }
}

TEST(TextStreams, AsciiKeepsTheLowEightBits) {
    DataWriter w;
    IO_OutputTextStream out;
    ASSERT_TRUE(out.Open(&w.stream, 1));
    out.WriteLine(L"x\u00E9\u263A");
    // 0xE9 fits in a byte and survives, while 0x263A is cut to 0x3A, a colon. The loss happens on
    // writing, so reading back gives the colon.
    EXPECT_EQ(w.written(), (Bytes{'x', 0xE9, 0x3A, 13, 10}));
    DataReader r(w.written());
    IO_InputTextStream in;
    // There is no mark, so detection settles on encoding 1, the one used for writing.
    ASSERT_TRUE(in.Open(&r.stream, 5));
    EXPECT_EQ(in.ReadLine(), L"x\u00E9:");
}
