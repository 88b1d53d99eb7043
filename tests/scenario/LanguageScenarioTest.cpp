// The language of the menu scene as the game builds it: a first start follows the system's
// language where it is English or Chinese (Chinese otherwise), a stored choice wins over it, and
// a switch in the options reaches the statistics and achievements texts too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/SystemLanguage.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/screens/Options.h"
#include "tests/support/TempFolder.h"

namespace {

class LanguageScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    resources = engine::Resources(gridora_test::assetsFolder().string());
    if (!resources.valid()) GTEST_SKIP() << "no assets folder";
    dir = std::filesystem::temp_directory_path() / ("gridora-language-" + std::to_string(::getpid()));
    engine::setLogEcho(false);
  }
  void TearDown() override {
    stop();
    game::LanguageSwitch::setEnglish(false);
    std::filesystem::remove_all(dir);
    engine::setLogEcho(true);
  }
  // Starts the game over a new data folder with the given stored settings.
  void start(const std::string& pSystemLanguage, const std::string& pSettings) {
    stop();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Past the tutorial, through the older version's stored settings.
    std::ofstream(dir / "settings.json") << "{" << pSettings << (pSettings.empty() ? "" : ",") << "\"tutoState\":{\"i\":5}}";
    restart(pSystemLanguage);
  }
  // Starts the game again over the same data folder.
  void restart(const std::string& pSystemLanguage) {
    stop();
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize({540, 960});
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir;
    setup.settings = settings.get();
    setup.urlOpener = &links;
    setup.systemLanguage = pSystemLanguage;
    scene = game::buildMenuScene(engine->scene(), setup);
    seconds(0.5);
  }
  void stop() {
    if (player_ && engine) engine->removeSystem(player_.get());
    player_.reset();
    engine.reset();
    settings.reset();
  }
  void seconds(double pSeconds) { engine->step(static_cast<int>(pSeconds * 60.0) + 1, 1.0 / 60.0); }
  void tap(const std::string& pPath) {
    std::string error;
    auto script = engine::ui::InputScript::parse("at 0.05 tap @" + pPath + "\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    if (player_) engine->removeSystem(player_.get());
    player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    engine->addSystem(player_.get());
    seconds(1.0);
  }
  std::string textOf(const char* pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    engine::ui::Text* t = o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
    return t != nullptr ? t->text : "<no text at " + std::string(pPath) + ">";
  }

  engine::Resources resources;
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::StoredSettings> settings;
  engine::RecordingUrlOpener links;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene;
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
