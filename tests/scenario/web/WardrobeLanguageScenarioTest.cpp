// The wardrobe's kit stand with the kit the makers' server offers: its name, description and
// season line are in the language chosen in the options, also when it is chosen after the kit
// arrived.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/companion/KatKit.h"
#include "game/companion/KatKitStand.h"
#include "game/screens/Options.h"
#include "tests/support/ContentServerRun.h"
#include "tests/support/GameScenario.h"
#include "tests/support/ServerAddressSwap.h"

namespace {

class WardrobeLanguageScenario : public gridora_test::GameScenario {
 protected:
  WardrobeLanguageScenario() : GameScenario("wardrobe-language") {}
  bool startsAtOnce() const override { return false; }
  void TearDown() override {
    GameScenario::TearDown();
    game::LanguageSwitch::setEnglish(false);
  }

  game::KatKitStand* stand() {
    for (auto* s : engine->scene().root().getComponentsInChildren<game::KatKitStand>(true)) return s;
    return nullptr;
  }
  static std::string text(const std::string& pKey) { return game::LanguageManager::Instance().getString(pKey); }
  void openWardrobe() {
    tap("Canvas/BottomBar/ShopButton", 1.0);
    tap("Canvas/ShopScreen/ShopTitle/CustoEntry", 1.0);
  }

  gridora_test::ServerAddressSwap address;
  gridora_test::ContentServerRun server;
};

TEST_F(WardrobeLanguageScenario, TheKitStandSpeaksTheLanguageChosenAfterTheKitArrived) {
  ASSERT_TRUE(server.start(server.config(gridora_test::committedContent())));
  run_.storeSettings([&](engine::StoredSettings& pSettings) {
    pSettings.setString(game::ServerSettings::KEY_SERVER_ADDRESS, server.address());
    pSettings.setInt("gridora_language_english", 0);
  });
  start();
  run_.skipTutorial();
  toTitle();
  ASSERT_TRUE(run_.runUntil([&] { return run_.web().pending() == 0; }));
  seconds(1.0);
  if (shown("Canvas/PopupNews")) tap("Canvas/PopupNews/Panel/Close", 1.0);

  openWardrobe();
  game::KatKitStand* kitStand = stand();
  ASSERT_NE(kitStand, nullptr);
  ASSERT_TRUE(kitStand->currentKatKit) << "the served kit did not arrive";
  ASSERT_NE(kitStand->nameText, nullptr);
  ASSERT_NE(kitStand->descriptionText, nullptr);
  const std::string kit = kitStand->currentKatKit->name;
  const std::string chineseName = text(kit);
  EXPECT_EQ(kitStand->nameText->text, chineseName);

  tap("Canvas/BottomBar/OptionsButton", 1.0);
  tap("Canvas/OptionsMenu/Area/Panel/List/Language/English", 1.0);
  ASSERT_TRUE(game::LanguageSwitch::isEnglish());
  openWardrobe();
  ASSERT_EQ(stand(), kitStand);
  EXPECT_NE(text(kit), chineseName) << "the served kit has no English name";
  EXPECT_EQ(kitStand->nameText->text, text(kit));
  EXPECT_EQ(kitStand->descriptionText->text, text(kit + "_description"));
  if (kitStand->datelimitText != nullptr) {
    EXPECT_EQ(kitStand->datelimitText->text, text(kit + "_datelimit"));
  }
}

}  // namespace
