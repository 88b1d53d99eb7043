// The server's front door for plain http: one thread accepts connections and waits, without
// holding a worker, until a request's line and headers have all arrived; only then does a
// worker serve it. A client that sends its head slowly, or never, ties up nothing but a
// socket until its head time runs out, and one address can hold only so many connections,
// so a crowd of slow clients cannot starve the others.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

namespace server {

struct GateLimits {
  // From the first byte of a request, its line and headers must be in within this time.
  std::chrono::milliseconds headTime{10000};
  // A kept-alive connection may wait this long for its next request.
  std::chrono::milliseconds idleTime{5000};
  // Once the head is in, reading the rest and writing the answer must end within this time.
  std::chrono::milliseconds serveTime{30000};
  std::size_t maxHeadBytes = 64u << 10;
  std::size_t maxPerClient = 32;  // open connections from one address
  std::size_t maxConnections = 4096;
  std::size_t maxRequestsPerConnection = 100;
};

// The stream a worker serves one request from: the head the gate read, then the socket,
// every read and write bounded by the request's deadline.
class GateStream final : public httplib::Stream {
 public:
  GateStream(int fd, std::string buffered, std::string remote, int remotePort,
             std::chrono::steady_clock::time_point deadline);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

  // Bytes read from the socket but not taken by the request (a pipelined next request).
  std::string takeLeftover() { return std::move(buffered_); }

 private:
  int waitMs() const;

  int fd_;
  std::string buffered_;
  std::string remote_;
  int remotePort_;
  std::chrono::steady_clock::time_point deadline_;
};

class ConnectionGate {
 public:
  // Serves one request; true keeps the connection open for another. `last` asks the server
  // to close the connection after this answer.
  using Serve = std::function<bool(GateStream& stream, bool last)>;
  // A connection ended by the gate with an answer of its own (408, 429, 431, 503).
  using Refused = std::function<void(const std::string& remote, int status)>;

  ConnectionGate(GateLimits limits, std::size_t workers, Serve serve, Refused refused);
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // Port 0 picks a free port. Returns the bound port, or -1.
  int bind(const std::string& host, int port);
  int listeningSocket() const { return listenFd_; }
  // Serves until stop(); false when there is no bound socket.
  bool run();
  // Safe from any thread; run() returns soon after.
  void stop();

 private:
  struct Connection {
    int fd = -1;
    std::string remote;
    int remotePort = 0;
    std::string buffered;
    std::size_t served = 0;
    bool idle = false;  // kept alive, no byte of the next request yet
    std::chrono::steady_clock::time_point deadline;
  };

  void accept();
  // Reads what a waiting connection has; true when it left the waiting room.
  bool receive(Connection& c);
  void dispatch(Connection c);
  void refuse(Connection& c, int status);
  void close(Connection& c);
  void wake();

  GateLimits limits_;
  std::size_t workers_;
  Serve serve_;
  Refused refused_;
  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stopping_{false};
  std::unique_ptr<httplib::ThreadPool> pool_;

  std::map<int, Connection> waiting_;  // gate thread only

  std::mutex mutex_;  // guards the two below
  std::vector<Connection> returned_;  // kept-alive connections handed back by workers
  std::map<std::string, std::size_t> perClient_;
  std::size_t open_ = 0;
};

}  // namespace server
