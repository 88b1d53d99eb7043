// The in-process content server.
#include "tests/support/ContentServerRun.h"

#include <fstream>

#include "server/WeekClock.h"

namespace gridora_test {

namespace fs = std::filesystem;

// The clock has a fixed instant from the start, so a test that never calls setNow still gets
// repeatable weeks.
ContentServerRun::ContentServerRun() { setNow("2025-03-12T10:00:00Z"); }

ContentServerRun::~ContentServerRun() { stop(); }

server::ServerConfig ContentServerRun::config(const fs::path& pContent, int pThreads) {
  server::ServerConfig config;
  config.contentDir = pContent;
  // The lambda reads the atomic at each call, so setNow also moves the clock of a running server.
  // It captures this, so the configuration must not be used after this object is gone.
  config.now = [this] { return server::Seconds{std::chrono::seconds{nowSeconds_.load()}}; };
  config.threads = pThreads;
  config.limits.keepAliveSeconds = 1;  // httplib's own refusals wait for the next request
  return config;
}

bool ContentServerRun::start(server::ServerConfig pConfig, std::function<void(const std::string&)> pLogLines) {
  // The old server was built on *accessLog_, so it has to be gone before that log is replaced.
  stop();
  accessLog_ = pLogLines ? std::make_unique<server::AccessLog>(std::move(pLogLines)) : std::make_unique<server::AccessLog>();
  server_ = std::make_unique<server::ContentServer>(std::move(pConfig), *accessLog_);
  if (!server_->valid()) {
    server_.reset();
    return false;
  }
  // Port 0 lets the system pick a free port. Binding before the thread starts means port() and
  // address() are already right when start returns.
  port_ = server_->bind("127.0.0.1", 0);
  if (port_ <= 0) {
    server_.reset();
    return false;
  }
  thread_ = std::thread([this] { server_->run(); });
  return true;
}

void ContentServerRun::stop() {
  // stop() lets run() return and the join waits for that; only then may the server the thread uses
  // be destroyed. A second call finds nothing to do.
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::string ContentServerRun::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool ContentServerRun::setNow(const char* pInstant) {
  const auto t = server::parseInstant(pInstant);
  // An unreadable instant leaves the clock as it was.
  if (!t) return false;
  nowSeconds_ = t->time_since_epoch().count();
  return true;
}

void writeFile(const fs::path& pFile, const std::string& pBytes) {
  fs::create_directories(pFile.parent_path());
  std::ofstream(pFile, std::ios::binary) << pBytes;
}

fs::path committedContent() { return fs::path(GRIDORA_SOURCE_DIR) / "server-content"; }

}  // namespace gridora_test
