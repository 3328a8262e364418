// The character codecs: whole strings through the data streams and single characters.
#include <gtest/gtest.h>

#include "TestStreams.h"

using iotest::Bytes;
using iotest::DataReader;
using iotest::DataWriter;
using iotest::thrownCode;

namespace {

struct DecodeCase {
    const char* name;
    // Code 1 holds one byte per character, 2 holds two bytes with the low one first, 3 two bytes
    // with the high one first, and 4 UTF-8 behind a two-byte big-endian byte count.
    int encoding;
    Bytes bytes;
    std::wstring expected;  // when no error
    int error;              // the code thrown, 0 for none
    int endPosition;        // where the stream is left (when no error)
};

// Codes 1 to 3 end a string at 0, 10, 13 or the pair 13 10, and that end is consumed too. Code 4
// ends by its count instead, so line ends are ordinary characters there: in "utf8 mixed" the 5
// covers 1 + 2 + 1 + 1 bytes and the stream stops at 2 + 5 = 7. Input that runs out throws -1, and
// malformed UTF-8 throws 2.
const DecodeCase kDecodeCases[] = {
    {"ascii crlf", 1, {'a', 'b', 13, 10, 'c', 0}, L"ab", 0, 4},
    {"ascii zero", 1, {'a', 'b', 0, 'c'}, L"ab", 0, 3},
    {"ascii lf", 1, {'a', 10, 'c'}, L"a", 0, 2},
    {"ascii high bytes", 1, {0xE9, 0xFF, 0}, L"\u00E9\u00FF", 0, 3},
    {"ascii cr last", 1, {'x', 13}, L"x", 0, 2},
    {"ascii no end", 1, {'a', 'b'}, L"", -1, 0},
    {"le unit", 2, {0x41, 0x00, 0x00, 0x00}, L"A", 0, 4},
    {"le high unit", 2, {0xAC, 0x20, 0x0A, 0x00, 'z'}, L"\u20AC", 0, 4},
    {"le crlf", 2, {'a', 0, 13, 0, 10, 0, 'b', 0}, L"a", 0, 6},
    {"le odd end", 2, {'a', 0, 'b'}, L"", -1, 0},
    {"be unit", 3, {0x00, 0x41, 0x00, 0x00}, L"A", 0, 4},
    {"be unsigned", 3, {0x80, 0x00, 0x00, 0x00}, std::wstring(1, wchar_t(0x8000)), 0, 4},
    {"be lf", 3, {0x00, 'q', 0x00, 0x0A}, L"q", 0, 4},
    {"utf8 euro", 4, {0x00, 0x03, 0xE2, 0x82, 0xAC}, L"\u20AC", 0, 5},
    {"utf8 zero", 4, {0x00, 0x02, 0xC0, 0x80}, std::wstring(1, L'\0'), 0, 4},
    {"utf8 empty", 4, {0x00, 0x00, 'x'}, L"", 0, 2},
    {"utf8 mixed", 4, {0x00, 0x05, 'a', 0xC3, 0xA9, 0x0A, 0x0D, 'z'}, L"a\u00E9\n\r", 0, 7},
    {"utf8 cut short", 4, {0x00, 0x02, 0xE2, 0x82}, L"", 2, 0},
    {"utf8 stray continuation", 4, {0x00, 0x01, 0x80}, L"", 2, 0},
    {"utf8 four-byte lead", 4, {0x00, 0x04, 0xF0, 0x9F, 0x98, 0x80}, L"", 2, 0},
    {"utf8 bad continuation", 4, {0x00, 0x03, 0xE2, 0x41, 0x41}, L"", 2, 0},
    {"utf8 ff lead", 4, {0x00, 0x01, 0xFF}, L"", 2, 0},
    {"utf8 short input", 4, {0x00, 0x05, 'a', 'b'}, L"", -1, 0},
    {"utf8 no count", 4, {0x00}, L"", -1, 0},
};

}  // namespace

