// Makes a throw-away self-signed certificate for 127.0.0.1 with OpenSSL, written as PEM files.
#pragma once

#include <string>

namespace testnet {

// Writes certificate and key; false on any OpenSSL failure.
bool writeSelfSignedCert(const std::string& certPath, const std::string& keyPath);

}  // namespace testnet
