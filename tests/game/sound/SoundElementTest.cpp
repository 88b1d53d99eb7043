// Effects attached to buttons and appearances, and the sound options' switches.
#include <gtest/gtest.h>

#include <memory>

#include "SoundFixture.h"
#include "engine/ui/Selectable.h"
#include "game/services/GameSetting.h"
#include "game/services/SDKManager.h"
#include "game/sound/SoundElement.h"
#include "game/sound/soundAndMusic.h"
#include "tests/game/services/RecordingSdk.h"

namespace {

using game::SOUND_ID;
using soundtest::SoundTest;

// Tests sound elements and the sound options panel on two different setups. For the elements, a
// counting player takes the sound manager's place behind ISoundPlayer::instance, so its list shows
// which effects a press or an activation asked for. The panel runs with a real sound manager, fake
// device switches and a recording SDK: showing it copies the switches into the toggles, and
// flipping a toggle goes through the manager back into the switches.
struct CountingSound final : game::ISoundPlayer {
  std::vector<SOUND_ID> played;
  void playSound(SOUND_ID pId) override { played.push_back(pId); }
  void playSound(SOUND_ID pId, float) override { played.push_back(pId); }
};

class SoundElementTest : public ::testing::Test {
 protected:
  void SetUp() override { game::ISoundPlayer::instance = &sound; }
  // The static pointer would otherwise outlive the counter it points to, which dies with the
  // fixture.
  void TearDown() override { game::ISoundPlayer::instance = nullptr; }
  CountingSound sound;
  engine::Engine engine;
};

TEST_F(SoundElementTest, ClickingTheButtonPlaysItsEffectUntilRemoved) {
  engine::GameObject* object = engine.scene().createObject("Button");
  auto* button = object->addComponent<engine::ui::Button>();
  auto* element = object->addComponent<game::SoundElement>();
  element->soundId = SOUND_ID::SELECT_COLOR;
  engine.frame(0.016);
  button->press();
  EXPECT_EQ(sound.played, (std::vector<SOUND_ID>{SOUND_ID::SELECT_COLOR}));
  // Just the component is destroyed, so the button lives on and a second press can show that the
  // element no longer listens.
  element->Destroy();
  button->press();
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(SoundElementTest, DontPlayOnClickLeavesTheButtonSilent) {
  engine::GameObject* object = engine.scene().createObject("Button");
  auto* button = object->addComponent<engine::ui::Button>();
  auto* element = object->addComponent<game::SoundElement>();
  element->dontPlayOnClick = true;
  engine.frame(0.016);
  button->press();
  EXPECT_TRUE(sound.played.empty());
  // The flag mutes the click path alone; a direct call still plays.
  element->PlaySound();
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(SoundElementTest, AppearancePlaysOnceOrRepeatsWhileShown) {
  struct Case {
    float repeatTime;
    std::size_t afterOneSecond;
  };
  // With a repeat time of 0.25 s, one second holds the play at activation plus those near 0.25,
  // 0.5, 0.75 and 1.0 s, which makes 5. A repeat time of 0 means a single play.
  for (Case c : {Case{0.0f, 1u}, Case{0.25f, 5u}}) {
    SCOPED_TRACE(c.repeatTime);
    sound.played.clear();
    engine::GameObject* object = engine.scene().createObject("Star");
    // The object stays inactive during setup so that its activation finds soundId, playOnAwake and
    // repeatTime already set.
    object->setActive(false);
    auto* element = object->addComponent<game::SoundElement>();
    element->soundId = SOUND_ID::STAR;
    element->playOnAwake = true;
    element->repeatTime = c.repeatTime;
    object->setActive(true);
    EXPECT_EQ(sound.played.size(), 1u);
    engine.step(100, 0.01);
    EXPECT_EQ(sound.played.size(), c.afterOneSecond);
    object->setActive(false);
    // Another second while hidden must add nothing, so hiding has to end the repetition.
    engine.step(100, 0.01);
    EXPECT_EQ(sound.played.size(), c.afterOneSecond);
    object->destroy();
    engine.frame(0.01);
  }
}

class SoundOptionsTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    makeManager();
    auto sdk = std::make_unique<sdktest::RecordingSdk>();
    recorder = sdk.get();
    game::SDKManager::Instance()->setSdk(std::move(sdk));
    game::SDKManager::Instance()->mCanShowBanner = true;
    options = engine.scene().createObject("SoundOptions");
    // Kept hidden until a test shows it, so the toggles and the channel object are assigned before
    // the panel uses them.
    options->setActive(false);
    panel = options->addComponent<game::soundAndMusic>();
    panel->soundToggle = options->createChild("Sound")->addComponent<engine::ui::Toggle>();
    panel->musicToggle = options->createChild("Music")->addComponent<engine::ui::Toggle>();
    panel->ObjTiTaok = options->createChild("TiTaok");
  }
  void TearDown() override {
    // The channel is a static that one test changes to TikTaok; left alone, it would carry over
    // into later tests.
    game::GameSetting::defaultChannel = game::ChannelType::XiaoMi;
    SoundTest::TearDown();
  }
  sdktest::RecordingSdk* recorder = nullptr;
  engine::GameObject* options = nullptr;
  game::soundAndMusic* panel = nullptr;
};

TEST_F(SoundOptionsTest, ShownTheSwitchesFollowTheDeviceAndAnAdvertIsAsked) {
  switches.sound = false;
  switches.music = true;
  options->setActive(true);
  EXPECT_FALSE(panel->soundToggle->isOn());
  EXPECT_TRUE(panel->musicToggle->isOn());
  EXPECT_EQ(recorder->count("ShowBanner 0"), 1);
  EXPECT_FALSE(panel->ObjTiTaok->activeSelf());
  // Seventy frames of 1/60 s make about 1.17 s, by the end of which exactly one ShowInters call
  // must have been recorded.
  engine.step(70, 1.0 / 60.0);
  EXPECT_EQ(recorder->count("ShowInters"), 1);
}

TEST_F(SoundOptionsTest, TheChannelObjectShowsOnlyOnTikTaok) {
  game::GameSetting::defaultChannel = game::ChannelType::TikTaok;
  options->setActive(true);
  EXPECT_TRUE(panel->ObjTiTaok->activeSelf());
}

TEST_F(SoundOptionsTest, FlippingASwitchStoresItAndClicks) {
  options->setActive(true);
  engine.frame(0.016);
  panel->soundToggle->setIsOn(false);
  EXPECT_FALSE(manager->isSoundActive());
  EXPECT_FALSE(switches.sound);
  EXPECT_TRUE(manager->listOfAudioSource.empty());  // the click is itself switched off
  panel->soundToggle->setIsOn(true);
  // The effects switch has to be on before the click is played, so this flip is heard and creates
  // the pool's first player.
  EXPECT_EQ(manager->listOfAudioSource.size(), 1u);
  EXPECT_EQ(manager->listOfAudioSource[0]->clip(), manager->soundElements[0].audioClip);

  panel->musicToggle->setIsOn(false);
  EXPECT_FALSE(manager->isMusicActive());
  EXPECT_FALSE(switches.music);
}

}  // namespace
