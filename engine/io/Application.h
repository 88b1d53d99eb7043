// Application-level services the game asks of the engine: the version, quitting, opening
// links, the data folder, packed resources and stored settings. The app wires one up.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"

namespace engine {

struct ApplicationOptions {
  std::string assetsDir;  // --assets
  std::string dataDir;    // --data
};

// Picks --assets DIR / --assets=DIR and --data DIR / --data=DIR out of a command line;
// other arguments are left for the caller.
ApplicationOptions parseApplicationOptions(int argc, const char* const* argv);

class Application {
 public:
  // Finds the folders; the opener defaults to the desktop one.
  explicit Application(const ApplicationOptions& options, std::unique_ptr<UrlOpener> opener = nullptr);

  // The version of this build (the project version).
  static std::string_view version();

  // Sets the flag the main loop reads to end the run (the running engine's too).
  void quit();
  bool quitRequested() const;

  bool openUrl(std::string_view url) { return opener_->openUrl(url); }
  UrlOpener& urlOpener() { return *opener_; }

  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  const Resources& resources() const { return resources_; }
  StoredSettings& settings() { return *settings_; }

  // Name of the settings file inside the data folder.
  static constexpr const char* SETTINGS_FILE = "settings.json";

 private:
  std::atomic<bool> quitRequested_{false};
  std::unique_ptr<UrlOpener> opener_;
  std::filesystem::path dataPath_;
  Resources resources_;
  std::unique_ptr<StoredSettings> settings_;
};

}  // namespace engine
