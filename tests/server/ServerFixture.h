// A content server on an ephemeral loopback port over a throw-away content folder.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ContentServer.h"
#include "tests/support/ContentServerRun.h"
#include "tests/support/TempFolder.h"

namespace server::testing_support {

// Nine tiny level documents, as a pack is laid out: a line break, then declaration after declaration.
std::string syntheticPack(const std::string& tag, int documents);

// Sends raw bytes on a fresh connection and returns everything the server answers until it
// closes the connection (bounded in time and size).
std::string rawExchange(int port, const std::string& bytes);

class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Restarts the server with a changed configuration (called from a test body).
  void startServer(ServerConfig config);
  void stopServer();
  ServerConfig baseConfig();

  void setNow(const char* instant);
  std::unique_ptr<httplib::Client> client();
  void writeContent(const std::string& relative, const std::string& bytes);
  // Waits (bounded) until the access log has at least `count` lines.
  std::vector<std::string> accessLines(std::size_t count);

  std::filesystem::path root_;  // holds content/ and a file outside it
  std::filesystem::path content_;
  int port_ = -1;

 private:
  std::unique_ptr<gridora_test::TempFolder> folder_;
  std::mutex logMutex_;
  std::condition_variable logChanged_;
  std::vector<std::string> logLines_;
  gridora_test::ContentServerRun server_;
};

inline constexpr const char* PASSWORD = "correct horse";
inline constexpr const char* OUTSIDE_MARKER = "TOP-SECRET-OUTSIDE-THE-CONTENT-FOLDER";

}  // namespace server::testing_support
