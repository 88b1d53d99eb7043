// The spreadsheet service's password: loaded from a file or the environment, compared in constant time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr const char* SHEET_PASSWORD_ENV = "GRIDORA_SHEET_PASSWORD";

class SheetPassword {
 public:
  SheetPassword() = default;  // no password: every request is refused
  explicit SheetPassword(std::string secret);

  // The file's first line (a trailing CR/LF is dropped). Nothing when the file cannot be read,
  // is larger than 4 KiB or holds an empty password.
  static std::optional<SheetPassword> fromFile(const std::filesystem::path& path);
  static std::optional<SheetPassword> fromEnvironment();

  bool configured() const { return configured_; }
  // Time does not depend on where the texts differ nor on the length of the guess.
  bool matches(std::string_view guess) const;

 private:
  bool configured_ = false;
  unsigned char digest_[32] = {};
};

}  // namespace server
