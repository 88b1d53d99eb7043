// An engine with the SDK manager on a recording SDK, statics reset, a fake clock for the splash
// rule, recorded toasts and a switchable network.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/GameSetting.h"
#include "game/services/PlatformHooks.h"
#include "game/services/PublisherSdk.h"
#include "game/services/SDKManager.h"
#include "game/services/TimerTool.h"
#include "tests/game/services/RecordingSdk.h"

namespace sdktest {

// Gives service tests an engine and a controlled world around the SDK manager: time, network state
// and toasts come from fixture members that a test can set or read. SetUp resets the shared
// statics and installs hooks that point into the fixture, and TearDown takes those hooks out again
// so that none is left pointing at a destroyed object. Tests move time with seconds(), which
// advances the fake clock and the engine together.
struct RecordingToasts final : game::IToastService {
  std::vector<std::string> shown;
  void Show(const std::string& pMessage) override { shown.push_back(pMessage); }
};

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SDKManager::mShowBannerOffestTime = 0.0f;
    game::SDKManager::mShowIntersOffestTime = 0.0f;
    game::SDKManager::rewardCountdown = 0;
    game::TimerTool::reset();
    game::TimerTool::setClock([this] { return clock; });
    game::PublisherSdkCallback::IsLogin = false;
    game::PublisherSdkCallback::IsShowLogin = false;
    game::GameSetting::defaultChannel = game::ChannelType::XiaoMi;
    game::PlatformHooks::setToasts(&toasts);
    game::PlatformHooks::setNetworkProbe([this] { return network; });
    manager = game::SDKManager::Instance();
    auto owned = std::make_unique<RecordingSdk>();
    // The raw pointer has to be taken before the move, because owned is null afterwards.
    sdk = owned.get();
    manager->setSdk(std::move(owned));
  }
  void TearDown() override {
    game::TimerTool::setClock({});
    game::PlatformHooks::setToasts(nullptr);
    game::PlatformHooks::setNetworkProbe({});
    game::GameSetting::defaultChannel = game::ChannelType::XiaoMi;
    game::SDKManager::mShowBannerOffestTime = 0.0f;
    game::SDKManager::mShowIntersOffestTime = 0.0f;
    game::SDKManager::rewardCountdown = 0;
  }
  // Runs frames of 0.1 s, moving the fake clock along.
  void seconds(double pSeconds) {
    // Adding 0.5 rounds to the nearest frame: 0.3 s gives 3.5, cut to 3 frames, while a bare
    // product slightly under 3 would lose one.
    const int frames = static_cast<int>(pSeconds * 10.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock += 0.1;
      engine.frame(0.1);
    }
  }

  double clock = 1000.0;
  bool network = true;
  RecordingToasts toasts;
  engine::Engine engine;
  game::SDKManager* manager = nullptr;
  RecordingSdk* sdk = nullptr;
};

}  // namespace sdktest
