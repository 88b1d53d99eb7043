// Slow clients on loopback: hundreds of connections that send their request head a byte at a
// time must not keep the server from answering everyone else, their head time runs out, and
// one address cannot hold more than its share of connections.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ServerFixture.h"

namespace server::testing_support {
namespace {

// A connection from a chosen loopback address (127.0.0.x), so that tests can play several
// clients. -1 when it cannot connect.
int connectFrom(int pLastByte, int pPort) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(0x7F000000u | static_cast<std::uint32_t>(pLastByte));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(pPort));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What the server sent before closing, waiting at most pMaxMs in all.
std::string readUntilClosed(int pFd, int pMaxMs) {
  std::string answer;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(pMaxMs);
  char buffer[1024];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{pFd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::recv(pFd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer;
}

// Sends one more byte of a request head that never ends, on every connection, until stopped.
class Trickler {
 public:
  explicit Trickler(std::vector<int> pFds) : fds_(std::move(pFds)), thread_([this] { run(); }) {}
  ~Trickler() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run() {
    const std::string head = "GET /nextDorvel.php HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    for (std::size_t i = 0; !stop_; ++i) {
      const char c = i < head.size() ? head[i] : 'a';
      for (int fd : fds_) ::send(fd, &c, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      for (int wait = 0; wait < 20 && !stop_; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class SlowClientTest : public ContentServerTest {
 protected:
  void TearDown() override {
    for (int fd : slow_) ::close(fd);
    ContentServerTest::TearDown();
  }
  // pCount connections spread over addresses 127.0.0.2 and up, pPerAddress each.
  void openSlow(int pCount, int pPerAddress) {
    for (int i = 0; i < pCount; ++i) {
      const int fd = connectFrom(2 + i / pPerAddress, port_);
      ASSERT_GE(fd, 0) << "connection " << i;
      slow_.push_back(fd);
    }
  }
  std::vector<int> slow_;
};

// 320 trickling clients against four workers: with a worker per waiting connection, not one
// normal request would be answered while they trickle.
TEST_F(SlowClientTest, NormalRequestsAreAnsweredWhileHundredsOfClientsTrickle) {
  ServerConfig config = baseConfig();
  config.limits.headSeconds = 60;  // the slow heads stay open for the whole test
  startServer(std::move(config));
  openSlow(320, 20);
  Trickler trickler(slow_);
  auto cli = client();
  for (int i = 0; i < 20; ++i) {
    const auto answer = cli->Get(i % 2 == 0 ? "/gridora/get_week_painting.php?id=3" : "/nextDorvel.php");
    ASSERT_TRUE(answer) << "request " << i << " not answered";
    EXPECT_EQ(answer->status, 200) << "request " << i;
  }
  // Fresh connections are answered too, not only the kept-alive one.
  for (int i = 0; i < 5; ++i) {
    const auto answer = client()->Get("/getDorvelWeekAndYear.php");
    ASSERT_TRUE(answer) << "fresh connection " << i;
    EXPECT_EQ(answer->status, 200);
  }
}

TEST_F(SlowClientTest, AHeadThatDoesNotArriveInTimeIsAnsweredWith408) {
  ServerConfig config = baseConfig();
  config.limits.headSeconds = 1;
  startServer(std::move(config));
  openSlow(30, 30);
  Trickler trickler(slow_);
  for (int fd : slow_) {
    const std::string answer = readUntilClosed(fd, 15000);
    EXPECT_EQ(answer.rfind("HTTP/1.1 408 ", 0), 0u) << answer;
  }
  bool logged = false;
  for (const std::string& line : accessLines(30)) logged = logged || line.find("127.0.0.2 - - 408 ") == 0;
  EXPECT_TRUE(logged);
}

TEST_F(SlowClientTest, OneAddressHoldsOnlyItsShareOfConnections) {
  ServerConfig config = baseConfig();
  config.limits.maxConnectionsPerClient = 8;
  startServer(std::move(config));
  openSlow(8, 8);  // all from 127.0.0.2
  const int extra = connectFrom(2, port_);
  ASSERT_GE(extra, 0);
  EXPECT_EQ(readUntilClosed(extra, 10000).rfind("HTTP/1.1 429 ", 0), 0u);
  ::close(extra);
  // Another address is still served.
  const int other = connectFrom(3, port_);
  ASSERT_GE(other, 0);
  const std::string request = "GET /nextDorvel.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(::send(other, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  EXPECT_EQ(readUntilClosed(other, 10000).rfind("HTTP/1.1 200 ", 0), 0u);
  ::close(other);
}

}  // namespace
}  // namespace server::testing_support
