// Only regular files are opened (a FIFO or device in the folder must not hang a worker).
#include "server/ContentStore.h"

#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace server {

namespace fs = std::filesystem;

ContentStore::ContentStore(fs::path root, std::uintmax_t maxFileBytes, std::uintmax_t maxCacheBytes)
    : root_(std::move(root)), maxFileBytes_(maxFileBytes), maxCacheBytes_(maxCacheBytes) {}

FetchResult ContentStore::fetch(const std::string& relative, const Validator& validate) {
  const fs::path path = root_ / relative;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::is_regular_file(st)) return {FetchStatus::Missing, nullptr};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return {FetchStatus::Unreadable, nullptr};
  if (size > maxFileBytes_) {
    engine::logWarning("content file too large, not served: " + relative);
    return {FetchStatus::TooLarge, nullptr};
  }
  const fs::file_time_type mtime = fs::last_write_time(path, ec);
  if (ec) return {FetchStatus::Unreadable, nullptr};

  {
    std::shared_lock lock(mutex_);
    const auto it = cache_.find(relative);
    if (it != cache_.end() && it->second.size == size && it->second.mtime == mtime)
      return {FetchStatus::Ok, it->second.data};
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) return {FetchStatus::Unreadable, nullptr};
  // Read at most the bound even if the file grew after the size check.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (validate && !validate(bytes)) {
    engine::logWarning("content file rejected as malformed: " + relative);
    return {FetchStatus::Invalid, nullptr};
  }
  auto data = std::make_shared<const std::string>(std::move(bytes));

  std::unique_lock lock(mutex_);
  auto it = cache_.find(relative);
  if (it != cache_.end()) {
    cachedBytes_ -= it->second.data->size();
    cache_.erase(it);
  }
  // A simple bound: when the cache would overflow it starts again empty.
  if (cachedBytes_ + data->size() > maxCacheBytes_) {
    cache_.clear();
    cachedBytes_ = 0;
  }
  if (data->size() <= maxCacheBytes_) {
    cache_[relative] = Entry{data, mtime, size};
    cachedBytes_ += data->size();
  }
  return {FetchStatus::Ok, data};
}

}  // namespace server
