// gridora-savekill: kills a process that saves in a loop with SIGKILL at random moments
// and checks after every kill that each save file loads as exactly the last completed
// save or the one in progress, never as damaged or mixed data.
// With --power-loss N it cuts the power N times instead, on the in-memory file system that
// drops every write not yet flushed (the saves run in this process).
//
//   gridora-savekill [--kills N] [--dir DIR] [--seed S] [--max-delay-us U]
//   gridora-savekill --power-loss N [--seed S]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/PowerLossFileOps.h"
#include "engine/save/SaveFiles.h"

namespace {

// One save's content, fully determined by its sequence number, so that the checker can
// tell which save a file holds and that it holds all of it.
struct Snapshot {
  std::int32_t sequence = 0;
  std::string blob;
  std::vector<std::int32_t> numbers;
  bool operator==(const Snapshot&) const = default;
};

Snapshot makeSnapshot(std::int32_t sequence, int salt) {
  Snapshot s;
  s.sequence = sequence;
  // Sizes vary so that files grow and shrink between saves.
  // Unsigned arithmetic: long runs reach sequence numbers where the product would overflow.
  const std::uint32_t mix = static_cast<std::uint32_t>(sequence) * 7919u + static_cast<std::uint32_t>(salt) * 104729u;
  std::size_t size = 1000 + static_cast<std::size_t>(mix % 60000u);
  s.blob.resize(size);
  std::uint32_t x = static_cast<std::uint32_t>(sequence * 2654435761u + static_cast<std::uint32_t>(salt));
  for (auto& c : s.blob) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  for (int i = 0; i < 50 + sequence % 50; ++i)
    s.numbers.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(sequence) * 31u + static_cast<std::uint32_t>(i)));
  return s;
}

class SnapshotSaveType : public engine::SaveType<Snapshot> {
 public:
  void write(engine::SaveWriter& w, const Snapshot& v) const override {
    w.writeInt32(v.sequence);
    w.writeString(v.blob);
    w.writeList(v.numbers);
  }
  void read(engine::SaveReader& r, Snapshot& v) const override {
    v.sequence = r.readInt32();
    v.blob = r.readString();
    v.numbers = r.readList<std::int32_t>();
  }
};

// Salts tell the records apart: the direct record, and the two records of the twin file.
constexpr int DIRECT = 1, FIRST = 2, SECOND = 3;

// One save round, as the saving child makes it; false when a call failed.
bool saveRound(engine::SaveFiles& files, std::int32_t sequence) {
  return files.save("Direct.txt?tag=Only", makeSnapshot(sequence, DIRECT)) &&
         files.save("Twin.txt?tag=First", makeSnapshot(sequence, FIRST)) &&
         files.save("Twin.txt?tag=Second", makeSnapshot(sequence, SECOND)) && files.rename("Twin.txt", "Main.txt");
}

// The saving child: continues the sequence found on disk and reports each completed save
// (the direct record, then the two-record twin renamed over the main file) on the pipe.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int reportFd) {
  engine::setLogEcho(false);
  engine::SaveTypes types;
  types.add<SnapshotSaveType>();
  engine::SaveFiles files(dir, types);
  Snapshot current;
  std::int32_t sequence = 0;
  if (files.load("Main.txt?tag=First", current)) sequence = current.sequence;
  for (;;) {
    ++sequence;
    if (!saveRound(files, sequence)) _exit(3);
    if (::write(reportFd, &sequence, sizeof sequence) != sizeof sequence) _exit(4);
  }
}


struct Check {
  bool ok = true;
  std::string why;
  std::int32_t onDisk = 0;  // the save the main file holds
};

// `reported` is the last save the child finished; the one after it may have landed too.
Check checkFiles(const std::filesystem::path& dir, std::int32_t reported, engine::FileOps& ops = engine::realFileOps()) {
  engine::SaveTypes types;
  types.add<SnapshotSaveType>();
  engine::SaveFiles files(dir, types, ops);
  Check check;
  auto expectOneOf = [&](const char* id, int salt, bool mayBeMissing) -> std::int32_t {
    if (!files.exists(id)) {
      if (!mayBeMissing) {
        check.ok = false;
        check.why = std::string(id) + " missing after save " + std::to_string(reported);
      }
      return 0;
    }
    Snapshot s;
    engine::SaveResult r = files.load(id, s);
    if (!r) {
      check.ok = false;
      check.why = std::string(id) + ": " + r.message;
      return -1;
    }
    if (s.sequence != reported && s.sequence != reported + 1) {
      check.ok = false;
      check.why = std::string(id) + " holds save " + std::to_string(s.sequence) + ", last finished " +
                  std::to_string(reported);
      return -1;
    }
    if (!(s == makeSnapshot(s.sequence, salt))) {
      check.ok = false;
      check.why = std::string(id) + " holds a damaged copy of save " + std::to_string(s.sequence);
      return -1;
    }
    return s.sequence;
  };
  bool nothingYet = reported == 0;
  std::int32_t direct = expectOneOf("Direct.txt?tag=Only", DIRECT, nothingYet);
  std::int32_t first = expectOneOf("Main.txt?tag=First", FIRST, nothingYet);
  std::int32_t second = expectOneOf("Main.txt?tag=Second", SECOND, nothingYet);
  if (check.ok && first != second) {
    check.ok = false;
    check.why = "main file mixes saves " + std::to_string(first) + " and " + std::to_string(second);
  }
  // The direct record is written first in each round.
  if (check.ok && first > direct) {
    check.ok = false;
    check.why = "main file is ahead of the record written before it";
  }
  check.onDisk = first;
  return check;
}

