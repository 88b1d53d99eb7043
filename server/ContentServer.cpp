// Request handling over cpp-httplib: refusals happen before routing, ids are checked before any
// file name is built, and every answer is logged once.
#include "server/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "server/ConnectionGate.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// httplib runs one request start to finish on one worker, so the start time can live here.
thread_local std::optional<Clock::time_point> requestStart;

constexpr const char* TEXT = "text/plain; charset=utf-8";
constexpr const char* REFUSED_PASSWORD = "\"Incorrect Password.\"";

// Refusal texts start with "Error" so that a client that looks only at the body still sees them.
void fail(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content("Error: " + text + "\n", TEXT);
}

// httplib 0.11 gives a handler no way to end a keep-alive connection, and it never reads the
// body of a GET, so unread bytes could be parsed as a next request. A provider that writes the
// whole text and then reports failure makes httplib close the connection after the answer.
void failAndClose(const httplib::Request& req, httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_header("Connection", "close");
  auto body = std::make_shared<const std::string>("Error: " + text + "\n");
  res.set_content_provider(body->size(), TEXT, [body](std::size_t, std::size_t, httplib::DataSink& sink) {
    sink.write(body->data(), body->size());
    return false;
  });
  // A HEAD answer carries no body, hence no failure and no close: answer it as a GET refusal.
  if (req.method == "HEAD") const_cast<httplib::Request&>(req).method = "GET";
}

