// Effects, the player pool, pitch draws, the switches and the music fade, heard through the
// silent backend.
#include <gtest/gtest.h>

#include <set>

#include "SoundFixture.h"

namespace {

using game::SOUND_ID;
using game::SoundManager;
using FADE_MODE = game::SoundManager::FADE_MODE;
using soundtest::SoundTest;

// Drives the sound manager and checks it at three levels: its own state, the players it creates
// and the samples pulled from the silent backend. Effects use a pool of players made on demand,
// while music has a single player whose volume moves toward a target frame by frame. Tests about
// the device switches run a frame first, because the manager reads them in its start, and fades
// are measured by counting frames.
TEST_F(SoundTest, CreationSetsUpTheMusicPlayerAndTheInstance) {
  SoundManager& sound = makeManager();
  EXPECT_EQ(SoundManager::Instance, &sound);
  EXPECT_EQ(game::ISoundPlayer::instance, &sound);
  ASSERT_TRUE(sound.audioSourceMusic);
  EXPECT_TRUE(sound.audioSourceMusic->loop());
  EXPECT_FALSE(sound.audioSourceMusic->isPlaying());
  EXPECT_FLOAT_EQ(sound.musicPlayerVolume(), 0.3f);
  EXPECT_EQ(sound.fadeMode, FADE_MODE::NONE);
  EXPECT_TRUE(sound.listOfAudioSource.empty());
  object->destroy();
  // Both instance pointers must be null once this frame has run, or later callers would reach a
  // destroyed manager.
  engine.frame(0.016);
  EXPECT_EQ(SoundManager::Instance, nullptr);
  EXPECT_EQ(game::ISoundPlayer::instance, nullptr);
}

TEST_F(SoundTest, AnEffectIsHeardAndTheFreeFunctionReachesTheManager) {
  makeManager();
  // Silence beforehand shows that the later peak comes from the effect.
  EXPECT_EQ(soundtest::peak(pull()), 0.0f);
  game::playSound(SOUND_ID::PLITCH);
  ASSERT_EQ(manager->listOfAudioSource.size(), 1u);
  EXPECT_FLOAT_EQ(manager->listOfAudioSource[0]->volume(), 0.5f);
  // The clip's level of 0.5 times the entry's volume of 0.5 gives 0.25 before any further mixing,
  // well above this threshold.
  EXPECT_GT(soundtest::peak(pull()), 0.1f);
}

TEST_F(SoundTest, EffectsOffPlayNothingAndCreateNoPlayer) {
  makeManager().setSoundActive(false);
  EXPECT_FALSE(switches.sound);
  manager->playSound(SOUND_ID::JINGLE);
  manager->playSound(SOUND_ID::ERASE, 1.0f);
  EXPECT_TRUE(manager->listOfAudioSource.empty());
  EXPECT_EQ(soundtest::peak(pull()), 0.0f);
}

TEST_F(SoundTest, IdsWithoutEntryOrClipAreIgnored) {
  makeManager();
  manager->soundElements[static_cast<std::size_t>(SOUND_ID::STAR)].audioClip = nullptr;
  // Cutting the table to ten entries leaves ids from 10 upward without one, while -3 and 400 lie
  // outside the enumeration, so the lookup has to hold at both ends of the range.
  manager->soundElements.resize(10);
  for (SOUND_ID id : {SOUND_ID::STAR, SOUND_ID::OPEN_CHEST, static_cast<SOUND_ID>(-3), static_cast<SOUND_ID>(400)})
    manager->playSound(id);
  EXPECT_TRUE(manager->listOfAudioSource.empty());
}

TEST_F(SoundTest, PoolGrowsToFifteenPlayersThenCutsTheFirst) {
  makeManager();
  for (int i = 0; i < 15; ++i) manager->playSound(SOUND_ID::CLIC);
  ASSERT_EQ(manager->listOfAudioSource.size(), 15u);
  for (auto& player : manager->listOfAudioSource) EXPECT_TRUE(player->isPlaying());
  auto first = manager->listOfAudioSource.front();
  // Moving the first player to 1.0 s makes a restart visible, since a time below 0.5 afterwards
  // can only come from a new play.
  first->setTime(1.0);
  // All fifteen players are busy at this point, so the sixteenth effect takes over the first one
  // instead of adding another.
  manager->playSound(SOUND_ID::JINGLE);
  EXPECT_EQ(manager->listOfAudioSource.size(), 15u);
  EXPECT_EQ(first->clip(), manager->soundElements[static_cast<std::size_t>(SOUND_ID::JINGLE)].audioClip);
  EXPECT_LT(first->time(), 0.5);

  // A finished player is taken again before the pool grows.
  manager->listOfAudioSource[4]->stop();
  manager->playSound(SOUND_ID::POP);
  EXPECT_EQ(manager->listOfAudioSource[4]->clip(), manager->soundElements[static_cast<std::size_t>(SOUND_ID::POP)].audioClip);
  EXPECT_EQ(manager->listOfAudioSource.size(), 15u);
}

TEST_F(SoundTest, PitchIsFixedOrDrawnUniformlyInTheRange) {
  makeManager();
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(manager->drawPitch(SOUND_ID::CLIC), 1.0f);
  std::set<float> seen;
  float low = 10.0f, high = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const float pitch = manager->drawPitch(SOUND_ID::ERASE);
    ASSERT_GE(pitch, 0.5f);
    ASSERT_LE(pitch, 3.0f);
    seen.insert(pitch);
    low = std::min(low, pitch);
    high = std::max(high, pitch);
  }
  EXPECT_GT(seen.size(), 1000u);
  // In a uniform draw over a width of 2.5, the part below 0.6 is 0.1 / 2.5, or 4 %, so 2000 draws
  // should give about 80 such values, and as many above 2.9.
  EXPECT_LT(low, 0.6f);
  EXPECT_GT(high, 2.9f);

