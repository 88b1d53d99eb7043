// A tiny HTTP/1.1 server on 127.0.0.1 for tests, written on raw sockets so that it can
// misbehave on purpose: stall, trickle, lie about lengths, never end a chunked body.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

class Connection {
 public:
  explicit Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
  // False once the peer is gone or the server stops.
  bool send(const std::string& data);
  // Waits up to `ms`, returning early (false) when the server stops.
  bool pause(int ms);

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
};

class LoopbackServer {
 public:
  using Handler = std::function<void(Connection&)>;

  LoopbackServer();
  ~LoopbackServer();
  // Handlers are keyed by the request path (without the query).
  void on(const std::string& path, Handler handler) { handlers_[path] = std::move(handler); }
  void start();
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  static std::string response(int code, const std::string& body, const std::string& extraHeaders = {});

 private:
  void acceptLoop();
  void serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::map<std::string, Handler> handlers_;
  std::thread acceptThread_;
  std::vector<std::thread> connections_;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort();

}  // namespace testnet
