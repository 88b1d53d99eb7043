// Access lines are written whole under a mutex so that worker threads never interleave them.
#include "server/AccessLog.h"

#include <cctype>

namespace server {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecode(std::string_view s) {
  std::string out;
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
    out += s[i] == '+' ? ' ' : s[i];
  }
  return out;
}

bool isSecretName(std::string_view rawName) {
  std::string name = percentDecode(rawName);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "pass";
}

// Control characters in a target would let a client forge log lines.
void appendPrintable(std::string& out, std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == ' ') {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
}

constexpr std::size_t MAX_LOGGED_TARGET = 300;

}  // namespace

std::string redactTarget(std::string_view target) {
  const std::size_t q = target.find('?');
  if (q == std::string_view::npos) return std::string(target);
  std::string out(target.substr(0, q + 1));
  std::string_view query = target.substr(q + 1);
  bool first = true;
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (!first) out += '&';
    first = false;
    const std::size_t eq = pair.find('=');
    const std::string_view name = pair.substr(0, eq);
    if (isSecretName(name)) {
      out += name;
      out += "=***";
    } else {
      out += pair;
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return out;
}

std::string formatAccessLine(const AccessRecord& r) {
  std::string line;
  appendPrintable(line, r.remote.empty() ? "-" : r.remote);
  line += ' ';
  appendPrintable(line, r.method.empty() ? "-" : r.method);
  line += ' ';
  if (r.target.empty()) {
    line += '-';
  } else {
    // Targets are bounded by the server, but a log line need not carry kilobytes of one.
    const std::string target = redactTarget(r.target);
    appendPrintable(line, std::string_view(target).substr(0, MAX_LOGGED_TARGET));
    if (target.size() > MAX_LOGGED_TARGET) line += "...";
  }
  line += ' ';
  line += std::to_string(r.status);
  line += ' ';
  line += std::to_string(r.bytes);
  line += " B ";
  if (r.millis) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", *r.millis);
    line += buf;
  } else {
    line += "- ms";
  }
  return line;
}

void AccessLog::write(const AccessRecord& r) {
  const std::string line = formatAccessLine(r);
  std::lock_guard lock(mutex_);
  if (sink_) {
    sink_(line);
  } else if (out_ != nullptr) {
    std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
  }
}

}  // namespace server
