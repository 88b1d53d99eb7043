// Decoding, splitting and masking of URLs for log lines.
#include "engine/core/SecretMask.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One round of %XX decoding; '+' stays as it is (it is not a separator in any reading).
std::string percentDecodeOnce(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hexValue(s[i + 1]);
      const int lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Decodes until nothing changes; a few rounds undo any encoding a client would bother with.
std::string percentDecode(std::string_view s) {
  std::string text(s);
  for (int round = 0; round < 4; ++round) {
    std::string next = percentDecodeOnce(text);
    if (next == text) break;
    text = std::move(next);
  }
  return text;
}

void appendPrintable(std::string& out, std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
}

bool isSeparator(char c) { return c == '?' || c == '&' || c == ';' || c == '#'; }

}  // namespace

bool isSecretParameter(std::string_view name) {
  std::string lowered;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '+') continue;  // "pass " or "pa+ss" read as "pass"
    lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  static constexpr std::array<std::string_view, 14> SECRETS = {
      "pass", "password", "passwd", "pwd", "secret", "token", "access_token", "refresh_token",
      "key", "apikey", "api_key", "sig", "signature", "auth"};
  for (std::string_view secret : SECRETS)
    if (lowered == secret) return true;
  return false;
}

std::string maskUrlSecrets(std::string_view url) {
  const std::string text = percentDecode(url);
  std::string masked;
  masked.reserve(text.size());
  std::size_t pos = 0;
  // The user part of an authority: "scheme://user:password@host/...".
  if (const std::size_t scheme = text.find("://"); scheme != std::string::npos) {
    const std::size_t start = scheme + 3;
    const std::size_t end = text.find_first_of("/?#", start);
    const std::size_t at = text.rfind('@', end == std::string::npos ? std::string::npos : end);
    masked += text.substr(0, start);
    if (at != std::string::npos && at >= start && (end == std::string::npos || at < end)) {
      masked += "***";
      pos = at;
    } else {
      pos = start;
    }
  }
  // The path up to the first separator, then each parameter after a separator.
  while (pos < text.size()) {
    std::size_t next = pos;
    while (next < text.size() && !isSeparator(text[next])) ++next;
    const std::string_view part = std::string_view(text).substr(pos, next - pos);
    const bool isParameter = pos > 0 && isSeparator(text[pos - 1]);
    const std::size_t eq = part.find('=');
    if (isParameter && isSecretParameter(part.substr(0, eq))) {
      masked += part.substr(0, eq);
      masked += "=***";
    } else {
      masked += part;
    }
    if (next < text.size()) masked += text[next];
    pos = next + 1;
  }
  std::string out;
  appendPrintable(out, masked);
  return out;
}

}  // namespace engine
