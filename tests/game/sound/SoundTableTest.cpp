// The clip table asset against SOUND_ID, and how a damaged table is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundTable.h"

namespace {

using game::SOUND_ID;

// Checks the sound table from two sides: the asset on disk has to match SOUND_ID entry by entry,
// and damaged input has to be read in a predictable way. A text with the wrong outer shape gives
// no table at all, while a bad entry or an unreadable clip stays in its place, because the
// position of an entry decides its id. parseSoundTable works on text alone, loadSoundTable reads
// through the resources and brings in the clips, and a log capture shows which problems were
// reported.
engine::Resources assets() { return engine::Resources(engine::Resources::locate()); }

TEST(SoundTable, AssetListsEveryIdInOrderWithItsClip) {
  engine::Resources resources = assets();
  ASSERT_TRUE(resources.valid());
  auto table = game::loadSoundTable(resources);
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->soundElements.size(), game::SOUND_ID_COUNT);

  auto text = resources.readText("data/sounds.json");
  ASSERT_TRUE(text);
  const auto json = nlohmann::json::parse(*text);
  // Since position decides the id in the loaded table, Name and soundId are compared in the raw
  // JSON, where two swapped entries would show.
  for (std::size_t i = 0; i < game::SOUND_ID_COUNT; ++i) {
    SCOPED_TRACE(game::SOUND_ID_NAMES[i]);
    const auto& raw = json["soundElements"][i];
    EXPECT_EQ(raw["Name"].get<std::string>(), game::SOUND_ID_NAMES[i]);
    EXPECT_EQ(raw["soundId"].get<int>(), static_cast<int>(i));
    std::string lower(game::SOUND_ID_NAMES[i]);
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF. CLIC thus leads to sounds/clic.ogg.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(raw["audioClip"].get<std::string>(), "sounds/" + lower + ".ogg");
    const game::SOUND_ELEMENTS& element = table->soundElements[i];
    ASSERT_TRUE(element.audioClip) << "clip not decoded";
    EXPECT_GT(element.audioClip->frames(), 0u);
    EXPECT_LE(element.pitchMin, element.pitchMax);
    EXPECT_GT(element.volume, 0.0f);
  }
  const game::SOUND_ELEMENTS& erase = table->soundElements[static_cast<std::size_t>(SOUND_ID::ERASE)];
  EXPECT_FLOAT_EQ(erase.pitchMin, 0.5f);
  EXPECT_FLOAT_EQ(erase.pitchMax, 3.0f);
  ASSERT_TRUE(table->musicMenuClip);
  EXPECT_GT(table->musicMenuClip->seconds(), 1.0);
  // The default volume stands both in the asset and in the code, and this check keeps the two
  // equal.
  EXPECT_FLOAT_EQ(table->defaultMusicVolume, game::SoundManager::defaultMusicVolume);
}

TEST(SoundTable, NamesOfIds) {
  EXPECT_EQ(game::soundIdName(SOUND_ID::CLIC), "CLIC");
  EXPECT_EQ(game::soundIdName(SOUND_ID::INCREMENT_GOLD), "INCREMENT_GOLD");
  // With 21 ids the last valid number is 20, so 21 is the first one past the end; it gives an
  // empty name, as does -1.
  EXPECT_EQ(game::soundIdName(static_cast<SOUND_ID>(21)), "");
  EXPECT_EQ(game::soundIdName(static_cast<SOUND_ID>(-1)), "");
}

TEST(SoundTable, RefusesTextsThatAreNoTable) {
  const char* cases[] = {"", "not json", "[1,2]", "{\"soundElements\": 3}", "{\"other\": []}"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A new capture for each text keeps one case's message from satisfying the next.
    engine::LogCapture log;
    EXPECT_FALSE(game::parseSoundTable(text).has_value());
    EXPECT_TRUE(log.contains("sound table"));
  }
  std::string huge = "{\"soundElements\": [";
  // The finished text is valid JSON, so it is the number of entries that gets it refused. The
  // conditional puts a comma before each entry except the first.
  for (int i = 0; i < 65; ++i) huge += std::string(i ? "," : "") + "{}";
  huge += "]}";
  EXPECT_FALSE(game::parseSoundTable(huge).has_value());
}

TEST(SoundTable, BadEntriesKeepTheirPlaceAndNumbersAreClamped) {
  engine::LogCapture log;
  auto table = game::parseSoundTable(R"({"soundElements": [
      {"Name": "CLIC", "pitchMin": 2.0, "pitchMax": 1.0, "volume": 3.0},
      7,
      {"Name": "INCREMENT", "pitchMin": 0.0, "pitchMax": 100, "volume": -1},
      {"Name": "JINGLE", "volume": 0.5}
    ], "defaultMusicVolume": 0.3})");
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->soundElements.size(), 4u);
  const auto& reversed = table->soundElements[0];
  // The range 2.0 to 1.0 is swapped into 1.0 to 2.0, and the volume of 3.0 is cut to 1.0.
  EXPECT_FLOAT_EQ(reversed.pitchMin, 1.0f);
  EXPECT_FLOAT_EQ(reversed.pitchMax, 2.0f);
  EXPECT_FLOAT_EQ(reversed.volume, 1.0f);
  // The bare 7 becomes an entry without a clip that carries the id of index 1, so the entries
  // behind it do not slide onto wrong ids.
  EXPECT_EQ(table->soundElements[1].soundId, SOUND_ID::ERASE);
  EXPECT_FALSE(table->soundElements[1].audioClip);
  // Pitches of 0.0 and 100 are pulled to the limits, and a volume of -1 rises to 0.
  EXPECT_FLOAT_EQ(table->soundElements[2].pitchMin, game::SoundTableLimits::MIN_PITCH);
  EXPECT_FLOAT_EQ(table->soundElements[2].pitchMax, game::SoundTableLimits::MAX_PITCH);
  EXPECT_FLOAT_EQ(table->soundElements[2].volume, 0.0f);
  EXPECT_TRUE(log.contains("reversed"));
  EXPECT_TRUE(log.contains("entry 1 is not an object"));
  EXPECT_TRUE(log.contains("entry 3 lacks a pitch range"));
  EXPECT_FALSE(log.contains("labelled"));
  EXPECT_TRUE(log.contains("4 entries for 21 sound ids"));
}

TEST(SoundTable, MissingClipLeavesItsEntrySilent) {
  const std::filesystem::path root = std::filesystem::path(GRIDORA_BINARY_DIR) / "sound_table_test";
  std::filesystem::create_directories(root / "data");
  std::ofstream(root / "data/sounds.json")
      << R"({"soundElements": [{"Name": "CLIC", "audioClip": "sounds/none.ogg", "pitchMin": 1, "pitchMax": 1, "volume": 1}],
            "musicMenuClip": "../outside.ogg"})";
  engine::LogCapture log;
  auto table = game::loadSoundTable(engine::Resources(root));
  // An unreadable clip costs only its own sound; the table and the entry are still returned.
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->soundElements.size(), 1u);
  EXPECT_FALSE(table->soundElements[0].audioClip);
  EXPECT_FALSE(table->musicMenuClip);
  EXPECT_TRUE(log.contains("cannot read clip sounds/none.ogg"));
  std::filesystem::remove_all(root);
}

}  // namespace
