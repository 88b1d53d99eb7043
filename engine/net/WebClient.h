// Web requests: GET a URL for its text or bytes. Transfers run on one worker thread
// (libcurl's multi interface, several at once); results are handed to the main thread by
// pump(), which the engine calls at the start of every frame, so a request's state only
// changes between frames. Time, size, redirects and protocols are bounded by settings.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/System.h"

namespace engine {

struct WebSettings {
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{90000};
  // A transfer slower than this many bytes per second for lowSpeedTime is abandoned, so a
  // server that stalls or trickles cannot hold a request until the total time-out.
  long lowSpeedBytesPerSecond = 256;
  std::chrono::seconds lowSpeedTime{15};
  std::size_t maxBodyBytes = 32u << 20;
  long maxRedirects = 3;
  // Certificate and host name checks for https; only a test may turn them off.
  bool verifyTls = true;
  // Extra trust anchors (PEM file), for development servers with their own certificate.
  std::string caFile;
  // Plain http is for loopback servers only; everything else must be https.
  bool plainHttpOnlyLoopback = true;
  std::size_t maxParallel = 8;
  std::size_t maxUrlBytes = 8192;
};

namespace detail {
struct WebRequestState;
}

// A handle on one request; copies share the request.
class WebRequest {
 public:
  WebRequest() = default;

  bool valid() const { return state_ != nullptr; }
  // True once the result reached the main thread (after the pump() that delivered it).
  bool done() const;
  // A transport failure, a refused URL or an HTTP status of 400 and above.
  bool isError() const;
  const std::string& error() const;
  long responseCode() const;
  const std::string& url() const;
  const std::string& text() const;
  std::span<const std::uint8_t> bytes() const;

 private:
  friend class WebClient;
  explicit WebRequest(std::shared_ptr<detail::WebRequestState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::WebRequestState> state_;
};

class WebClient final : public EngineSystem {
 public:
  using Callback = std::function<void(const WebRequest&)>;

  explicit WebClient(WebSettings settings = {});
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a GET. The callback, if any, runs on the main thread inside pump().
  WebRequest get(std::string url, Callback onDone = {});

  // Main thread: delivers every finished request. Returns how many were delivered.
  std::size_t pump();
  // Blocks until a finished request waits for pump(), or until `max` passes.
  bool waitForResult(std::chrono::milliseconds max);
  // Requests started and not yet delivered.
  std::size_t pending() const;

  const WebSettings& settings() const { return settings_; }

  // EngineSystem: results arrive before the frame's components run.
  void onFrameStart() override { pump(); }
  int order() const override { return -50; }

 private:
  struct Transfer;
  friend struct WebFetchAccess;  // the browser build's fetch callbacks deliver through finish()
  void run();
  void startTransfer(std::shared_ptr<detail::WebRequestState> state);
  // Points the transfer at its current URL with the time left of the whole request.
  void startHop(Transfer& t);
  // True when the answer redirects to a URL this client may fetch (the transfer now names it);
  // false with a reason when the redirect is refused, false and no reason when there is none.
  bool followRedirect(Transfer& t, std::string& refusal);
  void finish(std::shared_ptr<detail::WebRequestState> state, bool error, std::string message, long code,
              std::string body);

  WebSettings settings_;
  void* multi_ = nullptr;
  std::thread worker_;

  mutable std::mutex mutex_;
  std::condition_variable resultReady_;
  std::deque<std::shared_ptr<detail::WebRequestState>> submitted_;
  std::deque<std::shared_ptr<detail::WebRequestState>> finished_;
  bool stopping_ = false;
  std::size_t pending_ = 0;
};

}  // namespace engine
