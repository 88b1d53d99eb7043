// CRC-32 (the common reflected polynomial 0xEDB88320) for the save container's checksums.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace engine
