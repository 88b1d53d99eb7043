// Non-blocking accept and head reading on one thread with poll(); workers from a pool.
#include "server/ConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// Clamps to 0 through 1,000,000 ms: a passed deadline gives 0, never a negative number, which
// poll() would take as wait forever, and the cast to int cannot overflow.
int msUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 1000));
}

// For a family other than IPv4 or IPv6 the text is empty and port keeps its old value; bind()
// relies on that to leave its result at -1.
std::string addressText(const sockaddr_storage& addr, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  return text;
}

const char* statusText(int status) {
  switch (status) {
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    // 503 lands here; a new status passed to refuse() needs its own case.
    default: return "Service Unavailable";
  }
}

// Accepts CRLF or bare LF line ends. Only the blank line counts, so body bytes or a next request
// may already follow it in the buffer.
bool headComplete(const std::string& buffered) {
  return buffered.find("\r\n\r\n") != std::string::npos || buffered.find("\n\n") != std::string::npos;
}

}  // namespace

// The stream borrows fd and does not close it; that stays with ConnectionGate::close().
GateStream::GateStream(int fd, std::string buffered, std::string remote, int remotePort, Clock::time_point deadline)
    : fd_(fd), buffered_(std::move(buffered)), remote_(std::move(remote)), remotePort_(remotePort), deadline_(deadline) {}

int GateStream::waitMs() const { return msUntil(deadline_); }

bool GateStream::is_readable() const {
  if (!buffered_.empty()) return true;
  pollfd p{fd_, POLLIN, 0};
  // A hangup or error also counts as readable, so the following read() can report it.
  return ::poll(&p, 1, waitMs()) > 0;
}

bool GateStream::is_writable() const {
  pollfd p{fd_, POLLOUT, 0};
  return ::poll(&p, 1, waitMs()) > 0 && (p.revents & (POLLERR | POLLHUP)) == 0;
}

ssize_t GateStream::read(char* ptr, size_t size) {
  // Bytes the gate already took come first, otherwise the request would lose its head. A small
  // size takes only part and the rest stays for the next call.
  if (!buffered_.empty()) {
    const std::size_t n = std::min(size, buffered_.size());
    std::memcpy(ptr, buffered_.data(), n);
    buffered_.erase(0, n);
    return static_cast<ssize_t>(n);
  }
  for (;;) {
    const ssize_t n = ::recv(fd_, ptr, size, 0);
    // Zero means the peer closed its side and is passed on as it is.
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd p{fd_, POLLIN, 0};
    const int wait = waitMs();
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return -1;  // the request's time is up
  }
}

// Returns the full size or -1, never a partial count. If 10000 bytes are asked for and send()
// takes 4096, the loop goes on with the other 5904.
ssize_t GateStream::write(const char* ptr, size_t size) {
  std::size_t sent = 0;
  while (sent < size) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd p{fd_, POLLOUT, 0};
    const int wait = waitMs();
    if (wait == 0 || ::poll(&p, 1, wait) <= 0) return -1;  // a client that does not read
  }
  return static_cast<ssize_t>(size);
}

void GateStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = remote_;
  port = remotePort_;
}

void GateStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  port = 0;
  ip.clear();
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) ip = addressText(addr, port);
}

ConnectionGate::ConnectionGate(GateLimits limits, std::size_t workers, Serve serve, Refused refused)
    : limits_(limits), workers_(std::max<std::size_t>(1, workers)), serve_(std::move(serve)), refused_(std::move(refused)) {
  int fds[2];
  // If this fails both ends stay -1 and run() returns false. Non-blocking ends let run() drain the
  // pipe until it is empty and keep wake() from hanging.
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
}

// stop() only raises the flag and does not wait, so run() must have returned before the gate is
// destroyed, as it polls these descriptors.
ConnectionGate::~ConnectionGate() {
  stop();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

int ConnectionGate::bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
  int bound = -1;
  // The first address that can be bound and listened on wins; the others are not tried.
  for (addrinfo* a = found; a != nullptr && listenFd_ < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0) {
      sockaddr_storage addr{};
      socklen_t len = sizeof addr;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
      // Reads the port back from the socket, since with port 0 the system chose it.
      addressText(addr, bound);
      listenFd_ = fd;
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  return listenFd_ >= 0 ? bound : -1;
}

void ConnectionGate::wake() {
  if (wakeWrite_ >= 0) {
    const char byte = 1;
    // A failed write to a full pipe does no harm: the unread bytes already make poll() return.
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
  }
}

void ConnectionGate::stop() {
  // The flag is set before the wake, so the loop sees it once woken. Nothing resets it, so a
  // stopped gate does not serve again.
  stopping_ = true;
  wake();
}

void ConnectionGate::close(Connection& c) {
  // Makes a second close harmless; without it the counts below would drop twice.
  if (c.fd < 0) return;
  ::shutdown(c.fd, SHUT_RDWR);
  ::close(c.fd);
  c.fd = -1;
  std::lock_guard lock(mutex_);
  --open_;
  // Needs c.remote intact, as it is the key counted in accept(). Entries at zero are erased so the
  // map holds only addresses with open connections.
  if (auto it = perClient_.find(c.remote); it != perClient_.end() && --it->second == 0) perClient_.erase(it);
}

void ConnectionGate::refuse(Connection& c, int status) {
  // Best effort: the socket is non-blocking and the answer is short.
  const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) +
                             "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  [[maybe_unused]] const ssize_t n = ::send(c.fd, answer.data(), answer.size(), MSG_NOSIGNAL);
  // Runs on the gate thread, so a slow callback delays every waiting connection.
  if (refused_) refused_(c.remote, status);
  close(c);
}

