// Web requests in the browser build: the browser's fetch() with the desktop client's limits
// (connect and total time-outs, a slow-transfer cut-off, a body size cap, http and https only,
// plain http for loopback only). The browser follows redirects itself and never from https
// down to http; the final URL is checked like the first, the number of hops is the browser's. Results land in a queue that pump()
// delivers at the start of a frame, so a request's state changes between frames as on the desktop.
#ifdef __EMSCRIPTEN__
#include "engine/net/WebClient.h"

#include <emscripten.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace {

const std::string EMPTY;

struct InFlight {
  WebClient* client = nullptr;
  std::shared_ptr<detail::WebRequestState> state;
};

// Requests the page is fetching, by the id handed to JavaScript. A client that goes away takes
// its entries out, so a late answer finds nothing and is dropped.
std::unordered_map<int, InFlight>& inFlight() {
  static std::unordered_map<int, InFlight> map;
  return map;
}
int nextId = 1;

// clang-format off
EM_JS(void, gridora_fetch_start, (int id, const char* urlPtr, int connectMs, int totalMs, int lowBytes, int lowMs,
                                  double maxBytes, int loopbackOnly), {
  const url = UTF8ToString(urlPtr);
  const isLoopback = (host) => host === "localhost" || host === "[::1]" || /^127[.][0-9.]+$/.test(host);
  const refusal = (u) => {
    let parsed;
    try { parsed = new URL(u); } catch (e) { return "malformed URL"; }
    const scheme = parsed.protocol.replace(":", "");
    if (scheme !== "http" && scheme !== "https") return "scheme " + scheme + " not allowed (http and https only)";
    if (scheme === "http" && loopbackOnly && !isLoopback(parsed.hostname)) return "plain http refused for " + parsed.hostname + " (https required)";
    return "";
  };
  const deliver = (code, error, bytes) => {
    const ptr = _gridora_fetch_reserve(id, bytes.length);
    if (ptr) HEAPU8.set(bytes, ptr);
    _gridora_fetch_done(id, code, error ? 1 : 0);
  };
  const fail = (message, code) => deliver(code || 0, true, new TextEncoder().encode(message));
  const why = refusal(url);
  if (why) { fail(why); return; }
  const controller = new AbortController();
  let reason = "";
  const stop = (text) => { if (!reason) { reason = text; controller.abort(); } };
  const total = setTimeout(() => stop("timed out after " + totalMs + " ms"), totalMs);
  const connect = setTimeout(() => stop("timed out: no answer within " + connectMs + " ms"), connectMs);
  Module.gridoraFetches = Module.gridoraFetches || {};
  Module.gridoraFetches[id] = () => stop("cancelled");
  const finish = () => { clearTimeout(total); clearTimeout(connect); delete Module.gridoraFetches[id]; };
  (async () => {
    try {
      const response = await fetch(url, { signal: controller.signal, credentials: "omit", redirect: "follow" });
      clearTimeout(connect);
      const after = response.redirected ? refusal(response.url) : "";
      if (after) { controller.abort(); finish(); fail("redirect refused: " + after); return; }
      const length = Number(response.headers.get("content-length") || "0");
      if (length > maxBytes) { controller.abort(); finish(); fail("body larger than " + maxBytes + " bytes"); return; }
      const reader = response.body.getReader();
      const parts = [];
      let size = 0, windowBytes = 0;
      const slow = setInterval(() => {
        if (windowBytes < lowBytes * lowMs / 1000) stop("timed out: slower than " + lowBytes + " bytes/s");
        windowBytes = 0;
      }, lowMs);
      try {
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          size += value.length;
          windowBytes += value.length;
          if (size > maxBytes) { stop("body larger than " + maxBytes + " bytes"); break; }
          parts.push(value);
        }
      } finally { clearInterval(slow); }
      finish();
      if (reason) { fail(reason); return; }
      if (response.status >= 400) { fail("HTTP " + response.status, response.status); return; }
      const body = new Uint8Array(size);
      let at = 0;
      for (const p of parts) { body.set(p, at); at += p.length; }
      deliver(response.status, false, body);
    } catch (e) {
      finish();
      fail(reason || ("cannot reach the server: " + (e && e.message ? e.message : e)));
    }
  })();
});

EM_JS(void, gridora_fetch_cancel, (int id), {
  if (Module.gridoraFetches && Module.gridoraFetches[id]) Module.gridoraFetches[id]();
});
// clang-format on

}  // namespace

