// Opening and closing the information popup's dialogues.
#include "game/screens/PopupManager.h"

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/SaveManager.h"
#include "game/screens/Options.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TopHeader.h"
#include "game/services/AdsBridge.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

namespace {

// Drives one popup that serves many dialogues, which share its title, its panels and its OK, No
// and Cancel buttons. Opening follows a fixed order: clear what the last dialogue left, show the
// popup with its text, then show the wanted panel, bind the buttons and lay everything out again.
// The clearing has to come first because it also removes the buttons' actions. Closing hides the
// popup, picks the cat's place from the screen then showing and, over a level, resumes play. The
// manager registers itself as the IPlayPopups hook, through which level play can reach it.
std::string text(const std::string& pKey) { return LanguageManager::Instance().getString(pKey); }

PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

ScreensManager* screens() { return ScreensManager::InstanceOrNull(); }

void setActive(engine::GameObject* pObject, bool pActive) {
  if (pObject != nullptr) pObject->setActive(pActive);
}

bool levelShown() { return ILevelPlay::instance != nullptr && ILevelPlay::instance->isShown(); }

}  // namespace

// ---------------------------------------------------------------- PopupInfo

void PopupInfo::awake() {
  engine::logInfo(gameObject().name());
  for (engine::GameObject* bubble : littleBubbles)
    if (bubble != nullptr) engine::tween::shakePosition(bubble, 1.0, 1.0f, 2, 90.0f).setLoops(-1);
}

// Runs each time the popup is activated, so the pause switches pick up changes made elsewhere
// since it was last shown. They are set without notifying, so opening the popup does not count as
// flipping a switch.
void PopupInfo::onEnable() {
  const PlayerInfo* player = profile();
  if (blindToggle != nullptr && player != nullptr) blindToggle->setIsOnWithoutNotify(player->colorBlind);
  if (soundToggle != nullptr) soundToggle->setIsOnWithoutNotify(SoundSwitches::SoundOn());
  if (musicToggle != nullptr) musicToggle->setIsOnWithoutNotify(SoundSwitches::MusicOn());
  SaveManager* manager = SaveManager::Instance();
  if (recolorToggle != nullptr && manager != nullptr && manager->localInfo)
    recolorToggle->setIsOnWithoutNotify(manager->localInfo->recolorOn);
}

// Switches between the full popup and the low one used for the victory words. Width and x are
// kept; only height and y change.
void PopupInfo::setCompact(bool pCompact) {
  // Protects the saved layout: a second compact call would otherwise store the compact size as the
  // full one, and the popup could not grow back.
  if (compact_ == pCompact) return;
  engine::RectTransform& t = gameObject().transform();
  if (pCompact) {
    // Taken at the moment of shrinking, so a layout changed since the last time is respected. A
    // popup 600 by 900 at y 0, for example, becomes 600 by 300 at y 700, and the next call with
    // false restores 900 and 0.
    fullSize_ = t.sizeDelta;
    fullPosition_ = t.anchoredPosition;
    t.sizeDelta = {fullSize_.x, 300.0f};
    t.anchoredPosition = {fullPosition_.x, 700.0f};
  } else {
    t.sizeDelta = fullSize_;
    t.anchoredPosition = fullPosition_;
  }
  // The cat's spot is mirrored to the opposite vertical edge: its anchor goes from 1 to 0 and its
  // offset from 105 to -105.
  if (catSpot != nullptr) {
    engine::RectTransform& spot = catSpot->transform();
    spot.anchorMin = spot.anchorMax = {0.0f, pCompact ? 0.0f : 1.0f};
    spot.anchoredPosition.y = pCompact ? -105.0f : 105.0f;
  }
  compact_ = pCompact;
}

void PopupInfo::HideAll() {
  engine::logInfo("HideAll");
  // Closing does not undo the compact form, so it is undone here, before the next dialogue opens
  // at full size.
  setCompact(false);
  HideAllPanels();
  HideAllButtons();
}

