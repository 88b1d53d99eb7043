// The sound manager: the effects addressed by SOUND_ID (a small pool of players over one mixer)
// and one looping music track with a per-frame fade; both switchable by the player.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "game/sound/ISoundPlayer.h"
#include "game/sound/SoundTable.h"

namespace game {

class SoundManager final : public engine::Component, public ISoundPlayer {
 public:
  using SOUND_ID = game::SOUND_ID;
  enum class FADE_MODE : std::int32_t { NONE = 0, FADE_TO_ZERO = 1, FADE_TO_DEFAULT = 2 };

  static constexpr float defaultMusicVolume = 0.3f;
  // The music volume while the map is shown.
  static constexpr float MAP_MUSIC_VOLUME = 0.1f;
  // Volume change of the music per frame while it glides.
  static constexpr float FADE_STEP = 0.01f;
  static constexpr int AUDIO_SOURCE_MAX = 16;

  // Plays through the mixer given, or through the engine's AudioOutput when null.
  explicit SoundManager(engine::AudioMixer* pMixer = nullptr);
  ~SoundManager() override;

  std::shared_ptr<const engine::AudioClip> musicMenuClip;
  std::shared_ptr<engine::AudioSource> audioSourceMusic;
  float musicVolume = defaultMusicVolume;  // the target of the fade
  bool mustFadeMusic = false;
  std::vector<std::shared_ptr<engine::AudioSource>> listOfAudioSource;
  bool musicActive = true;
  bool soundActive = true;
  FADE_MODE fadeMode = FADE_MODE::NONE;
  std::vector<SOUND_ELEMENTS> soundElements;

  inline static SoundManager* Instance = nullptr;

  // Takes the effects and the menu clip of a loaded table.
  void setTable(SoundTable pTable);
  // Pitch draws come from this generator; tests seed it.
  void setRandomSeed(std::uint32_t pSeed) { random_.seed(pSeed); }

  void playSound(SOUND_ID pId) override;
  void playSound(SOUND_ID pId, float pPitch) override;
  void playSoundDelay(SOUND_ID pId, float pDelay);
  // The pitch playSound(id) would use next: the fixed pitch, or a uniform draw in the range.
  float drawPitch(SOUND_ID pId);

  void playMenuMusic();
  void playMusic(std::shared_ptr<const engine::AudioClip> pClip, bool pLoop);
  void resumeMusic();
  void pauseMusic();
  void stopMusic(bool pFade);
  void changeVolumeDuringMap();
  void changeToDefaultVolume();

  void setMusicActive(bool pOn);
  void setSoundActive(bool pOn);
  bool isMusicActive() const { return musicActive; }
  bool isSoundActive() const { return soundActive; }
  bool isMenuMusicPlayed() const;

  // One step of the music fade; the engine calls it every frame.
  void fadeStep();
  // The music player's current volume (0 before creation).
  float musicPlayerVolume() const { return audioSourceMusic ? audioSourceMusic->volume() : 0.0f; }
  engine::AudioMixer* mixer() const { return mixer_; }

 protected:
  void awake() override;
  void start() override;
  void update() override { fadeStep(); }
  void onDestroy() override;

 private:
  const SOUND_ELEMENTS* entry(SOUND_ID pId) const;
  std::shared_ptr<engine::AudioSource> freePlayer();

  engine::AudioMixer* mixer_ = nullptr;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
