// The byte layout of one save file: a header (magic, version, record count, body length,
// header checksum) followed by records (tag, payload, checksum over both). Decoding
// accepts a file only when every part checks out; anything else is invalid data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SaveRecord {
  std::string tag;
  std::vector<std::uint8_t> payload;
};

struct SaveLimits {
  static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;
  static constexpr std::size_t MAX_RECORD_BYTES = 32u << 20;
  static constexpr std::size_t MAX_RECORDS = 1024;
  static constexpr std::size_t MAX_TAG_BYTES = 255;
  static constexpr int MAX_NESTING = 32;
};

constexpr std::uint16_t SAVE_FORMAT_VERSION = 1;

std::vector<std::uint8_t> encodeSaveContainer(const std::vector<SaveRecord>& records);

// False with a reason when the bytes are not one intact container.
bool decodeSaveContainer(const std::vector<std::uint8_t>& bytes, std::vector<SaveRecord>& records, std::string& why);

}  // namespace engine
