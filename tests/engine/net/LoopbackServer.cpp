// Raw-socket test server: one thread accepts, one thread per connection answers.
#include "LoopbackServer.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testnet {

// Serves HTTP on a loopback port, sending whatever bytes a test's handler chooses. The constructor
// binds and listens, so the port is known before start() launches the accept thread, which gives
// each connection a thread running serve(). That reads the request head, picks a handler by path
// and closes the socket afterwards. Handlers are looked up without a lock, so register them before
// start(). The shared stopping_ flag is checked in the waiting loops, which lets the destructor
// join the threads.
bool Connection::send(const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    if (stopping_) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would
    // end the whole test process.
    ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool Connection::pause(int ms) {
  // Sleeps in 20 ms slices to notice a stop soon, so times round up: 50 ms takes three slices, 60
  // ms.
  for (int waited = 0; waited < ms; waited += 20) {
    if (stopping_) return false;
    ::usleep(20000);
  }
  return !stopping_;
}

LoopbackServer::LoopbackServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The port stays 0, so the system picks a free one, which getsockname reads back below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 64);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  // The accept thread goes first because it alone adds to connections_; after that the vector can
  // be walked safely.
  if (acceptThread_.joinable()) acceptThread_.join();
  for (auto& t : connections_) t.join();
  ::close(listenFd_);
}

void LoopbackServer::start() { acceptThread_ = std::thread([this] { acceptLoop(); }); }

void LoopbackServer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackServer::serve(int fd) {
  std::string request;
  char buffer[4096];
  // Reads up to the blank line that ends the headers; a request body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  std::string path;
  auto firstSpace = request.find(' ');
  if (firstSpace != std::string::npos) {
    auto secondSpace = request.find(' ', firstSpace + 1);
    // For "GET /text?x=1 HTTP/1.1" the spaces are at 3 and 13, giving the 9 characters
    // "/text?x=1"; the next line cuts it to "/text".
    path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    path = path.substr(0, path.find('?'));
  }
  Connection connection(fd, stopping_);
  auto it = handlers_.find(path);
  if (it != handlers_.end()) {
    it->second(connection);
  } else {
    connection.send(response(404, "not here"));
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

std::string LoopbackServer::response(int code, const std::string& body, const std::string& extraHeaders) {
  // Each extra header must bring its own "\r\n", since only the blank line is added after them.
  return "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace testnet
