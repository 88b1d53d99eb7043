// The local social service's file: "score N" then one unlocked identifier per line.
#include "game/services/LocalSocialService.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"

namespace game {

// Keeps the best score and the unlocked identifiers in memory and mirrors them to one small text
// file. The constructor loads that file once; afterwards each accepted report changes the members
// and rewrites the whole file through store(). With an empty folder file_ stays empty, which turns
// both load() and store() into no-ops.
LocalSocialService::LocalSocialService(std::filesystem::path pDataFolder) {
  if (!pDataFolder.empty()) file_ = pDataFolder / FILE_NAME;
  load();
}

bool LocalSocialService::validIdentifier(const std::string& pIdentifier) {
  if (pIdentifier.empty() || pIdentifier.size() > MAX_IDENTIFIER) return false;
  for (char c : pIdentifier) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

void LocalSocialService::reportSardineScore(long long pScore) {
  // bestScore_ starts at 0 or the loaded value, so an equal or lower score, and any negative one,
  // causes no write.
  if (pScore <= bestScore_) return;
  bestScore_ = pScore;
  store();
}

void LocalSocialService::reportAchievementProgress(const std::string& pIdentifier, double pPercent) {
  // Partial progress is dropped, not remembered. The isUnlocked() test also covers identifiers
  // loaded from the file, so an unlock from an earlier run is not announced again.
  if (pPercent < 100.0 || !validIdentifier(pIdentifier) || isUnlocked(pIdentifier)) return;
  unlocked_.insert(pIdentifier);
  ++announced_;
  engine::logInfo("achievement unlocked: " + pIdentifier);
  store();
}

void LocalSocialService::load() {
  if (file_.empty()) return;
  std::vector<std::uint8_t> bytes;
  const engine::ReadStatus status = engine::realFileOps().read(file_.string(), MAX_FILE_BYTES, bytes);
  // A missing file is the normal first run and gives no warning.
  if (status == engine::ReadStatus::NotFound) return;
  if (status != engine::ReadStatus::Ok) {
    engine::logWarning("local social service: " + file_.filename().string() + " is unreadable or too large; starting empty");
    return;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  // Parsing fills locals that reach the members only after the last line, so a bad line halfway
  // leaves the service empty instead of half loaded.
  std::set<std::string> unlocked;
  long long score = 0;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {
      first = false;
      const std::string prefix = "score ";
      long long value = 0;
      const char* begin = line.data() + prefix.size();
      const char* end = line.data() + line.size();
      // The number must reach the end of the line: "score 120" passes, while "score 12x" stops at
      // the x and is refused.
      if (line.rfind(prefix, 0) != 0 || std::from_chars(begin, end, value).ptr != end || value < 0) {
        engine::logWarning("local social service: " + file_.filename().string() + " has no score line; starting empty");
        return;
      }
      score = value;
      continue;
    }
    if (line.empty()) continue;
    if (!validIdentifier(line)) {
      engine::logWarning("local social service: bad identifier line; starting empty");
      return;
    }
    unlocked.insert(line);
  }
  unlocked_ = std::move(unlocked);
  bestScore_ = score;
}

void LocalSocialService::store() const {
  if (file_.empty()) return;
  std::string text = "score " + std::to_string(bestScore_) + "\n";
  // The set iterates in sorted order, so the same state always gives the same text.
  for (const std::string& id : unlocked_) text += id + "\n";
  if (!engine::writeFileAtomic(engine::realFileOps(), file_.string(), text.data(), text.size()))
    engine::logWarning("local social service: could not write " + file_.filename().string());
}

}  // namespace game
