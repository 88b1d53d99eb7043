// A file system in memory that can lose power. Writes land in a volatile copy of each file;
// only a flush of the file makes its bytes durable, and only a flush of the folder makes
// created, renamed and removed names durable. `powerLoss` throws away everything not yet
// durable, as a power cut would, so that crash tests can check what a save leaves behind
// at every moment.
//
// Folder changes are kept in the order they were made, as a journalling file system does:
// a power cut may persist any first part of the changes not yet flushed (the disk can
// write them out on its own at any time), but never a later one without the earlier ones.
// The unflushed bytes of a file are always lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileOps.h"

namespace engine {

class PowerLossFileOps final : public FileOps {
 public:
  int openForWrite(const std::string& path) override;
  bool write(int handle, const void* data, std::size_t size) override;
  bool sync(int handle) override;
  bool close(int handle) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool syncDir(const std::string& dir) override;
  ReadStatus read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override;
  bool remove(const std::string& path) override;
  bool exists(const std::string& path) override;
  bool makeDirs(const std::string& dir) override;
  std::vector<std::string> listFiles(const std::string& dir) override;

  // The power goes off after this many more calls: from then on every call fails and
  // changes nothing, as if the process had stopped there. Negative: never.
  void cutAfter(long calls) { callsLeft_ = calls; }
  bool powerIsOff() const { return callsLeft_ == 0; }
  // Folder changes made but not yet flushed.
  std::size_t pendingFolderChanges() const { return pending_.size(); }
  // The machine restarts after a power cut: the first `keptFolderChanges` unflushed folder
  // changes reached the disk, the rest and every unflushed byte are lost. Open handles are
  // gone and the power is on again.
  void powerLoss(std::size_t keptFolderChanges = 0);
  // Calls made so far (failed ones included).
  long calls() const { return calls_; }

 private:
  struct Node {
    std::vector<std::uint8_t> bytes;    // what reads see now
    std::vector<std::uint8_t> durable;  // what the last flush wrote
  };
  using Names = std::map<std::string, std::shared_ptr<Node>>;
  // A folder change: `to` names `node` (null: removed), and `from` no longer names anything.
  struct FolderChange {
    std::string from;
    std::string to;
    std::shared_ptr<Node> node;
  };

  bool powered();
  static void apply(Names& names, const FolderChange& change);

  Names names_;         // the names as the running program sees them
  Names durableNames_;  // the names that survive a power cut
  std::vector<FolderChange> pending_;
  std::map<int, std::shared_ptr<Node>> handles_;
  int nextHandle_ = 3;
  long callsLeft_ = -1;
  long calls_ = 0;
};

}  // namespace engine
