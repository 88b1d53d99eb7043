// The one way a URL or a request target reaches a log: with its secrets masked. The text is
// percent-decoded first (repeatedly, so "p%2561ss" is read as "pass"), then the value of every
// parameter with a secret name, after "?", "&", ";" or "#", becomes "***", as does the user
// part of "scheme://user:password@host". Control characters and spaces come out as %XX, so a
// URL cannot forge a log line.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string maskUrlSecrets(std::string_view url);

// Whether a parameter name (already decoded; any case) names a secret: "pass", "password",
// "token", "key", "secret", "signature" and their usual spellings.
bool isSecretParameter(std::string_view name);

}  // namespace engine
