// Stored settings, packed resources, the data folder, links and command-line options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"

namespace fs = std::filesystem;

namespace {

// Exercises the engine's file, folder, link and start-up services, with a throw-away folder for
// the tests that touch the disk. Those tests create a TempDir, lay out their input with writeText,
// run the service and compare what it returns, writes or logs. Environment variables belong to the
// whole process, so tests that set them save the old values and put them back for the tests that
// follow.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "gridora-io-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a
    // std::string that outlives the call.
    path_ = mkdtemp(pattern.data());
  }
  // Declare the TempDir before any object that keeps files in it: locals are destroyed in reverse
  // order, so that object can still write before the folder goes. remove_all removes a symlink
  // itself, not its target.
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete when this
  // returns. Binary mode and the string's own length keep NUL bytes intact.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(StoredSettings, ValuesSurviveARestartByType) {
  TempDir dir;
  // The folder "sub" does not exist yet, so save() succeeds only if it creates the parents.
  std::string file = (dir.path() / "sub" / "settings.json").string();
  {
    // This instance ends with the block; the second one below starts from the file alone, so the
    // values it returns must have come from disk.
    engine::StoredSettings s(file);
    s.setInt("sardines", 1200);
    s.setFloat("volume", 0.3f);
    s.setString("mail", "chat@example.org \"quoted\" 猫");
    s.setInt("gone", 1);
    s.deleteKey("gone");
    ASSERT_TRUE(s.save());
  }
  engine::StoredSettings s(file);
  EXPECT_EQ(s.getInt("sardines"), 1200);
  EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.3f);
  EXPECT_EQ(s.getString("mail"), "chat@example.org \"quoted\" 猫");
  EXPECT_FALSE(s.hasKey("gone"));
  // A value of another type, or a missing key, reads as the fallback.
  EXPECT_EQ(s.getInt("volume", -1), -1);
  // "sardines" was stored as an int, so reading it as a string gives the fallback, not "1200".
  EXPECT_EQ(s.getString("sardines", "none"), "none");
  EXPECT_EQ(s.getInt("missing", 7), 7);
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("sardines"));
}

TEST(StoredSettings, DamagedFilesStartEmptyAndChangesFlushOnDestruction) {
  TempDir dir;
  fs::path file = dir.path() / "settings.json";
  // Three kinds of damage: text that is no JSON, valid JSON with an array at the top, and an
  // object with bad entries. In the last, 99999999999 is above the 32-bit maximum of 2147483647
  // and "b" is a bare number where "a" has an object.
  for (const char* damaged : {"{not json", "[1,2]", "{\"a\": {\"i\": 99999999999}, \"b\": 3}"}) {
    writeText(file, damaged);
    engine::LogCapture log;
    engine::StoredSettings s(file.string());
    EXPECT_FALSE(s.hasKey("a")) << damaged;
    EXPECT_FALSE(s.hasKey("b")) << damaged;
  }
  {
    // The file still has damaged content from the loop. save() is not called, so the 5 read back
    // below can only have been written on destruction.
    engine::StoredSettings s(file.string());
    s.setInt("a", 5);
  }
  EXPECT_EQ(engine::StoredSettings(file.string()).getInt("a"), 5);
  EXPECT_FALSE(fs::exists(file.string() + ".writing"));
}

TEST(StoredSettings, OversizedKeysAndValuesAreRefused) {
  TempDir dir;
  engine::StoredSettings s((dir.path() / "s.json").string());
  engine::LogCapture log;
  // Three refusals, each expected to count once in the log: a key of 1000 characters, a value one
  // byte over the limit, and an empty key.
  s.setInt(std::string(1000, 'k'), 1);
  s.setString("big", std::string(engine::StoredSettings::MAX_VALUE_BYTES + 1, 'v'));
  s.setInt("", 1);
  EXPECT_FALSE(s.hasKey("big"));
  EXPECT_FALSE(s.hasKey(""));
  EXPECT_EQ(log.count("settings"), 3);
}