struct WebFetchAccess {
  static void finish(WebClient& client, std::shared_ptr<detail::WebRequestState> state, bool error, std::string message,
                     long code, std::string body) {
    client.finish(std::move(state), error, std::move(message), code, std::move(body));
  }
};

// Called by the page: room for the answer's bytes (or the error text) of request `id`.
extern "C" EMSCRIPTEN_KEEPALIVE char* gridora_fetch_reserve(int id, int size) {
  auto it = inFlight().find(id);
  if (it == inFlight().end() || size < 0) return nullptr;
  it->second.state->body.resize(static_cast<std::size_t>(size));
  return it->second.state->body.data();
}

// Called by the page when request `id` ended; it waits for the next pump().
extern "C" EMSCRIPTEN_KEEPALIVE void gridora_fetch_done(int id, int code, int error) {
  auto it = inFlight().find(id);
  if (it == inFlight().end()) return;
  InFlight entry = std::move(it->second);
  inFlight().erase(it);
  std::string body = std::move(entry.state->body);
  entry.state->body.clear();
  if (error != 0) {
    WebFetchAccess::finish(*entry.client, entry.state, true, std::move(body), code, {});
  } else {
    WebFetchAccess::finish(*entry.client, entry.state, false, {}, code, std::move(body));
  }
}

bool WebRequest::done() const { return state_ && state_->done; }
bool WebRequest::isError() const { return !state_ || (state_->done && state_->error); }
const std::string& WebRequest::error() const { return state_ && state_->done ? state_->message : EMPTY; }
long WebRequest::responseCode() const { return state_ && state_->done ? state_->code : 0; }
const std::string& WebRequest::url() const { return state_ ? state_->url : EMPTY; }
const std::string& WebRequest::text() const { return state_ && state_->done ? state_->body : EMPTY; }
std::span<const std::uint8_t> WebRequest::bytes() const {
  const std::string& b = text();
  return {reinterpret_cast<const std::uint8_t*>(b.data()), b.size()};
}

WebClient::WebClient(WebSettings settings) : settings_(std::move(settings)) {}

WebClient::~WebClient() {
  for (auto it = inFlight().begin(); it != inFlight().end();) {
    if (it->second.client == this) {
      int id = it->first;
      it = inFlight().erase(it);
      gridora_fetch_cancel(id);
    } else {
      ++it;
    }
  }
}

WebRequest WebClient::get(std::string url, Callback onDone) {
  auto state = std::make_shared<detail::WebRequestState>();
  state->url = std::move(url);
  state->callback = std::move(onDone);
  ++pending_;
  std::string why;
  if (state->url.size() > settings_.maxUrlBytes) why = "URL too long";
  for (unsigned char c : state->url) {
    if (c <= 0x20 || c == 0x7f) why = "URL with a space or control character";
  }
  if (!why.empty()) {
    finish(state, true, why, 0, {});
    return WebRequest(state);
  }
  int id = nextId++;
  inFlight()[id] = InFlight{this, state};
  gridora_fetch_start(id, state->url.c_str(), static_cast<int>(settings_.connectTimeout.count()),
                      static_cast<int>(settings_.totalTimeout.count()), static_cast<int>(settings_.lowSpeedBytesPerSecond),
                      static_cast<int>(std::chrono::milliseconds(settings_.lowSpeedTime).count()),
                      static_cast<double>(settings_.maxBodyBytes), settings_.plainHttpOnlyLoopback ? 1 : 0);
  return WebRequest(state);
}

std::size_t WebClient::pump() {
  std::deque<std::shared_ptr<detail::WebRequestState>> ready;
  ready.swap(finished_);
  pending_ -= ready.size();
  for (auto& state : ready) {
    state->done = true;
    if (state->error) {
      logWarning("web request failed: " + maskUrlSecrets(state->url) + ": " + state->message);
    } else {
      logDebug("web request done: " + maskUrlSecrets(state->url) + " (" + std::to_string(state->body.size()) + " bytes)");
    }
    if (state->callback) {
      auto callback = std::move(state->callback);
      callback(WebRequest(state));
    }
  }
  return ready.size();
}

// The page cannot block: answers arrive between frames, so this only reports what is waiting.
bool WebClient::waitForResult(std::chrono::milliseconds) { return !finished_.empty(); }

std::size_t WebClient::pending() const { return pending_; }

void WebClient::finish(std::shared_ptr<detail::WebRequestState> state, bool error, std::string message, long code,
                       std::string body) {
  state->error = error;
  state->message = std::move(message);
  state->code = code;
  state->body = std::move(body);
  finished_.push_back(std::move(state));
}

}  // namespace engine
#endif  // __EMSCRIPTEN__