// Every panel that a dialogue can show has to be in this list; one left out would stay visible
// under the next dialogue.
void PopupInfo::HideAllPanels() {
  for (engine::GameObject* panel : {connexionPanel, connexionModule, resetModule, registrationModule, pauseModule,
                                    chestWonUI, teamPanel, labelText, supportPanel})
    setActive(panel, false);
}

void PopupInfo::HideAllButtons() {
  for (engine::ui::Button* button : {buttonOk, buttonNo, buttonCancel}) {
    if (button == nullptr) continue;
    // The actions go as well as the buttons, so one that the next dialogue does not bind keeps
    // nothing from the previous dialogue.
    button->onClick.removeAllListeners();
    button->gameObject().setActive(false);
  }
}

// The buttons are shared, so earlier actions are removed first and a click runs exactly the one
// given here. With pShown false the action is bound while the button stays hidden.
void PopupInfo::bind(engine::ui::Button* pButton, std::function<void()> pAction, bool pShown) {
  if (pButton == nullptr) return;
  pButton->onClick.removeAllListeners();
  pButton->onClick.addListener(std::move(pAction));
  pButton->gameObject().setActive(pShown);
}

void PopupInfo::DisplayPopup(const std::string& pText) {
  // The dialogue's text is the popup's title; the cat sits beside the popup without a bubble, so
  // nothing it says can cover the popup's text or buttons.
  if (messageText != nullptr) {
    messageText->text = pText;
    // An empty text hides the title altogether.
    messageText->gameObject().setActive(!pText.empty());
  }
}

void PopupInfo::ResumeGame() {
  if (PopupManager::instance != nullptr) PopupManager::instance->ResumeGame();
}
void PopupInfo::QuitGame() {
  if (PopupManager::instance != nullptr) PopupManager::instance->QuitGame();
}
void PopupInfo::RestartGame() {
  if (PopupManager::instance != nullptr) PopupManager::instance->RestartGame();
}

// ---------------------------------------------------------------- PopupManager

PopupManager::PopupManager() = default;

PopupManager::~PopupManager() {
  if (instance == this) instance = nullptr;
}

// The manager that wakes last becomes both the instance and the hook. The popup starts hidden,
// whatever state the scene gave it.
void PopupManager::awake() {
  instance = this;
  IPlayPopups::set(this);
  setPopupShown(false);
}

// Both registrations are dropped only if they still point here, so a manager that took over in the
// meantime keeps them. Setting the hook to null brings back the default, which shows nothing.
void PopupManager::onDestroy() {
  if (instance == this) instance = nullptr;
  if (&IPlayPopups::get() == this) IPlayPopups::set(nullptr);
}

// Asks for the whole hierarchy, so a popup under an inactive parent counts as closed. The dimming
// is not considered: the win popup hides it and still counts as shown.
bool PopupManager::isShown() const { return popupInfo != nullptr && popupInfo->gameObject().activeInHierarchy(); }

void PopupManager::setPopupShown(bool pShown) {
  setActive(popupBG, pShown);
  if (popupInfo != nullptr) popupInfo->gameObject().setActive(pShown);
}

// Dialogues call this last, because the layout depends on the text and on which panels and buttons
// are active by then.
void PopupManager::rebuildLayout() {
  if (popupInfo != nullptr) engine::ui::uiSystem().layoutSubtree(popupInfo->gameObject());
}

void PopupManager::showPanel(engine::GameObject* pPanel) { setActive(pPanel, true); }

void PopupManager::displayPopupInfo(const std::string& pText) {
  // A popup that is already open keeps its text. This is why displayTutorialStory sets the text
  // itself when it turns a page.
  if (isShown()) return;
  setPopupShown(true);
  // The dimming is set on each opening, because displayPopupHypothese darkens the same image to
  // 0.5.
  if (popupBG != nullptr)
    if (auto* image = popupBG->getComponent<engine::ui::Image>()) image->color = {0.0f, 0.0f, 0.0f, 0.35f};
  // Over a level the cat stays in its corner of the board, behind the dimming: the popup's own
  // spot would put it on the board's clues and leave its corner an empty disc.
  if (ScreensManager* s = screens(); s == nullptr || !s->isLevelShown()) ICatScreens::get().moveToPopupCorner();
  if (popupInfo != nullptr) popupInfo->DisplayPopup(pText);
}

