// The quick options panel's sections and settings, the option switches and the language switch.
#include "game/screens/Options.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/LocalizationManager.h"
#include "game/companion/QuickCustoCat.h"
#include "game/play/Game.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/MagicCoin.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/TopHeader.h"
#include "game/services/AdsBridge.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// Runs the quick options panel and its small switches. A switch method writes its value to the
// profile, the device-local info or the stored settings, which are reached through SaveManager and
// checked for null on the way. When a component is enabled, the stored values are copied back into
// its toggles without raising their change events, so a refresh does not run the switch methods.
// The panel's sections exclude one another: showSection and the picture mode hide them all before
// showing one. The language switch keeps one state for the whole program and passes each change to
// the text managers first, then to the listeners.
PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}
// Like profile(), this lends a pointer that the save manager owns, so callers fetch it again for
// each use and test it for null.
LocalInfo* device() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->localInfo.get() : nullptr;
}
std::string text(const char* pKey) { return LanguageManager::Instance().getString(pKey); }

// Skips the change event; with it, a mere refresh would go through SetSound or SetMusic and make
// the panel click and the cat speak.
void setToggle(engine::ui::Toggle* pToggle, bool pOn) {
  if (pToggle != nullptr) pToggle->setIsOnWithoutNotify(pOn);
}

}  // namespace

// ---------------------------------------------------------------- sound switches

namespace SoundSwitches {

// With a sound manager the profile is not written here; with neither manager nor profile the call
// does nothing.
void SetSound(bool pOn) {
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->setSoundActive(pOn);
  } else if (PlayerInfo* player = profile()) {
    player->setSoundOn(pOn);
  }
}

void SetMusic(bool pOn) {
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->setMusicActive(pOn);
  } else if (PlayerInfo* player = profile()) {
    player->setMusicOn(pOn);
  }
}

// Reads in another order than SetSound writes: the device info comes first and the sound manager
// is asked only without it. With neither of them, sound counts as on.
bool SoundOn() {
  if (const LocalInfo* local = device()) return local->soundOn;
  return SoundManager::Instance == nullptr || SoundManager::Instance->isSoundActive();
}

bool MusicOn() {
  if (const LocalInfo* local = device()) return local->musicOn;
  return SoundManager::Instance == nullptr || SoundManager::Instance->isMusicActive();
}

}  // namespace SoundSwitches

// ---------------------------------------------------------------- Options

void Options::onEnable() {
  engine::logInfo("Options");
  IAdsBridge::get().HidenBanner();
  IAdsBridge::get().ShowInters();
  // The two groups are opposites: with a level on screen the menu-only objects go off and the
  // level-only ones on. Without a level play instance both keep the state they had.
  if (ILevelPlay::instance != nullptr) {
    const bool level = ILevelPlay::instance->isShown();
    for (engine::GameObject* o : menuOnlyObjects)
      if (o != nullptr) o->setActive(!level);
    for (engine::GameObject* o : levelOnlyObjects)
      if (o != nullptr) o->setActive(level);
  }
  syncToggles();
}

// Repeating the sync of onEnable has no side effects, because setToggle does not notify.
void Options::start() { syncToggles(); }

// The colour-blind and recolour toggles keep their present state when their source is missing,
// while sound and music get a value in either case, since SoundOn and MusicOn fall back to on.
void Options::syncToggles() {
  if (const PlayerInfo* player = profile()) setToggle(blindToggle, player->colorBlind);
  setToggle(soundToggle, SoundSwitches::SoundOn());
  setToggle(musicToggle, SoundSwitches::MusicOn());
  if (const LocalInfo* local = device()) setToggle(recolorToggle, local->recolorOn);
}

