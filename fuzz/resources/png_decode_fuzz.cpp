// Arbitrary bytes as a PNG for the quick decoder: it must answer without crashing or reading
// outside the input, and whenever it gives pixels the general decoder must read the same file
// as the same picture, so taking the quick way never changes what is drawn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/resources/PngDecoder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Small pictures only, so the fuzzer spends its time on the format rather than on memory.
    constexpr int kMaxSide = 256;
    const auto quick = eng::decodeRgbaPng(bytes, size, kMaxSide);
    if (!quick)
        return 0;
    if (quick->width < 1 || quick->height < 1 || quick->width > kMaxSide ||
        quick->height > kMaxSide ||
        quick->rgba.size() != static_cast<size_t>(quick->width) * quick->height * 4) {
        std::abort();
    }
    int w = 0, h = 0, channels = 0;
    // The general path reads the file as the image loader hands it over.
    const auto withoutEmpty = eng::withoutEmptyDataChunks(bytes, size);
    if (withoutEmpty) {
        bytes = withoutEmpty->data();
        size = withoutEmpty->size();
    }
    stbi_uc* general = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (general == nullptr || w != quick->width || h != quick->height ||
        std::memcmp(general, quick->rgba.data(), quick->rgba.size()) != 0) {
        std::abort();
    }
    stbi_image_free(general);
    return 0;
}