// The first matching case decides where the cat goes, with the menu corner as the last resort.
// Only the level case also hides the banner and resumes play.
void PopupManager::closePopup() {
  engine::logInfo("closePopup");
  setPopupShown(false);
  ScreensManager* s = screens();
  ICatScreens& cat = ICatScreens::get();
  if (s != nullptr && ScreensManager::isShown(s->achievScreen)) {
    cat.disappear();
    engine::logInfo("1");
  } else if (popupInfo != nullptr && ScreensManager::isShown(popupInfo->chestWonUI) && s != nullptr &&
             s->isQuickOptionShown()) {
    cat.moveToOptionsCenter();
    engine::logInfo("2");
  } else if (levelShown()) {
    cat.moveToBoardCorner();
    IAdsBridge::get().HidenBanner();
    ILevelPlay::instance->resume();
    engine::logInfo("3");
  } else {
    cat.moveToMenuCorner();
    engine::logInfo("4+++");
  }
}

// Puts the account panels away and, unlike closePopup, does not resume a level. The cat may still
// move, but only if the title menu, the achievements or the quick options are showing.
void PopupManager::closePopupWithoutShowingCat() {
  setPopupShown(false);
  if (popupInfo != nullptr)
    for (engine::GameObject* panel : {popupInfo->connexionPanel, popupInfo->connexionModule, popupInfo->registrationModule})
      if (ScreensManager::isShown(panel)) panel->setActive(false);
  ScreensManager* s = screens();
  if (s == nullptr) return;
  ICatScreens& cat = ICatScreens::get();
  // A title menu with the quick options open does not match here, so the cat can go to the options
  // centre in the last case instead.
  if (ScreensManager::isShown(s->titleMenu) && !s->isQuickOptionShown()) cat.moveToMenuCorner();
  else if (ScreensManager::isShown(s->achievScreen)) cat.disappear();
  else if (s->isQuickOptionShown()) cat.moveToOptionsCenter();
}

// Opening: hide everything, speak, then the dialogue's panel and buttons.
#define GRIDORA_OPEN(textValue)                   \
  if (popupInfo != nullptr) popupInfo->HideAll(); \
  displayPopupInfo(textValue)

bool PopupManager::displayPause(const std::string& pTitleKey) {
  if (popupInfo == nullptr) return false;
  // Comes before the panel and the button: the macro runs HideAll, which would hide the pause
  // module again and remove the action just bound.
  GRIDORA_OPEN(text(pTitleKey));
  showPanel(popupInfo->pauseModule);
  PopupInfo::bind(popupInfo->buttonCancel, [this] { ResumeGame(); });
  rebuildLayout();
  return true;
}

bool PopupManager::displayWinPopup(const std::string& pTitleKey) {
  if (popupInfo == nullptr) return false;
  engine::logInfo("displayWinPopup");
  GRIDORA_OPEN(text(pTitleKey));
  // Bound but hidden: the victory panel of the play screen offers the way on, so the popup
  // only says the words, above it.
  PopupInfo::bind(popupInfo->buttonOk, [this] { CloseWinPopup(); }, false);
  // Has to follow the opening, since HideAll returns the popup to its full size.
  popupInfo->setCompact(true);
  // The board is done: the cat comes to the victory's words, on the panel's corner.
  ICatScreens::get().moveToPopupCorner();
  // Opening switched the dimming on; it goes off again so that the victory panel behind is not
  // darkened.
  setActive(popupBG, false);
  rebuildLayout();
  return true;
}

