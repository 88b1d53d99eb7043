// Access lines are written whole under a mutex so that worker threads never interleave them.
#include "server/AccessLog.h"

#include "engine/core/SecretMask.h"

namespace server {
namespace {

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
    const std::string target = engine::maskUrlSecrets(r.target);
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
