// Throw-away test folders.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace gridora_test {

namespace fs = std::filesystem;

// The process id and the counter keep parallel processes and several folders within one test
// apart.
TempFolder::TempFolder(const std::string& pTag) {
  static std::atomic<int> counter{0};
  std::string name = "gridora-" + pTag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) name += std::string("-") + info->name();
  // Parameterised tests have slashes in their names, which would otherwise make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = fs::temp_directory_path() / name;
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path assetsFolder() {
  const char* env = std::getenv("GRIDORA_ASSETS");
  return env != nullptr ? fs::path(env) : fs::path(GRIDORA_SOURCE_DIR) / "assets";
}

}  // namespace gridora_test
