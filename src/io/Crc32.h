// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320): the content list's checksums,
// the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>

namespace io {

// The checksum of `size` bytes, continuing from `crc` (0 to start).
std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace io
