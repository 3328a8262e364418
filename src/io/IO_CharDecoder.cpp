/*
 * Decodes text from a data stream in two styles. The string readers append to the caller's string,
 * stopping at a terminator for single-byte and 16-bit text or after a counted block for UTF-8,
 * while ReadChar takes one character and folds line ends into a line feed. Both 16-bit string
 * readers share one loop that differs only in byte order. A null stream gives false before
 * anything is read, and characters already appended stay in the string when a later read throws.
 */
#include "io/IO_CharDecoder.h"

#include <cstdint>
#include <memory>

#include "io/IO_Exception.h"
#include "io/IO_InputDataStream.h"
#include "io/Utf8.h"

namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;

// One 16-bit unit from two bytes in the given order.
int readUnit(IO_InputDataStream* stream, bool bigEndian) {
    // Two separate statements fix the order of the reads, which the operands of one expression
    // would not. The bytes 41 00 (hex) give 0x0041 in little-endian order and 0x4100 in big-endian
    // order.
    const int first = stream->ReadByte();
    const int second = stream->ReadByte();
    return bigEndian ? (first << 8) | second : (second << 8) | first;
}

bool readUnits(IO_InputDataStream* stream, std::wstring& out, bool bigEndian) {
    if (stream == nullptr) {
        return false;
    }
    for (;;) {
        const int unit = readUnit(stream, bigEndian);
        // The terminator is consumed but not appended, so an empty line returns true and leaves
        // the string as it was.
        if (unit == 0 || unit == kLineFeed) {
            return true;
        }
        if (unit == kCarriageReturn) {
            // Taken to be the first half of a CR LF pair: the unit after it goes too.
            stream->Read();
            // A unit is two bytes, so it takes two reads to drop one, whatever its value.
            stream->Read();
            return true;
        }
        out.push_back(static_cast<wchar_t>(unit));
    }
}

// Decodes one UTF-8 sequence whose lead byte has been read; the continuations come from
// the stream. -1 when the sequence is malformed.
int readUtf8Sequence(IO_InputDataStream* stream, int lead) {
    const int continuations = io_detail::utf8Continuations(lead);
    if (continuations <= 0) {
        return continuations == 0 ? lead : -1;
    }
    // The lead byte keeps 5 payload bits before one continuation and 4 before two; each
    // continuation adds 6. E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
    int c = lead & (continuations == 1 ? 0x1F : 0x0F);
    for (int i = 0; i < continuations; ++i) {
        const int next = stream->ReadByte();
        if (!io_detail::isUtf8Continuation(next)) {
            // The bytes read so far, the offending one included, stay consumed.
            return -1;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

// Decodes n bytes of UTF-8 into dst; the number of characters, or -1 when malformed (then
// *decoded holds how many characters were complete).
int decodeUtf8Block(const unsigned char* bytes, int n, wchar_t* dst, int* decoded) {
    int i = 0;
    int out = 0;
    while (i < n) {
        const int lead = bytes[i];
        if (lead < 0x80) {
            dst[out++] = static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        const int continuations = io_detail::utf8Continuations(lead);
        // A sequence needs its lead plus all continuations inside the block. With n = 5 and i = 3,
        // a lead wanting two continuations has only 2 bytes left and is refused, which keeps the
        // loop below within the buffer.
        if (continuations < 0 || n - i <= continuations) {
            *decoded = out;
            return -1;
        }
        int c = lead & (continuations == 1 ? 0x1F : 0x0F);
        for (int k = 1; k <= continuations; ++k) {
            const int next = bytes[i + k];
            if (!io_detail::isUtf8Continuation(next)) {
                *decoded = out;
                return -1;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Each sequence yields one character from at least one byte, so out never overtakes i and
        // n slots in dst are enough.
        dst[out++] = static_cast<wchar_t>(c);
        i += continuations + 1;
    }
    *decoded = out;
    return out;
}

}  // namespace

bool IO_CharDecoder::ReadASCII(IO_InputDataStream* stream, std::wstring& out) {
    if (stream == nullptr) {
        return false;
    }
    for (;;) {
        const int byte = stream->ReadByte();
        if (byte == 0 || byte == kLineFeed) {
            return true;
        }
        if (byte == kCarriageReturn) {
            // Taken to be the first half of a CR LF pair: the byte after it goes too.
            stream->Read();
            return true;
        }
        out.push_back(static_cast<wchar_t>(byte));
    }
}

bool IO_CharDecoder::ReadUNICODE(IO_InputDataStream* stream, std::wstring& out) {
    return readUnits(stream, out, false);
}

bool IO_CharDecoder::ReadBigEndianUNICODE(IO_InputDataStream* stream, std::wstring& out) {
    return readUnits(stream, out, true);
}

bool IO_CharDecoder::ReadUTF8(IO_InputDataStream* stream, std::wstring& out) {
    if (stream == nullptr) {
        return false;
    }
    // The cast keeps counts from 32768 up positive; as a signed short they would be negative.
    const int n = static_cast<uint16_t>(stream->ReadShort());
    if (n == 0) {
        return true;
    }
    // Most strings are short; only long ones need the heap.
    unsigned char small[512];
    std::unique_ptr<unsigned char[]> large;
    unsigned char* bytes = small;
    if (n > static_cast<int>(sizeof small)) {
        large.reset(new unsigned char[static_cast<size_t>(n)]);
        bytes = large.get();
    }
    // The whole block is read before the caller's string is touched, so a throw here leaves it
    // unchanged.
    stream->ReadFull(bytes, n);

    const size_t base = out.size();
    // Makes room for the worst case of one character per byte, then trims to what was decoded. The
    // bytes C3 A9 take two slots and keep one.
    out.resize(base + static_cast<size_t>(n));
    int decoded = 0;
    const int result = decodeUtf8Block(bytes, n, out.data() + base, &decoded);
    // Trimming comes before the throw, so the caller keeps the characters decoded ahead of the
    // malformed sequence and no padding.
    out.resize(base + static_cast<size_t>(decoded));
    if (result < 0) {
        throw IO_Exception(2);
    }
    return true;
}

bool IO_CharDecoder::ReadChar(IO_InputDataStream* stream, int encoding, wchar_t& out) {
    if (stream == nullptr) {
        return false;
    }
    int c;
    switch (encoding) {
        case kASCII:
            c = stream->ReadByte();
            // Peeking leaves any other byte in the stream for the next call, unlike the string
            // readers, which drop whatever follows a carriage return.
            if (c == kCarriageReturn && stream->PeekRead() == kLineFeed) {
                stream->Skip(1);
            }
            break;
        case kUNICODE:
        case kBigEndianUNICODE: {
            const bool bigEndian = encoding == kBigEndianUNICODE;
            c = readUnit(stream, bigEndian);
            if (c == kCarriageReturn) {
                unsigned char next[2];
                // Both bytes of the next unit must be available to compare it; otherwise the
                // carriage return stands alone and nothing is skipped.
                if (stream->PeekRead(next, 2) == 2) {
                    const int unit =
                        bigEndian ? (next[0] << 8) | next[1] : (next[1] << 8) | next[0];
                    if (unit == kLineFeed) {
                        stream->Skip(2);
                    }
                }
            }
            break;
        }
        case kUTF8:
            c = readUtf8Sequence(stream, stream->ReadByte());
            if (c < 0) {
                // The output character is left untouched on failure.
                return false;
            }
            if (c == kCarriageReturn && stream->PeekRead() == kLineFeed) {
                stream->Skip(1);
            }
            break;
        default:
            return false;
    }
    out = static_cast<wchar_t>(c == kCarriageReturn ? kLineFeed : c);
    return true;
}