int usage() {
  std::fprintf(stderr,
               "usage: gridora-savekill [--kills N] [--dir DIR] [--seed S] [--max-delay-us U]\n"
               "       gridora-savekill --power-loss N [--seed S]\n");
  return 2;
}

// Saves round after round on the in-memory disk and cuts the power at a random call; after
// each cut a random first part of the unflushed folder changes survives, then every file
// must load as the last finished save or the one in progress.
int powerLossRun(long cuts, unsigned seed) {
  engine::setLogEcho(false);
  std::printf("gridora-savekill: %ld power cuts, seed %u\n", cuts, seed);
  const std::filesystem::path dir = "/save";
  engine::PowerLossFileOps disk;
  engine::SaveTypes types;
  types.add<SnapshotSaveType>();
  std::mt19937 random(seed);
  std::int32_t reported = 0;
  long midWrite = 0, keptChanges = 0;
  auto started = std::chrono::steady_clock::now();
  for (long k = 0; k < cuts; ++k) {
    engine::SaveFiles files(dir, types, disk);
    // A round makes about forty calls: cut within the next few rounds.
    disk.cutAfter(std::uniform_int_distribution<long>(0, 120)(random));
    std::int32_t sequence = reported;
    while (saveRound(files, sequence + 1)) reported = ++sequence;
    const std::size_t pending = disk.pendingFolderChanges();
    const std::size_t kept = std::uniform_int_distribution<std::size_t>(0, pending)(random);
    if (pending > 0) ++midWrite;
    keptChanges += static_cast<long>(kept);
    disk.powerLoss(kept);
    Check check = checkFiles(dir, reported, disk);
    if (!check.ok) {
      std::fprintf(stderr, "power cut %ld: FAILED: %s\n", k, check.why.c_str());
      return 1;
    }
    reported = std::max(reported, check.onDisk);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("power cuts: %ld, saves finished: %d, cuts with unflushed folder changes: %ld, of them kept: %ld\n",
              cuts, reported, midWrite, keptChanges);
  std::printf("every file loaded as the last finished save or the one in progress (%.1f s)\n", seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long kills = 10000;
  long maxDelayUs = 10000;
  unsigned seed = std::random_device{}();
  long powerCuts = 0;
  std::filesystem::path dir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    std::string value = argv[++i];
    if (arg == "--kills") {
      kills = std::strtol(value.c_str(), nullptr, 10);
    } else if (arg == "--dir") {
      dir = value;
    } else if (arg == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (arg == "--power-loss") {
      powerCuts = std::strtol(value.c_str(), nullptr, 10);
      if (powerCuts <= 0) return usage();
    } else if (arg == "--max-delay-us") {
      maxDelayUs = std::strtol(value.c_str(), nullptr, 10);
    } else {
      return usage();
    }
  }
  if (powerCuts > 0) return powerLossRun(powerCuts, seed);
  if (kills <= 0 || maxDelayUs <= 0) return usage();
  bool ownDir = dir.empty();
  if (ownDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gridora-savekill-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    dir = pattern;
  }
  std::filesystem::create_directories(dir);
  std::printf("gridora-savekill: %ld kills, seed %u, folder %s\n", kills, seed, dir.c_str());

  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, maxDelayUs);
  std::int32_t reported = 0;
  long duringWrite = 0, withProgress = 0;
  auto started = std::chrono::steady_clock::now();
  for (long k = 0; k < kills; ++k) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      std::perror("pipe");
      return 1;
    }
    pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) {
      ::close(fds[0]);
      saveForever(dir, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::int32_t before = reported, value = 0;
    while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported = value;
    ::close(fds[0]);
    if (WIFEXITED(status)) {
      std::fprintf(stderr, "kill %ld: the saving process failed by itself (exit %d)\n", k, WEXITSTATUS(status));
      return 1;
    }
    if (reported > before) ++withProgress;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".writing") {
        ++duringWrite;
        break;
      }
    }
    Check check = checkFiles(dir, reported);
    if (!check.ok) {
      std::fprintf(stderr, "kill %ld: FAILED: %s\n", k, check.why.c_str());
      return 1;
    }
    // A save may finish without being reported; the next process continues from it.
    reported = std::max(reported, check.onDisk);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("kills: %ld, saves finished: %d, kills that left a write half done: %ld, rounds with progress: %ld\n",
              kills, reported, duringWrite, withProgress);
  std::printf("every file loaded as the last finished save or the one in progress (%.1f s)\n", seconds);
  if (ownDir) std::filesystem::remove_all(dir);
  return 0;
}