// A level on screen resumes as the panel goes away. The save here matters for SetSound, SetMusic
// and SetRecolorOn, which do not call Save themselves.
void Options::onDisable() {
  if (ILevelPlay::instance != nullptr && ILevelPlay::instance->isShown()) ILevelPlay::instance->resume();
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

// The photo section is in the list too, so after this call pictureShown() is false.
void Options::hideSections() {
  for (engine::GameObject* o : {optionUI, chestUI, customizationUI, chestWonUI, feedCatUI, photoUI})
    if (o != nullptr) o->setActive(false);
}

void Options::showSection(engine::GameObject* pSection) {
  // Has to come before hideSections: that switches photoUI off, and HidePictureContent would then
  // return at once without switching the menu's entries back on.
  if (pictureShown()) HidePictureContent();
  hideSections();
  // A null section is allowed and leaves them all hidden.
  if (pSection != nullptr) pSection->setActive(true);
  // The cat makes room for the section now shown.
  if (gameObject().activeInHierarchy()) ICatScreens::get().moveToOptionsCenter();
}

void Options::DisplayOptionContent() {
  showSection(optionUI);
  DisplayMessage("");
}

// Cats and themes share one section and differ only in the item type. The type is set before the
// section is activated, so code that runs on activation already finds it. Going from cats to
// themes also re-activates the section, because showSection switches it off first.
void Options::showCusto(ITEM_TYPE pType) {
  if (customizationUI != nullptr)
    if (auto* quick = customizationUI->getComponent<QuickCustoCat>()) quick->itemType = pType;
  showSection(customizationUI);
}

void Options::DisplayCustoContent() {
  showCusto(ITEM_TYPE::Cats);
  DisplayMessage(text("touch_me_for_custo"));
  ICatScreens::get().hideBubble();
}

void Options::DisplayThemeContent() {
  showCusto(ITEM_TYPE::Themes);
  DisplayMessage(text("choose_theme"));
  ICatScreens::get().hideBubble();
}

void Options::DisplayFeedCatContent() {
  showSection(feedCatUI);
  DisplayMessage(text("feed_the_cat"));
  ICatScreens::get().hideBubble();
}

void Options::DisplayChestContent() {
  showSection(chestUI);
  DisplayMessage("");
}

void Options::DisplayWonChest(int pChestKind) {
  showSection(chestWonUI);
  if (chestWonUI != nullptr)
    if (auto* view = chestWonUI->getComponent<IChestWonView>()) view->Init(pChestKind);
}

// Does not use showSection, which would send the cat to the options centre and, with a picture
// already shown, run HidePictureContent first.
void Options::DisplayPictureContent() {
  ICatScreens::get().moveForPicture();
  DisplayMessage("");
  ICatScreens::get().hideBubble();
  hideSections();
  if (photoUI != nullptr) photoUI->setActive(true);
  if (ScreensManager* screens = ScreensManager::InstanceOrNull())
    if (screens->levelSelectionMenu != nullptr)
      if (auto* selection = screens->levelSelectionMenu->getComponent<ILevelSelectionScreen>())
        selection->createANewPainting();
}

void Options::HidePictureContent() {
  // Makes repeated calls harmless and also proves photoUI non-null for the next line.
  if (!pictureShown()) return;
  photoUI->setActive(false);
  ICatScreens::get().moveToOptionsCenter();
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) {
    if (screens->TopUI != nullptr && screens->TopUI->menuUI != nullptr) {
      engine::GameObject* menu = screens->TopUI->menuUI;
      // Starts at 1, so the menu's first child keeps its state; a menu with a single child is left
      // as it is.
      for (int i = 1; i < menu->childCount(); ++i) menu->child(i)->setActive(true);
    }
    if (screens->levelSelectionMenu != nullptr)
      if (auto* selection = screens->levelSelectionMenu->getComponent<ILevelSelectionScreen>())
        selection->createANewPainting();
  }
}

// Sets the words and flashes their backing. An empty text clears the words and hides the backing,
// which is how sections without a message call it.
void Options::DisplayMessage(const std::string& pText) {
  if (nameText != nullptr) nameText->text = pText;
  if (backgroundTextImage == nullptr || nameText == nullptr) return;
  backgroundTextImage->gameObject().setActive(!pText.empty());
  // The flash starts from the words' own colour and fades to MESSAGE_BACKING. With a delay of 0.2
  // and a run of 0.3 it ends 0.5 after the call.
  backgroundTextImage->color = nameText->color;
  // The tween outlives this call and the image may be destroyed meanwhile, so the callbacks hold a
  // Ref and test it before each use.
  engine::Ref<engine::ui::Image> image(backgroundTextImage);
  // Stops the flash of an earlier message, found through the target set below; otherwise two
  // tweens would write the same colour.
  engine::tween::kill(backgroundTextImage);
  engine::tween::to([image] { return image ? image->color : engine::Color(); },
                    [image](engine::Color c) {
                      if (image) image->color = c;
                    },
                    MESSAGE_BACKING, 0.3)
      .setDelay(0.2)
      .setEase(engine::Ease::OutFlash)
      // A flash may end on its first colour; the backing settles dark under the white words.
      .onComplete([image] {
        if (image) image->color = MESSAGE_BACKING;
      })
      .setTarget(backgroundTextImage);
}

