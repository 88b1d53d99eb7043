// The string cipher against vectors made with the openssl command line (key = MD5 of the key
// text, two-key Triple DES, ECB, PKCS7, Base64).
#include <gtest/gtest.h>

#include "game/progress/encryptorManager.h"

using game::EncryptorError;
using game::encryptorManager;

namespace {

TEST(EncryptorTest, MatchesThePublishedCipher) {
  const std::pair<const char*, const char*> vectors[] = {
      {"Hello, 画家!", "kviRxbBW0wud37VBFC93wg=="}, {"", "I5HvBh3uOBw="}, {"12345678", "icE+0rpxcGkjke8GHe44HA=="}};
  for (auto [plain, cipher] : vectors) {
    EXPECT_EQ(encryptorManager::EncryptString(plain, "gridora-key"), cipher) << plain;
    EXPECT_EQ(encryptorManager::DecryptString(cipher, "gridora-key"), plain) << cipher;
  }
}

TEST(EncryptorTest, ErrorsAreRaised) {
  EXPECT_THROW(encryptorManager::DecryptString("not base64!", "k"), EncryptorError);
  EXPECT_THROW(encryptorManager::DecryptString("abc", "k"), EncryptorError);
  EXPECT_THROW(encryptorManager::DecryptString("AAAA", "k"), EncryptorError);  // not a whole block
  EXPECT_THROW(encryptorManager::DecryptString("kviRxbBW0wud37VBFC93wg==", "other key"), EncryptorError);
  EXPECT_THROW(encryptorManager::fromBase64("ab=c"), EncryptorError);
  EXPECT_EQ(encryptorManager::fromBase64("YWI="), "ab");
  EXPECT_EQ(encryptorManager::toBase64("ab"), "YWI=");
}

}  // namespace
