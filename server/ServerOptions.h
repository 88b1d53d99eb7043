// Command-line options of gridora-server.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ContentLayout.h"
#include "server/WeekClock.h"

namespace server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::filesystem::path content = "server-content";
  std::optional<std::filesystem::path> web;  // the browser build's site folder (build/web/site)
  std::optional<std::filesystem::path> passwordFile;
  std::string sheetId;
  std::optional<std::filesystem::path> cert;
  std::optional<std::filesystem::path> key;
  WeekClock weekClock;
  std::optional<Seconds> now;  // a frozen clock, for tests and previews
  std::string basicGalleryPath{DEFAULT_BASIC_GALLERY_PATH};
  std::string sheetPath{DEFAULT_SHEET_PATH};
  int threads = 64;
  std::string accessLog = "-";  // "-": standard output; "off": no access log; else a file
  bool help = false;
};

struct ParsedOptions {
  ServerOptions options;
  std::string error;  // empty when the arguments were good
};

ParsedOptions parseServerOptions(const std::vector<std::string_view>& args);
std::string serverUsage();

}  // namespace server