TEST(ReadString, DecodesEachForm) {
    for (const DecodeCase& c : kDecodeCases) {
        DataReader reader(c.bytes);
        std::wstring got;
        const int code = thrownCode([&] { got = reader.stream.ReadString(c.encoding); });
        EXPECT_EQ(code, c.error) << c.name;
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected) << c.name;
            EXPECT_EQ(reader.buffer.GetPosition(), c.endPosition) << c.name;
        }
    }
}

TEST(CharDecoder, AppendsAndRefusesANullStream) {
    DataReader reader({'x', 'y', 0});
    std::wstring text = L"pre";
    EXPECT_TRUE(IO_CharDecoder::ReadASCII(&reader.stream, text));
    EXPECT_EQ(text, L"prexy");
    EXPECT_FALSE(IO_CharDecoder::ReadASCII(nullptr, text));
    EXPECT_FALSE(IO_CharDecoder::ReadUNICODE(nullptr, text));
    EXPECT_FALSE(IO_CharDecoder::ReadBigEndianUNICODE(nullptr, text));
    EXPECT_FALSE(IO_CharDecoder::ReadUTF8(nullptr, text));
    wchar_t c;
    EXPECT_FALSE(IO_CharDecoder::ReadChar(nullptr, 1, c));
    EXPECT_FALSE(IO_CharEncoder::WriteASCII(nullptr, L"a"));
    EXPECT_FALSE(IO_CharEncoder::WriteUNICODE(nullptr, L"a"));
    EXPECT_FALSE(IO_CharEncoder::WriteBigEndianUNICODE(nullptr, L"a"));
    EXPECT_FALSE(IO_CharEncoder::WriteUTF8(nullptr, L"a"));
    EXPECT_FALSE(IO_CharEncoder::WriteChar(nullptr, 1, L'a'));
}

// The text goes in by reference, so what was decoded before the fault stays with the caller
// although the call throws. Of the 4 counted bytes 'o' and 'k' take two, and 0xE2 then needs two
// more where only 0x82 is left. The position is 2 + 4 = 6.
TEST(CharDecoder, MalformedUtf8KeepsTheCharactersBeforeIt) {
    DataReader reader({0x00, 0x04, 'o', 'k', 0xE2, 0x82});
    std::wstring text;
    EXPECT_EQ(thrownCode([&] { IO_CharDecoder::ReadUTF8(&reader.stream, text); }), 2);
    EXPECT_EQ(text, L"ok");
    EXPECT_EQ(reader.buffer.GetPosition(), 6) << "the counted bytes are consumed";
}

