// The quick options panel that slides in from the left (settings, cat customisation, themes,
// feeding, chests, the won chest, picture mode) and the small option switches: coin hints,
// battery saver, notch layout, news, the language, and the sound and music switches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/catalogue/ItemRecords.h"

namespace engine::ui {
class Canvas;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

// The sound and music switches as the options see them: the sound manager when there is one
// (it stores them through the profile), else the device-local info directly.
namespace SoundSwitches {
void SetSound(bool pOn);
void SetMusic(bool pOn);
bool SoundOn();
bool MusicOn();
}  // namespace SoundSwitches

// The colour-blind display, from any of its switches (options, quick panel, pause dialogue): the
// profile keeps it and saves, and a level in play redraws its cells and pencils at once.
void SetColorBlindDisplay(bool pOn);

class Options : public engine::Component {
 public:
  // The message's backing once its flash has faded: dark enough for its white words.
  static constexpr engine::Color MESSAGE_BACKING{0.29f, 0.23f, 0.23f, 0.85f};

  std::vector<engine::GameObject*> menuOnlyObjects;
  std::vector<engine::GameObject*> levelOnlyObjects;
  engine::GameObject* backgroundToggles = nullptr;
  engine::ui::Toggle* blindToggle = nullptr;
  engine::ui::Toggle* soundToggle = nullptr;
  engine::ui::Toggle* musicToggle = nullptr;
  engine::ui::Toggle* recolorToggle = nullptr;
  engine::GameObject* optionUI = nullptr;
  engine::GameObject* chestUI = nullptr;
  engine::GameObject* customizationUI = nullptr;
  engine::GameObject* chestWonUI = nullptr;
  engine::GameObject* feedCatUI = nullptr;
  engine::GameObject* photoUI = nullptr;
  engine::ui::Toggle* custoToggle = nullptr;
  engine::ui::Toggle* chestToggle = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Image* backgroundTextImage = nullptr;

  void DisplayOptionContent();
  void DisplayCustoContent();
  void DisplayThemeContent();
  void DisplayFeedCatContent();
  void DisplayChestContent();
  void DisplayWonChest(int pChestKind);
  void DisplayPictureContent();
  void HidePictureContent();
  void DisplayMessage(const std::string& pText);

  void SetSound(bool pOn);
  void SetMusic(bool pOn);
  void SetRecolorOn(bool pOn);
  void SetColorBlind(bool pOn);
  void changeTheme(int pThemeId);

  bool pictureShown() const { return photoUI != nullptr && photoUI->activeSelf(); }

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void hideSections();
  void showSection(engine::GameObject* pSection);
  // The customisation section on one item type.
  void showCusto(ITEM_TYPE pType);
  void syncToggles();
};

// The coin hints of the board's cells.
class OptionHideHint : public engine::Component {
 public:
  engine::ui::Toggle* toggle = nullptr;
  void Toggle(bool pOn);

 protected:
  void onEnable() override;
};

class batterySaver : public engine::Component {
 public:
  engine::ui::Toggle* batteryToggle = nullptr;
  void SetBattery(bool pOn);

 protected:
  void onEnable() override;
};

// The notch layout, for a screen cut-out the system does not report: the interface keeps a band
// at the top of the screen clear (the header and the play bar move down, their backings stay
// at the edge); pencil numbers sit lower.
class PhoneShapeButton : public engine::Component {
 public:
  // The band kept clear, in canvas units (a status bar holding a camera).
  static constexpr float NOTCH_TOP_INSET = 80.0f;

  engine::GameObject* pencilNumber = nullptr;
  engine::ui::Toggle* notchToggle = nullptr;
  engine::GameObject* inGameBackground = nullptr;
  engine::GameObject* xpBackground = nullptr;
  // The canvas whose safe area keeps the band.
  engine::ui::Canvas* canvas = nullptr;

  void TogglePhoneShape(bool pNotch);
  // The same layout without storing it (shop and statistics screens).
  void toggleNotchForShop(bool pNotch);

 protected:
  void onEnable() override;
};

// The news button: a marker while there is news not yet read.
class NotificationButton : public engine::Component {
 public:
  engine::GameObject* newNewsCircle = nullptr;
  std::string notifString = "no_msg";

  void setNotifString(const std::string& pText);
  const std::string& NotifString() const { return notifString; }
  void displayInfo();
};

// Chinese / English for every text looked up by key, kept in the stored settings.
class LanguageSwitch {
 public:
  static constexpr const char* SETTING_KEY = "gridora_language_english";
  static bool isEnglish();
  // Switches the text lookup and the Chinese/English components; stores the choice when
  // settings are given.
  static void setEnglish(bool pEnglish);
  // Applies the stored choice; on a first start (none stored) the system's language ("en",
  // "zh", ...) when it is English, else Chinese, and stores it.
  static void applyStored(std::string_view pSystemLanguage = {});
  // Called after every switch (the scene retranslates its texts).
  static void addListener(void (*pListener)());
};

}  // namespace game
