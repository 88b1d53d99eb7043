// libcurl-backed web requests. The worker thread owns every curl handle; the main thread
// only touches a request's state inside pump(). The browser build uses WebClientFetch.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/net/WebClient.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "engine/net/WebRequestState.h"

namespace engine {

namespace {

// Runs web requests on one worker thread and delivers their results on the thread that calls
// `pump`. `get` checks the URL and queues the request under the mutex; `run` takes it over, drives
// it through curl's multi interface and follows redirects itself. `finish` fills in the result and
// puts the state on the finished queue, from which `pump` marks it done and runs its callback. The
// accessors show a result only once it is done, and return this empty string before that.
const std::string EMPTY;

// curl's global setup must come before its other calls and run once, however many clients are
// made.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isLoopbackHost(const std::string& host) {
  std::string h = lower(host);
  if (h == "localhost" || h == "[::1]" || h == "::1") return true;
  return h.rfind("127.", 0) == 0 && h.find_first_not_of("0123456789.") == std::string::npos;
}

// Refuses what curl should never see: other schemes, oversize or malformed URLs, and plain
// http to a host that is not this machine. Returns the scheme, or empty with a reason.
std::string checkUrl(const std::string& url, const WebSettings& settings, std::string& why) {
  if (url.size() > settings.maxUrlBytes) {
    why = "URL too long";
    return {};
  }
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) {
      why = "URL with a space or control character";
      return {};
    }
  }
  CURLU* parsed = curl_url();
  std::string scheme, host;
  // Without flags curl accepts only an absolute URL with a scheme it knows; anything else leaves
  // `scheme` empty and ends as malformed.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
      scheme = lower(part);
      curl_free(part);
    }
    if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
      host = part;
      curl_free(part);
    }
  }
  curl_url_cleanup(parsed);
  // Tested before the malformed case so that a scheme curl knows but this client does not allow,
  // such as ftp, is named in the message.
  if (!scheme.empty() && scheme != "http" && scheme != "https") {
    why = "scheme " + scheme + " not allowed (http and https only)";
    return {};
  }
  if (scheme.empty() || host.empty()) {
    why = "malformed URL";
    return {};
  }
  if (scheme == "http" && settings.plainHttpOnlyLoopback && !isLoopbackHost(host)) {
    why = "plain http refused for " + host + " (https required)";
    return {};
  }
  return scheme;
}

}  // namespace

// `done` is set in `pump`, after the worker has handed the state over, so testing it first keeps
// the accessors off fields the worker may still be writing.
bool WebRequest::done() const { return state_ && state_->done; }
// A request without state counts as an error although `done` is false for it.
bool WebRequest::isError() const { return !state_ || (state_->done && state_->error); }
const std::string& WebRequest::error() const { return state_ && state_->done ? state_->message : EMPTY; }
long WebRequest::responseCode() const { return state_ && state_->done ? state_->code : 0; }
const std::string& WebRequest::url() const { return state_ ? state_->url : EMPTY; }
const std::string& WebRequest::text() const { return state_ && state_->done ? state_->body : EMPTY; }
// A view into the stored body, not a copy; it must not outlive the state that holds the text.
std::span<const std::uint8_t> WebRequest::bytes() const {
  const std::string& b = text();
  return {reinterpret_cast<const std::uint8_t*>(b.data()), b.size()};
}

