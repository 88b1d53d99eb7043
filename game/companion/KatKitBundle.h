// The item kit container: a small, flat archive of named entries (one kit asset in JSON and the
// PNG pictures it names), with sizes and checksums. Reading checks every byte before anything is
// kept; a container that fails any check is refused whole. Nothing in it is ever executed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Layout, all integers little-endian:
//   "GRIDKIT1"                      8 bytes
//   format version                  u32 (1)
//   entry count                     u32 (1..MAX_ENTRIES)
//   total size of the container     u32 (every byte, trailer included)
//   per entry: name length u16, name bytes, data size u32, CRC-32 of the data u32
//   the entries' data, one after another, in table order
//   CRC-32 of every byte before it  u32
struct KatKitBundleFormat {
  static constexpr std::string_view MAGIC = "GRIDKIT1";
  static constexpr std::uint32_t VERSION = 1;
  static constexpr std::size_t MAX_BUNDLE_BYTES = 8u << 20;
  static constexpr std::size_t MAX_ENTRY_BYTES = 2u << 20;
  static constexpr std::size_t MAX_ASSET_BYTES = 64u << 10;
  static constexpr std::size_t MAX_ENTRIES = 32;
  static constexpr std::size_t MAX_NAME_BYTES = 64;
  static constexpr std::string_view ASSET_EXTENSION = ".asset";
  static constexpr std::string_view PICTURE_EXTENSION = ".png";
};

struct KatKitBundleEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

struct KatKitBundle {
  std::vector<KatKitBundleEntry> entries;

  const KatKitBundleEntry* find(std::string_view pName) const;
  // The kit asset of kit pNumber: the entry whose name ends with "katkit" + pNumber + ".asset".
  const KatKitBundleEntry* findKitAsset(int pNumber) const;
};

// An entry name: 1 to 64 bytes of letters, digits, '_', '-' and '.', not starting with '.',
// without "..", ending with ".asset" or ".png". No folders: a name is never a path.
bool isKatKitEntryName(std::string_view pName);

// Checks the structure (magic, version, sizes, names, checksums, duplicates, extensions, the PNG
// signature of pictures); null with the reason in pError for anything wrong.
std::optional<KatKitBundle> readKatKitBundle(std::span<const std::uint8_t> pBytes, std::string& pError);

// The container of the entries; empty with the reason when an entry breaks a rule above.
std::vector<std::uint8_t> writeKatKitBundle(const KatKitBundle& pBundle, std::string& pError);

}  // namespace game
