// Small interface pieces of the menu frame: themed images, premium-hidden objects, the version
// label, the hold-to-confirm button, toggle pictures, the spinner, the transition spots and
// texts looked up by key that follow the language.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/core/Pool.h"
#include "engine/core/Routine.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "game/companion/ThemesSO.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class ThemeColorImage : public engine::Component {
 public:
  THEME_COLOR themeColor = THEME_COLOR::LIGHT_COLOR;
  bool useLabelImage = false;
  engine::ui::Image* image = nullptr;
  engine::ui::Text* text = nullptr;
  // Loads a label picture by path (set by the scene; null keeps the picture).
  std::function<std::shared_ptr<engine::render::Sprite>(const std::string&)> loadSprite;

  void apply(const ThemeStruct& pTheme);

 protected:
  void awake() override;
  void onEnable() override;
};

class HideThisIfPremium : public engine::Component {
 public:
  void checkIfPremium();

 protected:
  void awake() override { checkIfPremium(); }
  void onEnable() override { checkIfPremium(); }
};

class versionName : public engine::Component {
 public:
  static constexpr const char* channelId = "0";
  float remoteVersionNumber = 0.0f;
  engine::ui::Text* label = nullptr;

  // "v1.2" or, when this build is older than the remote version, the same in red.
  static std::string textFor(const std::string& pVersion, float pRemoteVersion);

 protected:
  void onEnable() override;
};

// Hold to confirm: the fill grows while held and fires the event once it is nearly full.
class ButtonProgress : public engine::Component, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
 public:
  engine::ui::Image* m_FillImage = nullptr;
  float m_ResolutionDelay = 2.0f;
  engine::ui::Event<> m_ResolutionEvent;
  engine::ui::Button* m_Button = nullptr;
  double m_InitTime = -1.0;
  double m_ResolutionTime = 0.0;
  bool m_isDown = false;
  bool m_hasDoneAction = false;

  void onPointerDown(engine::ui::PointerEventData& pData) override;
  void onPointerUp(engine::ui::PointerEventData& pData) override;
  void reset();
  // One fixed step (exposed for tests).
  void step(double pNow, float pDeltaTime);

 protected:
  void onEnable() override { reset(); }
  void fixedUpdate() override;
};

// Shows the "on" or "off" picture of a toggle instead of its own check mark.
class ToggleSwap : public engine::Component {
 public:
  engine::ui::Toggle* toggle = nullptr;
  engine::GameObject* onPicture = nullptr;
  engine::GameObject* offPicture = nullptr;
  void refresh();

 protected:
  void awake() override;
  void onEnable() override { refresh(); }

 private:
  bool listening_ = false;
};

class LoadingCircle : public engine::Component {
 public:
  engine::GameObject* rectComponent = nullptr;
  float rotateSpeed = 250.0f;

 protected:
  void fixedUpdate() override;
};

// Spots of the theme colour that cover the screen and shrink away.
class TransitionScreen : public engine::Component {
 public:
  static constexpr int SPOTS = 200;
  engine::Prefab firstSpot;
  engine::Color spotColor = engine::Color::white();
  // Returns the delay before the spots start to shrink.
  float Display();

 private:
  std::unique_ptr<engine::ObjectPool> pool_;
};

// A text looked up by key, looked up again whenever the language changes.
class LocalizedText : public engine::Component {
 public:
  std::string key;
  // Optional parameter for the text's '@'.
  std::string parameter;
  engine::ui::Text* target = nullptr;
  void refresh();
  // Raised by the language switch; every localized text refreshes on its next frame.
  static void languageChanged() { ++revision_; }

 protected:
  void onEnable() override { refresh(); }
  void update() override;

 private:
  inline static int revision_ = 0;
  int seen_ = -1;
};

}  // namespace game
