// gridora-server: parses the options, wires the content server and stops it on SIGINT/SIGTERM.
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "server/ContentServer.h"
#include "server/ServerOptions.h"

// Turns the command line into a server configuration, then runs the content server on the main
// thread while a second thread waits for a stop signal. Bad options, an unreadable password file
// or an access log that won't open end the run with 2; a server that is not valid, cannot bind or
// ends its run badly gives 1. A missing content folder or index.html only warns. The stop signals
// must be blocked before the server and the waiter are created, and the log file is closed only
// after the waiter is joined.
int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const server::ParsedOptions parsed = server::parseServerOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "gridora-server: %s\n%s", parsed.error.c_str(), server::serverUsage().c_str());
    return 2;
  }
  const server::ServerOptions& o = parsed.options;
  if (o.help) {
    std::fputs(server::serverUsage().c_str(), stdout);
    return 0;
  }

  server::ServerConfig config;
  config.contentDir = o.content;
  if (o.web) config.webDir = *o.web;
  config.sheetId = o.sheetId;
  config.basicGalleryPath = o.basicGalleryPath;
  config.sheetPath = o.sheetPath;
  config.weekClock = o.weekClock;
  config.threads = static_cast<std::size_t>(o.threads);
  // The time is copied into the lambda, so each call returns the same instant and nothing refers
  // back to the parsed options.
  if (o.now) {
    const server::Seconds frozen = *o.now;
    config.now = [frozen] { return frozen; };
  }
  if (o.cert) config.tls = server::TlsFiles{*o.cert, *o.key};
  // A password file takes precedence over the environment. If it is named but unreadable the run
  // ends, with no fallback to the environment.
  if (o.passwordFile) {
    auto password = server::SheetPassword::fromFile(*o.passwordFile);
    if (!password) {
      std::fprintf(stderr, "gridora-server: cannot read a password from %s\n", o.passwordFile->c_str());
      return 2;
    }
    config.password = std::move(*password);
  } else if (auto password = server::SheetPassword::fromEnvironment()) {
    config.password = std::move(*password);
  } else {
    engine::logWarning("gridora-server: no spreadsheet password set; spreadsheet requests are refused");
  }

  std::error_code ec;
  if (!std::filesystem::is_directory(o.content, ec))
    engine::logWarning("gridora-server: content folder " + o.content.string() + " does not exist");

  if (o.web && !std::filesystem::is_regular_file(*o.web / "index.html", ec))
    engine::logWarning("gridora-server: no index.html in " + o.web->string() + " (build it with scripts/build.sh web)");

  std::FILE* logFile = nullptr;
  std::unique_ptr<server::AccessLog> accessLog;
  // For "-" and "off" logFile stays null, so the close at the end touches only a file opened here
  // and never stdout.
  if (o.accessLog == "-") {
    accessLog = std::make_unique<server::AccessLog>(stdout);
  } else if (o.accessLog == "off") {
    accessLog = std::make_unique<server::AccessLog>();
  } else {
    logFile = std::fopen(o.accessLog.c_str(), "a");
    if (logFile == nullptr) {
      std::fprintf(stderr, "gridora-server: cannot open access log %s\n", o.accessLog.c_str());
      return 2;
    }
    accessLog = std::make_unique<server::AccessLog>(logFile);
  }

  // Block the stop signals in every thread; one thread waits for them and stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit this mask, and sigwait needs the signals blocked; set later, a signal
  // could kill the process by its default action.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  server::ContentServer srv(std::move(config), *accessLog);
  if (!srv.valid()) return 1;
  const int port = srv.bind(o.host, o.port);
  if (port < 0) {
    std::fprintf(stderr, "gridora-server: cannot listen on %s:%d\n", o.host.c_str(), o.port);
    return 1;
  }
  engine::logInfo("gridora-server: serving " + o.content.string() + (o.web ? " and the game in " + o.web->string() : "") +
                  " on " + (srv.tls() ? "https://" : "http://") + o.host + ":" + std::to_string(port));

  std::atomic<bool> runEnded{false};
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    if (!runEnded) engine::logInfo("gridora-server: stopping on signal " + std::to_string(sig));
    srv.stop();
  });
  const bool ok = srv.run();
  // run() can also end on its own (listen failure); wake the waiter so it can be joined.
  runEnded = true;
  // The signal stays pending on the blocked waiter until sigwait takes it. runEnded is already
  // set, so this wake-up is not logged as a stop signal.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  if (logFile != nullptr) std::fclose(logFile);
  engine::logInfo("gridora-server: stopped");
  return ok ? 0 : 1;
}