// One request in the worker's hands. curl keeps raw pointers to this object, its error buffer
// included, so it must stay at one address until its handle is cleaned up.
struct WebClient::Transfer {
  std::shared_ptr<detail::WebRequestState> state;
  CURL* easy = nullptr;
  // The URL of the current hop; redirects are followed here, each target checked like the first.
  std::string url;
  long redirects = 0;
  std::chrono::steady_clock::time_point started;
  std::string body;
  // Largest body accepted, in bytes, counted after decompression because curl passes decoded data
  // to `onData`.
  std::size_t limit = 0;
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // With a limit of 1000 and 900 bytes held, a chunk of 200 aborts, while one of 100 just fits.
    // This also catches bodies whose size was not announced.
    if (t->body.size() + n > t->limit) {
      t->overLimit = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

WebClient::WebClient(WebSettings settings) : settings_(std::move(settings)) {
  globalInit();
  multi_ = curl_multi_init();
  // Zero would mean no limit to curl, hence at least 1.
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_TOTAL_CONNECTIONS,
                    static_cast<long>(std::max<std::size_t>(1, settings_.maxParallel)));
  // Started last, because `run` uses `multi_` at once.
  worker_ = std::thread([this] { run(); });
}

// The order matters: the flag is set before the wake-up so the worker sees it, and the join lets
// the worker release its easy handles before the multi handle goes.
WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequest WebClient::get(std::string url, Callback onDone) {
  auto state = std::make_shared<detail::WebRequestState>();
  state->url = std::move(url);
  state->callback = std::move(onDone);
  std::string why;
  std::lock_guard lock(mutex_);
  // Counts refused requests too, since `pump` subtracts everything it delivers.
  ++pending_;
  if (checkUrl(state->url, settings_, why).empty()) {
    // Refused at once; still delivered through pump() like any other result.
    state->error = true;
    state->message = why;
    finished_.push_back(state);
    resultReady_.notify_all();
  } else {
    submitted_.push_back(state);
    // Ends the worker's poll early; otherwise the request could wait up to a second.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
  return WebRequest(state);
}

std::size_t WebClient::pump() {
  std::deque<std::shared_ptr<detail::WebRequestState>> ready;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue lets the callbacks run without the lock, so a callback may call
    // `get`. If that request is refused at once, it waits for the next `pump`.
    ready.swap(finished_);
    pending_ -= ready.size();
  }
  for (auto& state : ready) {
    state->done = true;
    if (state->error) {
      logWarning("web request failed: " + maskUrlSecrets(state->url) + ": " + state->message);
    } else {
      logDebug("web request done: " + maskUrlSecrets(state->url) + " (" + std::to_string(state->body.size()) + " bytes)");
    }
    if (state->callback) {
      // Moved out first, so that it runs once and what it captured is released after the call.
      auto callback = std::move(state->callback);
      callback(WebRequest(state));
    }
  }
  return ready.size();
}

// Only waits and delivers nothing; the caller still has to call `pump`. Returns at once when a
// result is already queued, and false when the time runs out.
bool WebClient::waitForResult(std::chrono::milliseconds max) {
  std::unique_lock lock(mutex_);
  return resultReady_.wait_for(lock, max, [this] { return !finished_.empty(); });
}

std::size_t WebClient::pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

// The fields are written before the state is queued under the lock; from then on it belongs to the
// thread that calls `pump`.
void WebClient::finish(std::shared_ptr<detail::WebRequestState> state, bool error, std::string message, long code,
                       std::string body) {
  state->error = error;
  state->message = std::move(message);
  state->code = code;
  state->body = std::move(body);
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(state));
  resultReady_.notify_all();
}

void WebClient::startHop(Transfer& t) {
  curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
  // The total time covers every hop of the request.
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t.started);
  // With a total of 30000 ms and 12000 spent, this hop gets 18000. The floor of 1 is needed
  // because curl takes 0 as no timeout.
  const long left = std::max<long>(1, static_cast<long>((settings_.totalTimeout - spent).count()));
  curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, left);
  // Drops the body of the redirect answer, so that only the last hop's bytes are delivered.
  t.body.clear();
  t.overLimit = false;
  t.errorText[0] = '\0';
}

