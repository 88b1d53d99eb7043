// Both sides are hashed first so that the comparison runs over equal lengths with CRYPTO_memcmp.
#include "server/SheetPassword.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <fstream>

namespace server {
namespace {

void sha256(std::string_view text, unsigned char out[32]) {
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

// Cuts at the first CR or LF, so "abc\r\n" and "abc\nnotes" both give "abc", and text that starts
// with a line break gives an empty string.
std::string firstLine(std::string text) {
  const std::size_t nl = text.find_first_of("\r\n");
  if (nl != std::string::npos) text.resize(nl);
  return text;
}

}  // namespace

// configured_ is set in the initialiser list, before the body wipes the characters of secret;
// afterwards the object holds just the digest.
SheetPassword::SheetPassword(std::string secret) : configured_(!secret.empty()) {
  sha256(secret, digest_);
  OPENSSL_cleanse(secret.data(), secret.size());
}

std::optional<SheetPassword> SheetPassword::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One byte more than the limit, so a file of exactly 4096 bytes can be told from a longer one
  // without reading the rest.
  std::string text(4097, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > 4096) return std::nullopt;
  std::string line = firstLine(std::move(text));
  if (line.empty()) return std::nullopt;
  return SheetPassword(std::move(line));
}

std::optional<SheetPassword> SheetPassword::fromEnvironment() {
  const char* value = std::getenv(SHEET_PASSWORD_ENV);
  if (value == nullptr) return std::nullopt;
  std::string line = firstLine(value);
  if (line.empty()) return std::nullopt;
  return SheetPassword(std::move(line));
}

// configured_ has the last word: an object without a password refuses each guess, whatever the
// digest comparison gives.
bool SheetPassword::matches(std::string_view guess) const {
  unsigned char other[32];
  sha256(guess, other);
  const bool same = CRYPTO_memcmp(digest_, other, sizeof other) == 0;
  return configured_ && same;
}

}  // namespace server
