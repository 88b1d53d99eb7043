// A folder of its own for one test, under the system's temporary folder, removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace gridora_test {

class TempFolder {
 public:
  // The name joins the tag, the process id, a counter and the running test's name.
  explicit TempFolder(const std::string& pTag);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& pName) const { return path_ / pName; }

 private:
  std::filesystem::path path_;
};

// The packed assets the tests run with (GRIDORA_ASSETS, else the source tree's).
std::filesystem::path assetsFolder();

}  // namespace gridora_test
