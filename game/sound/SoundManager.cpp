// Effects through a pool of players, the music player and its fade, and the two switches.
#include "game/sound/SoundManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/sound/AudioOutput.h"
#include "game/sound/ISoundSwitches.h"

namespace game {
namespace {

// The pool grows up to this many players; beyond it the first player is cut.
constexpr std::size_t GROW_LIMIT = 14;

// Volumes are kept on whole hundredths: repeated float steps of 0.01 would otherwise land just
// beside the target and make the glide swing around it forever.
float snapToHundredths(float pValue) { return std::round(pValue * 100.0f) / 100.0f; }

// Waits, then goes through the normal play path, so the sound switch and the clip table are
// consulted when the delay ends, not when the effect was requested.
engine::Routine playAfter(SoundManager* pManager, SOUND_ID pId, float pDelay) {
  co_await engine::WaitForSeconds(pDelay);
  pManager->playSound(pId);
}

}  // namespace

SoundManager::SoundManager(engine::AudioMixer* pMixer) : mixer_(pMixer) {}

// Each pointer is cleared only if it still names this manager, so a newer one that has registered
// itself stays in place. Repeats what onDestroy does for a manager destroyed without it.
SoundManager::~SoundManager() {
  if (Instance == this) Instance = nullptr;
  if (ISoundPlayer::instance == this) ISoundPlayer::instance = nullptr;
}

void SoundManager::awake() {
  Instance = this;
  ISoundPlayer::instance = this;
  // A mixer passed to the constructor wins; the engine's service is looked up only without one,
  // and must be settled before the first source is created.
  if (mixer_ == nullptr) mixer_ = &engine::Engine::current().service<AudioOutput>().mixer();
  audioSourceMusic = mixer_->createSource();
  audioSourceMusic->setLoop(true);
  // Starting at the target volume means the first track does not fade in.
  audioSourceMusic->setVolume(musicVolume);
  fadeMode = FADE_MODE::NONE;
  listOfAudioSource.clear();
}

void SoundManager::start() {
  const ISoundSwitches* switches = ISoundSwitches::instance;
  if (switches == nullptr || !switches->available()) return;
  // Read before setMusicActive runs, because that call writes and saves through the same switches.
  const bool sound = switches->SoundOn();
  setMusicActive(switches->MusicOn());
  setSoundActive(sound);
}

void SoundManager::onDestroy() {
  if (audioSourceMusic) audioSourceMusic->stop();
  audioSourceMusic.reset();
  for (auto& player : listOfAudioSource) player->stop();
  listOfAudioSource.clear();
  if (Instance == this) Instance = nullptr;
  if (ISoundPlayer::instance == this) ISoundPlayer::instance = nullptr;
}

void SoundManager::setTable(SoundTable pTable) {
  soundElements = std::move(pTable.soundElements);
  musicMenuClip = std::move(pTable.musicMenuClip);
}

const SOUND_ELEMENTS* SoundManager::entry(SOUND_ID pId) const {
  // Going through the unsigned type turns a negative id into a huge index, so one comparison
  // rejects both ends: -1 becomes 4294967295.
  const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(pId));
  return index < soundElements.size() ? &soundElements[index] : nullptr;
}

// A fixed pitch returns without using the generator; a real range advances it by one draw. The
// range must be ordered, which the table parser ensures by swapping reversed ends.
float SoundManager::drawPitch(SOUND_ID pId) {
  const SOUND_ELEMENTS* element = entry(pId);
  if (element == nullptr) return 1.0f;
  if (element->pitchMin == element->pitchMax) return element->pitchMin;
  std::uniform_real_distribution<float> draw(element->pitchMin, element->pitchMax);
  // Rounding in float can make the distribution return its upper bound or land beside it; the
  // clamp keeps the result within the range.
  return std::clamp(draw(random_), element->pitchMin, element->pitchMax);
}

void SoundManager::playSound(SOUND_ID pId) {
  if (entry(pId) == nullptr) return;
  // The pitch is drawn before the sound switch is tested, so the random sequence advances while
  // effects are off too.
  playSound(pId, drawPitch(pId));
}

// Prefers the first idle player, then adds one, and once the pool is full hands back the front
// player even though it is still sounding.
std::shared_ptr<engine::AudioSource> SoundManager::freePlayer() {
  for (auto& player : listOfAudioSource)
    if (!player->isPlaying()) return player;
  if (listOfAudioSource.empty() || listOfAudioSource.size() <= GROW_LIMIT) {
    listOfAudioSource.push_back(mixer_->createSource());
    return listOfAudioSource.back();
  }
  return listOfAudioSource.front();
}

