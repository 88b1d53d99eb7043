// Fixture plumbing: temporary content, the server thread and a raw socket client.
#include "ServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace server::testing_support {

namespace fs = std::filesystem;

std::string syntheticPack(const std::string& tag, int documents) {
  std::string pack = "\n";
  for (int i = 1; i <= documents; ++i)
    pack +=
        "<?xml version=\"1.0\"?>\n<Level><line/><column/><colors r=\"0\" g=\"0\" b=\"0\">0,"
        "</colors><!-- " +
        tag + " " + std::to_string(i) + " --></Level>\n";
  return pack;
}

std::string rawExchange(int port, const std::string& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the server may close early on an oversized request
      sent += static_cast<std::size_t>(n);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char buf[4096];
    while (answer.size() < (1u << 20) && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      answer.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return answer;
}

void ContentServerTest::SetUp() {
  folder_ = std::make_unique<gridora_test::TempFolder>("server");
  root_ = folder_->path();
  content_ = root_ / "content";
  fs::create_directories(content_);
  std::ofstream(root_ / "outside.txt") << OUTSIDE_MARKER;

  writeContent("packs/week/3.txt", syntheticPack("week 3", 9));
  writeContent("packs/year/1.txt", syntheticPack("year 1", 468));
  writeContent("packs/fresco/2.txt", syntheticPack("fresco 2", 40));
  writeContent("packs/gallery/1.txt", syntheticPack("gallery 1", 12));
  writeContent("shop/online_shop.xml",
               "<shop><week_3><item>painter_classic</item><item>collar_black</item></week_3></shop>\n");
  writeContent("text/GridoraDBTexts.json", "[{\"Name\":\"menu_dorvel\",\"En\":\"Weekly\"}]");
  writeContent("sheets/itemsData.json",
               "[{\"Type\":\"Hats\",\"Name\":\"painter_classic\",\"Rarity\":\"OWNED\",\"ID\":\"1\"}]");
  writeContent("sheets/TextsData.json", "[{\"Name\":\"time_left\",\"En\":\"Time left\"}]");
  writeContent("sheets/broken.json", "{\"not\": \"an array\"}");
  writeContent("kits/Android/katkit7", std::string("KIT\0\x01\x02", 6));
  writeContent("news/newsPicture5", std::string("\x89PNG\r\n\x1a\nrest", 12));
  setNow("2025-03-12T10:00:00Z");
  startServer(baseConfig());
}

void ContentServerTest::TearDown() {
  stopServer();
  folder_.reset();
}

ServerConfig ContentServerTest::baseConfig() {
  ServerConfig config = server_.config(content_, 4);
  config.password = SheetPassword(PASSWORD);
  return config;
}

void ContentServerTest::startServer(ServerConfig config) {
  ASSERT_TRUE(server_.start(std::move(config), [this](const std::string& line) {
    std::lock_guard lock(logMutex_);
    logLines_.push_back(line);
    logChanged_.notify_all();
  }));
  port_ = server_.port();
}

void ContentServerTest::stopServer() { server_.stop(); }

void ContentServerTest::setNow(const char* instant) { ASSERT_TRUE(server_.setNow(instant)) << instant; }

std::unique_ptr<httplib::Client> ContentServerTest::client() {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
  c->set_connection_timeout(5, 0);
  c->set_read_timeout(5, 0);
  c->set_url_encode(false);  // targets are written already encoded
  return c;
}

void ContentServerTest::writeContent(const std::string& relative, const std::string& bytes) {
  gridora_test::writeFile(content_ / relative, bytes);
}

std::vector<std::string> ContentServerTest::accessLines(std::size_t count) {
  std::unique_lock lock(logMutex_);
  // The line is written just after the answer is sent, so the client may see the answer first.
  logChanged_.wait_for(lock, std::chrono::seconds(5), [&] { return logLines_.size() >= count; });
  return logLines_;
}

}  // namespace server::testing_support
