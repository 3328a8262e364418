// Feeds arbitrary bytes to every decoder: the string forms, one-character reads, the text
// stream with detection (lines and character blocks), over a seekable buffer and over a ring
// that cannot seek. Beyond the sanitizers it checks that every read makes progress and that
// decoded UTF-8 survives re-encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/io.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The same bytes behind a data stream, from memory or from a ring.
struct Source {
    Source(const uint8_t* data, int size, bool ring) {
        if (ring) {
            circular.Open(size);
            circular.Write(data, size);
            stream.Open(&circular);
        } else {
            buffer.Open(data, size);
            stream.Open(&buffer);
        }
    }
    int left() {
        return stream.GetPosition() >= 0 ? stream.GetInputSize() - stream.GetPosition()
                                         : circular.GetInputSize();
    }
    IO_InputBuffer buffer;
    IO_CircularBuffer circular;
    IO_InputDataStream stream;
};

// UTF-8 text decoded from any input must encode to bytes that decode to the same text.
void checkUtf8RoundTrip(const std::wstring& text) {
    IO_OutputBuffer out;
    IO_OutputDataStream writer;
    writer.Open(&out);
    writer.WriteString(text, 4);
    IO_InputBuffer in;
    in.Open(out.GetBase(), out.GetOutputSize());
    IO_InputDataStream reader;
    reader.Open(&in);
    check(reader.ReadString(4) == text);
    check(in.GetPosition() == in.GetInputSize());
}

void readStrings(const uint8_t* data, int size, bool ring, int encoding) {
    Source source(data, size, ring);
    try {
        for (;;) {
            const int before = source.left();
            const std::wstring text = source.stream.ReadString(encoding);
            check(source.left() < before);
            if (encoding == 4) {
                checkUtf8RoundTrip(text);
            }
            for (const wchar_t c : text) {
                check(static_cast<uint32_t>(c) <= 0xFFFF);
            }
        }
    } catch (const IO_Exception& e) {
        check(e.GetCode() == -1 || (encoding == 4 && e.GetCode() == 2));
    }
}

void readChars(const uint8_t* data, int size, bool ring, int encoding) {
    Source source(data, size, ring);
    try {
        for (;;) {
            const int before = source.left();
            wchar_t c;
            if (!IO_CharDecoder::ReadChar(&source.stream, encoding, c)) {
                check(encoding == 4);
                return;
            }
            check(source.left() < before && c != L'\r');
        }
    } catch (const IO_Exception& e) {
        check(e.GetCode() == -1);
    }
}

void readText(const uint8_t* data, int size, bool ring) {
    {
        Source source(data, size, ring);
        IO_InputTextStream text;
        if (!text.Open(&source.stream, 5)) {
            return;
        }
        check(text.GetEncode() >= 1 && text.GetEncode() <= 4);
        try {
            for (;;) {
                const std::wstring line = text.ReadLine();
                check(line.find(L'\n') == std::wstring::npos);
            }
        } catch (const IO_Exception& e) {
            check(e.GetCode() == -1 || e.GetCode() == 4);
        }
    }
    {
        Source source(data, size, ring);
        IO_InputTextStream text;
        if (!text.Open(&source.stream, 5)) {
            return;
        }
        std::vector<wchar_t> chars(static_cast<size_t>(size) + 1);
        try {
            check(text.ReadChars(chars.data(), size + 1) == size + 1);
            check(false);  // more characters than bytes cannot be there
        } catch (const IO_Exception& e) {
            check(e.GetCode() == -1 || e.GetCode() == 4);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    const int n = static_cast<int>(size);
    for (const bool ring : {false, true}) {
        for (int encoding = 1; encoding <= 4; ++encoding) {
            readStrings(data, n, ring, encoding);
            readChars(data, n, ring, encoding);
        }
        readText(data, n, ring);
    }
    return 0;
}
