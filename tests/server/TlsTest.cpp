// HTTPS: the same endpoints over TLS with a certificate made for the test.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

#include "ServerFixture.h"

namespace server {
namespace {

// A throw-away self-signed certificate for 127.0.0.1, valid for one day.
bool writeSelfSigned(const std::filesystem::path& certPath, const std::filesystem::path& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // Both allocations are judged together, and both free functions accept null, so every path can
  // leave through the same two frees at the end.
  bool ok = key != nullptr && cert != nullptr;
  if (ok) {
    // The version field counts from zero, so 2 means an X.509 v3 certificate.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity starts 60 seconds in the past, so that the certificate is already valid when the
    // client checks it moments later.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Naming the subject as its own issuer makes the certificate self-signed. The signature covers
    // the fields, so all of them must be set before X509_sign, which returns the signature's
    // length, or 0 on failure.
    X509_set_issuer_name(cert, name);
    ok = X509_sign(cert, key, EVP_sha256()) > 0;
  }
  if (ok) {
    std::FILE* c = std::fopen(certPath.c_str(), "w");
    std::FILE* k = std::fopen(keyPath.c_str(), "w");
    // The chain stops at the first failure, so nothing is written unless both files opened. The
    // key is written without a cipher and needs no passphrase. Closing the files flushes them
    // before the server reads them.
    ok = c != nullptr && k != nullptr && PEM_write_X509(c, cert) == 1 &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (c != nullptr) std::fclose(c);
    if (k != nullptr) std::fclose(k);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

class TlsTest : public testing_support::ContentServerTest {};

TEST_F(TlsTest, ServesOverHttpsWithTheGivenCertificate) {
  const auto cert = root_ / "cert.pem";
  const auto key = root_ / "key.pem";
  ASSERT_TRUE(writeSelfSigned(cert, key));
  ServerConfig config = baseConfig();
  config.tls = TlsFiles{cert, key};
  startServer(std::move(config));
  setNow("2025-01-01T00:00:00Z");

  httplib::SSLClient cli("127.0.0.1", port_);
  // A self-signed certificate is its own authority, so the client can verify the server with the
  // very file the server was given.
  cli.set_ca_cert_path(cert.c_str());
  cli.enable_server_certificate_verification(true);
  cli.set_connection_timeout(5, 0);
  const auto week = cli.Get("/getDorvelWeekAndYear.php");
  ASSERT_TRUE(week) << httplib::to_string(week.error());
  EXPECT_EQ(week->body, "1_2025");
  const auto pack = cli.Get("/gridora/get_week_painting.php?id=3");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->body, testing_support::syntheticPack("week 3", 9));

  // Plain HTTP on the TLS port gets no answer.
  const auto plain = client()->Get("/getDorvelWeekAndYear.php");
  // No result at all and any status but 200 both pass; testing plain first avoids reading the
  // status of a missing response.
  EXPECT_FALSE(plain && plain->status == 200);
}

}  // namespace
}  // namespace server
