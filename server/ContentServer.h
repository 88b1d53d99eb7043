// gridora-server's HTTP front: the week endpoints, the file-backed routes and the spreadsheet rows.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/AccessLog.h"
#include "server/ContentLayout.h"
#include "server/ContentStore.h"
#include "server/SheetPassword.h"
#include "server/WeekClock.h"

namespace httplib {
class Server;
}

namespace server {

class ConnectionGate;

struct ServerLimits {
  std::size_t maxTargetBytes = 2048;  // request line target (path and query)
  std::size_t maxHeaderBytes = 8192;  // names and values of all headers together
  std::size_t maxHeaderCount = 64;
  std::uintmax_t maxFileBytes = 64u << 20;
  std::uintmax_t maxCacheBytes = 256u << 20;
  int keepAliveSeconds = 5;  // also the read and write timeout of a connection
  // Plain http: a request's line and headers must be in this long after its first byte, and
  // one address may hold this many connections at once (see ConnectionGate).
  int headSeconds = 10;
  std::size_t maxConnectionsPerClient = 32;
};

struct TlsFiles {
  std::filesystem::path cert;
  std::filesystem::path key;
};

struct ServerConfig {
  std::filesystem::path contentDir = "server-content";
  // The browser build's folder, served at / next to the content routes (none when empty).
  std::filesystem::path webDir;
  SheetPassword password;
  std::string sheetId;  // empty: any "ssid" is accepted
  std::string basicGalleryPath{DEFAULT_BASIC_GALLERY_PATH};
  std::string sheetPath{DEFAULT_SHEET_PATH};
  WeekClock weekClock;
  std::function<Seconds()> now;  // empty: the system clock
  std::size_t threads = 64;
  ServerLimits limits;
  std::optional<TlsFiles> tls;
};

class ContentServer {
 public:
  // Check `valid()` afterwards: TLS files that cannot be loaded leave the server unusable.
  ContentServer(ServerConfig config, AccessLog& accessLog);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  bool valid() const;
  bool tls() const { return config_.tls.has_value(); }
  // Port 0 picks a free port. Returns the bound port, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns false when the server could not run.
  bool run();
  // Safe from any thread, before, during or after run().
  void stop();

 private:
  void installHandlers();
  void installWebHandlers();
  Seconds now() const;

  ServerConfig config_;
  AccessLog& accessLog_;
  ContentStore store_;
  std::unique_ptr<ContentStore> webStore_;
  std::unique_ptr<httplib::Server> http_;
  // Plain http goes through the gate; TLS is served by httplib's own accept loop.
  std::unique_ptr<ConnectionGate> gate_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> running_{false};
};

}  // namespace server
