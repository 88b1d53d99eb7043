// The platform services the profile and the save manager call (analytics, the social
// service's leaderboard, the engine's frame rate, audio listener and quitting). Each has a
// do-nothing default until the subsystem that provides it registers itself.
#pragma once

#include <string>
#include <string_view>

namespace game {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void levelUp(int /*pLevel*/) {}
  // The coin balance and the coins earned in total, sent when a new week starts.
  virtual void coinBalance(int /*pCoins*/, int /*pEarned*/) {}
  virtual void earnedNewAchievement(const std::string& /*pId*/, std::string_view /*pName*/) {}
};

class ISocialService {
 public:
  virtual ~ISocialService() = default;
  virtual bool isAuthenticated() const { return false; }
  // Reports the sardine total to its leaderboard; the result is not awaited.
  virtual void reportSardineScore(long long /*pScore*/) {}
  // Progress of one achievement under its identifier at the service; the result is not awaited.
  virtual void reportAchievementProgress(const std::string& /*pIdentifier*/, double /*pPercent*/) {}
};

class IPlatformBridge {
 public:
  virtual ~IPlatformBridge() = default;
  virtual void setTargetFrameRate(int pFramesPerSecond) { targetFrameRate = pFramesPerSecond; }
  virtual void setAudioListenerPaused(bool pPaused) { audioPaused = pPaused; }
  virtual void quitApplication() { quitRequested = true; }
  // Keeps the display from dimming and locking while a level is open.
  virtual void keepScreenAwake(bool pAwake) { screenKeptAwake = pAwake; }

  // What the default did, for headless runs and tests.
  int targetFrameRate = 60;
  bool audioPaused = false;
  bool quitRequested = false;
  bool screenKeptAwake = false;
};

// The registered services; a null registration restores the default.
struct GameServices {
  static IAnalytics& analytics();
  static ISocialService& social();
  static IPlatformBridge& platform();
  static void setAnalytics(IAnalytics* pService);
  static void setSocial(ISocialService* pService);
  static void setPlatform(IPlatformBridge* pService);
};

}  // namespace game
