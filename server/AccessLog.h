// One line per answered request; query secrets never reach the log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct AccessRecord {
  std::string remote;
  std::string method;
  std::string target;  // raw; its secrets are masked when formatted (engine::maskUrlSecrets)
  int status = 0;
  std::uint64_t bytes = 0;
  std::optional<double> millis;  // absent when the request failed before it was routed
};

// "127.0.0.1 GET /nextDorvel.php 200 6 B 0.12 ms"
std::string formatAccessLine(const AccessRecord& r);

// Where lines go: a FILE* (stdout by default) or a callback (tests).
class AccessLog {
 public:
  using Sink = std::function<void(const std::string&)>;
  AccessLog() = default;
  explicit AccessLog(std::FILE* out) : out_(out) {}
  explicit AccessLog(Sink sink) : sink_(std::move(sink)) {}

  void write(const AccessRecord& r);

 private:
  std::mutex mutex_;
  std::FILE* out_ = nullptr;
  Sink sink_;
};

}  // namespace server
