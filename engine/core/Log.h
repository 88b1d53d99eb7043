// The engine's log: plain text lines with a level, printed to stderr and readable by tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Writes one line. Safe to call from any thread.
void log(LogLevel level, std::string_view text);
inline void logDebug(std::string_view text) { log(LogLevel::Debug, text); }
inline void logInfo(std::string_view text) { log(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { log(LogLevel::Warning, text); }
inline void logError(std::string_view text) { log(LogLevel::Error, text); }

// Lines below this level are dropped. Default: Info (Debug when GRIDORA_LOG=debug).
void setLogLevel(LogLevel level);
// Mute stderr output (captures still receive every line); used by quiet tests and tools.
void setLogEcho(bool echo);

// Collects every line logged while it lives; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // True when some line contains the text.
  bool contains(std::string_view text) const;
  // Number of lines that contain the text.
  int count(std::string_view text) const;
  void clear();

 private:
  friend void log(LogLevel, std::string_view);
  void append(LogLevel level, std::string_view text);
  mutable std::vector<LogLine> lines_;
};

}  // namespace engine