// The switch is applied first, so the click is played under the new setting. Click and spoken
// words come only while the toggle can be seen; a call made with the panel closed just changes the
// setting.
void Options::SetSound(bool pOn) {
  SoundSwitches::SetSound(pOn);
  if (optionUI != nullptr && optionUI->activeInHierarchy() && soundToggle != nullptr &&
      soundToggle->gameObject().activeInHierarchy()) {
    playSound(SOUND_ID::CLIC);
    ICatScreens::get().say(text(pOn ? "sound_on" : "sound_off"), 2.0f);
  }
}

void Options::SetMusic(bool pOn) {
  SoundSwitches::SetMusic(pOn);
  if (optionUI != nullptr && optionUI->activeInHierarchy() && musicToggle != nullptr &&
      musicToggle->gameObject().activeInHierarchy()) {
    playSound(SOUND_ID::CLIC);
    ICatScreens::get().say(text(pOn ? "music_on" : "music_off"), 2.0f);
  }
}

void Options::SetRecolorOn(bool pOn) {
  if (PlayerInfo* player = profile()) player->setRecolorOn(pOn);
}

void SetColorBlindDisplay(bool pOn) {
  // With a game present the profile is not written here, so ToggleBlindMode is relied on to record
  // the value before the save below.
  if (Game* game = Game::instance) game->ToggleBlindMode(pOn);
  else if (PlayerInfo* player = profile()) player->colorBlind = pOn;
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

void Options::SetColorBlind(bool pOn) { SetColorBlindDisplay(pOn); }

void Options::changeTheme(int pThemeId) {
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) screens->changeTheme(pThemeId, true);
}

// ---------------------------------------------------------------- switches

void OptionHideHint::onEnable() {
  if (const LocalInfo* local = device()) setToggle(toggle, local->hideCoinHint);
}

