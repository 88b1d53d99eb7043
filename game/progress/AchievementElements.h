// The achievements screen's components: the list that makes one element per achievement, an
// element (title, description, picture, progress bar or percentage, gift chest or validated
// mark) and its progress bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/progress/Achievements.h"

namespace game {

class AchievementProgressionBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> slider;
  // Sets the slider to the percent of a 0..100 range.
  void updateSlider(float pPercent);
  float percent() const { return percent_; }

 private:
  float percent_ = 0;
};

class achievElem : public engine::Component {
 public:
  // The tint of a picture not yet earned, and of an earned one.
  static constexpr engine::Color LOCKED_TINT = engine::Color(0.294f, 0.227f, 0.227f, 0.28f);
  static constexpr engine::Color EARNED_TINT = engine::Color::white();
  // The element's background, warmer once the achievement is earned.
  static constexpr engine::Color CARD_TINT = engine::Color::fromHex(0xFFFDF8);
  static constexpr engine::Color EARNED_CARD_TINT = engine::Color::fromHex(0xFFF1CF);

  engine::Ref<engine::ui::Text> percentage, nameText, descriptionText;
  engine::Ref<engine::ui::Image> icon, chestImage, card;
  engine::Ref<engine::GameObject> validated;
  engine::Ref<AchievementProgressionBar> progressBar;
  engine::Ref<engine::ui::Button> chestButton;
  engine::Ref<engine::GameObject> openedChest;
  int id = -1;

  // Loads the picture of an achievement id; set by the scene. Pictures are loaded once, by the
  // first element initialised, and shared.
  inline static std::function<engine::render::SpritePtr(int)> iconLoader;
  // Shows what a gift gave (the reward popup for an item; the won-chest view for a chest comes
  // with the chest itself); set by the scene.
  inline static std::function<void(const AchievementGift&)> onGiftOpened;
  // Forgets the shared pictures (a new assets folder, tests).
  static void resetIcons();

  void init(const Achievements& pRecord, int pId);
  void openchest(int pId);

 private:
  static const std::vector<engine::render::SpritePtr>& icons();
  void showValidated();
};

class achievementlayerscript : public engine::Component {
 public:
  inline static achievementlayerscript* instance = nullptr;

  engine::Ref<engine::GameObject> container;
  // Builds one list element (with its achievElem) under the container.
  engine::Prefab elementTemplate;

  // One element per achievement id of the live profile, in id order.
  void init();
  void emptyallstuff();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
