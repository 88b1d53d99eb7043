// Sound in the running game: a button's click reaches the audio backend, and each moment of play
// that has its own effect plays it.
#include <functional>
#include <vector>

#include "WiringScenario.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/screens/PopupManager.h"
#include "game/screens/TopHeader.h"
#include "game/services/SdkInterfaces.h"
#include "game/sound/SoundElement.h"
#include "game/sound/soundAndMusic.h"

namespace wiring {
namespace {

using game::SOUND_ID;

class SoundScenario : public WiringScenario {
 protected:
  void SetUp() override {
    WiringScenario::SetUp();
    if (IsSkipped()) return;
    // The music would fill the backend's output; the effects are what these tests listen to.
    device().musicOn = false;
  }
};

TEST_F(SoundScenario, AButtonPressPlaysItsClickThroughTheAudioBackend) {
  toTitle();
  seconds(1.0);
  hush();
  EXPECT_EQ(loudness(), 0.0f) << "nothing sounds before the press";

  tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 0.0);
  ASSERT_TRUE(soundsWithin(SOUND_ID::CLIC, 0.5));
  EXPECT_GT(loudness(), 0.01f) << "the click reaches the backend's samples";

  // With the effects switched off in the options, the same press is silent.
  hush();
  scene.screens->DisplayTitleMenu();
  seconds(1.5);
  game::SoundManager::Instance->setSoundActive(false);
  hush();
  tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 0.0);
  EXPECT_FALSE(soundsWithin(SOUND_ID::CLIC, 0.5));
  EXPECT_TRUE(scene.screens->galleryMenu->activeInHierarchy()) << "the press itself went through";
}

TEST_F(SoundScenario, EveryButtonOfTheBuiltSceneClicksAndTheOptionsHoldTheSoundSwitches) {
  for (engine::ui::Button* button : scene.canvas->gameObject().getComponentsInChildren<engine::ui::Button>(true))
    EXPECT_NE(button->gameObject().getComponent<game::SoundElement>(), nullptr) << button->gameObject().path();
  auto* options = scene.screens->optionsMenu->getComponentInChildren<game::soundAndMusic>(true);
  ASSERT_NE(options, nullptr);
  EXPECT_NE(options->soundToggle.get(), nullptr);
  EXPECT_NE(options->musicToggle.get(), nullptr);

  // The options' effects switch: off and on again by touch, stored in the device info.
  toTitle();
  scene.screens->DisplayOptionMenu();
  seconds(1.0);
  tap(options->soundToggle->gameObject().path(), 0.3);
  EXPECT_FALSE(device().soundOn);
  EXPECT_FALSE(game::SoundManager::Instance->isSoundActive());
  tap(options->soundToggle->gameObject().path(), 0.0);
  EXPECT_TRUE(soundsWithin(SOUND_ID::CLIC, 0.5));
  EXPECT_TRUE(device().soundOn);

  // A dialogue rebinds its buttons each time it opens; their click stays.
  game::PopupManager& popups = *game::PopupManager::instance;
  for (int time = 0; time < 2; ++time) {
    popups.displayPopupConfirmErasePainting();
    seconds(0.8);
    hush();
    tap(popups.popupInfo->buttonNo->gameObject().path(), 0.0);
    EXPECT_TRUE(soundsWithin(SOUND_ID::CLIC, 0.5)) << "opening " << time;
    seconds(0.8);
  }
}

// Each moment, played in order on one run of the game, and the effect it must start.
TEST_F(SoundScenario, EachMomentOfPlayPlaysItsEffect) {
  toTitle();
  const game::PaintingStructClass* painting = startFirstLevel();
  ASSERT_NE(painting, nullptr);
  game::Board& board = *scene.game->board;
  ASSERT_GE(board.listOfTogglePencils.size(), 2u);
  auto* customisation = dynamic_cast<game::CustomisationSO*>(scene.catalogue->customisationSO);
  ASSERT_NE(customisation, nullptr);

  // A hat the player can buy, and another one given to be equipped later.
  std::vector<const game::CommonItemClass*> hats;
  for (const auto& hat : customisation->listOfHats)
    if (hat->price > 0 && hat->levelUnlocked <= profile().level && !profile().IsTheItemUnlocked(hat.get()))
      hats.push_back(hat.get());
  ASSERT_GE(hats.size(), 1u);
  for (const auto& hat : customisation->listOfHats)
    if (hat.get() != hats[0] && hat->id > 0 && hat->price > 0 && hat->id != profile().hatCustoIndex && hats.size() < 2) hats.push_back(hat.get());
  ASSERT_EQ(hats.size(), 2u);

  struct Moment {
    const char* what;
    std::function<void()> act;
    SOUND_ID effect;
  };
  const std::vector<Moment> moments = {
      {"a pencil chosen by touch", [&] { tap(board.listOfTogglePencils[1]->gameObject().path(), 0.0); },
       SOUND_ID::SELECT_COLOR},
      {"the last cell painted wins the level",
       [&] {
         paintSolution(1);
         hush();
         paintSolution();
       },
       SOUND_ID::JINGLE},
      {"the level painted into its painting on the way back",
       [&] {
         // The victory panel shows a second after the win, its continue button three more later.
         seconds(4.5);
         ASSERT_TRUE(shown("Canvas/PlayScreen/WinInfoPanel/Panel/Continue_Bt"));
         tap("Canvas/PlayScreen/WinInfoPanel/Panel/Continue_Bt", 0.0);
       },
       SOUND_ID::PAINT_OVER},
      {"the finished painting's stars", [] {}, SOUND_ID::STAR},
      {"coins counted by the header",
       [&] {
         seconds(3.0);
         profile().AddCoins(400);
         scene.screens->TopUI->updateTexts(false);
       },
       SOUND_ID::INCREMENT_GOLD},
      {"an item bought in the shop",
       [&] {
         profile().AddCoins(100000);
         scene.screens->DisplayCustoShop();
         seconds(1.0);
         game::CustomisationShopScreen* shop = game::CustomisationShopScreen::Instance;
         ASSERT_NE(shop, nullptr);
         profile().Unlock(*hats[1]);
         shop->SelectItem(hats[0], nullptr);
         seconds(0.5);
         hush();
         tap(shop->buyButton->path(), 0.0);
       },
       SOUND_ID::JINGLE_ITEM},
      {"an owned item equipped",
       [&] {
         game::CustomisationShopScreen* shop = game::CustomisationShopScreen::Instance;
         shop->SelectItem(hats[1], nullptr);
         seconds(0.5);
         hush();
         tap(shop->selectButton->path(), 0.0);
       },
       SOUND_ID::JINGLE_EQUIP},
      {"a chest won", [&] { scene.screens->showWonChest(1, "chest"); }, SOUND_ID::JINGLE_POPUP_REWARD},
  };
  for (const Moment& m : moments) {
    hush();
    m.act();
    // A hidden video may hold the screen for its time after the victory.
    EXPECT_TRUE(soundsWithin(m.effect, 2.0 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS)) << m.what << " plays " << game::soundIdName(m.effect);
  }
  EXPECT_EQ(profile().hatCustoIndex, hats[1]->id);
}

}  // namespace
}  // namespace wiring
