// The desktop's stand-in for the platform's social service: a local player who is always signed
// in, achievements unlocked once and kept in a small file of the data folder, and the best
// sardine score.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "game/services/ServiceHooks.h"

namespace game {

class LocalSocialService final : public ISocialService {
 public:
  // Name of the file inside the data folder.
  static constexpr const char* FILE_NAME = "local_social.txt";
  static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024;
  static constexpr std::size_t MAX_IDENTIFIER = 64;

  // An empty folder keeps everything in memory only.
  explicit LocalSocialService(std::filesystem::path pDataFolder = {});

  bool isAuthenticated() const override { return true; }
  void reportSardineScore(long long pScore) override;
  // Unlocks the identifier once the progress reaches 100; later reports change nothing.
  void reportAchievementProgress(const std::string& pIdentifier, double pPercent) override;

  bool isUnlocked(const std::string& pIdentifier) const { return unlocked_.count(pIdentifier) != 0; }
  const std::set<std::string>& unlocked() const { return unlocked_; }
  long long bestSardineScore() const { return bestScore_; }
  // How many unlocks were announced (each identifier at most once).
  int announcedUnlocks() const { return announced_; }

  // Identifiers keep to letters, digits, '_', '-' and '.', so the file stays one per line.
  static bool validIdentifier(const std::string& pIdentifier);

 private:
  void load();
  void store() const;

  std::filesystem::path file_;
  std::set<std::string> unlocked_;
  long long bestScore_ = 0;
  int announced_ = 0;
};

}  // namespace game
