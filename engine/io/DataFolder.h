// The persistent data folder: where saves and settings live between runs.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// `explicitDir` when given (the --data option), else $XDG_DATA_HOME/gridora, else
// ~/.local/share/gridora. The folder is created; empty when that is impossible.
std::filesystem::path persistentDataFolder(const std::string& explicitDir = {});

}  // namespace engine
