// The smaller mends in the running game: restarting a painting asks first, the colour-blind
// switch redraws the board at once, back from the statistics details, the pencils' entrance and
// the background colours on the play bar, year and weekly names for any year, the old-player
// welcome's figures, and old year progress keeping its stars.
#include <string>

#include "WiringScenario.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/Statistics.h"
#include "game/services/Accounts.h"
#include "game/services/SdkInterfaces.h"

namespace wiring {
namespace {

// Drawn whenever the board is (a paused board may be hidden as a whole): active, picture on.
bool visible(const engine::GameObject* pObject) {
  if (pObject == nullptr || !pObject->activeSelf()) return false;
  const auto* image = pObject->getComponent<engine::ui::Image>();
  return image == nullptr || image->enabled();
}

bool catSays(const std::string& pText) {
  const game::CatAvatar* cat = game::CatAvatar::Instance;
  return cat != nullptr && cat->bubbleTxt != nullptr && cat->bubbleTxt->isShown() && cat->bubbleTxt->text() == pText;
}
std::string text(const char* pKey) { return game::LanguageManager::Instance().getString(pKey); }

class SmallMends : public WiringScenario {
 protected:
  // From the title: the first basic painting won, back on its level selection.
  const game::PaintingStructClass* winFirstPainting() {
    toTitle();
    const game::PaintingStructClass* painting = startFirstLevel();
    if (painting == nullptr) return nullptr;
    paintSolution();
    seconds(4.5);
    // Continuing plays the hidden video first, which holds the screen while it runs.
    tap(gridora_test::VICTORY_CONTINUE_BUTTON, 2.5 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS);
    return painting;
  }
  game::PaintingsSO& basic() { return *device().basicPaintingSo; }
};

TEST_F(SmallMends, RestartingAPaintingAsksFirstAndOnlyOkWipesIt) {
  const game::PaintingStructClass* painting = winFirstPainting();
  ASSERT_NE(painting, nullptr);
  ASSERT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
  const int levelIndex = painting->levelsStruct[0].id - 1;
  const int time = basic().GetPaintingSaveData()->GetLevelTime(levelIndex);
  ASSERT_GE(time, 0);
  auto* selection = scene.screens->levelSelectionMenu->getComponent<game::LevelSelection>();
  ASSERT_NE(selection->buttonRestartpainting, nullptr);
  const std::string restart = selection->buttonRestartpainting->gameObject().path();
  ASSERT_TRUE(shown(restart));
  game::PopupInfo& popup = *game::PopupManager::instance->popupInfo;

  tap(restart, 0.8);
  EXPECT_TRUE(game::PopupManager::instance->isShown());
  const engine::ui::Text* message = popup.messageText;
  EXPECT_TRUE(catSays(text("erase_painting")) ||
              (message != nullptr && message->gameObject().activeInHierarchy() && message->text == text("erase_painting")));
  EXPECT_EQ(basic().GetPaintingSaveData()->GetLevelTime(levelIndex), time) << "nothing is wiped before the answer";

  tap(popup.buttonNo->gameObject().path(), 0.8);
  EXPECT_FALSE(game::PopupManager::instance->isShown());
  EXPECT_EQ(basic().GetPaintingSaveData()->GetLevelTime(levelIndex), time);
  EXPECT_EQ(basic().getStars(*painting), 3);

  tap(restart, 0.8);
  tap(popup.buttonOk->gameObject().path(), 1.5);
  EXPECT_FALSE(game::PopupManager::instance->isShown());
  EXPECT_EQ(basic().GetPaintingSaveData()->GetLevelTime(levelIndex), -1);
  EXPECT_EQ(basic().getStars(*painting), 0);
  EXPECT_TRUE(basic().GetPaintingSaveData()->HasDonePaintingOnce(painting->id - 1)) << "the done-once flag stays";
}

TEST_F(SmallMends, TheColourBlindSwitchOfThePauseDialogueAndOfTheQuickPanelRedrawsTheBoardAtOnce) {
  toTitle();
  ASSERT_NE(startFirstLevel(), nullptr);
  ASSERT_FALSE(profile().colorBlind);
  game::Board& board = *scene.game->board;
  paintSolution(3);
  game::Slot* coloured = nullptr;
  for (int y = 0; y < board.numberOfLines && coloured == nullptr; ++y)
    for (int x = 0; x < board.numberOfColumns && coloured == nullptr; ++x)
      if (board.getSlot(y, x)->isFull()) coloured = board.getSlot(y, x);
  ASSERT_NE(coloured, nullptr);
  auto patternsShown = [&] {
    bool pencils = true;
    for (const game::pencilToggleManager* p : board.listOfTogglePencils)
      pencils = pencils && visible(p->colorBlindImage);
    return visible(coloured->blindSprite) && pencils;
  };
  EXPECT_FALSE(visible(coloured->blindSprite));

  // The pause dialogue's switch.
  tap("Canvas/PlayScreen/TopUI/Pause_Bt", 0.8);
  game::PopupInfo& popup = *game::PopupManager::instance->popupInfo;
  ASSERT_TRUE(popup.blindToggle->gameObject().activeInHierarchy());
  tap(popup.blindToggle->gameObject().path(), 0.3);
  EXPECT_TRUE(profile().colorBlind);
  EXPECT_TRUE(patternsShown()) << "the cells and pencils show their patterns while the dialogue is open";
  tap(popup.blindToggle->gameObject().path(), 0.3);
  EXPECT_FALSE(visible(coloured->blindSprite));
  EXPECT_FALSE(profile().colorBlind);
  tap(popup.buttonCancel->gameObject().path(), 0.8);
  ASSERT_FALSE(game::PopupManager::instance->isShown());

  // The quick panel's settings over the level.
  scene.screens->DisplayOption();
  seconds(0.8);
  auto* options = scene.screens->quickOptions;
  ASSERT_NE(options, nullptr);
  options->DisplayOptionContent();
  seconds(0.5);
  ASSERT_TRUE(options->blindToggle->gameObject().activeInHierarchy());
  tap(options->blindToggle->gameObject().path(), 0.3);
  EXPECT_TRUE(profile().colorBlind);
  EXPECT_TRUE(patternsShown());
}

TEST_F(SmallMends, BackFromTheStatisticsDetailsReturnsToTheSummary) {
  toTitle();
  tap("Canvas/TitleScreen/Area/Buttons/StatsButton", 1.0);
  if (!scene.screens->statScreen->activeInHierarchy()) {
    scene.screens->displayStatMenu();
    seconds(0.5);
  }
  ASSERT_TRUE(scene.screens->statScreen->activeInHierarchy());
  auto* stats = scene.screens->statScreen->getComponent<game::StatScreen>();
  const std::string details = stats->footer->find("DetailsButton")->path();
  const std::string back = scene.screens->statScreen->find("Back")->path();

  // The title's back button, then the back key: each time to the summary, then to the title.
  for (const bool byKey : {false, true}) {
    tap(details, 0.6);
    ASSERT_TRUE(stats->details->activeInHierarchy());
    EXPECT_FALSE(stats->header->activeSelf());
    if (byKey) key("back", 0.6);
    else tap(back, 0.6);
    EXPECT_TRUE(scene.screens->statScreen->activeInHierarchy()) << (byKey ? "key" : "button");
    EXPECT_FALSE(stats->details->activeSelf());
    EXPECT_TRUE(stats->header->activeSelf());
    EXPECT_TRUE(stats->footer->activeSelf());
  }
  tap(back, 1.0);
  EXPECT_FALSE(scene.screens->statScreen->activeInHierarchy());
  EXPECT_TRUE(shown("Canvas/TitleScreen"));
}

TEST_F(SmallMends, ThePencilsGrowInSelectingTheirColoursAndThePlayBarStepsTheBackground) {
  toTitle();
  ASSERT_TRUE(gridora_test::openFirstGallery(run_));
  const game::PaintingStructClass* painting = gridora_test::launchFirstPaintingLevel(run_);
  ASSERT_NE(painting, nullptr);
  game::Board& board = *scene.game->board;
  ASSERT_GE(board.listOfTogglePencils.size(), 2u);
  const std::size_t last = board.listOfTogglePencils.size() - 1;
  // The last pencil lands first, and its colour is the one painted while it is shown selected.
  EXPECT_LT(board.listOfTogglePencils[0]->gameObject().transform().localScale.x, 0.5f);
  gridora_test::waitForPencils(run_);
  seconds(0.3);
  EXPECT_EQ(scene.game->currentColorIndex, 0);
  EXPECT_TRUE(board.listOfTogglePencils[0]->isOn());
  EXPECT_FALSE(board.listOfTogglePencils[last]->isOn());

  // A pencil chosen while the others are still landing stays the colour painted.
  scene.screens->LaunchLevel(*painting, 0, 0.0f, false);
  seconds(2.1 - 0.5 * static_cast<double>(last) + 0.35);
  ASSERT_GE(board.listOfTogglePencils[last]->gameObject().transform().localScale.x, 0.999f);
  tap(board.listOfTogglePencils[last]->gameObject().path(), 3.0);
  EXPECT_EQ(scene.game->currentColorIndex, static_cast<int>(last));
  EXPECT_TRUE(board.listOfTogglePencils[last]->isOn());
  EXPECT_FALSE(board.listOfTogglePencils[0]->isOn());

  // The play bar's background button steps the colour cycle and keeps the choice.
  const int before = device().backgroundIndex;
  const game::Color colourBefore = board.cameraBackgroundColor();
  tap("Canvas/PlayScreen/TopUI/Background_Bt", 0.3);
  EXPECT_EQ(device().backgroundIndex, (before + 1) % static_cast<int>(board.backgroundColors.size()));
  EXPECT_FALSE(board.cameraBackgroundColor() == colourBefore);
}

TEST_F(SmallMends, YearAndWeeklyPaintingsAreNamedForAnyYearTheServerCounts) {
  toTitle();
  // Year 13 is 2026; 7986 is the last year the week check accepts.
  for (const int year : {1, 8, 9, 13, 7986})
    for (const int week : {1, 52}) {
      const std::string name = game::Painting::yearPaintingName(year, week);
      EXPECT_EQ(name.find("_"), std::string::npos) << name;
      EXPECT_NE(name.find(std::to_string(2013 + year)), std::string::npos) << name;
      EXPECT_NE(name.find(std::to_string(week)), std::string::npos) << name;
    }
  // The weekly painting's name follows the profile's year and week.
  profile().currentYear = 13;
  device().currentDorvelWeek = 20;
  game::PaintingStructClass weekly;
  weekly.id = 1;
  const std::string name = game::Painting::paintingName(*device().dorvelPaintingSo, weekly);
  EXPECT_EQ(name, game::Painting::yearPaintingName(13, 20));
  EXPECT_NE(name.find("2026"), std::string::npos) << name;
}

TEST_F(SmallMends, TheAccountFormsTakeWhatIsTypedAndAnswerThroughTheCat) {
  toTitle();
  game::PopupManager& popups = *game::PopupManager::instance;
  game::PopupInfo& popup = *popups.popupInfo;
  // The options menu's account button opens the choice between signing in and registering.
  scene.screens->DisplayOptionMenu();
  seconds(1.0);
  engine::GameObject* connect = scene.screens->optionsMenu->find("Area/Panel/ConnexionButton");
  ASSERT_NE(connect, nullptr);
  tap(connect->path(), 0.8);
  ASSERT_TRUE(popup.connexionPanel->activeInHierarchy());

  // Sign in: an empty password is refused through the cat; typed in, the form is complete.
  tap(popup.connexionPanel->find("SignInButton")->path(), 0.8);
  ASSERT_TRUE(popup.connexionModule->activeInHierarchy());
  auto* signIn = popup.connexionModule->getComponent<game::ConnexionModule>();
  ASSERT_NE(signIn, nullptr);
  const std::string email = popup.connexionModule->find("Email")->path();
  const std::string password = popup.connexionModule->find("Password")->path();
  run_.schedule("at 0.05 tap @" + email + "\nat 0.3 type cat@example.com\n");
  seconds(0.6);
  EXPECT_EQ(signIn->email, "cat@example.com");
  // The popup's OK sends the form.
  ASSERT_TRUE(popup.buttonOk->gameObject().activeInHierarchy());
  tap(popup.buttonOk->gameObject().path(), 0.3);
  EXPECT_TRUE(catSays(text("complete_allfields")));
  // The password shows masked; a backspace takes the last character back.
  run_.schedule("at 0.05 tap @" + password + "\nat 0.3 type secret7\nat 0.5 key backspace\n");
  seconds(0.8);
  EXPECT_EQ(signIn->password, "secret");
  const auto* typed = popup.connexionModule->find("Password/Text")->getComponent<engine::ui::Text>();
  EXPECT_EQ(typed->text.find("secret"), std::string::npos) << typed->text;
  EXPECT_TRUE(signIn->connectWithMailPassword());

  // Registration, from the choice again: the passwords are compared as they are typed, and the
  // policy must be accepted.
  tap(popup.buttonCancel->gameObject().path(), 0.8);
  tap(connect->path(), 0.8);
  tap(popup.connexionPanel->find("RegisterButton")->path(), 0.8);
  ASSERT_TRUE(popup.registrationModule->activeInHierarchy());
  auto* form = popup.registrationModule->getComponent<game::RegistrationModule>();
  ASSERT_NE(form, nullptr);
  auto typeInto = [&](const char* pField, const std::string& pText) {
    run_.schedule("at 0.05 tap @" + popup.registrationModule->find(pField)->path() + "\nat 0.3 type " + pText + "\n");
    seconds(0.6);
  };
  typeInto("Username", "Mewlor");
  typeInto("Email", "cat@example.com");
  typeInto("Password1", "whiskers");
  typeInto("Password2", "whisker");
  EXPECT_TRUE(catSays(text("password_notmatch")));
  EXPECT_FALSE(form->registrationButton->interactable);
  run_.schedule("at 0.05 tap @" + popup.registrationModule->find("Password2")->path() + "\nat 0.3 type s\n");
  seconds(0.6);
  EXPECT_TRUE(catSays(text("password_match")));
  EXPECT_TRUE(form->registrationButton->interactable);
  const std::string registration = popup.buttonOk->gameObject().path();
  tap(registration, 0.3);
  EXPECT_TRUE(catSays(text("accept_policy")));
  tap(popup.registrationModule->find("Policy/PolicyToggle")->path(), 0.3);
  EXPECT_TRUE(form->userPolicyToggle->isOn());
  EXPECT_EQ(form->mailUsername, "Mewlor");
  EXPECT_EQ(form->email, "cat@example.com");
  EXPECT_TRUE(form->RegisterWithMailPassword());
  // Closed, the form leaves OK usable for the next dialogue.
  typeInto("Password2", "x");
  EXPECT_FALSE(popup.buttonOk->interactable);
  tap(popup.buttonCancel->gameObject().path(), 0.8);
  EXPECT_TRUE(popup.buttonOk->interactable);
}

// The older version's settings are read on the very first start, before the scene exists.
class OldPlayer : public SmallMends {
 protected:
  bool startsAtOnce() const override { return false; }
};

TEST_F(OldPlayer, TheWelcomeShowsTheSardinesAndTheGiftAndOldYearProgressKeepsItsStars) {
  run_.storeSettings([](engine::StoredSettings& s) {
    s.setInt("sardines", 12345);
    s.setInt("tutoState", 6);
    // Year 1: the nine levels of week 1.
    s.setString("dorvelSeasonLevels_0", "1_1-1_2-1_3-1_4-1_5-1_6-1_7-1_8-1_9");
  });
  start();
  ASSERT_TRUE(profile().oldPlayer);
  toTitle();
  seconds(1.5);
  const game::CatAvatar* cat = game::CatAvatar::Instance;
  ASSERT_NE(cat, nullptr);
  ASSERT_TRUE(cat->bubbleTxt->isShown());
  const std::string said = cat->bubbleTxt->text();
  EXPECT_NE(said.find("12345"), std::string::npos) << said;
  EXPECT_NE(said.find("12 "), std::string::npos) << said;
  EXPECT_EQ(said.find('@'), std::string::npos) << said;
  EXPECT_EQ(said.find('{'), std::string::npos) << said;

  // The year gallery's first painting: three stars then, three stars now, on its real board.
  game::PaintingsSO& years = *device().yearsPaintingSo;
  ASSERT_GT(years.GetNumberOfPainting(), 0);
  EXPECT_EQ(years.getStars(years.listOfPainting[0]), 3);
  EXPECT_TRUE(years.GetPaintingSaveData()->HasDonePaintingOnce(0));
}

}  // namespace
}  // namespace wiring