std::string regexEscape(std::string_view text) {
  static const std::string special = R"(\^$.|?*+()[]{})";
  std::string out;
  for (char c : text) {
    if (special.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string sniffPicture(const std::string& bytes) {
  if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return "image/png";
  if (bytes.rfind("\xFF\xD8\xFF", 0) == 0) return "image/jpeg";
  return "application/octet-stream";
}

bool isArrayOfObjects(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) return false;
  for (const auto& row : doc)
    if (!row.is_object()) return false;
  return true;
}

// Exactly one value of `name`; a repeated parameter is as bad as a missing one.
std::optional<std::string> singleParam(const httplib::Request& req, const char* name) {
  if (req.get_param_value_count(name) != 1) return std::nullopt;
  return req.get_param_value(name);
}

void serveFetched(httplib::Response& res, const FetchResult& got, const std::string& what,
                  std::string_view contentType, const char* cacheControl) {
  switch (got.status) {
    case FetchStatus::Ok: {
      const std::string type = contentType.empty() ? sniffPicture(*got.data) : std::string(contentType);
      res.set_content(*got.data, type.c_str());
      if (!res.has_header("Cache-Control")) res.set_header("Cache-Control", cacheControl);
      return;
    }
    case FetchStatus::Missing:
      fail(res, 404, "no " + what);
      return;
    case FetchStatus::TooLarge:
    case FetchStatus::Unreadable:
    case FetchStatus::Invalid:
      fail(res, 500, what + " unavailable");
      return;
  }
}

// The routes and answers of httplib, fed one request at a time by the gate.
class GatedServer final : public httplib::Server {
 public:
  bool serveOne(httplib::Stream& pStream, bool pLast) {
    bool closed = false;
    const bool ok = process_request(pStream, pLast, closed, nullptr);
    return ok && !closed;
  }
  // httplib writes provider bodies only while it believes its own socket is open; the gate's
  // listening socket stands in for it.
  void listeningOn(int pFd) { svr_sock_ = pFd; }
};

}  // namespace

ContentServer::ContentServer(ServerConfig config, AccessLog& accessLog)
    : config_(std::move(config)),
      accessLog_(accessLog),
      store_(config_.contentDir, config_.limits.maxFileBytes, config_.limits.maxCacheBytes) {
  if (config_.tls) {
    http_ = std::make_unique<httplib::SSLServer>(config_.tls->cert.string().c_str(),
                                                 config_.tls->key.string().c_str());
  } else {
    auto gated = std::make_unique<GatedServer>();
    GateLimits gateLimits;
    gateLimits.headTime = std::chrono::seconds(config_.limits.headSeconds);
    gateLimits.idleTime = std::chrono::seconds(config_.limits.keepAliveSeconds);
    gateLimits.maxPerClient = std::max<std::size_t>(1, config_.limits.maxConnectionsPerClient);
    GatedServer* handlers = gated.get();
    gate_ = std::make_unique<ConnectionGate>(
        gateLimits, config_.threads == 0 ? 1 : config_.threads,
        [handlers](GateStream& pStream, bool pLast) { return handlers->serveOne(pStream, pLast); },
        [this](const std::string& pRemote, int pStatus) {
          AccessRecord r;
          r.remote = pRemote;
          r.status = pStatus;
          accessLog_.write(r);
        });
    http_ = std::move(gated);
  }
  if (!http_->is_valid()) {
    engine::logError("gridora-server: could not load the TLS certificate or key");
    return;
  }
  const std::size_t threads = config_.threads == 0 ? 1 : config_.threads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(0);
  // httplib writes headers and body separately; with Nagle's algorithm a small body would wait
  // for the peer's delayed acknowledgement (about 40 ms) on every kept-alive request.
  http_->set_tcp_nodelay(true);
  const time_t timeout = config_.limits.keepAliveSeconds;
  http_->set_read_timeout(timeout, 0);
  http_->set_write_timeout(timeout, 0);
  http_->set_keep_alive_timeout(timeout);
  http_->set_keep_alive_max_count(100);
  http_->set_default_headers({{"Server", "gridora-server"}, {"X-Content-Type-Options", "nosniff"}});
  installHandlers();
  if (!config_.webDir.empty()) {
    webStore_ = std::make_unique<ContentStore>(config_.webDir, config_.limits.maxFileBytes, config_.limits.maxCacheBytes);
    installWebHandlers();
  }
}

// The site is a flat folder of known file kinds: a name of letters, digits, '-', '_' and one
// extension from the table. Nothing else is looked up, so no path can leave the folder.
void ContentServer::installWebHandlers() {
  static const std::vector<std::pair<std::string, std::string>> kinds = {
      {"html", "text/html; charset=utf-8"},   {"js", "text/javascript; charset=utf-8"},
      {"wasm", "application/wasm"},           {"data", "application/octet-stream"},
      {"webmanifest", "application/manifest+json"}, {"png", "image/png"}};
  const auto serve = [this](httplib::Response& res, const std::string& file, const std::string& extension) {
    for (const auto& [ext, type] : kinds) {
      if (ext == extension) {
        // Revalidated on every load, so a new build is picked up by a plain reload.
        serveFetched(res, webStore_->fetch(file), "file " + file, type, "no-cache");
        return;
      }
    }
    fail(res, 404, "not found");
  };
  http_->Get("/", [serve](const httplib::Request&, httplib::Response& res) { serve(res, "index.html", "html"); });
  http_->Get(R"(/([A-Za-z0-9_-]{1,64})\.([a-z]{1,16}))", [serve](const httplib::Request& req, httplib::Response& res) {
    serve(res, std::string(req.matches[1]) + "." + std::string(req.matches[2]), req.matches[2]);
  });
}

ContentServer::~ContentServer() {
  stop();
  if (gate_) static_cast<GatedServer&>(*http_).listeningOn(INVALID_SOCKET);
}

bool ContentServer::valid() const { return http_ && http_->is_valid(); }

Seconds ContentServer::now() const {
  if (config_.now) return config_.now();
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void ContentServer::installHandlers() {
  httplib::Server& s = *http_;
  const ServerLimits limits = config_.limits;

  s.set_pre_routing_handler([limits](const httplib::Request& req, httplib::Response& res) {
    requestStart = Clock::now();
    if (req.method != "GET" && req.method != "HEAD") {
      res.set_header("Allow", "GET, HEAD");
      failAndClose(req, res, 405, "only GET and HEAD are served");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.target.size() > limits.maxTargetBytes) {
      failAndClose(req, res, 414, "request target too long");
      return httplib::Server::HandlerResponse::Handled;
    }
    std::size_t headerBytes = 0;
    for (const auto& [name, value] : req.headers) headerBytes += name.size() + value.size();
    if (req.headers.size() > limits.maxHeaderCount || headerBytes > limits.maxHeaderBytes) {
      failAndClose(req, res, 431, "request headers too large");
      return httplib::Server::HandlerResponse::Handled;
    }
    const std::string length = req.get_header_value("Content-Length");
    if ((!length.empty() && length != "0") || req.has_header("Transfer-Encoding")) {
      failAndClose(req, res, 413, "request bodies are not accepted");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  s.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty() && !res.content_provider_)
          fail(res, res.status, res.status == 404 ? "not found" : "request refused");
        return httplib::Server::HandlerResponse::Handled;
      }));

  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    fail(res, 500, "internal error");
  });

  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    AccessRecord r;
    r.remote = req.remote_addr;
    r.method = req.method;
    r.target = req.target;
    r.status = res.status;
    r.bytes = req.method == "HEAD" ? 0 : res.content_provider_ ? res.content_length_ : res.body.size();
    if (requestStart) {
      r.millis = std::chrono::duration<double, std::milli>(Clock::now() - *requestStart).count();
      requestStart.reset();
    }
    accessLog_.write(r);
  });

  s.Get(regexEscape(WEEK_AND_YEAR_PATH), [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(formatWeekAndYear(config_.weekClock.weekAt(now())), TEXT);
    res.set_header("Cache-Control", "no-store");
  });

  s.Get(regexEscape(NEXT_WEEK_PATH), [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::to_string(config_.weekClock.secondsToNextWeek(now())), TEXT);
    res.set_header("Cache-Control", "no-store");
  });

  for (const ContentRoute& route : contentRoutes(config_.basicGalleryPath)) {
    const std::string name(route.name);
    switch (route.kind) {
      case RouteKind::Fixed:
        s.Get(regexEscape(route.urlPath),
              [this, route, name](const httplib::Request&, httplib::Response& res) {
                serveFetched(res, store_.fetch(routeFile(route, 0)), name, route.contentType, "no-cache");
              });
        break;
      case RouteKind::IdQuery:
        s.Get(regexEscape(route.urlPath),
              [this, route, name](const httplib::Request& req, httplib::Response& res) {
                const auto raw = singleParam(req, "id");
                if (!raw) return fail(res, 400, name + " needs exactly one id");
                const auto id = parseId(*raw, route.maxId);
                if (!id) return fail(res, 404, "invalid " + name + " id");
                serveFetched(res, store_.fetch(routeFile(route, *id)), name + " " + std::to_string(*id),
                             route.contentType, "public, max-age=300");
              });
        break;
      case RouteKind::IdSuffix:
        s.Get(regexEscape(route.urlPath) + "(.*)",
              [this, route, name](const httplib::Request& req, httplib::Response& res) {
                const auto id = parseId(req.matches[1].str(), route.maxId);
                if (!id) return fail(res, 404, "invalid " + name + " id");
                serveFetched(res, store_.fetch(routeFile(route, *id)), name + " " + std::to_string(*id),
                             route.contentType, "public, max-age=300");
              });
        break;
    }
  }

  s.Get(regexEscape(config_.sheetPath), [this](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    // The password is checked first so that nothing about the sheets is told without it.
    const auto pass = singleParam(req, "pass");
    if (!pass || !config_.password.matches(*pass)) {
      res.set_content(REFUSED_PASSWORD, "application/json");
      return;
    }
    const auto action = singleParam(req, "action");
    if (!action || *action != "GetData") return fail(res, 400, "unknown action");
    const auto ssid = singleParam(req, "ssid");
    if (!ssid || (!config_.sheetId.empty() && *ssid != config_.sheetId))
      return fail(res, 404, "unknown spreadsheet");
    const auto sheet = singleParam(req, "sheet");
    if (!sheet || !isValidSheetName(*sheet)) return fail(res, 404, "invalid sheet name");
    const std::string file = std::string(SHEET_DIR) + *sheet + std::string(SHEET_SUFFIX);
    serveFetched(res, store_.fetch(file, isArrayOfObjects), "sheet " + *sheet, "application/json",
                 "no-store");
  });
}

int ContentServer::bind(const std::string& host, int port) {
  if (!valid()) return -1;
  if (gate_) {
    const int bound = gate_->bind(host, port);
    if (bound > 0) static_cast<GatedServer&>(*http_).listeningOn(gate_->listeningSocket());
    return bound;
  }
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

bool ContentServer::run() {
  if (!valid()) return false;
  running_ = true;
  if (stopRequested_) {
    running_ = false;
    return true;
  }
  bool ok = false;
  if (gate_) {
    ok = gate_->run();
    // Every worker is done; httplib must not take the gate's socket as its own to close.
    static_cast<GatedServer&>(*http_).listeningOn(INVALID_SOCKET);
  } else {
    ok = http_->listen_after_bind();
  }
  running_ = false;
  return ok || stopRequested_;
}

void ContentServer::stop() {
  stopRequested_ = true;
  // run() may be between its check and the start of httplib's loop; wait until the loop is up
  // (httplib ignores a stop before that), then stop it exactly once.
  if (gate_) {
    gate_->stop();
    while (running_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return;
  }
  bool stopped = false;
  while (running_) {
    if (!stopped && http_->is_running()) {
      http_->stop();
      stopped = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace server