  // The played player gets the draw; the same seed gives the same draw.
  manager->setRandomSeed(99);
  // This draw advances the generator, so the seed must be set again before playSound can draw the
  // same value.
  const float expected = manager->drawPitch(SOUND_ID::ERASE);
  manager->setRandomSeed(99);
  manager->playSound(SOUND_ID::ERASE);
  EXPECT_FLOAT_EQ(manager->listOfAudioSource.back()->pitch(), expected);
}

TEST_F(SoundTest, DelayedEffectPlaysAfterItsDelay) {
  makeManager();
  engine.frame(0.01);
  manager->playSoundDelay(SOUND_ID::COIN_DROP, 0.2f);
  // Ten frames of 0.01 s reach 0.1 s, half the delay; the twelve that follow reach 0.22 s, just
  // past it.
  engine.step(10, 0.01);
  EXPECT_TRUE(manager->listOfAudioSource.empty());
  engine.step(12, 0.01);
  EXPECT_EQ(manager->listOfAudioSource.size(), 1u);
}

TEST_F(SoundTest, StartTakesTheDeviceSwitches) {
  switches.music = false;
  switches.sound = false;
  makeManager();
  engine.frame(0.016);
  EXPECT_FALSE(manager->isMusicActive());
  EXPECT_FALSE(manager->isSoundActive());
  manager->playMenuMusic();
  EXPECT_FALSE(manager->audioSourceMusic->isPlaying());
  // Asking for menu music while music is off still records the choice; the clip sounds once
  // setMusicActive(true) starts it below.
  EXPECT_TRUE(manager->isMenuMusicPlayed());
  manager->playSound(SOUND_ID::CLIC);
  engine.step(3, 0.016);
  EXPECT_EQ(soundtest::peak(pull()), 0.0f);

  manager->setMusicActive(true);
  EXPECT_TRUE(switches.music);
  EXPECT_TRUE(manager->audioSourceMusic->isPlaying());
  EXPECT_GT(soundtest::peak(pull()), 0.0f);
}

TEST_F(SoundTest, WithoutDeviceInfoStartKeepsTheSwitchesOn) {
  switches.present = false;
  makeManager();
  engine.frame(0.016);
  EXPECT_TRUE(manager->isMusicActive());
  EXPECT_TRUE(manager->isSoundActive());
  // The zero count shows that start does not store its default when the device info is absent.
  EXPECT_EQ(switches.musicWrites, 0);
}

TEST_F(SoundTest, MusicOffPausesAndResumeDoesNotPlayButSetsTheFade) {
  makeManager();
  engine.frame(0.016);
  manager->playMenuMusic();
  EXPECT_TRUE(manager->audioSourceMusic->isPlaying());
  EXPECT_GT(soundtest::peak(pull()), 0.0f);

  manager->setMusicActive(false);
  EXPECT_TRUE(manager->audioSourceMusic->isPaused());
  EXPECT_EQ(soundtest::peak(pull()), 0.0f);
  // Cleared first, so that the mode seen below can only have been set by resumeMusic.
  manager->fadeMode = FADE_MODE::NONE;
  manager->resumeMusic();
  EXPECT_FALSE(manager->audioSourceMusic->isPlaying());
  EXPECT_EQ(manager->fadeMode, FADE_MODE::FADE_TO_DEFAULT);
}

