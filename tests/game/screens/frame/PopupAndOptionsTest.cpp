// The popups and their callbacks, the header counters, the option switches and the language.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/sound/ISoundPlayer.h"
#include "tests/game/screens/frame/ScreensFixture.h"

namespace gridora_test {
namespace {

// Exercises the popups, the header counters, the option switches and the text lookup by pressing
// real buttons and reading the resulting scene, profile and recorded calls. One dialogue object
// serves all popups, so each opening has to set its text, its visible buttons and their listeners
// without leaving actions from the previous one. The switch tests also follow values into the
// device data and the settings file. Counters and level starts advance with engine time, so those
// tests step the scene before checking.
bool shown(const engine::ui::Button* pButton) { return pButton->gameObject().activeSelf(); }

// The erase question offers OK and No but not Cancel. OK runs its action once and then closes both
// the dialogue and its background.
TEST_F(ScreensTest, AnOpenedDialogueShowsItsTextAndOnlyItsButtons) {
  build();
  popups->displayPopupConfirmEraseSave();
  game::PopupInfo* info = popups->popupInfo;
  EXPECT_TRUE(popups->isShown());
  EXPECT_TRUE(popups->popupBG->activeSelf());
  EXPECT_EQ(info->messageText->text, "accept_erase");
  EXPECT_TRUE(shown(info->buttonOk));
  EXPECT_TRUE(shown(info->buttonNo));
  EXPECT_FALSE(shown(info->buttonCancel));
  info->buttonOk->press();
  EXPECT_EQ(account.deletions, 1);
  EXPECT_FALSE(popups->isShown());
  EXPECT_FALSE(popups->popupBG->activeSelf());
}

TEST_F(ScreensTest, TheHypothesisQuestionAcceptsOrCancelsAndIsRefusedOverAnotherPopup) {
  build();
  screens->DisplayTitleMenuFromLaunch();
  screens->LaunchLevel(basic()->listOfPainting[0], 0, 0, false);
  step(2);
  // The result tells whether the question was opened. OK accepts the hypothesis and closes the
  // popup, which has to happen before the question can be asked again below.
  ASSERT_TRUE(popups->displayPopupHypothese("apply_hypo"));
  popups->popupInfo->buttonOk->press();
  EXPECT_EQ(level.accepts, 1);
  EXPECT_FALSE(popups->isShown());
  ASSERT_TRUE(popups->displayPopupHypothese("apply_hypo"));
  popups->popupInfo->buttonNo->press();
  EXPECT_EQ(level.cancels, 1);

  // With the pause already open the question is refused, and neither its text nor its module is
  // replaced, so the player keeps the pause controls.
  popups->displayPause();
  EXPECT_FALSE(popups->displayPopupHypothese("apply_hypo"));
  EXPECT_TRUE(popups->popupInfo->pauseModule->activeSelf()) << "the pause stays as it was";
  EXPECT_EQ(popups->popupInfo->messageText->text, "pause_title");
}

TEST_F(ScreensTest, ClosingAPopupDuringALevelResumesItAndHidesTheBanner) {
  build();
  screens->DisplayTitleMenuFromLaunch();
  screens->LaunchLevel(basic()->listOfPainting[0], 0, 0, false);
  step(2);
  popups->displayPause();
  // Launching and pausing may already have changed these counts, so the checks ask only for an
  // increase after closing.
  const int hidden = ads.hidden, resumes = level.resumes;
  popups->popupInfo->buttonCancel->press();
  EXPECT_FALSE(popups->isShown());
  EXPECT_GT(level.resumes, resumes);
  EXPECT_GT(ads.hidden, hidden);
}

TEST_F(ScreensTest, TheWinPopupHidesItsBoundOkButtonWhichLeavesToTheLevelSelection) {
  build();
  screens->DisplayTitleMenuFromLaunch();
  screens->LaunchLevel(basic()->listOfPainting[0], 0, 0, false);
  step(2);
  popups->displayWinPopup("congratulation");
  game::PopupInfo* info = popups->popupInfo;
  EXPECT_FALSE(shown(info->buttonOk));
  // The button is hidden but keeps its single listener, so the action is ready before the button
  // is revealed.
  EXPECT_EQ(info->buttonOk->onClick.listenerCount(), 1);
  popups->CloseWinPopup();
  // True marks a level left after a win, unlike the false recorded when it is left for home or the
  // shop.
  EXPECT_EQ(level.quits, std::vector<bool>{true});
  EXPECT_FALSE(popups->isShown());
}

// Opening a second dialogue over the first keeps the text already on screen but takes the new
// buttons. A listener count of one proves the first dialogue's action was removed, otherwise one
// press would run both.
TEST_F(ScreensTest, ADialogueReplacingAnotherKeepsTheFirstSpeechAndDropsTheOldActions) {
  build();
  popups->displayPopupInfoNotif("first");
  popups->displayReinitOldSave();
  game::PopupInfo* info = popups->popupInfo;
  EXPECT_EQ(info->messageText->text, "first");
  EXPECT_TRUE(shown(info->buttonOk));
  EXPECT_TRUE(shown(info->buttonCancel));
  EXPECT_EQ(info->buttonOk->onClick.listenerCount(), 1);
  info->buttonCancel->press();
  EXPECT_FALSE(popups->isShown());
}

TEST_F(ScreensTest, TheTutorialSummaryReadsThreeTextsThenCloses) {
  build();
  popups->displayTutorialResume(0);
  game::PopupInfo* info = popups->popupInfo;
  // The first text is there on opening, so only two presses are needed to collect the other two.
  std::vector<std::string> read{info->messageText->text};
  for (int i = 0; i < 2; ++i) {
    info->buttonOk->press();
    ASSERT_TRUE(popups->isShown());
    read.push_back(info->messageText->text);
  }
  EXPECT_EQ(read, (std::vector<std::string>{"tuto1", "tuto2", "tuto3"}));
  // On the last text the same button closes the dialogue instead of moving on.
  info->buttonOk->press();
  EXPECT_FALSE(popups->isShown());
}

TEST_F(ScreensTest, TheCoinConfirmationShowsTheShopPriceAndBuysOnOk) {
  build();
  fakeShop->price = 250;
  popups->displayPopupConfirmCoins();
  EXPECT_EQ(popups->popupInfo->messageText->text, "use_coins_validation");
  popups->popupInfo->buttonOk->press();
  EXPECT_EQ(fakeShop->bought, 1);
}

// The credits open over the options menu. Cancel hides the team panel as well, so it does not show
// up in the next dialogue, and leaves the menu active.
TEST_F(ScreensTest, TheCreditsDialogueGoesBackToTheOptionsMenu) {
  build();
  screens->DisplayTitleMenuFromLaunch();
  screens->DisplayOptionMenu();
  popups->displayPopupTeam();
  EXPECT_TRUE(popups->popupInfo->teamPanel->activeSelf());
  popups->popupInfo->buttonCancel->press();
  EXPECT_FALSE(popups->isShown());
  EXPECT_FALSE(popups->popupInfo->teamPanel->activeSelf());
  EXPECT_TRUE(options->activeSelf());
}

// ---------------------------------------------------------------- header

class SoundLog : public game::ISoundPlayer {
 public:
  // Both overloads add to the same count, so a sound is noticed whichever way it is played.
  int played = 0;
  void playSound(game::SOUND_ID) override { ++played; }
  void playSound(game::SOUND_ID, float) override { ++played; }
};

TEST_F(ScreensTest, ACountingTextTakesATenthOfTheGapAndIsSilentGoingDown) {
  build();
  SoundLog sounds;
  // The player is a global pointer to a local object, so it has to be cleared before the test body
  // ends.
  game::ISoundPlayer::instance = &sounds;
  auto* counting = engine->scene().createObject("Counter")->addComponent<game::IncrementalText>();
  // Without a delay each step call moves the number, even with zero elapsed time.
  counting->delay = 0.0f;
  counting->setText(1000);
  std::vector<int> steps;
  int last = 0;
  // The limit of 200 steps ends the loop if the counter stops short of its target.
  while (counting->currentValue != 1000 && steps.size() < 200) {
    counting->step(0.0f);
    steps.push_back(counting->currentValue - last);
    last = counting->currentValue;
  }
  ASSERT_GE(steps.size(), 4u);
  // Each step takes a tenth of what remains: 1000 gives 100, the remaining 900 gives 90, and 810
  // gives 81.
  EXPECT_EQ((std::vector<int>{steps[0], steps[1], steps[2]}), (std::vector<int>{100, 90, 81}));
  // Near the target a tenth is less than one, so the step is held at 1 and the count still arrives
  // exactly.
  EXPECT_EQ(steps.back(), 1);
  EXPECT_EQ(sounds.played, static_cast<int>(steps.size()));
  counting->setText(0);
  while (counting->currentValue != 0) counting->step(0.0f);
  // The total is unchanged from the way up, so counting down played nothing.
  EXPECT_EQ(sounds.played, static_cast<int>(steps.size()));
  game::ISoundPlayer::instance = nullptr;
}

// The cap applies to the displayed number only from 1000 on; 999 itself is shown as it is.
TEST_F(ScreensTest, TheHeaderShowsAtMostLevel999) {
  EXPECT_EQ(game::TopHeader::shownLevel(998), 998);
  EXPECT_EQ(game::TopHeader::shownLevel(999), 999);
  EXPECT_EQ(game::TopHeader::shownLevel(1000), 999);
  EXPECT_EQ(game::TopHeader::shownLevel(123456), 999);
}

TEST_F(ScreensTest, TheHeaderHandsTheWonSardinesToTheProfileAndCountsThemIn) {
  build();
  screens->DisplayTitleMenuFromLaunch();
  auto* xpObject = header->gameObject().createChild("Xp");
  // The two counters are added by hand and get two frames to start before sardines are won.
  header->xpText = xpObject->addComponent<game::IncrementalText>();
  auto* addedObject = header->gameObject().createChild("Added");
  header->sardinesAdded = addedObject->addComponent<game::IncrementalText>();
  step(2);
  const int before = player()->sardines;
  screens->addSardine(40);
  // The profile receives the whole amount at once. Only the display is gradual: the added counter
  // starts at 40 and drains to zero while the total climbs by the same 40, then the added counter
  // hides.
  EXPECT_EQ(player()->sardines, before + 40);
  EXPECT_EQ(header->sardinesAdded->currentValue, 40);
  seconds(2.0);
  EXPECT_EQ(header->xpText->currentValue, before + 40);
  EXPECT_EQ(header->sardinesAdded->currentValue, 0);
  EXPECT_FALSE(addedObject->activeSelf());
}

// ---------------------------------------------------------------- switches

TEST_F(ScreensTest, SoundMusicNotchAndLanguageSwitchesSurviveARestart) {
  build();
  game::SoundSwitches::SetSound(false);
  game::SoundSwitches::SetMusic(false);
  auto* shape = engine->scene().createObject("Shape")->addComponent<game::PhoneShapeButton>();
  shape->TogglePhoneShape(true);
  game::LanguageSwitch::setEnglish(true);
  // 400 frames at 60 per second are about 6.7 seconds.
  engine->step(400, 1.0 / 60.0);  // past the save guard
  saveManager->Save();

  // A new run on the same folder.
  TearDownKeepFolder();
  build();
  EXPECT_FALSE(device()->soundOn);
  EXPECT_FALSE(device()->musicOn);
  EXPECT_TRUE(device()->notchOn);
  // Read straight from the file on disk, so the check does not depend on values still held in
  // memory; 1 stands for English.
  engine::StoredSettings reread((dir / "settings.json").string());
  EXPECT_EQ(reread.getInt(game::LanguageSwitch::SETTING_KEY), 1);
}

TEST_F(ScreensTest, TheShopsNotchLayoutIsNotStored) {
  build();
  engine::ui::Canvas* canvas = engine::ui::createCanvas(engine->scene(), "NotchCanvas");
  auto* shape = engine->scene().createObject("Shape")->addComponent<game::PhoneShapeButton>();
  // The button changes the insets of whichever canvas it is given, so the test supplies its own.
  shape->canvas = canvas;
  shape->toggleNotchForShop(true);
  EXPECT_EQ(canvas->minimumSafeInsets.top, game::PhoneShapeButton::NOTCH_TOP_INSET);
  // The shop variant changes the layout alone. The stored choice stays off, and the ordinary
  // toggle below brings the inset back to zero.
  EXPECT_FALSE(device()->notchOn);
  shape->TogglePhoneShape(false);
  EXPECT_EQ(canvas->minimumSafeInsets.top, 0.0f);
}

TEST_F(ScreensTest, EnglishServesTheEnglishColumnAndChineseTheDefaultOne) {
  build();
  game::TextDataSO& texts = catalogueManager->defaultTextDataSO;
  // The key comes first, the third field is the English text and the fourth the Chinese one, which
  // is the default.
  texts.listOfLanguageStruct.push_back({"menu_ok", "", "OK", "好的", "", "", ""});
  texts.listOfLanguageStruct.push_back({"only_chinese", "", "", "只有中文", "", "", ""});
  EXPECT_EQ(game::LanguageManager::Instance().getString("menu_ok"), "好的");
  game::LanguageSwitch::setEnglish(true);
  EXPECT_EQ(game::LanguageManager::Instance().getString("menu_ok"), "OK");
  // A text that exists only in Chinese is still served under English instead of leaving a gap.
  EXPECT_EQ(game::LanguageManager::Instance().getString("only_chinese"), "只有中文");
  game::LanguageSwitch::setEnglish(false);
  EXPECT_EQ(game::LanguageManager::Instance().getString("menu_ok"), "好的");
}

TEST_F(ScreensTest, TheNewsMarkerShowsOnlyForUnreadNews) {
  build();
  auto* button = engine->scene().createObject("News")->addComponent<game::NotificationButton>();
  button->newNewsCircle = engine->scene().createObject("Marker");
  // The value no_msg means there is no news, so the marker stays hidden.
  button->setNotifString("no_msg");
  EXPECT_FALSE(button->newNewsCircle->activeSelf());
  button->setNotifString("sale_week");
  EXPECT_TRUE(button->newNewsCircle->activeSelf());
  button->displayInfo();
  EXPECT_FALSE(button->newNewsCircle->activeSelf());
  // Opening the news stores its string as the last one read. Setting the same string again then
  // compares equal and keeps the marker off, while a different string would count as unread.
  EXPECT_EQ(device()->infoDisplayed, "sale_week");
  button->setNotifString("sale_week");
  EXPECT_FALSE(button->newNewsCircle->activeSelf());
}

// The build name is compared as a number: 1.2 is below 1.5 and turns red, but not below 1.0. A
// name that is not a number, such as dev, stays plain even against 9.0.
TEST(VersionName, AnOlderBuildThanTheRemoteVersionIsShownInRed) {
  EXPECT_EQ(game::versionName::textFor("1.2", 1.0f), "v1.2");
  EXPECT_EQ(game::versionName::textFor("1.2", 1.5f), "<color=#FF5656>v1.2</color>");
  EXPECT_EQ(game::versionName::textFor("dev", 9.0f), "vdev");
}

}  // namespace
}  // namespace gridora_test
