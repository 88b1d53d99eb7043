// The wardrobe's kit stand with the kit the makers' server offers: its name, description and
// season line are in the language chosen in the options, whether English was chosen before the
// kit arrived (a stored choice) or after.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/companion/ItemManager.h"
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

  // The game over the content server with the stored language, past the tutorial, on the
  // title once the downloads are done.
  void startOnTitle(bool pEnglish) {
    ASSERT_TRUE(server.start(server.config(gridora_test::committedContent())));
    run_.storeSettings([&](engine::StoredSettings& pSettings) {
      pSettings.setString(game::ServerSettings::KEY_SERVER_ADDRESS, server.address());
      pSettings.setInt("gridora_language_english", pEnglish ? 1 : 0);
    });
    start();
    run_.skipTutorial();
    toTitle();
    // The kit list's answer starts the kit's download a frame later: waited for until the web
    // is quiet and the item manager has installed what came.
    ASSERT_TRUE(run_.settleWeb());
    ASSERT_TRUE(run_.runUntil([] { return game::ItemManager::Instance() == nullptr || !game::ItemManager::Instance()->isBusy(); }));
    if (shown("Canvas/PopupNews")) tap("Canvas/PopupNews/Panel/Close", 1.0);
  }
  // The stand shows the served kit's texts as the current language has them, none a raw key.
  void expectStandTexts(game::KatKitStand& pStand) {
    ASSERT_TRUE(pStand.currentKatKit) << "the served kit did not arrive";
    const std::string kit = pStand.currentKatKit->name;
    struct Row {
      engine::ui::Text* text;
      std::string key;
    };
    for (const Row& row : {Row{pStand.nameText, kit}, Row{pStand.descriptionText, kit + "_description"},
                           Row{pStand.datelimitText, kit + "_datelimit"}}) {
      ASSERT_NE(row.text, nullptr) << row.key;
      EXPECT_EQ(row.text->text, text(row.key));
      EXPECT_NE(row.text->text, row.key) << "a raw text key";
    }
  }
};

TEST_F(WardrobeLanguageScenario, TheKitStandSpeaksEnglishChosenBeforeTheKitArrived) {
  startOnTitle(true);
  openWardrobe();
  game::KatKitStand* kitStand = stand();
  ASSERT_NE(kitStand, nullptr);
  expectStandTexts(*kitStand);
}

TEST_F(WardrobeLanguageScenario, TheKitStandSpeaksEnglishChosenAfterTheKitArrived) {
  startOnTitle(false);
  openWardrobe();
  game::KatKitStand* kitStand = stand();
  ASSERT_NE(kitStand, nullptr);
  expectStandTexts(*kitStand);
  const std::string chineseName = kitStand->nameText->text;

  tap("Canvas/BottomBar/OptionsButton", 1.0);
  tap("Canvas/OptionsMenu/Area/Panel/List/Language/English", 1.0);
  ASSERT_TRUE(game::LanguageSwitch::isEnglish());
  openWardrobe();
  ASSERT_EQ(stand(), kitStand);
  expectStandTexts(*kitStand);
  EXPECT_NE(kitStand->nameText->text, chineseName) << "the served kit has no English name";
}

}  // namespace
