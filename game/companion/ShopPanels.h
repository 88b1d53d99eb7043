// The shop's title and product pages ask for their adverts when they are shown: a banner with
// placement "0" and an interstitial.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ShopHomePanel final : public engine::Component {
 protected:
  void onEnable() override;
};

class InappScreenPanel final : public engine::Component {
 protected:
  void onEnable() override;
};

}  // namespace game
