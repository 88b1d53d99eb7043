// POSIX implementation of the file operations and the atomic whole-file write.
#include "engine/io/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

// Implements the file interface on system calls, and builds whole-file replacement on that
// interface alone. A replacement opens, writes, syncs and closes a temporary file, renames it over
// the target and then syncs the folder; a failure up to the rename ends with the temporary file's
// removal. Failures come back as return values, and only the replacement logs them. Opening for
// writing, reading and writing are repeated when a signal interrupts the call (EINTR).
int PosixFileOps::openForWrite(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool PosixFileOps::write(int handle, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  // The system may accept fewer bytes than asked: with 10 to write and 4 taken, `p` moves by 4 and
  // 6 remain for the next pass. A size of 0 makes no call and succeeds.
  while (size > 0) {
    ssize_t n = ::write(handle, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PosixFileOps::sync(int handle) { return ::fsync(handle) == 0; }

bool PosixFileOps::close(int handle) { return ::close(handle) == 0; }

bool PosixFileOps::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOps::syncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

ReadStatus PosixFileOps::read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A path that leads through something other than a folder (ENOTDIR) also counts as absent, so
  // callers can tell "no file" from a real failure.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::NotFound : ReadStatus::Error;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::Error;
  }
  // Checked before `reserve`, so an oversized file never costs that much memory; a size equal to
  // the limit passes.
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      return ReadStatus::Error;
    }
    if (n == 0) break;
    // The file may grow while it is read; the bound holds for what we keep.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      out.clear();
      return ReadStatus::TooLarge;
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool PosixFileOps::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool PosixFileOps::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileOps::makeDirs(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return !ec && std::filesystem::is_directory(dir, ec);
}

std::vector<std::string> FileOps::listFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // `increment(ec)` reports a failure through `ec` where `++it` would throw; the loop then ends
  // with the names gathered so far, in no particular order.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  return names;
}

FileOps& realFileOps() {
  static PosixFileOps ops;
  return ops;
}

// Cuts at the last slash: `a/b/c` gives `a/b`, `c` gives `.`, and `/c` gives `/` rather than an
// empty string.
std::string parentDir(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeFileAtomic(FileOps& ops, const std::string& path, const void* data, std::size_t size) {
  // A fixed temporary name per target: a leftover from a crash is simply truncated next time.
  return writeFileAtomic(ops, path, data, size, path + ".writing");
}

bool writeFileAtomic(FileOps& ops, const std::string& path, const void* data, std::size_t size, const std::string& temp) {
  int fd = ops.openForWrite(temp);
  if (fd < 0) {
    logWarning("file write failed: cannot create " + temp);
    return false;
  }
  bool ok = ops.write(fd, data, size);
  if (!ok) logWarning("file write failed: cannot write " + temp);
  if (ok && !ops.sync(fd)) {
    logWarning("file write failed: cannot flush " + temp);
    ok = false;
  }
  // `close` stands first in the condition so that the handle is released even after a failed write
  // or sync; `&& ok` avoids a second warning for the same failure.
  if (!ops.close(fd) && ok) {
    logWarning("file write failed: cannot close " + temp);
    ok = false;
  }
  // The rename waits for the sync, otherwise a crash could leave the target's name on content that
  // never reached the disk.
  if (ok && !ops.rename(temp, path)) {
    logWarning("file write failed: cannot rename " + temp + " to " + path);
    ok = false;
  }
  if (!ok) {
    ops.remove(temp);
    return false;
  }
  // The new content is in place; without the folder flush the rename itself might not
  // survive a power cut, so report it, though the file now reads as the new content.
  if (!ops.syncDir(parentDir(path))) {
    logWarning("file write failed: cannot flush folder of " + path);
    return false;
  }
  return true;
}

}  // namespace engine
