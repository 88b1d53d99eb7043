// The sound switches kept in the device-local info: stored through the profile, saved, and
// read back by the next start's sound manager.
#include <gtest/gtest.h>

#include <filesystem>

#include "SoundFixture.h"
#include "engine/io/StoredSettings.h"
#include "game/progress/SaveManager.h"
#include "game/sound/DeviceSoundSwitches.h"

namespace {

// Checks that the music and sound switches outlive the objects that set them, and that they still
// answer without a save manager. The first test runs two starts in separate scopes over one folder
// and one settings object: the first turns both switches off through the sound manager, the second
// builds everything anew and must find them off.
TEST(DeviceSoundSwitches, SwitchesSurviveARestart) {
  const std::filesystem::path folder = std::filesystem::path(GRIDORA_BINARY_DIR) / "device_sound_switches_test";
  // Values left by an interrupted run would make the first start read false, so the folder is
  // emptied beforehand.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::StoredSettings settings((folder / "settings.json").string());

  {
    game::SaveManager save(folder, &settings);
    save.startUp();
    game::DeviceSoundSwitches switches;
    ASSERT_TRUE(switches.available());
    EXPECT_TRUE(switches.MusicOn());
    EXPECT_TRUE(switches.SoundOn());

    engine::Engine engine;
    auto* sound = engine.scene().createObject("SoundManager")->addComponent<game::SoundManager>();
    engine.frame(0.016);
    sound->setMusicActive(false);
    sound->setSoundActive(false);
    EXPECT_FALSE(save.localInfo->musicOn);
    EXPECT_FALSE(save.localInfo->soundOn);
  }
  {
    game::SaveManager save(folder, &settings);
    save.startUp();
    game::DeviceSoundSwitches switches;
    EXPECT_FALSE(save.localInfo->musicOn);
    EXPECT_FALSE(save.localInfo->soundOn);

    engine::Engine engine;
    auto* sound = engine.scene().createObject("SoundManager")->addComponent<game::SoundManager>();
    // The new manager takes over the stored switches in its start, which runs in this frame.
    engine.frame(0.016);
    EXPECT_FALSE(sound->isMusicActive());
    EXPECT_FALSE(sound->isSoundActive());
  }
  std::filesystem::remove_all(folder);
}

TEST(DeviceSoundSwitches, WithoutASaveManagerTheSwitchesAreUnavailable) {
  game::DeviceSoundSwitches switches;
  EXPECT_FALSE(switches.available());
  EXPECT_TRUE(switches.MusicOn());
  switches.setMusicOn(false);  // nothing to store into; no crash
  // Construction registers the object as the shared instance even when it has nowhere to store.
  EXPECT_EQ(game::ISoundSwitches::instance, &switches);
}

}  // namespace