TEST_F(SoundTest, PlayMusicSwitchesTracksOnlyWhenTheClipDiffers) {
  makeManager();
  auto other = soundtest::constantClip("other", 0.25f);
  manager->playMusic(other, false);
  EXPECT_EQ(manager->audioSourceMusic->clip(), other);
  EXPECT_FALSE(manager->audioSourceMusic->loop());
  EXPECT_TRUE(manager->audioSourceMusic->isPlaying());
  manager->audioSourceMusic->setTime(2.0);
  manager->playMusic(other, true);
  // A time still at 2.0 shows that asking for the clip already loaded does not rewind it.
  EXPECT_NEAR(manager->audioSourceMusic->time(), 2.0, 1e-6);
  EXPECT_FALSE(manager->isMenuMusicPlayed());
  manager->playMenuMusic();
  EXPECT_TRUE(manager->isMenuMusicPlayed());
  EXPECT_TRUE(manager->audioSourceMusic->loop());
}

// Frames of the fade until the predicate holds (bounded).
template <typename Pred>
int framesUntil(engine::Engine& pEngine, Pred pDone, int pLimit = 200) {
  // Counting starts at 1, so the result is the number of frames run when the predicate first held.
  // A result of -1 means the limit ran out, and it can't be mistaken for a frame count.
  for (int frame = 1; frame <= pLimit; ++frame) {
    pEngine.frame(0.016);
    if (pDone()) return frame;
  }
  return -1;
}

TEST_F(SoundTest, MapVolumeGlidesDownInTwentyFramesEvenWithoutAFadeMode) {
  makeManager();
  engine.frame(0.016);
  manager->playMenuMusic();
  engine.frame(0.016);
  manager->fadeMode = FADE_MODE::NONE;
  manager->changeVolumeDuringMap();
  // Going from 0.3 to 0.1 in 20 frames is an average step of 0.01 a frame.
  EXPECT_EQ(framesUntil(engine, [&] { return manager->musicPlayerVolume() <= 0.1f; }), 20);
  EXPECT_FLOAT_EQ(manager->musicPlayerVolume(), 0.1f);
  // Ten further frames check that the glide rests at its target and does not run past it.
  engine.step(10, 0.016);
  EXPECT_FLOAT_EQ(manager->musicPlayerVolume(), 0.1f);
  EXPECT_TRUE(manager->audioSourceMusic->isPlaying());

  manager->changeToDefaultVolume();
  EXPECT_EQ(framesUntil(engine, [&] { return manager->musicPlayerVolume() >= 0.3f; }), 20);
  engine.step(5, 0.016);
  EXPECT_FLOAT_EQ(manager->musicPlayerVolume(), 0.3f);
  // Reaching the default volume also ends the fade, so the mode is back at NONE.
  EXPECT_EQ(manager->fadeMode, FADE_MODE::NONE);
}

TEST_F(SoundTest, FadeToZeroStopsTheMusicAfterThirtyFramesAndResumeFadesBackIn) {
  makeManager();
  engine.frame(0.016);
  manager->playMenuMusic();
  engine.frame(0.016);
  manager->stopMusic(true);
  // From 0.3 to 0 at an average of 0.01 a frame takes 30 frames, and the player must then stop
  // instead of running on silently.
  EXPECT_EQ(framesUntil(engine, [&] { return !manager->audioSourceMusic->isPlaying(); }), 30);
  EXPECT_FLOAT_EQ(manager->musicPlayerVolume(), 0.0f);
  EXPECT_EQ(soundtest::peak(pull()), 0.0f);

  manager->resumeMusic();
  EXPECT_TRUE(manager->audioSourceMusic->isPlaying());
  // The fade left the volume at 0, so the way back to 0.3 takes the same 30 frames, with the
  // player already running.
  EXPECT_EQ(framesUntil(engine, [&] { return manager->musicPlayerVolume() >= 0.3f; }), 30);
  EXPECT_TRUE(manager->audioSourceMusic->isPlaying());
  EXPECT_GT(soundtest::peak(pull()), 0.0f);
}

TEST_F(SoundTest, StopWithoutFadeStopsAtOnce) {
  makeManager();
  manager->playMenuMusic();
  manager->stopMusic(false);
  EXPECT_FALSE(manager->audioSourceMusic->isPlaying());
  // An immediate stop leaves the volume alone, unlike the fade, which ends at 0.
  EXPECT_FLOAT_EQ(manager->musicPlayerVolume(), 0.3f);
}

}  // namespace
