// The language of the menu scene as the game builds it: a first start follows the system's
// language where it is English or Chinese (Chinese otherwise), a stored choice wins over it, and
// a switch in the options reaches the statistics and achievements texts too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/screens/Options.h"
#include "tests/support/GameScenario.h"

namespace {

// The locale variables the program reads its system language from.
constexpr const char* LOCALE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class LanguageScenario : public gridora_test::GameScenario {
 protected:
  LanguageScenario() : GameScenario("language") {}
  bool startsAtOnce() const override { return false; }

  void SetUp() override {
    for (const char* name : LOCALE_VARIABLES) {
      const char* value = std::getenv(name);
      if (value != nullptr) savedLocale_.emplace_back(name, value);
    }
    GameScenario::SetUp();
  }
  void TearDown() override {
    GameScenario::TearDown();
    game::LanguageSwitch::setEnglish(false);
    for (const char* name : LOCALE_VARIABLES) unsetenv(name);
    for (const auto& [name, value] : savedLocale_) setenv(name.c_str(), value.c_str(), 1);
  }

  // Starts the game over a new data folder with the given stored settings.
  void start(const std::string& pSystemLanguage, const std::string& pSettings) {
    stop();
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    // Past the tutorial, through the older version's stored settings.
    std::ofstream(dataFolder() / "settings.json")
        << "{" << pSettings << (pSettings.empty() ? "" : ",") << "\"tutoState\":{\"i\":5}}";
    restart(pSystemLanguage);
  }
  // Starts the game again over the same data folder, on a system that speaks pSystemLanguage.
  void restart(const std::string& pSystemLanguage) {
    stop();
    for (const char* name : LOCALE_VARIABLES) unsetenv(name);
    if (!pSystemLanguage.empty()) setenv("LANG", pSystemLanguage.c_str(), 1);
    GameScenario::start();
    seconds(0.5);
  }
  void tap(const std::string& pPath) { GameScenario::tap(pPath, 1.0); }
  std::string textOf(const char* pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    engine::ui::Text* t = o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
    return t != nullptr ? t->text : "<no text at " + std::string(pPath) + ">";
  }

  std::vector<std::pair<std::string, std::string>> savedLocale_;
};

TEST_F(LanguageScenario, AFirstStartSpeaksTheSystemsLanguageWhenEnglishOrChineseAndKeepsAStoredChoice) {
  struct Case {
    const char* system;
    std::string stored;
    bool english;
  };
  const Case cases[] = {
      {"en", "", true},
      {"zh", "", false},
      {"fr", "", false},
      {"", "", false},
      {"en", "\"gridora_language_english\":{\"i\":0}", false},
      {"zh", "\"gridora_language_english\":{\"i\":1}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " / " + c.stored);
    start(c.system, c.stored);
    EXPECT_EQ(game::LanguageSwitch::isEnglish(), c.english);
    tap("Canvas/LaunchScreen");
    EXPECT_EQ(textOf("Canvas/BottomBar/StatsButton/Label"), c.english ? "Statistics" : "统计");
    // The choice made on the first start stays when the system changes its mind.
    restart(c.english ? "zh" : "en");
    EXPECT_EQ(game::LanguageSwitch::isEnglish(), c.english);
  }
}

TEST_F(LanguageScenario, SwitchingToEnglishReachesTheStatisticsAndAchievements) {
  start("zh", "");
  tap("Canvas/LaunchScreen");
  tap("Canvas/BottomBar/StatsButton");
  EXPECT_EQ(textOf("Canvas/Statistics/Title"), "统计");
  tap("Canvas/BottomBar/OptionsButton");
  tap("Canvas/OptionsMenu/Area/Panel/List/Language/English");
  ASSERT_TRUE(game::LanguageSwitch::isEnglish());
  tap("Canvas/BottomBar/StatsButton");
  EXPECT_EQ(textOf("Canvas/Statistics/Title"), "Statistics");
  EXPECT_EQ(textOf("Canvas/Statistics/Header/AchievementsCaption"), "Achievements");
  tap("Canvas/Statistics/Header/AchievementsButton");
  EXPECT_EQ(textOf("Canvas/Achievements/Title"), "Achievements");
}

TEST(SystemLanguage, TheLanguageCodeOfALocaleValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh"}, {"en_GB.UTF-8", "en"}, {"en", "en"}, {"fr:en", "fr"}, {"C.UTF-8", ""},
      {"POSIX", ""},         {"", ""},              {"x", ""},   {"de_DE@euro", "de"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(engine::languageOfLocale(locale), code) << locale;
}

}  // namespace