// Closing comes first because closePopup picks the cat's place from the screen showing at that
// moment. Once quitGame has run, it would be judging a different screen.
void PopupManager::CloseWinPopup() {
  closePopup();
  if (ILevelPlay::instance != nullptr) ILevelPlay::instance->quitGame(true);
}

// The title is shown as given, not looked up by key. The panel is activated before its view is
// filled for the chest kind.
void PopupManager::displayChestScreen(int pChestKind, const std::string& pTitle) {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(pTitle);
  showPanel(popupInfo->chestWonUI);
  if (popupInfo->chestWonUI != nullptr)
    if (auto* view = popupInfo->chestWonUI->getComponent<IChestWonView>()) {
      view->Init(pChestKind);
      view->showChestAndCat();
    }
  playSound(SOUND_ID::JINGLE_POPUP_REWARD);
  PopupInfo::bind(popupInfo->buttonOk, [this] { closePopup(); });
  rebuildLayout();
}

// Uses the same panel as the chests, but fills it with a single named item through InitItem.
void PopupManager::displayRewardScreen(const std::string& pItemName, const std::string& pTitle) {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(pTitle);
  showPanel(popupInfo->chestWonUI);
  if (popupInfo->chestWonUI != nullptr)
    if (auto* view = popupInfo->chestWonUI->getComponent<IChestWonView>()) view->InitItem(pItemName);
  playSound(SOUND_ID::JINGLE_POPUP_REWARD);
  PopupInfo::bind(popupInfo->buttonOk, [this] { closePopup(); });
  rebuildLayout();
}

bool PopupManager::displayPopupHypothese(const std::string& pTextKey) {
  // Tested before anything is cleared: HideAll would otherwise strip an open dialogue of its
  // panels and buttons before displayPopupInfo turned the new one away.
  if (popupInfo == nullptr || isShown()) return false;
  GRIDORA_OPEN(text(pTextKey));
  // Only after the opening, which has just set the weaker 0.35.
  if (popupBG != nullptr)
    if (auto* image = popupBG->getComponent<engine::ui::Image>()) image->color = {0.0f, 0.0f, 0.0f, 0.5f};
  // Either answer closes the popup first, so a shown level is running again by the time it accepts
  // or cancels the hypothesis.
  PopupInfo::bind(popupInfo->buttonOk, [this] {
    closePopup();
    if (ILevelPlay::instance != nullptr) ILevelPlay::instance->acceptHypothesis();
  });
  PopupInfo::bind(popupInfo->buttonNo, [this] {
    closePopup();
    if (ILevelPlay::instance != nullptr) ILevelPlay::instance->cancelHypothesis();
  });
  rebuildLayout();
  return true;
}

void PopupManager::displayPopupConfirmCoins() {
  if (popupInfo == nullptr || isShown()) return;
  ScreensManager* s = screens();
  // Without a screen manager or shop the price reads 0 and OK merely closes the popup.
  IShopScreen* shopScreen = s != nullptr && s->shopScreen != nullptr ? s->shopScreen->getComponent<IShopScreen>() : nullptr;
  const int price = shopScreen != nullptr ? shopScreen->selectedItemPrice() : 0;
  // The price goes in as the text's parameter, so 50 is passed as "50".
  GRIDORA_OPEN(LanguageManager::Instance().getString("use_coins_validation", std::to_string(price)));
  PopupInfo::bind(popupInfo->buttonOk, [this, shopScreen] {
    closePopup();
    if (shopScreen != nullptr) shopScreen->buySelectedItem();
  });
  PopupInfo::bind(popupInfo->buttonNo, [this] { closePopup(); });
  rebuildLayout();
}

void PopupManager::displayPopupConfirmErasePainting() {
  if (popupInfo == nullptr || isShown()) return;
  GRIDORA_OPEN(text("erase_painting"));
  PopupInfo::bind(popupInfo->buttonOk, [this] {
    closePopup();
    // The selection screen is looked up when OK is pressed, not when the question opens, so no
    // pointer has to stay valid in between.
    ScreensManager* s = screens();
    if (s != nullptr && s->levelSelectionMenu != nullptr)
      if (auto* selection = s->levelSelectionMenu->getComponent<ILevelSelectionScreen>()) selection->restartCurrentPainting();
  });
  PopupInfo::bind(popupInfo->buttonNo, [this] { closePopup(); });
  rebuildLayout();
}

