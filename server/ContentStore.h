// Reads files of the content folder with a size bound, keeping recent ones in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace server {

enum class FetchStatus { Ok, Missing, TooLarge, Unreadable, Invalid };

struct FetchResult {
  FetchStatus status = FetchStatus::Missing;
  std::shared_ptr<const std::string> data;  // set when Ok
};

class ContentStore {
 public:
  // Checks a freshly read file; a file that fails it is never served (Invalid).
  using Validator = std::function<bool(const std::string&)>;

  ContentStore(std::filesystem::path root, std::uintmax_t maxFileBytes, std::uintmax_t maxCacheBytes);

  // `relative` must come from the route table (validated parts only). A changed file (size or
  // modification time) is read again, so the content tool may replace files while we run.
  FetchResult fetch(const std::string& relative, const Validator& validate = {});

  const std::filesystem::path& root() const { return root_; }

 private:
  struct Entry {
    std::shared_ptr<const std::string> data;
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
  };

  std::filesystem::path root_;
  std::uintmax_t maxFileBytes_;
  std::uintmax_t maxCacheBytes_;
  std::shared_mutex mutex_;
  std::unordered_map<std::string, Entry> cache_;
  std::uintmax_t cachedBytes_ = 0;
};

}  // namespace server