// On means hidden: pOn goes unchanged into hideCoinHint and HideAllCoins. The search starts at the
// scene's root, so boards outside this object's own subtree are reached as well.
void OptionHideHint::Toggle(bool pOn) {
  if (LocalInfo* local = device()) local->hideCoinHint = pOn;
  for (MagicCoins* coins : gameObject().scene().root().getComponentsInChildren<MagicCoins>(true)) coins->HideAllCoins(pOn);
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

void batterySaver::onEnable() {
  if (const LocalInfo* local = device()) setToggle(batteryToggle, local->batterySaverOn);
}

void batterySaver::SetBattery(bool pOn) {
  if (LocalInfo* local = device()) local->setBatterySaverOn(pOn);
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

void PhoneShapeButton::onEnable() {
  if (const LocalInfo* local = device()) setToggle(notchToggle, local->notchOn);
}

// Writes absolute values, so repeated calls do not add up: the in-game background goes from height
// 100 at y 50 to height 140 at y 60, and false puts the first pair back.
void PhoneShapeButton::toggleNotchForShop(bool pNotch) {
  if (pencilNumber != nullptr) pencilNumber->transform().anchoredPosition.y = pNotch ? -25.0f : -35.0f;
  if (canvas != nullptr) canvas->minimumSafeInsets.top = pNotch ? NOTCH_TOP_INSET : 0.0f;
  if (inGameBackground != nullptr) {
    inGameBackground->transform().sizeDelta.y = pNotch ? 140.0f : 100.0f;
    inGameBackground->transform().anchoredPosition.y = pNotch ? 60.0f : 50.0f;
  }
  if (xpBackground != nullptr) xpBackground->transform().sizeDelta.y = pNotch ? 90.0f : 70.0f;
}

void PhoneShapeButton::TogglePhoneShape(bool pNotch) {
  toggleNotchForShop(pNotch);
  if (LocalInfo* local = device()) local->notchOn = pNotch;
  // Keeps the toggle in step when the call did not come from it; as no event is raised, the method
  // is not entered again.
  setToggle(notchToggle, pNotch);
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

void NotificationButton::setNotifString(const std::string& pText) {
  notifString = pText;
  const LocalInfo* local = device();
  // News is fresh when it is a real message and differs from the last one read. With "a" read, "b"
  // lights the circle and "a" does not; without device info any real message does.
  const bool fresh = pText != "no_msg" && (local == nullptr || local->infoDisplayed != pText);
  if (newNewsCircle != nullptr) newNewsCircle->setActive(fresh);
}

void NotificationButton::displayInfo() {
  PopupManager* popups = PopupManager::instance;
  // Returns before infoDisplayed is touched, so opening the popup without news does not forget
  // which news was read last.
  if (notifString == "no_msg") {
    if (popups != nullptr) popups->displayPopupInfoNotif(text("no_msg"));
    return;
  }
  const std::string shown = LanguageManager::Instance().getString(notifString);
  if (popups != nullptr) popups->displayPopupInfoNotif(shown);
  // Stores the key and not the translated text, so news already read stays read after a language
  // switch.
  if (LocalInfo* local = device()) local->infoDisplayed = notifString;
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
  if (newNewsCircle != nullptr) newNewsCircle->setActive(false);
}

// ---------------------------------------------------------------- language

namespace {

struct LanguageState {
  bool english = false;
  std::vector<void (*)()> listeners;
};

// The state is built on the first call, so a listener can also be registered while another file's
// statics are being initialised.
LanguageState& languageState() {
  static LanguageState state;
  return state;
}

engine::StoredSettings* storedSettings() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->storedSettings() : nullptr;
}

}  // namespace

bool LanguageSwitch::isEnglish() { return languageState().english; }

// The order matters: the managers get the new language before the texts are marked stale and the
// listeners run, so a listener that looks up a text gets the new language. Without stored settings
// the switch still works but is not kept.
void LanguageSwitch::setEnglish(bool pEnglish) {
  LanguageState& state = languageState();
  state.english = pEnglish;
  LanguageManager::Instance().english = pEnglish;
  LanguageManager::Instance().currentLanguage = pEnglish ? "English" : "Chinese";
  if (LocalizationManager* localization = LocalizationManager::Instance()) localization->isChinese = !pEnglish;
  if (engine::StoredSettings* settings = storedSettings()) {
    settings->setInt(SETTING_KEY, pEnglish ? 1 : 0);
    settings->save();
  }
  LocalizedText::languageChanged();
  for (auto* listener : state.listeners) listener();
}

void LanguageSwitch::applyStored(std::string_view pSystemLanguage) {
  const engine::StoredSettings* settings = storedSettings();
  bool english = false;
  if (settings != nullptr && settings->hasKey(SETTING_KEY)) {
    // Only a stored 1 means English; any other number counts as Chinese.
    english = settings->getInt(SETTING_KEY, 0) == 1;
  } else {
    // A first start speaks the system's language when it is English, Chinese otherwise; the
    // choice is stored, so later starts keep it whatever the system says then.
    english = pSystemLanguage == "en";
    // Goes through setEnglish even when the result is Chinese, because that call writes the key
    // and ends the first-start case.
    if (settings != nullptr) {
      setEnglish(english);
      return;
    }
  }
  // English is applied even if the switch already says so. Chinese is applied only when it is a
  // change: with 0 stored and the state still at its initial false, nothing is written and no
  // listener runs.
  if (english != isEnglish() || english) setEnglish(english);
}

// Listeners stay for the program's life, and one added twice is called twice. The pointer must not
// be null, and a listener must not add another while it is being called, since that can move the
// list being walked.
void LanguageSwitch::addListener(void (*pListener)()) { languageState().listeners.push_back(pListener); }

}  // namespace game