void PopupManager::displayPopupConfirmEraseSave() {
  if (popupInfo == nullptr || isShown()) return;
  GRIDORA_OPEN(text("accept_erase"));
  // No closePopup here, because acceptEraseSave closes the popup itself.
  PopupInfo::bind(popupInfo->buttonOk, [this] { acceptEraseSave(); });
  PopupInfo::bind(popupInfo->buttonNo, [this] { closePopup(); });
  rebuildLayout();
}

void PopupManager::displayReinitOldSave() {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(text("info_reinitOldSave"));
  PopupInfo::bind(popupInfo->buttonOk, [this] {
    ReimportSave();
    closePopup();
  });
  PopupInfo::bind(popupInfo->buttonCancel, [this] { closePopup(); });
  rebuildLayout();
}

// Needs both the profile and the stored settings; if either is missing it logs a warning and
// changes nothing. Otherwise the imported values are saved before the header's texts are updated.
void PopupManager::ReimportSave() {
  SaveManager* manager = SaveManager::Instance();
  if (manager == nullptr || !manager->playerInfo || manager->storedSettings() == nullptr) {
    engine::logWarning("ReimportSave: no profile or stored settings");
    return;
  }
  manager->playerInfo->InitOldSave(*manager->storedSettings());
  manager->Save();
  if (ScreensManager* s = screens())
    if (s->TopUI != nullptr) s->TopUI->updateTexts(true);
}

void PopupManager::displayBackup() {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN("Warning : only click OK if you are following Instruction from support");
  PopupInfo::bind(popupInfo->buttonCancel, [this] { closePopup(); });
  PopupInfo::bind(popupInfo->buttonOk, [] {
    if (SaveManager* manager = SaveManager::Instance()) manager->loadBackUp();
  });
  rebuildLayout();
}

void PopupManager::displayPopupInfoNotif(const std::string& pText) {
  if (popupInfo == nullptr) return;
  ScreensManager* s = screens();
  // Remembered at opening, so OK closes in the way that fits the place the message was opened
  // from.
  const bool fromOptions = s != nullptr && s->isQuickOptionShown();
  GRIDORA_OPEN(pText);
  PopupInfo::bind(popupInfo->buttonOk, [this, fromOptions] {
    if (fromOptions) closePopupWithoutShowingCat();
    else closePopup();
  });
  rebuildLayout();
}

void PopupManager::displayPopupInfoConnexion() {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(text("info_connectedgridora"));
  PopupInfo::bind(popupInfo->buttonOk, [this] { closePopupWithoutShowingCat(); });
  rebuildLayout();
}

void PopupManager::displayPopupConnexionPanel() {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(text("connexion_show"));
  showPanel(popupInfo->connexionPanel);
  // Cancel goes to the account screens and does not close the popup from here.
  PopupInfo::bind(popupInfo->buttonCancel, [] { IAccountScreens::get().cancelConnexion(); });
  rebuildLayout();
}

// Swaps the panel inside a popup that must already be open: displayPopupInfo is not called, so a
// closed popup stays closed and the title keeps its text. The words go to the cat instead.
void PopupManager::displayPopupEmailConnexion() {
  if (popupInfo == nullptr) return;
  popupInfo->HideAll();
  ICatScreens::get().say(text("connexion_show"), 0.0f);
  showPanel(popupInfo->connexionModule);
  PopupInfo::bind(popupInfo->buttonCancel, [] { IAccountScreens::get().cancelConnexion(); });
  rebuildLayout();
}

