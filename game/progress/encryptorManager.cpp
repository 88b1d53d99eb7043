// The string cipher over OpenSSL's EVP interface.
#include "game/progress/encryptorManager.h"

#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace game {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The buffer starts at the largest digest size EVP knows and is cut to the 16 bytes MD5 writes.
// The size check matters because the cipher reads two 8-byte DES keys straight from this buffer.
std::vector<unsigned char> md5Key(std::string_view pKey) {
  std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (EVP_Digest(pKey.data(), pKey.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != 16)
    throw EncryptorError("MD5 of the key failed");
  digest.resize(size);
  return digest;
}

// Serves both directions, with pEncrypt choosing which. The size limit also keeps the later cast
// of the length to int lossless.
std::string run(std::string_view pInput, std::string_view pKey, bool pEncrypt) {
  if (pInput.size() > encryptorManager::MAX_MESSAGE_BYTES) throw EncryptorError("message too large");
  const std::vector<unsigned char> key = md5Key(pKey);
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw EncryptorError("no cipher context");
  // Two-key Triple DES (K1, K2, K1) in ECB mode; PKCS7 padding is the EVP default.
  if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, pEncrypt ? 1 : 0) != 1)
    throw EncryptorError("Triple DES is not available");
  // Padding adds 1 to 8 bytes, so 16 spare bytes cover it: 5 bytes encrypt to 8, and 8 bytes
  // encrypt to 16.
  std::string out(pInput.size() + 16, '\0');
  int written = 0, last = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(pInput.data()),
                       static_cast<int>(pInput.size())) != 1)
    throw EncryptorError("cipher update failed");
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) throw EncryptorError("bad padding or length");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

std::string encryptorManager::toBase64(std::string_view pBytes) {
  // Four characters for every three bytes begun, plus one for the terminating NUL that
  // EVP_EncodeBlock writes. Four bytes need 4 * 2 + 1 = 9, cut to 8 afterwards.
  std::string out(4 * ((pBytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(pBytes.data()), static_cast<int>(pBytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string encryptorManager::fromBase64(std::string_view pText) {
  if (pText.size() % 4 != 0) throw EncryptorError("Base64 length is not a multiple of 4");
  // The size is taken before padding is removed, so it can exceed the real byte count by up to
  // two.
  if (pText.size() / 4 * 3 > MAX_MESSAGE_BYTES + 3) throw EncryptorError("message too large");
  std::size_t padding = 0;
  for (std::size_t i = 0; i < pText.size(); ++i) {
    const char c = pText[i];
    const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    // '=' counts only in the last two places, and nothing else may follow it: "AB=C" fails at 'C'
    // because padding is already 1.
    if (c == '=' && i + 2 >= pText.size()) {
      ++padding;
      continue;
    }
    if (!alphabet || padding > 0) throw EncryptorError("not Base64");
  }
  std::string out(pText.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(pText.data()), static_cast<int>(pText.size()));
  // For "QUI=" n is 3 and padding is 1, which leaves the two bytes "AB".
  if (n < 0) throw EncryptorError("not Base64");
  // EVP_DecodeBlock keeps the bytes that the padding stands for.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::string encryptorManager::EncryptString(std::string_view pMessage, std::string_view pKey) {
  return toBase64(run(pMessage, pKey, true));
}

// An empty text decodes to zero bytes and then fails in run, since even an empty message encrypts
// to one full padding block.
std::string encryptorManager::DecryptString(std::string_view pMessage, std::string_view pKey) {
  return run(fromBase64(pMessage), pKey, false);
}

}  // namespace game
