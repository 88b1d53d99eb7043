// CRC-32 through zlib, which works on words rather than bytes.
#include "engine/save/Crc32.h"

#include <zlib.h>

namespace engine {

std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc) {
  if (size == 0) return crc;
  return static_cast<std::uint32_t>(::crc32_z(crc, static_cast<const Bytef*>(data), size));
}

}  // namespace engine