// Like the email connexion, this expects an open popup and only changes its panel and its Cancel
// action.
void PopupManager::displayPopupEmailRegistration() {
  if (popupInfo == nullptr) return;
  popupInfo->HideAll();
  showPanel(popupInfo->registrationModule);
  PopupInfo::bind(popupInfo->buttonCancel, [] { IAccountScreens::get().cancelConnexion(); });
  rebuildLayout();
}

void PopupManager::displayPopupResetPanel() {
  if (popupInfo == nullptr) return;
  popupInfo->HideAll();
  // Clears what the cat may still be saying from the email connexion step.
  ICatScreens::get().hideBubble();
  showPanel(popupInfo->resetModule);
  PopupInfo::bind(popupInfo->buttonCancel, [] { IAccountScreens::get().cancelConnexion(); });
  rebuildLayout();
}

void PopupManager::displayPopupTeam() {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(text("credits"));
  showPanel(popupInfo->teamPanel);
  PopupInfo::bind(popupInfo->buttonCancel, [this] { closeOptionPopup(); });
  rebuildLayout();
}

void PopupManager::displayPopupSupp() {
  if (popupInfo == nullptr) return;
  GRIDORA_OPEN(text("support"));
  showPanel(popupInfo->supportPanel);
  PopupInfo::bind(popupInfo->buttonCancel, [this] { closeOptionPopup(); });
  rebuildLayout();
}

// The list is built once and lives as long as the program, so the returned reference stays valid.
const std::vector<std::string>& PopupManager::thanksList() {
  static const std::vector<std::string> names = {"Ada Lin",     "Bruno Keller", "Chen Yu",    "Dana Moreau",
                                                 "Emil Novak",  "Fatima Haddad", "Gao Ming",  "Hana Sato",
                                                 "Ivo Petrov",  "Jia Wen",      "Kofi Mensah", "Lena Brandt"};
  return names;
}

void PopupManager::displayThanks() {
  std::string list;
  // The line break goes before each name except the first, so two names A and B give "A\nB"
  // without an empty line at either end.
  for (const std::string& name : thanksList()) list += (list.empty() ? "" : "\n") + name;
  if (popupInfo == nullptr) return;
  // Has to run before displayLabelAndText, which shows the label panel but clears nothing itself.
  popupInfo->HideAll();
  displayLabelAndText(text("thanks"), list);
  PopupInfo::bind(popupInfo->buttonCancel, [this] { closeOptionPopup(); });
  rebuildLayout();
}

// Shows one page of the story and lets OK lead to the next. Valid indices are 0 to 2; any other
// closes the popup and leaves tutorialIndex as it was.
void PopupManager::displayTutorialStory(int pIndex) {
  if (popupInfo == nullptr) return;
  const PlayerInfo* player = profile();
  const std::vector<std::string> texts = player != nullptr ? player->getAllTutorialString() : std::vector<std::string>{};
  constexpr int COUNT = 3;
  if (pIndex < 0 || pIndex >= COUNT) {
    closePopup();
    return;
  }
  tutorialIndex = pIndex;
  // The profile's own text is preferred. If it holds only two, index 2 falls back to the key
  // "tuto3", as the keys count from 1.
  const std::string shown = pIndex < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(pIndex)]
                                                                    : text("tuto" + std::to_string(pIndex + 1));
  popupInfo->HideAll();
  // Turning a page finds the popup open, and displayPopupInfo would then ignore the new text.
  if (isShown()) popupInfo->DisplayPopup(shown);
  else displayPopupInfo(shown);
  // Showing the next page clears this very button while its action is still running, so nothing
  // that uses the captured values may follow that call.
  PopupInfo::bind(popupInfo->buttonOk, [this, pIndex] {
    if (pIndex + 1 < COUNT) displayTutorialStory(pIndex + 1);
    else closePopup();
  });
  rebuildLayout();
}

#undef GRIDORA_OPEN

void PopupManager::acceptEraseSave() {
  // Any failure of the deletion is the account manager's to log; the popup closes regardless.
  IAccountScreens::get().deleteMySave();
  closePopup();
}

