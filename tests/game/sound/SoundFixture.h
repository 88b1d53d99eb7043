// The smallest scene for the sound manager: an engine, the manager on one object with a table of
// generated clips, a fake pair of device switches, and the silent backend on the shared mixer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/sound/AudioOutput.h"
#include "game/sound/ISoundSwitches.h"
#include "game/sound/SoundManager.h"
#include "platform/headless/audio/HeadlessAudio.h"

namespace soundtest {

struct FakeSwitches : game::ISoundSwitches {
  bool present = true;
  bool music = true;
  bool sound = true;
  int musicWrites = 0;
  int soundWrites = 0;
  bool available() const override { return present; }
  bool MusicOn() const override { return music; }
  bool SoundOn() const override { return sound; }
  void setMusicOn(bool pOn) override {
    music = pOn;
    ++musicWrites;
  }
  void setSoundOn(bool pOn) override {
    sound = pOn;
    ++soundWrites;
  }
};

// A steady tone-like signal, long enough to keep playing through a test.
inline std::shared_ptr<const engine::AudioClip> constantClip(const char* pName, float pLevel, double pSeconds = 5.0) {
  const int rate = 8000;
  std::vector<float> samples(static_cast<std::size_t>(rate * pSeconds), pLevel);
  return engine::AudioClip::fromSamples(pName, 1, rate, std::move(samples));
}

// Every id gets a clip; ERASE keeps its drawn pitch range.
inline game::SoundTable generatedTable() {
  game::SoundTable table;
  for (std::size_t i = 0; i < game::SOUND_ID_COUNT; ++i) {
    game::SOUND_ELEMENTS element;
    element.Name = std::string(game::SOUND_ID_NAMES[i]);
    element.soundId = static_cast<game::SOUND_ID>(i);
    element.audioClip = constantClip(game::SOUND_ID_NAMES[i].data(), 0.5f);
    element.volume = 0.5f;
    table.soundElements.push_back(element);
  }
  table.soundElements[static_cast<std::size_t>(game::SOUND_ID::ERASE)].pitchMin = 0.5f;
  table.soundElements[static_cast<std::size_t>(game::SOUND_ID::ERASE)].pitchMax = 3.0f;
  table.musicMenuClip = constantClip("music", 0.5f, 60.0);
  return table;
}

inline float peak(const std::vector<float>& pSamples) {
  float m = 0.0f;
  for (float s : pSamples) m = std::max(m, std::fabs(s));
  return m;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::ISoundSwitches::instance = &switches;
    backend.open(engine.service<game::AudioOutput>().mixer());
  }
  void TearDown() override { game::ISoundSwitches::instance = nullptr; }

  // Adds the manager (awake now, start on the first frame).
  game::SoundManager& makeManager() {
    object = engine.scene().createObject("SoundManager");
    manager = object->addComponent<game::SoundManager>();
    manager->setTable(generatedTable());
    manager->setRandomSeed(7);
    return *manager;
  }
  std::vector<float> pull(std::size_t pFrames = 256) { return backend.pull(pFrames); }

  FakeSwitches switches;
  engine::Engine engine;
  platform::HeadlessAudio backend;
  engine::GameObject* object = nullptr;
  game::SoundManager* manager = nullptr;
};

}  // namespace soundtest
