// The one information popup (PopupInfo: dimmed background, panels, OK / No / Cancel buttons
// rebound per dialogue) and PopupManager, which opens every dialogue on it and closes it again,
// putting the cat back where the current screen wants it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/screens/PlayPopupsHooks.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class PopupInfo : public engine::Component {
 public:
  engine::ui::Button* buttonOk = nullptr;
  engine::ui::Button* buttonNo = nullptr;
  engine::ui::Button* buttonCancel = nullptr;
  engine::GameObject* connexionPanel = nullptr;
  engine::GameObject* connexionModule = nullptr;
  engine::GameObject* supportPanel = nullptr;
  engine::GameObject* resetModule = nullptr;
  engine::GameObject* registrationModule = nullptr;
  engine::GameObject* pauseModule = nullptr;
  engine::GameObject* chestWonUI = nullptr;
  engine::GameObject* teamPanel = nullptr;
  engine::GameObject* labelText = nullptr;
  engine::ui::Text* labelTextContent = nullptr;
  std::vector<engine::GameObject*> littleBubbles;
  engine::ui::Toggle* blindToggle = nullptr;
  engine::ui::Toggle* soundToggle = nullptr;
  engine::ui::Toggle* musicToggle = nullptr;
  engine::ui::Toggle* recolorToggle = nullptr;
  // The dialogue's text on the popup itself, for when no cat avatar is there to say it.
  engine::ui::Text* messageText = nullptr;
  // The free place the cat takes beside the popup while it is shown.
  engine::GameObject* catSpot = nullptr;

  void HideAll();
  void HideAllPanels();
  void HideAllButtons();
  void DisplayPopup(const std::string& pText);
  void ResumeGame();
  void QuitGame();
  void RestartGame();

  // The compact look: only the message, in a band at the top of the screen, without dimming,
  // for a dialogue that leaves the screen below usable (the victory).
  void setCompact(bool pCompact);
  bool compact() const { return compact_; }

  // Shows a button with one action (the previous ones are removed).
  static void bind(engine::ui::Button* pButton, std::function<void()> pAction, bool pShown = true);

 protected:
  void awake() override;
  void onEnable() override;

 private:
  bool compact_ = false;
  engine::Vec2 fullSize_{}, fullPosition_{};
};

class PopupManager : public engine::Component, public IPlayPopups {
 public:
  PopupManager();
  ~PopupManager() override;

  inline static PopupManager* instance = nullptr;

  PopupInfo* popupInfo = nullptr;
  engine::GameObject* popupBG = nullptr;
  engine::GameObject* popupNews = nullptr;
  engine::ui::Toggle* newsToggle = nullptr;
  engine::GameObject* currentPopup = nullptr;
  // The tutorial summary being read (displayTutorialResume).
  int tutorialIndex = 0;

  engine::GameObject* getCurrentPopup() const { return currentPopup; }
  bool isShown() const;

  // Common steps.
  void displayPopupInfo(const std::string& pText);
  void closePopup() override;
  void closePopupWithoutShowingCat();

  // Dialogues.
  bool displayPause(const std::string& pTitleKey) override;
  void displayPause() { displayPause("pause_title"); }
  bool displayWinPopup(const std::string& pTitleKey) override;
  void CloseWinPopup();
  void displayChestScreen(int pChestKind, const std::string& pTitle);
  void displayRewardScreen(const std::string& pItemName, const std::string& pTitle);
  bool displayPopupHypothese(const std::string& pTextKey) override;
  void displayPopupConfirmCoins();
  void displayPopupConfirmErasePainting();
  void displayPopupConfirmEraseSave();
  void displayReinitOldSave();
  void displayBackup();
  void displayPopupInfoNotif(const std::string& pText);
  void displayPopupInfoConnexion();
  void displayPopupConnexionPanel();
  void displayPopupEmailConnexion();
  void displayPopupEmailRegistration();
  void displayPopupResetPanel();
  void displayPopupTeam();
  void displayPopupSupp();
  void displayThanks();
  void displayTutorialStory(int pIndex);
  void displayTutorialResume(int pIndex) { displayTutorialStory(pIndex); }

  // Other operations.
  void acceptEraseSave();
  void closeOptionPopup();
  void displayLabelAndText(const std::string& pTitle, const std::string& pLabel);
  void ResumeGame();
  bool QuitGame() override;
  void RestartGame();
  void BackSelectionLevel();
  void DisplayChestsOnQuickOption();
  void ReimportSave();
  void displayPopupNews(const std::string& pTitle);
  void closePopupNews();
  void displayScreenShot();
  void HideAllPanels();

  bool isPopupOpen() override { return isShown(); }

  // The names shown by the thanks dialogue.
  static const std::vector<std::string>& thanksList();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void rebuildLayout();
  void showPanel(engine::GameObject* pPanel);
  void setPopupShown(bool pShown);
};

}  // namespace game
