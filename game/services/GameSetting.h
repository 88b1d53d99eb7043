// Which distribution channel this build is for; the advert policy and a few screens depend on it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

enum class ChannelType : std::int32_t { XiaoMi = 0, Oppo = 1, Vivo = 2, TikTaok = 3, _233 = 4, Ios = 5, NoAd = 6 };

class GameSetting final : public engine::Component {
 public:
  ChannelType appChannelType = ChannelType::XiaoMi;

  inline static GameSetting* Instance = nullptr;

  // The channel of the live instance, else the build's default channel.
  static ChannelType channel() { return Instance != nullptr ? Instance->appChannelType : defaultChannel; }
  // The channel used while no GameSetting is in the scene; the app sets it from its options.
  inline static ChannelType defaultChannel = ChannelType::XiaoMi;

  bool IsXiaoMi() const { return appChannelType == ChannelType::XiaoMi; }
  bool IsOppo() const { return appChannelType == ChannelType::Oppo; }
  bool IsVivo() const { return appChannelType == ChannelType::Vivo; }
  bool IsTiTaok() const { return appChannelType == ChannelType::TikTaok; }
  bool Is_233() const { return appChannelType == ChannelType::_233; }
  bool IsIos() const { return appChannelType == ChannelType::Ios; }
  bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }

  ~GameSetting() override {
    if (Instance == this) Instance = nullptr;
  }

 protected:
  void awake() override { Instance = this; }
};

}  // namespace game
