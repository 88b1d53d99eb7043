// A string cipher for short texts: the key's MD5 is a two-key Triple DES key, the message is
// encrypted in ECB mode with PKCS7 padding and carried as Base64.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class EncryptorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct encryptorManager {
  // Throws EncryptorError when the cipher fails.
  static std::string EncryptString(std::string_view pMessage, std::string_view pKey);
  // Throws EncryptorError for text that is not Base64 of a whole number of blocks, or whose
  // padding does not check out under this key.
  static std::string DecryptString(std::string_view pMessage, std::string_view pKey);

  static std::string toBase64(std::string_view pBytes);
  // Throws EncryptorError for text that is not canonical Base64.
  static std::string fromBase64(std::string_view pText);

  // Messages beyond this size are refused.
  static constexpr std::size_t MAX_MESSAGE_BYTES = 1u << 20;
};

}  // namespace game