void ConnectionGate::accept() {
  for (;;) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // nothing more to accept now (or out of descriptors: retried next round)
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    Connection c;
    c.fd = fd;
    c.remote = addressText(addr, c.remotePort);
    c.deadline = Clock::now() + limits_.headTime;
    int status = 0;
    {
      std::lock_guard lock(mutex_);
      // The new connection is counted before the check, so with a limit of 32 the 33rd from one
      // address gets 429. Refused ones are counted too, because close() takes them off again.
      ++open_;
      const std::size_t mine = ++perClient_[c.remote];
      if (open_ > limits_.maxConnections) status = 503;
      else if (mine > limits_.maxPerClient) status = 429;
    }
    if (status != 0) {
      // Called after the lock is released: close() locks the same mutex, which is not recursive.
      refuse(c, status);
      continue;
    }
    waiting_.emplace(fd, std::move(c));
  }
}

bool ConnectionGate::receive(Connection& c) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      if (c.idle) {
        // The head time of a kept-alive connection's next request starts with its first byte.
        c.idle = false;
        c.deadline = Clock::now() + limits_.headTime;
      }
      c.buffered.append(buffer, static_cast<std::size_t>(n));
      if (headComplete(c.buffered)) {
        // Moving a Connection copies its fd number, so the worker now owns the socket; the caller
        // must erase the old entry without closing it.
        dispatch(std::move(c));
        return true;
      }
      // Checked only while the head is incomplete, after each read of up to 4096 bytes.
      if (c.buffered.size() > limits_.maxHeadBytes) {
        refuse(c, 431);
        return true;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    close(c);  // the client went away
    return true;
  }
}

void ConnectionGate::dispatch(Connection c) {
  pool_->enqueue([this, c = std::move(c)]() mutable {
    // The remote is copied, not moved, because close() still needs it.
    GateStream stream(c.fd, std::move(c.buffered), c.remote, c.remotePort, Clock::now() + limits_.serveTime);
    ++c.served;
    // With a limit of 100, the 100th request is served with last set. serve_ stands before the
    // stopping_ test, so a queued request is answered even during a stop.
    const bool keep = serve_(stream, c.served >= limits_.maxRequestsPerConnection) && !stopping_;
    if (!keep) {
      close(c);
      return;
    }
    c.buffered = stream.takeLeftover();
    // Leftover bytes mean the next request has begun: it gets the head time, and a 408 if that
    // runs out.
    c.idle = c.buffered.empty();
    c.deadline = Clock::now() + (c.idle ? limits_.idleTime : limits_.headTime);
    {
      std::lock_guard lock(mutex_);
      returned_.push_back(std::move(c));
    }
    // poll() does not watch this socket until run() has taken it back, so without the wake it
    // could wait up to a second.
    wake();
  });
}

bool ConnectionGate::run() {
  if (listenFd_ < 0 || wakeRead_ < 0) return false;
  pool_ = std::make_unique<httplib::ThreadPool>(workers_);
  std::vector<pollfd> polled;
  while (!stopping_) {
    {
      std::vector<Connection> back;
      {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and lets dispatch() run without it.
        back.swap(returned_);
      }
      for (Connection& c : back) {
        // A pipelined request may already be complete.
        if (!c.buffered.empty() && headComplete(c.buffered)) dispatch(std::move(c));
        else waiting_.emplace(c.fd, std::move(c));
      }
    }
    // Connections whose time ran out: a started head is answered, an idle one just closed.
    const auto now = Clock::now();
    // Caps the sleep at one second; an earlier deadline shortens it, so one 300 ms away gives a
    // wait of about 300 ms.
    auto soonest = now + std::chrono::seconds(1);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->second.deadline <= now) {
        if (it->second.idle) close(it->second);
        else refuse(it->second, 408);
        it = waiting_.erase(it);
      } else {
        soonest = std::min(soonest, it->second.deadline);
        ++it;
      }
    }
    polled.clear();
    // Slots 0 and 1 are fixed, and the loop below starts at 2 for the waiting connections.
    polled.push_back({listenFd_, POLLIN, 0});
    polled.push_back({wakeRead_, POLLIN, 0});
    for (const auto& [fd, c] : waiting_) polled.push_back({fd, POLLIN, 0});
    // At least 1 ms, because a remainder of 0.4 ms rounds down to 0 and would make the loop spin.
    const int ready = ::poll(polled.data(), polled.size(), std::max(1, msUntil(soonest)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (polled[1].revents != 0) {
      char drain[64];
      // Emptied before the next round takes returned_. Workers push first and wake second, so a
      // drained byte's connection is already in the list.
      while (::read(wakeRead_, drain, sizeof drain) > 0) {
      }
    }
    for (std::size_t i = 2; i < polled.size(); ++i) {
      if (polled[i].revents == 0) continue;
      auto it = waiting_.find(polled[i].fd);
      if (it != waiting_.end() && receive(it->second)) waiting_.erase(it);
    }
    // Connections that left this round are erased by now, so a reused fd number meets no old key
    // in waiting_.
    if (polled[0].revents != 0) accept();
  }
  for (auto& [fd, c] : waiting_) close(c);
  waiting_.clear();
  // Must come before the last look at returned_, as a worker that saw no stop may still hand a
  // connection back.
  pool_->shutdown();  // workers finish the requests they hold
  {
    std::vector<Connection> back;
    {
      std::lock_guard lock(mutex_);
      back.swap(returned_);
    }
    for (Connection& c : back) close(c);
  }
  pool_.reset();
  return true;
}

}  // namespace server
