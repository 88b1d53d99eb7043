// A small popup that offers a cat and a hat together for one rewarded video: the pair drawn on a
// dummy head, the main cat out of the way while it is open.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

struct CatClass;
struct CommonItemClass;
class PlayerInfo;

class CustomInAppAdsHandler final : public engine::Component {
 public:
  engine::ui::Image* head = nullptr;
  engine::ui::Image* ear_L = nullptr;
  engine::ui::Image* ear_R = nullptr;
  engine::ui::Image* hat = nullptr;
  engine::ui::Image* nose = nullptr;
  engine::GameObject* buyButton = nullptr;
  // Names of the offered cat and hat; empty when none.
  std::string catId;
  std::string hatId;

  void setHat(const CommonItemClass* pItem);
  void setCat(const CatClass* pCat);
  // Offers the first cat and the first hat the player can have at their level and lacks; false
  // when there is no such pair.
  bool offerNextPair();
  void activatePopup();
  void closePopup();
  // The buy button: the pair is the player's once the video has run to its end.
  void BuyTheCusto();
  void Purchase();

 private:
  bool offering() const { return !catId.empty() && !hatId.empty(); }
  void forget();
};

}  // namespace game