// Moves `t` on to the next target and returns true. False with an empty `refusal` means the answer
// named no target and is treated as an ordinary response; false with a text makes the request
// fail.
bool WebClient::followRedirect(Transfer& t, std::string& refusal) {
  char* location = nullptr;
  if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) return false;
  const std::string target = location;
  // With a maximum of 3, the hops at counts 0, 1 and 2 are followed and the fourth redirect is
  // refused.
  if (t.redirects >= settings_.maxRedirects) {
    refusal = "more than " + std::to_string(settings_.maxRedirects) + " redirects";
    return false;
  }
  std::string why;
  const std::string scheme = checkUrl(target, settings_, why);
  if (scheme.empty()) {
    refusal = "redirect refused: " + why;
    return false;
  }
  // Needed besides `checkUrl`, which may let plain http through for a loopback host or by setting.
  if (scheme == "http" && lower(t.url.substr(0, 6)) == "https:") {
    refusal = "redirect refused: from https down to plain http";
    return false;
  }
  t.url = target;
  ++t.redirects;
  return true;
}

void WebClient::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  // A list, because adding or removing other elements does not move a Transfer that curl points
  // to.
  std::list<Transfer> active;
  for (;;) {
    std::deque<std::shared_ptr<detail::WebRequestState>> incoming;
    {
      std::lock_guard lock(mutex_);
      // Requests not finished by now are dropped: they never become done and their callbacks do
      // not run.
      if (stopping_) break;
      incoming.swap(submitted_);
    }
    for (auto& state : incoming) {
      Transfer& t = active.emplace_back();
      t.state = std::move(state);
      t.url = t.state->url;
      t.limit = settings_.maxBodyBytes;
      t.started = std::chrono::steady_clock::now();
      t.easy = curl_easy_init();
      CURL* e = t.easy;
      curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
      // Keeps curl from using signals for timeouts, which does not suit a program with several
      // threads.
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      // Redirects are followed by hand (followRedirect), so that every target meets the rules
      // the first URL met; curl itself follows none.
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.lowSpeedTime.count()));
      // Stops early when the announced size is too large; `onData` covers the rest.
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes));
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, settings_.verifyTls ? 1L : 0L);
      // 2 makes curl check that the certificate names the host.
      curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, settings_.verifyTls ? 2L : 0L);
      if (!settings_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
      // gzip only: servers compress brotli answers at their slowest setting on every request.
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");
      curl_easy_setopt(e, CURLOPT_USERAGENT, "Gridora");
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
      startHop(t);
      curl_multi_add_handle(multi, e);
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      // Gives back the Transfer stored under CURLOPT_PRIVATE.
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      CURLcode result = msg->data.result;
      long code = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      bool error = true;
      std::string message;
      // With `maxRedirects` at 0 a 3xx answer is delivered as a plain result with its code.
      if (result == CURLE_OK && code >= 300 && code < 400 && settings_.maxRedirects > 0) {
        std::string refusal;
        // The next hop keeps the same Transfer, handle and start time.
        if (followRedirect(*t, refusal)) {
          curl_multi_remove_handle(multi, msg->easy_handle);
          startHop(*t);
          curl_multi_add_handle(multi, msg->easy_handle);
          continue;
        }
        message = std::move(refusal);
      }
      if (!message.empty()) {
        // A refused redirect; the message says why.
      } else if (t->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        message = "body larger than " + std::to_string(settings_.maxBodyBytes) + " bytes";
      } else if (result != CURLE_OK) {
        message = t->errorText[0] != '\0' ? t->errorText : curl_easy_strerror(result);
        if (result == CURLE_OPERATION_TIMEDOUT) message = "timed out: " + message;
      } else if (code >= 400) {
        message = "HTTP " + std::to_string(code);
      } else {
        error = false;
      }
      // A failed request delivers no partial body and no HTTP error page.
      if (error) t->body.clear();
      curl_multi_remove_handle(multi, msg->easy_handle);
      curl_easy_cleanup(msg->easy_handle);
      finish(std::move(t->state), error, std::move(message), code, std::move(t->body));
      // Destroys the Transfer, so `t` must not be used after this.
      active.remove_if([t](const Transfer& x) { return &x == t; });
    }
    // Sleeps until there is socket activity, a wake-up from `get` or the destructor, or one second
    // has passed.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& t : active) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
  }
}

}  // namespace engine
#endif  // __EMSCRIPTEN__
