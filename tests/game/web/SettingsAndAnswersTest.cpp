// The server address settings and the readers of the server's small answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/StoredSettings.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebAnswers.h"
#include "game/play/Constants.h"

namespace {

using game::ServerSettings;

TEST(ServerSettingsTest, DefaultsPointAtTheLocalServer) {
  const ServerSettings s;
  EXPECT_EQ(s.url(game::Constants::URL_GET_WEEK_AND_YEAR), "http://127.0.0.1:8787/getDorvelWeekAndYear.php");
  EXPECT_EQ(s.url(s.basicGalleryPath), "http://127.0.0.1:8787/gridora/get_basic_gallery.php");
  EXPECT_EQ(s.spreadsheetUrl(), "http://127.0.0.1:8787/gridora/spreadsheet");
  // With no connectivity address set, the week and year page serves as the check.
  EXPECT_EQ(s.connectivityUrl(), "http://127.0.0.1:8787/getDorvelWeekAndYear.php");
}

TEST(ServerSettingsTest, StoredSettingsOverrideAndUnusableValuesAreIgnored) {
  // The process id keeps test runs at the same time from sharing a file. Both variables are
  // cleared first, because inherited values would override the stored ones.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("gridora-server-settings-" + std::to_string(::getpid()) + ".json");
  ::unsetenv(ServerSettings::ENV_SERVER_ADDRESS);
  ::unsetenv(ServerSettings::ENV_SHEET_PASSWORD);
  {
    // Lives only inside this block, so it is gone before the file is removed.
    engine::StoredSettings stored(file.string());
    stored.setString(ServerSettings::KEY_SERVER_ADDRESS, "https://content.example.org/");
    stored.setString(ServerSettings::KEY_BASIC_GALLERY_PATH, "no slash");
    stored.setString(ServerSettings::KEY_CONNECTIVITY_URL, "ftp://example.org/");
    stored.setString(ServerSettings::KEY_SHEET_PASSWORD, "secret");
    ServerSettings s;
    engine::LogCapture log;
    s.readFrom(&stored);
    // The stored address ends in a slash and the path starts with one; the result has only one
    // between them.
    EXPECT_EQ(s.url("/nextDorvel.php"), "https://content.example.org/nextDorvel.php");
    EXPECT_EQ(s.basicGalleryPath, ServerSettings::DEFAULT_BASIC_GALLERY_PATH);
    // The ftp address is ignored, and the fallback follows the stored server, not the built-in
    // one. Together with the path lacking its slash, that makes the two log lines counted below.
    EXPECT_EQ(s.connectivityUrl(), "https://content.example.org/getDorvelWeekAndYear.php");
    EXPECT_EQ(s.sheetPassword, "secret");
    EXPECT_EQ(log.count("ignored setting"), 2);

    // The environment comes last.
    ::setenv(ServerSettings::ENV_SERVER_ADDRESS, "http://127.0.0.1:9999", 1);
    s.readFrom(&stored);
    EXPECT_EQ(s.serverAddress, "http://127.0.0.1:9999");
    ::unsetenv(ServerSettings::ENV_SERVER_ADDRESS);
  }
  std::filesystem::remove(file);
}

TEST(ServerSettingsTest, OnlyAbsoluteHttpAddressesAreAddresses) {
  for (const char* good : {"http://127.0.0.1:8787", "https://a.example/x?y=1"}) EXPECT_TRUE(ServerSettings::isAddress(good)) << good;
  for (const char* bad : {"", "http://", "127.0.0.1:8787", "file:///etc/passwd", "http://a b", "http://a\nb"})
    EXPECT_FALSE(ServerSettings::isAddress(bad)) << bad;
  // The scheme adds 7 bytes to a host that already fills the limit, so the length alone makes this
  // address unusable.
  EXPECT_FALSE(ServerSettings::isAddress("http://" + std::string(ServerSettings::MAX_ADDRESS_BYTES, 'a')));
}

TEST(WebAnswersTest, DecimalAnswers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Blanks around the number are accepted, but not inside it, and neither is a plus sign.
  // 99999999999 exceeds the 32-bit maximum of 2147483647 and gives no value instead of a wrapped
  // one.
  const Case cases[] = {{"604800", 604800}, {" 59\n", 59}, {"-3", -3},      {"0", 0},         {"", std::nullopt},
                        {"12a", std::nullopt}, {"1 2", std::nullopt}, {"+5", std::nullopt}, {"99999999999", std::nullopt},
                        {"Error: 404", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(game::parseDecimal(c.text), c.value) << c.text;
}

TEST(WebAnswersTest, WeekAndYearAnswers) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> week, year;
  };
  // Empty parts between underscores are skipped; then the first part is the week and the second
  // the year, each read on its own. In "11_20x5_7" the unreadable second part leaves the year
  // unset, and the 7 does not take its place.
  const Case cases[] = {
      {"11_2025", 11, 2025},
      {"__11__2025_", 11, 2025},
      {"11", 11, std::nullopt},
      {"x_2025", std::nullopt, 2025},
      {"", std::nullopt, std::nullopt},
      {"11_20x5_7", 11, std::nullopt},
  };
  for (const Case& c : cases) {
    const game::WeekAndYearAnswer a = game::parseWeekAndYear(c.text);
    EXPECT_EQ(a.week, c.week) << c.text;
    EXPECT_EQ(a.year, c.year) << c.text;
  }
}

TEST(WebAnswersTest, QueryValuesAreEncoded) {
  // An unencoded & would end the value and start another parameter; a space becomes %20, not a
  // plus sign.
  EXPECT_EQ(game::urlEncode("tabby cat & co/?=%"), "tabby%20cat%20%26%20co%2F%3F%3D%25");
  EXPECT_EQ(game::urlEncode("Az09-_.~"), "Az09-_.~");
}

}  // namespace