TEST(Resources, ReadsInsideTheFolderOnly) {
  TempDir dir;
  fs::path root = dir.path() / "assets";
  writeText(root / "Levels" / "level_1.xml", "<Level/>");
  writeText(root / "data" / "items.json", "[]");
  // The length is given because the first byte is NUL; without it the string would end there and
  // be empty.
  writeText(root / "raw.bin", std::string("\x00\x01\x02", 3));
  writeText(dir.path() / "secret.txt", "outside");
  // The link lies inside the root but its target does not, so checking the path text alone would
  // let it through.
  fs::create_symlink(dir.path() / "secret.txt", root / "link.txt");
  engine::Resources res(root);
  ASSERT_TRUE(res.valid());

  EXPECT_EQ(res.readText("Levels/level_1.xml").value_or(""), "<Level/>");
  EXPECT_EQ(res.readText("Levels/level_1").value_or(""), "<Level/>") << "text assets are named without extension";
  EXPECT_EQ(res.readText("data/items").value_or(""), "[]");
  EXPECT_EQ(res.readBytes("raw.bin").value_or(std::vector<std::uint8_t>{}), (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_FALSE(res.exists("Levels/level_2"));

  engine::LogCapture log;
  // In turn: a parent step, one hidden behind a real subfolder, an absolute path, the symlink, an
  // empty name, and a folder instead of a file.
  for (const char* escape : {"../secret.txt", "Levels/../../secret.txt", "/etc/passwd", "link.txt", "", "Levels"}) {
    EXPECT_FALSE(res.readText(escape).has_value()) << escape;
  }
  EXPECT_TRUE(log.contains("refused"));
}

TEST(Resources, LocateHonoursTheOptionThenTheEnvironment) {
  EXPECT_EQ(engine::Resources::locate("/some/where"), fs::path("/some/where"));
  const char* previous = std::getenv("GRIDORA_ASSETS");
  // Copied now because setenv may invalidate the text getenv points to; afterwards `previous` is
  // only tested for null.
  std::string saved = previous ? previous : "";
  setenv("GRIDORA_ASSETS", "/from/env", 1);
  EXPECT_EQ(engine::Resources::locate(), fs::path("/from/env"));
  if (previous) {
    setenv("GRIDORA_ASSETS", saved.c_str(), 1);
  } else {
    unsetenv("GRIDORA_ASSETS");
  }
}

TEST(DataFolder, OptionThenXdgThenHome) {
  TempDir dir;
  // A folder given as an option is used as it is, with no "gridora" added, and is created on the
  // way.
  EXPECT_EQ(engine::persistentDataFolder((dir.path() / "given").string()), dir.path() / "given");
  EXPECT_TRUE(fs::is_directory(dir.path() / "given"));

  std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
  EXPECT_EQ(engine::persistentDataFolder(), dir.path() / "xdg" / "gridora");
  // A relative XDG_DATA_HOME is ignored, so the result falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", dir.path().c_str(), 1);
  EXPECT_EQ(engine::persistentDataFolder(), dir.path() / ".local" / "share" / "gridora");
  // An empty string stands for "was not set"; the XDG rules treat an empty variable the same way.
  if (savedXdg.empty()) {
    unsetenv("XDG_DATA_HOME");
  } else {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  }
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(UrlOpener, OnlyWebAndMailLinksPass) {
  // The refused links include one that looks like a command-line option, two with white space, an
  // http link without "//" and a mailto without an address. The scheme is matched whatever its
  // case.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/getData?key=k&mail=a@b.c", true},
      {"http://127.0.0.1:8080/", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:support@example.org?subject=Gridora", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-e http://x", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"http:relative", false},
      {"mailto:", false},
      {"", false},
  };
  engine::RecordingUrlOpener opener;
  std::vector<std::string> accepted;
  for (const auto& [url, ok] : cases) {
    EXPECT_EQ(engine::isOpenableUrl(url), ok) << url;
    EXPECT_EQ(opener.openUrl(url), ok) << url;
    if (ok) accepted.emplace_back(url);
  }
  // The recorded list must match in content and order, so a refused link that was recorded all the
  // same would show up here.
  EXPECT_EQ(opener.opened(), accepted);
}

TEST(Application, OptionsVersionQuitAndServices) {
  // Values come both as the next word ("--assets A") and after an equals sign ("--data=D"), mixed
  // with other options that must not disturb them. The 7 below is the number of entries.
  const char* argv[] = {"gridora", "--headless", "--assets", "A", "--data=D", "--script", "s.txt"};
  auto options = engine::parseApplicationOptions(7, argv);
  EXPECT_EQ(options.assetsDir, "A");
  EXPECT_EQ(options.dataDir, "D");

  TempDir dir;
  writeText(dir.path() / "assets" / "hello.txt", "hi");
  auto opener = std::make_unique<engine::RecordingUrlOpener>();
  // Taken before the move, which leaves `opener` null; the view is usable only while the
  // application keeps the opener alive.
  auto* openerView = opener.get();
  engine::Application app({(dir.path() / "assets").string(), (dir.path() / "data").string()}, std::move(opener));
  EXPECT_FALSE(engine::Application::version().empty());
  EXPECT_EQ(app.persistentDataPath(), dir.path() / "data");
  EXPECT_EQ(app.resources().readText("hello").value_or(""), "hi");
  EXPECT_TRUE(app.openUrl("mailto:a@b.c"));
  EXPECT_EQ(openerView->opened().size(), 1u);
  app.settings().setInt("k", 1);
  EXPECT_TRUE(app.settings().save());
  EXPECT_TRUE(fs::exists(dir.path() / "data" / engine::Application::SETTINGS_FILE));
  EXPECT_FALSE(app.quitRequested());
  // quit() only records the request, so the test carries on and can read the flag.
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