// The option menu is brought back first, so closePopup sees it when choosing the cat's place. The
// two panels are hidden by hand because closing only switches off the popup around them.
void PopupManager::closeOptionPopup() {
  if (ScreensManager* s = screens()) s->DisplayOptionMenu();
  closePopup();
  if (popupInfo != nullptr) {
    setActive(popupInfo->teamPanel, false);
    setActive(popupInfo->supportPanel, false);
  }
}

// The caller must clear the popup beforehand. The label is filled before the popup appears, and
// the title changes only if the popup was closed.
void PopupManager::displayLabelAndText(const std::string& pTitle, const std::string& pLabel) {
  if (popupInfo == nullptr) return;
  if (popupInfo->labelTextContent != nullptr) popupInfo->labelTextContent->text = pLabel;
  setActive(popupInfo->labelText, true);
  displayPopupInfo(pTitle);
  showPanel(popupInfo->labelText);
}

// With a level shown, closePopup resumes it once more, so ILevelPlay::resume has to bear being
// called twice in a row.
void PopupManager::ResumeGame() {
  if (ILevelPlay::instance != nullptr) {
    ILevelPlay::instance->resume();
    ILevelPlay::instance->showBoard();
  }
  ICatScreens::get().moveToBoardCorner();
  if (ScreensManager* s = screens())
    if (s->TopUI != nullptr) s->TopUI->DisplayGameUI();
  closePopup();
}

// The home screen comes first: closing the popup while the level was still showing would resume it
// and send the cat to the board.
bool PopupManager::QuitGame() {
  if (ScreensManager* s = screens()) s->DisplayHome();
  closePopup();
  return true;
}

// The level is resumed and its board shown before it restarts. The second closePopup puts the cat
// back in place after the restart, and its happy move follows half a second later.
void PopupManager::RestartGame() {
  ResumeGame();
  if (ILevelPlay::instance != nullptr) ILevelPlay::instance->Restart();
  closePopup();
  ICatScreens::get().hideBubble();
  engine::invokeAfter(this, 0.5, [] { ICatScreens::get().beHappyOnce(); });
}

void PopupManager::BackSelectionLevel() {
  closePopup();
  ScreensManager* s = screens();
  if (s == nullptr) return;
  // Only the fallback: a catalogue held by the gallery screen takes precedence.
  PaintingsSO* catalogue = s->currentPaintingSO;
  if (s->galleryMenu != nullptr)
    if (auto* gallery = s->galleryMenu->getComponent<IGallerySelectionScreen>())
      if (gallery->catalogue() != nullptr) catalogue = gallery->catalogue();
  s->DisplayLevelSelection(catalogue, 1, true, -1);
}

void PopupManager::DisplayChestsOnQuickOption() {
  ScreensManager* s = screens();
  if (s != nullptr) s->DisplayChests();
  closePopup();
  // After closePopup, which would otherwise have the last word on where the cat stands.
  ICatScreens::get().moveToOptionsCenter();
  engine::invokeAfter(this, 0.5, [] {
    // Everything is looked up again after the delay, since the screens may have changed or gone in
    // the meantime.
    ScreensManager* m = ScreensManager::InstanceOrNull();
    if (m == nullptr || m->quickOptions == nullptr || m->quickOptions->chestUI == nullptr) return;
    if (auto* chests = m->quickOptions->chestUI->getComponentInChildren<IChestList>()) chests->touchFirstChest();
  });
}

// The news popup is a separate object: isShown() does not see it, and opening it leaves the
// current dialogue untouched. The title is not used.
void PopupManager::displayPopupNews(const std::string& /*pTitle*/) { setActive(popupNews, true); }
void PopupManager::closePopupNews() { setActive(popupNews, false); }

void PopupManager::displayScreenShot() { engine::logInfo("display"); }

void PopupManager::HideAllPanels() {
  if (popupInfo != nullptr) popupInfo->HideAllPanels();
}

}  // namespace game
