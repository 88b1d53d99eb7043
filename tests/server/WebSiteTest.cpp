// gridora-server --web: the browser build's flat folder at /, beside the content routes.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"

namespace server {
namespace {

using testing_support::ContentServerTest;
using testing_support::OUTSIDE_MARKER;
using testing_support::rawExchange;

class WebSiteTest : public ContentServerTest {
 protected:
  // The site lies under root_, so the base SetUp runs first. Folder sub is created explicitly
  // because an ofstream does not create folders. Each body is "SITE " and the file's own name, so
  // an answer shows which file it came from.
  void SetUp() override {
    ContentServerTest::SetUp();
    site_ = root_ / "site";
    std::filesystem::create_directories(site_ / "sub");
    // notes.txt and sub/inner.js exist only to be refused: a 404 for them means withheld, not
    // absent.
    for (const char* name : {"index.html", "gridora.js", "gridora.wasm", "gridora-start.data", "manifest.webmanifest",
                             "icon-192.png", "notes.txt", "sub/inner.js"})
      std::ofstream(site_ / name) << "SITE " << name;
    ServerConfig config = baseConfig();
    config.webDir = site_;
    startServer(std::move(config));
  }
  std::filesystem::path site_;
};

TEST_F(WebSiteTest, ServesTheSiteFilesWithTheirTypes) {
  struct Case {
    const char* path;
    const char* body;
    const char* type;
  };
  const Case cases[] = {
      {"/", "SITE index.html", "text/html; charset=utf-8"},
      {"/index.html", "SITE index.html", "text/html; charset=utf-8"},
      {"/gridora.js", "SITE gridora.js", "text/javascript; charset=utf-8"},
      {"/gridora.wasm", "SITE gridora.wasm", "application/wasm"},
      {"/gridora-start.data", "SITE gridora-start.data", "application/octet-stream"},
      {"/manifest.webmanifest", "SITE manifest.webmanifest", "application/manifest+json"},
      {"/icon-192.png", "SITE icon-192.png", "image/png"},
  };
  // One client asks for every case in turn, and then for a content route.
  auto http = client();
  for (const Case& c : cases) {
    auto res = http->Get(c.path);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, 200) << c.path;
    EXPECT_EQ(res->body, c.body) << c.path;
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
  }
  // The content routes answer as before.
  auto week = http->Get("/gridora/get_week_painting.php?id=3");
  ASSERT_TRUE(week);
  EXPECT_EQ(week->status, 200);
}

TEST_F(WebSiteTest, ServesNothingElse) {
  // Three kinds of target: files that exist but must not be served, paths that climb out of the
  // folder (plain and percent-encoded), and near misses of served names, such as a trailing slash
  // or other case.
  const char* targets[] = {"/notes.txt", "/sub/inner.js", "/sub%2Finner.js", "/../outside.txt", "/%2E%2E/outside.txt",
                           "/..%2Foutside.txt", "/missing.js", "/.html", "/index.html/", "/INDEX.HTML"};
  for (const char* target : targets) {
    // The request goes out as raw bytes so that the target reaches the server exactly as spelled,
    // without a client library encoding it first.
    const std::string answer =
        rawExchange(port_, std::string("GET ") + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // Without a line end, find gives npos and the whole answer becomes the status, which then
    // equals neither accepted line.
    const std::string status = answer.substr(0, answer.find("\r\n"));
    EXPECT_TRUE(status == "HTTP/1.1 404 Not Found" || status == "HTTP/1.1 400 Bad Request") << target << " -> " << status;
    // The status alone is not enough: a refusal that carried file contents in its body must fail
    // too.
    EXPECT_EQ(answer.find(OUTSIDE_MARKER), std::string::npos) << target;
    EXPECT_EQ(answer.find("SITE "), std::string::npos) << target;
  }
}

// Runs on the base fixture because WebSiteTest's SetUp sets webDir every time. Asserting the
// result first separates a refusal from no answer at all.
TEST_F(ContentServerTest, WithoutAWebFolderTheRootIsNotServed) {
  auto res = client()->Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

}  // namespace
}  // namespace server