// Codes 1 to 3 get no end mark, so an empty string gives no bytes in code 1, while code 4 still
// writes its count of zero.
TEST(WriteString, EncodesEachForm) {
    struct Case {
        int encoding;
        std::wstring text;
        Bytes expected;
    };
    // Code 1 keeps the low 8 bits, so 0x263A becomes 0x3A. The longest code 4 row sits on the
    // limits between sequence lengths: 0x7F takes one byte, 0x80 and 0x7FF two, 0x800 and 0xFFFF
    // three, and 1 + 2 + 2 + 3 + 3 = 11 is the count 0x0B.
    const Case cases[] = {
        {1, L"ab\u263A", {'a', 'b', 0x3A}},
        {1, L"", {}},
        {2, L"A\u20AC", {0x41, 0x00, 0xAC, 0x20}},
        {3, L"A\u20AC", {0x00, 0x41, 0x20, 0xAC}},
        {2, std::wstring(1, wchar_t(0x1F600)), {0x00, 0xF6}},
        {4, std::wstring(1, L'\0'), {0x00, 0x02, 0xC0, 0x80}},
        {4, L"", {0x00, 0x00}},
        {4, L"a\u00E9\u20AC", {0x00, 0x06, 'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {4,
         L"\u007F\u0080\u07FF\u0800\uFFFF",
         {0x00, 0x0B, 0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
        // Only the low 16 bits of a character are encoded.
        {4, std::wstring(1, wchar_t(0x1F600)), {0x00, 0x03, 0xEF, 0x98, 0x80}},
    };
    for (const Case& c : cases) {
        DataWriter w;
        w.stream.WriteString(c.text, c.encoding);
        EXPECT_EQ(w.written(), c.expected) << c.encoding;
    }
}

TEST(WriteString, Utf8LongerThanTheLengthPrefixThrowsBeforeWriting) {
    DataWriter w;
    EXPECT_EQ(thrownCode([&] { w.stream.WriteString(std::wstring(70000, L'a'), 4); }), 2);
    // The length is worked out before the count goes out, so a refused string leaves no partial
    // record behind.
    EXPECT_EQ(w.buffer.GetOutputSize(), 0);
    // 21846 three-byte characters are 65538 bytes: too long, though fewer than 65535 characters.
    EXPECT_EQ(thrownCode([&] { w.stream.WriteString(std::wstring(21846, L'\u20AC'), 4); }), 2);
    EXPECT_EQ(w.buffer.GetOutputSize(), 0);
    w.stream.WriteString(std::wstring(65535, L'a'), 4);
    EXPECT_EQ(w.buffer.GetOutputSize(), 65537) << "exactly 65535 bytes fit";
}

// Every 16-bit character survives UTF-8 both ways, in strings of the longest size that fits.
TEST(StringCodecs, EveryCharacterRoundTrips) {
    std::wstring all;
    // The counter must be wider than 16 bits, or the condition would hold forever.
    for (int c = 0; c <= 0xFFFF; ++c) {
        all.push_back(static_cast<wchar_t>(c));
    }
    DataWriter w;
    std::vector<std::wstring> pieces;
    // At three bytes for the widest character a piece needs at most 60000 bytes, which the
    // two-byte count can still express.
    for (size_t start = 0; start < all.size(); start += 20000) {
        pieces.push_back(all.substr(start, 20000));
        w.stream.WriteString(pieces.back(), 4);
        w.stream.WriteString(pieces.back(), 2);
        w.stream.WriteString(pieces.back(), 3);
    }
    DataReader r(w.written());
    // The reads have to follow the order of the writes, code 4, then 2, then 3, because nothing in
    // the bytes marks which form comes next.
    for (const std::wstring& piece : pieces) {
        EXPECT_EQ(r.stream.ReadString(4), piece);
        // The UTF-16 forms stop at 0, 10 or 13, so they are read back with one-character reads.
        for (const int encoding : {2, 3}) {
            for (const wchar_t expected : piece) {
                wchar_t c;
                ASSERT_TRUE(IO_CharDecoder::ReadChar(&r.stream, encoding, c));
                // A 13 is read as 10. The character after it is 14 and not 10, so no second
                // character is swallowed and the reads stay in step.
                ASSERT_EQ(c, expected == 13 ? 10 : expected) << encoding;
            }
        }
    }
    EXPECT_EQ(r.stream.Read(), -1);
}

TEST(CharDecoder, ReadCharFoldsLineEnds) {
    struct Case {
        const char* name;
        int encoding;
        Bytes bytes;
        std::wstring expected;  // read character by character until the end
    };
    // A 13 directly before a 10 joins it into one line feed, and any other 13 gives one of its
    // own, so 13 13 10 gives two. The look ahead must cover a whole unit: in "be" the last unit
    // starts with the byte 10 but is 0x0A00, a character for the next call. Code 4 has no count
    // here.
    const Case cases[] = {
        {"ascii", 1, {'a', 13, 10, 'b', 13, 'c', 10, 13}, L"a\nb\nc\n\n"},
        {"ascii cr cr", 1, {13, 13, 10}, L"\n\n"},
        {"le", 2, {'a', 0, 13, 0, 10, 0, 13, 0, 'b', 0, 13, 0}, L"a\n\nb\n"},
        {"be", 3, {0, 13, 0, 10, 0, 13, 10, 0}, L"\n\n\u0A00"},
        {"utf8", 4, {'a', 13, 10, 0xC3, 0xA9, 13, 0xE2, 0x82, 0xAC, 13}, L"a\n\u00E9\n\u20AC\n"},
        {"utf8 overlong zero", 4, {0xC0, 0x80, 0x00}, std::wstring(2, L'\0')},
    };
    for (const Case& c : cases) {
        DataReader reader(c.bytes);
        std::wstring got;
        // The position is compared with the size because ReadChar throws at the end instead of
        // answering false.
        while (reader.buffer.GetPosition() < reader.buffer.GetInputSize()) {
            wchar_t ch = L'?';
            ASSERT_TRUE(IO_CharDecoder::ReadChar(&reader.stream, c.encoding, ch)) << c.name;
            got.push_back(ch);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// An unknown code or a malformed sequence gives false, and input that ends too early throws -1.
// 0xE2 0x82 is a correct beginning and counts as cut off, whereas 0xE2 0x28 is already wrong at
// its second byte.
TEST(CharDecoder, ReadCharFailures) {
    struct Case {
        const char* name;
        int encoding;
        Bytes bytes;
        int error;  // 0: answers false without throwing
    };
    const Case cases[] = {
        {"unknown code", 6, {'a'}, 0},
        {"detect is no decoding", 5, {'a'}, 0},
        {"stray continuation", 4, {0x80}, 0},
        {"four-byte lead", 4, {0xF0, 0x9F, 0x98, 0x80}, 0},
        {"bad continuation", 4, {0xE2, 0x28, 0xA1}, 0},
        {"cut by the end", 4, {0xE2, 0x82}, -1},
        {"empty ascii", 1, {}, -1},
        {"half a unit", 2, {'a'}, -1},
    };
    for (const Case& c : cases) {
        DataReader reader(c.bytes);
        bool result = true;
        wchar_t ch;
        EXPECT_EQ(
            thrownCode([&] { result = IO_CharDecoder::ReadChar(&reader.stream, c.encoding, ch); }),
            c.error)
            << c.name;
        if (c.error == 0) {
            EXPECT_FALSE(result) << c.name;
        }
    }
}

// A 10 goes out as 13 10 in the units of the encoding, the pair that ReadChar folds back into one
// character. Code 4 writes no count in front, unlike WriteString.
TEST(CharEncoder, WriteCharExpandsLineFeeds) {
    struct Case {
        int encoding;
        wchar_t c;
        Bytes expected;
    };
    const Case cases[] = {
        {1, L'\n', {13, 10}},         {2, L'\n', {13, 0, 10, 0}},
        {3, L'\n', {0, 13, 0, 10}},   {4, L'\n', {13, 10}},
        {1, L'\u00E9', {0xE9}},       {2, L'\u20AC', {0xAC, 0x20}},
        {3, L'\u20AC', {0x20, 0xAC}}, {4, L'\u20AC', {0xE2, 0x82, 0xAC}},
        {4, L'\0', {0xC0, 0x80}},
    };
    for (const Case& c : cases) {
        DataWriter w;
        EXPECT_TRUE(IO_CharEncoder::WriteChar(&w.stream, c.encoding, c.c));
        EXPECT_EQ(w.written(), c.expected) << c.encoding << " " << static_cast<int>(c.c);
    }
    DataWriter w;
    EXPECT_FALSE(IO_CharEncoder::WriteChar(&w.stream, 5, L'a'));
    EXPECT_FALSE(IO_CharEncoder::WriteChar(&w.stream, 0, L'a'));
    // Both refused codes used this writer, so neither wrote a byte. WriteString throws 4 for the
    // same codes.
    EXPECT_EQ(w.buffer.GetOutputSize(), 0);
}
