// Throughput of the data stream's typed reads over a memory buffer and of UTF-8 decoding,
// each over one megabyte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "io/io.h"

namespace {

constexpr int kMegabyte = 1 << 20;

std::vector<unsigned char> patternBytes(int n) {
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 131 + 7);
    }
    return bytes;
}

// Runs `read` over a fresh data stream on the same megabyte each iteration.
template <typename Read>
void readMegabyte(benchmark::State& state, const std::vector<unsigned char>& bytes, Read read) {
    for (auto _ : state) {
        IO_InputBuffer buffer;
        buffer.Open(bytes.data(), static_cast<int>(bytes.size()));
        IO_InputDataStream stream;
        stream.Open(&buffer);
        read(stream);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

void BM_ReadInt(benchmark::State& state) {
    const auto bytes = patternBytes(kMegabyte);
    readMegabyte(state, bytes, [](IO_InputDataStream& s) {
        int sum = 0;
        for (int i = 0; i < kMegabyte / 4; ++i) {
            sum += s.ReadInt();
        }
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_ReadInt);

void BM_ReadShort(benchmark::State& state) {
    const auto bytes = patternBytes(kMegabyte);
    readMegabyte(state, bytes, [](IO_InputDataStream& s) {
        int sum = 0;
        for (int i = 0; i < kMegabyte / 2; ++i) {
            sum += s.ReadShort();
        }
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_ReadShort);

void BM_ReadByte(benchmark::State& state) {
    const auto bytes = patternBytes(kMegabyte);
    readMegabyte(state, bytes, [](IO_InputDataStream& s) {
        int sum = 0;
        for (int i = 0; i < kMegabyte; ++i) {
            sum += s.ReadByte();
        }
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_ReadByte);

// The first 4 KiB boundary at or after p.
unsigned char* pageAligned(unsigned char* p) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    return p + ((4096 - address % 4096) % 4096);
}

// Block reads copy with memcpy, whose speed depends on where the destination lies relative to
// the source: a destination a few bytes past the source modulo 4 KiB makes its stores alias
// the loads that follow (a slowdown of ten times or more on x86). Both sides are therefore
// placed explicitly: the second argument is the destination's offset from the source modulo
// 4 KiB; 2048 is the ordinary case, 16 the aliasing one.
void BM_ReadFull(benchmark::State& state) {
    const int block = static_cast<int>(state.range(0));
    const size_t offset = static_cast<size_t>(state.range(1));
    std::vector<unsigned char> sourceStorage(kMegabyte + 4096);
    std::vector<unsigned char> targetStorage(3 * 4096);
    unsigned char* source = pageAligned(sourceStorage.data());
    unsigned char* out = pageAligned(targetStorage.data()) + offset;
    const auto pattern = patternBytes(kMegabyte);
    std::copy(pattern.begin(), pattern.end(), source);
    for (auto _ : state) {
        IO_InputBuffer buffer;
        buffer.Open(source, kMegabyte);
        IO_InputDataStream s;
        s.Open(&buffer);
        for (int i = 0; i < kMegabyte / block; ++i) {
            s.ReadFull(out, block);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMegabyte);
}
BENCHMARK(BM_ReadFull)->Args({4096, 2048})->Args({4096, 16})->Args({64, 2048});

// Mixed text: mostly ASCII with two- and three-byte characters, as game text would be.
std::wstring mixedText(size_t characters) {
    const std::wstring pattern = L"Level 7: caf\u00E9 \u00FCber \u20AC5 \u4E2D\u6587 ok. ";
    std::wstring text;
    while (text.size() < characters) {
        text += pattern;
    }
    text.resize(characters);
    return text;
}

// About a megabyte of length-prefixed UTF-8 strings, each near the 65535-byte limit.
std::vector<unsigned char> utf8Strings(int* characters) {
    IO_OutputBuffer out;
    IO_OutputDataStream writer;
    writer.Open(&out);
    *characters = 0;
    const std::wstring piece = mixedText(40000);
    while (out.GetOutputSize() < kMegabyte) {
        writer.WriteString(piece, 4);
        *characters += static_cast<int>(piece.size());
    }
    return std::vector<unsigned char>(out.GetBase(), out.GetBase() + out.GetOutputSize());
}

void BM_ReadStringUTF8(benchmark::State& state) {
    int characters = 0;
    const auto bytes = utf8Strings(&characters);
    readMegabyte(state, bytes, [&](IO_InputDataStream& s) {
        size_t total = 0;
        while (s.GetPosition() < s.GetInputSize()) {
            total += s.ReadString(4).size();
        }
        benchmark::DoNotOptimize(total);
    });
    state.counters["chars"] = characters;
}
BENCHMARK(BM_ReadStringUTF8);

// The same kind of text as lines through a UTF-8 text stream, one character at a time.
void BM_TextStreamReadLineUTF8(benchmark::State& state) {
    IO_OutputBuffer out;
    IO_OutputDataStream writer;
    writer.Open(&out);
    IO_OutputTextStream text;
    text.Open(&writer, 4);
    const std::wstring line = mixedText(80);
    while (out.GetOutputSize() < kMegabyte) {
        text.WriteLine(line);
    }
    const std::vector<unsigned char> bytes(out.GetBase(), out.GetBase() + out.GetOutputSize());
    readMegabyte(state, bytes, [](IO_InputDataStream& s) {
        IO_InputTextStream in;
        in.Open(&s, 5);
        size_t total = 0;
        while (s.GetPosition() < s.GetInputSize()) {
            total += in.ReadLine().size();
        }
        benchmark::DoNotOptimize(total);
    });
}
BENCHMARK(BM_TextStreamReadLineUTF8);

}  // namespace

BENCHMARK_MAIN();
