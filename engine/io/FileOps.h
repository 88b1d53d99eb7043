// The file operations the save library and the settings store are built on, behind an
// interface so that tests can inject faults into any single call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ReadStatus { Ok, NotFound, TooLarge, Error };

class FileOps {
 public:
  virtual ~FileOps() = default;

  // Creates or truncates a file for writing; returns a handle, or -1 on failure.
  virtual int openForWrite(const std::string& path) = 0;
  // Writes every byte or fails.
  virtual bool write(int handle, const void* data, std::size_t size) = 0;
  // Flushes the file's data to the disk.
  virtual bool sync(int handle) = 0;
  virtual bool close(int handle) = 0;
  // Replaces `to` by `from` in one step.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Flushes a folder's entries (a rename or a removal) to the disk.
  virtual bool syncDir(const std::string& dir) = 0;
  // Reads a whole file of at most maxBytes.
  virtual ReadStatus read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) = 0;
  // Removes a file; removing a missing file succeeds.
  virtual bool remove(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Creates a folder and its parents.
  virtual bool makeDirs(const std::string& dir) = 0;
  // The names of the regular files in a folder (empty when it cannot be read).
  virtual std::vector<std::string> listFiles(const std::string& dir);
};

// The real file system, through POSIX calls.
class PosixFileOps final : public FileOps {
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
};

// One shared instance of the real file system.
FileOps& realFileOps();

// Writes a whole file so that after a crash at any moment the path holds either its old
// content or the new one: temporary file, flush, rename over, flush the folder.
// On failure the temporary file is removed and the old content stays.
bool writeFileAtomic(FileOps& ops, const std::string& path, const void* data, std::size_t size);
// The same through a temporary file of the caller's choosing (in the same folder), which is
// truncated first and replaces the target in one rename.
bool writeFileAtomic(FileOps& ops, const std::string& path, const void* data, std::size_t size, const std::string& temp);

// The folder part of a path ("." when there is none).
std::string parentDir(const std::string& path);

}  // namespace engine
