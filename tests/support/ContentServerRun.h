// gridora-server in the test process: a content folder served on a free loopback port from a
// thread of its own, with a clock the test sets.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/AccessLog.h"
#include "server/ContentServer.h"

namespace gridora_test {

class ContentServerRun {
 public:
  ContentServerRun();
  ~ContentServerRun();
  ContentServerRun(const ContentServerRun&) = delete;
  ContentServerRun& operator=(const ContentServerRun&) = delete;

  // A configuration over the folder with this object's clock, a few threads and short
  // keep-alives (the game asks for several packs at once).
  server::ServerConfig config(const std::filesystem::path& pContent, int pThreads = 8);
  // Starts (or restarts) the server; the log line sink is optional. False when it did not start.
  bool start(server::ServerConfig pConfig, std::function<void(const std::string&)> pLogLines = {});
  void stop();
  bool running() const { return server_ != nullptr; }

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string address() const;
  // Sets the server's clock; false when the instant does not read.
  bool setNow(const char* pInstant);

 private:
  std::atomic<std::int64_t> nowSeconds_{0};
  std::unique_ptr<server::AccessLog> accessLog_;
  std::unique_ptr<server::ContentServer> server_;
  std::thread thread_;
  int port_ = -1;
};

// Writes the bytes under the folder, creating the folders on the way.
void writeFile(const std::filesystem::path& pFile, const std::string& pBytes);

// The committed content folder the makers' server serves.
std::filesystem::path committedContent();

}  // namespace gridora_test
