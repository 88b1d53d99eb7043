// Application services and their command-line options.
#include "engine/io/Application.h"

#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"

#ifndef GRIDORA_VERSION
// Turns the command line into folder options, then builds the services from them: the opener, the
// data folder, the resources and the settings stored inside that folder. A quit request is kept in
// the application's own flag and passed on to the running engine, and either flag counts as a
// request. The fallback version here applies only when the build defines none.
#define GRIDORA_VERSION "0.0.0"
#endif

namespace engine {

ApplicationOptions parseApplicationOptions(int argc, const char* const* argv) {
  ApplicationOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    for (auto [name, target] : {std::pair{std::string_view("--assets"), &options.assetsDir},
                                std::pair{std::string_view("--data"), &options.dataDir}}) {
      // `--data saves` consumes the next argument through `++i`; `--data=saves` has its '=' at
      // index 6, so the value starts at 7. A repeated option overwrites the earlier value.
      if (arg == name && i + 1 < argc) {
        *target = argv[++i];
      } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        *target = std::string(arg.substr(name.size() + 1));
      }
    }
  }
  return options;
}

Application::Application(const ApplicationOptions& options, std::unique_ptr<UrlOpener> opener)
    : opener_(opener ? std::move(opener) : std::make_unique<DesktopUrlOpener>()),
      dataPath_(persistentDataFolder(options.dataDir)),
      resources_(Resources::locate(options.assetsDir)) {
  // Without a data folder settings live for this run only (the file cannot be written).
  std::filesystem::path file = dataPath_.empty() ? std::filesystem::path{} : dataPath_ / SETTINGS_FILE;
  settings_ = std::make_unique<StoredSettings>(file.string());
}

void Application::quit() {
  quitRequested_ = true;
  if (Engine* engine = Engine::currentOrNull()) engine->quit();
}

bool Application::quitRequested() const {
  if (quitRequested_) return true;
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr && engine->quitRequested();
}

std::string_view Application::version() { return GRIDORA_VERSION; }

}  // namespace engine