void SoundManager::playSound(SOUND_ID pId, float pPitch) {
  if (!soundActive || mixer_ == nullptr) return;
  const SOUND_ELEMENTS* element = entry(pId);
  if (element == nullptr || !element->audioClip) return;
  std::shared_ptr<engine::AudioSource> player = freePlayer();
  // Everything is set again for each effect, since a pooled player still carries the settings of
  // its previous one.
  player->setClip(element->audioClip);
  player->setVolume(element->volume);
  player->setPitch(pPitch);
  player->setLoop(false);
  player->play();
}

void SoundManager::playSoundDelay(SOUND_ID pId, float pDelay) { startRoutine(playAfter(this, pId, pDelay)); }

void SoundManager::playMenuMusic() {
  // A menu clip that is already selected is left as it is, even when paused; playMusic, in
  // contrast, resumes a selected clip that is not playing.
  if (!audioSourceMusic || audioSourceMusic->clip() == musicMenuClip) return;
  audioSourceMusic->stop();
  audioSourceMusic->setClip(musicMenuClip);
  audioSourceMusic->setLoop(true);
  resumeMusic();
}

void SoundManager::playMusic(std::shared_ptr<const engine::AudioClip> pClip, bool pLoop) {
  if (!audioSourceMusic) return;
  if (audioSourceMusic->clip() != pClip) {
    audioSourceMusic->stop();
    audioSourceMusic->setClip(std::move(pClip));
    // The loop flag changes only together with the clip; asking for the current clip with another
    // pLoop has no effect on it.
    audioSourceMusic->setLoop(pLoop);
  }
  if (!audioSourceMusic->isPlaying()) resumeMusic();
}

// With music switched off only the fade mode changes; the selected clip stays on the player and
// starts when setMusicActive(true) comes back here.
void SoundManager::resumeMusic() {
  if (audioSourceMusic && musicActive && !audioSourceMusic->isPlaying()) audioSourceMusic->play();
  fadeMode = FADE_MODE::FADE_TO_DEFAULT;
}

void SoundManager::pauseMusic() {
  if (audioSourceMusic) audioSourceMusic->pause();
}

void SoundManager::stopMusic(bool pFade) {
  if (!pFade) {
    if (audioSourceMusic) audioSourceMusic->stop();
    return;
  }
  // Only requests the fade: fadeStep lowers the volume each frame and stops the player at zero, 30
  // frames from 0.3.
  fadeMode = FADE_MODE::FADE_TO_ZERO;
}

// No fade mode is needed here, because fadeStep glides down whenever the volume is above the
// target: 0.3 to 0.1 takes 20 frames. Rising needs FADE_TO_DEFAULT, which changeToDefaultVolume
// sets.
void SoundManager::changeVolumeDuringMap() { musicVolume = MAP_MUSIC_VOLUME; }

void SoundManager::changeToDefaultVolume() {
  musicVolume = defaultMusicVolume;
  fadeMode = FADE_MODE::FADE_TO_DEFAULT;
}

void SoundManager::fadeStep() {
  if (!audioSourceMusic) return;
  float volume = snapToHundredths(audioSourceMusic->volume());
  const float target = snapToHundredths(musicVolume);
  if (fadeMode == FADE_MODE::FADE_TO_DEFAULT && volume < target) {
    audioSourceMusic->setVolume(snapToHundredths(volume + FADE_STEP));
    return;
  }
  // A fade to zero ignores the target and continues below it; any other mode comes down only as
  // far as the target. When neither applies, the glide is over and the mode returns to NONE.
  if ((fadeMode == FADE_MODE::FADE_TO_ZERO && volume > 0.0f) || volume > target)
    volume = std::max(0.0f, snapToHundredths(volume - FADE_STEP));
  else
    fadeMode = FADE_MODE::NONE;
  audioSourceMusic->setVolume(volume);
  if (volume == 0.0f) audioSourceMusic->stop();
}

void SoundManager::setMusicActive(bool pOn) {
  // Set before resumeMusic, which starts the player only if this flag is on.
  musicActive = pOn;
  if (ISoundSwitches* switches = ISoundSwitches::instance) switches->setMusicOn(pOn);
  if (pOn)
    resumeMusic();
  else
    pauseMusic();
}

void SoundManager::setSoundActive(bool pOn) {
  soundActive = pOn;
  if (ISoundSwitches* switches = ISoundSwitches::instance) switches->setSoundOn(pOn);
}

bool SoundManager::isMenuMusicPlayed() const {
  // Tells which clip is selected, not whether it is audible. Testing musicMenuClip keeps two null
  // clips from counting as a match.
  return audioSourceMusic && musicMenuClip && audioSourceMusic->clip() == musicMenuClip;
}

}  // namespace game
