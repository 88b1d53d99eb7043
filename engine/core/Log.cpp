// Log sink: echo to stderr plus any live captures, under one mutex so workers may log too.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Sends each log line to the registered captures and then, if level and echo allow, to stderr. One
// mutex guards the settings, the capture list and the lines inside the captures, so threads may
// log while a test reads. The environment sets the starting level and echo once, at first use; the
// setters can change them later.
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  LogLevel minLevel = LogLevel::Info;
  bool echo = true;

  LogState() {
    const char* env = std::getenv("GRIDORA_LOG");
    if (env != nullptr && std::strcmp(env, "debug") == 0) minLevel = LogLevel::Debug;
    if (env != nullptr && std::strcmp(env, "quiet") == 0) echo = false;
  }
};

LogState& state() {
  // Built on first call, so logging also works during the initialisation of other static objects.
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void log(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Captures come before the filter and so receive debug lines and silenced output too.
  for (LogCapture* c : s.captures) c->append(level, text);
  if (level < s.minLevel || !s.echo) return;
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void setLogLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().minLevel = level;
}

void setLogEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

LogCapture::LogCapture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(state().mutex);
  auto& c = state().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Runs with the mutex already held by log(); locking it again here would deadlock.
void LogCapture::append(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(state().mutex);
  return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(state().mutex);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

void LogCapture::clear() {
  std::lock_guard lock(state().mutex);
  lines_.clear();
}

}  // namespace engine
