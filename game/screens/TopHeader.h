// The menu frame's header (coins, brushes, sardines with the experience gauge, player level,
// unopened chests, the sardines just won), its counting texts, and the bottom bar.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/sound/ISoundPlayer.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// A number that counts toward its target on the fixed step, a tenth of the gap at a time.
class IncrementalText : public engine::Component {
 public:
  engine::ui::Text* valueText = nullptr;
  float timer = 0.0f;
  std::int32_t currentValue = 0;
  std::int32_t valueToReach = 0;
  std::int32_t valueToAdd = 1;
  float delay = 0.01f;
  SOUND_ID sound = SOUND_ID::INCREMENT;
  bool audioWait = false;
  bool displayPlus = false;

  void setText(std::int32_t pValue) { valueToReach = pValue; }
  void setTextDirect(std::int32_t pValue);
  bool isSuperiorToZero() const { return currentValue > 0; }
  // One fixed step of counting (exposed for tests).
  void step(float pDeltaTime);
  // The size of the next step for a gap.
  static std::int32_t stepFor(std::int32_t pDifference);

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  void show();
};

class TopHeader : public engine::Component {
 public:
  engine::ui::Text* stars = nullptr;
  engine::ui::Text* painting = nullptr;
  IncrementalText* coins = nullptr;
  IncrementalText* sardinesAdded = nullptr;
  IncrementalText* magicBrush = nullptr;
  IncrementalText* xpText = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Image* background = nullptr;
  engine::GameObject* menuUI = nullptr;
  engine::GameObject* gameUI = nullptr;
  engine::ui::Slider* sliderXPBig = nullptr;
  IncrementalText* chest1Text = nullptr;

  void updateTexts(bool pDirect);
  void updateTextsLight();
  void UpdateConsumableItems();
  void UpdateChests(bool pDirect);
  void UpdateXpGauge(float pMin, float pMax, float pValue);
  void addSardine(int pAmount);
  void DisplayMenuUI();
  void DisplayGameUI();
  void hide();
  void display();
  void changeColor() {}
  bool menuUIShown() const { return menuUI != nullptr && menuUI->activeSelf(); }

  // The level as the header shows it.
  static int shownLevel(int pLevel) { return pLevel >= 1000 ? 999 : pLevel; }

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  bool started_ = false;
};

class BottomMenuUI : public engine::Component {
 public:
  float initHeight = 0.0f;
  void ToggleBottomMenu(bool pExpand);
  void Expand();
  void Contract();

 protected:
  void awake() override;
};

}  // namespace game
