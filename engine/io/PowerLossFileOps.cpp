// The in-memory file system with durable and volatile copies of its files and names.
#include "engine/io/PowerLossFileOps.h"

namespace engine {

// Simulates a disk that forgets what was not flushed. File nodes hold current and durable bytes,
// and two name tables, current and durable, point to the same nodes. Syncing a handle makes its
// content durable, while syncing a folder replays the journal of pending name changes on the
// durable table. File operations pass through this power check, which counts the call and refuses
// it once the budget is spent: a budget of 2 allows two calls, a negative one has no limit.
bool PowerLossFileOps::powered() {
  ++calls_;
  if (callsLeft_ == 0) return false;
  if (callsLeft_ > 0) --callsLeft_;
  return true;
}

// An empty `from` with a node creates a name, both names with a node rename, and a null node
// removes `to`. Both tables change through this function, so a replay repeats what the original
// calls did.
void PowerLossFileOps::apply(Names& names, const FolderChange& change) {
  if (!change.from.empty()) names.erase(change.from);
  if (change.node) {
    names[change.to] = change.node;
  } else {
    names.erase(change.to);
  }
}

int PowerLossFileOps::openForWrite(const std::string& path) {
  if (!powered()) return -1;
  auto found = names_.find(path);
  std::shared_ptr<Node> node;
  if (found != names_.end()) {
    node = found->second;
    // Only the current bytes go; `durable` keeps the last flushed content, which a power cut
    // before the next sync brings back.
    node->bytes.clear();
  } else {
    node = std::make_shared<Node>();
    FolderChange created{"", path, node};
    apply(names_, created);
    pending_.push_back(std::move(created));
  }
  const int handle = nextHandle_++;
  handles_[handle] = node;
  return handle;
}

bool PowerLossFileOps::write(int handle, const void* data, std::size_t size) {
  if (!powered()) return false;
  auto found = handles_.find(handle);
  if (found == handles_.end()) return false;
  const auto* p = static_cast<const std::uint8_t*>(data);
  found->second->bytes.insert(found->second->bytes.end(), p, p + size);
  return true;
}

bool PowerLossFileOps::sync(int handle) {
  if (!powered()) return false;
  auto found = handles_.find(handle);
  if (found == handles_.end()) return false;
  found->second->durable = found->second->bytes;
  return true;
}

bool PowerLossFileOps::close(int handle) {
  // Closing flushes nothing; a handle of the time before a power cut is simply gone.
  const bool on = powered();
  return handles_.erase(handle) == 1 && on;
}

bool PowerLossFileOps::rename(const std::string& from, const std::string& to) {
  if (!powered()) return false;
  auto found = names_.find(from);
  if (found == names_.end()) return false;
  if (from == to) return true;
  FolderChange moved{from, to, found->second};
  apply(names_, moved);
  pending_.push_back(std::move(moved));
  return true;
}

bool PowerLossFileOps::syncDir(const std::string&) {
  if (!powered()) return false;
  // One journal for the whole disk: a folder flush commits every change made before it.
  for (const FolderChange& change : pending_) apply(durableNames_, change);
  pending_.clear();
  return true;
}

ReadStatus PowerLossFileOps::read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!powered()) return ReadStatus::Error;
  auto found = names_.find(path);
  if (found == names_.end()) return ReadStatus::NotFound;
  if (found->second->bytes.size() > maxBytes) return ReadStatus::TooLarge;
  out = found->second->bytes;
  return ReadStatus::Ok;
}

bool PowerLossFileOps::remove(const std::string& path) {
  if (!powered()) return false;
  if (names_.find(path) == names_.end()) return true;
  FolderChange removed{"", path, nullptr};
  apply(names_, removed);
  pending_.push_back(std::move(removed));
  return true;
}

bool PowerLossFileOps::exists(const std::string& path) { return powered() && names_.count(path) == 1; }

bool PowerLossFileOps::makeDirs(const std::string&) { return powered(); }

std::vector<std::string> PowerLossFileOps::listFiles(const std::string& dir) {
  std::vector<std::string> names;
  if (!powered()) return names;
  const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  // For `saves` the prefix is `saves/`: `saves/a` is listed as `a`, while `saves/old/b` is skipped
  // for its further slash.
  for (const auto& [path, node] : names_)
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
      names.push_back(path.substr(prefix.size()));
  return names;
}

void PowerLossFileOps::powerLoss(std::size_t keptFolderChanges) {
  // Changes survive in journal order: after a create and a rename, keeping 1 leaves the file under
  // its temporary name, and keeping 2 leaves it under the final one.
  for (std::size_t i = 0; i < keptFolderChanges && i < pending_.size(); ++i) apply(durableNames_, pending_[i]);
  pending_.clear();
  handles_.clear();
  // Names are restored before bytes, so that the loop below also reaches files whose removal was
  // lost.
  names_ = durableNames_;
  // Every surviving file holds what its last flush wrote.
  for (auto& [name, node] : names_) node->bytes = node->durable;
  callsLeft_ = -1;
}

}  // namespace engine
