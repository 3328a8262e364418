/*
 * Encodes text into bytes for a data stream. The string writers build their complete output in
 * memory and hand it over as one block, so a refused string leaves nothing half written. WriteChar
 * uses a small local buffer instead and is the one place where a line feed is expanded. The
 * single-byte and 16-bit string writers add no terminator, so a caller who wants the matching
 * string readers to stop must write one; the UTF-8 form carries its length in front.
 */
#include "io/IO_CharEncoder.h"

#include <cstdint>
#include <vector>

#include "io/IO_Exception.h"
#include "io/IO_OutputDataStream.h"
#include "io/Utf8.h"

namespace {

// The longest UTF-8 string a 16-bit length prefix can announce.
constexpr size_t kMaxUtf8Bytes = 65535;

// Writes bytes as one block; an empty block is not written at all, so a full sink is not
// asked to take nothing.
void writeBlock(IO_OutputDataStream* stream, const std::vector<unsigned char>& bytes) {
    if (!bytes.empty()) {
        stream->WriteFull(bytes.data(), static_cast<int>(bytes.size()));
    }
}

bool writeUnits(IO_OutputDataStream* stream, const std::wstring& text, bool bigEndian) {
    if (stream == nullptr) {
        return false;
    }
    std::vector<unsigned char> bytes(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        // The casts keep the low 16 bits. 0x20AC becomes AC 20 in little-endian order and 20 AC in
        // big-endian order.
        const unsigned char high = static_cast<unsigned char>(c >> 8);
        const unsigned char low = static_cast<unsigned char>(c);
        bytes[2 * i] = bigEndian ? high : low;
        bytes[2 * i + 1] = bigEndian ? low : high;
    }
    writeBlock(stream, bytes);
    return true;
}

}  // namespace

bool IO_CharEncoder::WriteASCII(IO_OutputDataStream* stream, const std::wstring& text) {
    if (stream == nullptr) {
        return false;
    }
    std::vector<unsigned char> bytes(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the low 8 bits survive: 0x20AC is written as AC.
        bytes[i] = static_cast<unsigned char>(text[i]);
    }
    writeBlock(stream, bytes);
    return true;
}

bool IO_CharEncoder::WriteUNICODE(IO_OutputDataStream* stream, const std::wstring& text) {
    return writeUnits(stream, text, false);
}

bool IO_CharEncoder::WriteBigEndianUNICODE(IO_OutputDataStream* stream, const std::wstring& text) {
    return writeUnits(stream, text, true);
}

bool IO_CharEncoder::WriteUTF8(IO_OutputDataStream* stream, const std::wstring& text) {
    if (stream == nullptr) {
        return false;
    }
    // A first pass measures the text so that the limit is checked before anything is written and
    // the buffer fits exactly. utf8Length and encodeUtf8 must agree on every character, or the
    // second pass would miss the end of the buffer.
    size_t n = 0;
    for (const wchar_t c : text) {
        n += static_cast<size_t>(io_detail::utf8Length(static_cast<uint32_t>(c)));
    }
    // The limit counts bytes, not characters: 30000 characters of three bytes each make 90000 and
    // are refused.
    if (n > kMaxUtf8Bytes) {
        throw IO_Exception(2);
    }
    std::vector<unsigned char> bytes(2 + n);
    // The length goes out high byte first, as ReadUTF8 expects: 300 becomes 01 2C. Empty text
    // still writes its two zero bytes.
    bytes[0] = static_cast<unsigned char>(n >> 8);
    bytes[1] = static_cast<unsigned char>(n);
    unsigned char* out = bytes.data() + 2;
    for (const wchar_t c : text) {
        out += io_detail::encodeUtf8(static_cast<uint32_t>(c), out);
    }
    writeBlock(stream, bytes);
    return true;
}

bool IO_CharEncoder::WriteChar(IO_OutputDataStream* stream, int encoding, wchar_t c) {
    if (stream == nullptr) {
        return false;
    }
    // A line end goes out as carriage return plus line feed.
    const bool lineEnd = c == L'\n';
    // A carriage return passed in by itself goes out alone, and ReadChar will give it back as a
    // line feed.
    const uint32_t first = lineEnd ? 13u : static_cast<uint32_t>(c);
    unsigned char bytes[8];
    int n = 0;
    switch (encoding) {
        case kASCII:
            bytes[n++] = static_cast<unsigned char>(first);
            if (lineEnd) {
                bytes[n++] = 10;
            }
            break;
        case kUNICODE:
        case kBigEndianUNICODE: {
            const bool bigEndian = encoding == kBigEndianUNICODE;
            // The second unit is only for line ends; other characters leave the loop after the
            // first. A line end in little-endian order gives 0D 00 0A 00.
            for (const uint32_t unit : {first, 10u}) {
                bytes[n++] = static_cast<unsigned char>(bigEndian ? unit >> 8 : unit);
                bytes[n++] = static_cast<unsigned char>(bigEndian ? unit : unit >> 8);
                if (!lineEnd) {
                    break;
                }
            }
            break;
        }
        case kUTF8:
            n = io_detail::encodeUtf8(first, bytes);
            if (lineEnd) {
                bytes[n++] = 10;
            }
            break;
        default:
            // An unsupported encoding returns before the write, so the stream is unchanged.
            return false;
    }
    stream->WriteFull(bytes, n);
    return true;
}
