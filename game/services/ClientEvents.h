// Topics of the client event bus that comes with the publisher SDK, carried by the engine's
// event bus. The reward-timer topic carries the remaining time as a "mm:ss" std::string.
#pragma once

#include <string>

#include "engine/core/EventBus.h"

namespace game {

struct ClientEvents {
  static constexpr const char* OPEN_BANNER = "OpenBanner";
  static constexpr const char* HIDE_BANNER = "HideBanner";
  static constexpr const char* OPEN_BIG_NATIVE = "OpenBigNative";
  static constexpr const char* HIDE_BIG_NATIVE = "HideBigNative";
  static constexpr const char* OPEN_INTERS = "OpenInters";
  static constexpr const char* OPEN_REWARD_VIDEO = "OpenRewardVideo";
  // The simulated adverts of the desktop substitute end by themselves after a while.
  static constexpr const char* CLOSE_INTERS = "CloseInters";
  static constexpr const char* CLOSE_REWARD_VIDEO = "CloseRewardVideo";
  static constexpr const char* RETURN_TO_GAME = "ReturnToGame";
  static constexpr const char* PAUSE_GAME = "PauseGame";
  static constexpr const char* STOP_BANNER = "StopBanner";
  static constexpr const char* SKIP = "Skip";
  static constexpr const char* REWARD_TIMER = "RewardTimer";

  // The bus of the running engine (created on first use).
  static engine::EventBus& bus();
  static int publish(const std::string& pTopic);
};

}  // namespace game
