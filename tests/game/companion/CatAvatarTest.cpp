// The cat avatar: dressing from the profile with fallbacks, the moods fired by play, speech
// bubble timing, love particles and appearance.
#include <gtest/gtest.h>

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/companion/CatSpot.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CatAvatarPrefab.h"
#include "game/companion/CatPlayHooks.h"
#include "game/companion/ICatReactions.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

using game::CatAvatar;
using game::CatLayer;
using STATES = game::CatAvatar::STATES;

class CatAvatarTest : public companion_test::CompanionTest {
 protected:
  // Builds the main cat and runs one frame before handing it over, so each test starts from a cat
  // that has already been updated once.
  CatAvatar* mainCat() {
    game::CatAvatarOptions options;
    options.isMain = true;
    CatAvatar* cat = game::makeCatAvatar(*root, options);
    frames(1);
    return cat;
  }
};

// One row of the dressing table: the ids written to the profile, then the pictures the layers must
// show for them.
struct Outfit {
  int cat, hat, collar, box, glasses;
  std::string head, hatPicture, collarPicture, boxPicture, glassesPicture;
};

TEST_F(CatAvatarTest, ProfileDressesEveryLayerAndMissingIdsFallBackToTheDefaults) {
  const std::vector<Outfit> table = {
      {1, 1, 1, 0, 0, "sprites/cats/mewlor_classic/head.png", "sprites/hats/painter_classic.png",
       "sprites/collars/collar_black.png", "sprites/boxes/paper_craft.png", "sprites/glasses/empty.png"},
      {2, 7, 5, 3, 3, "sprites/cats/tuxedo_tom/head.png", "sprites/hats/top_hat.png",
       "sprites/collars/young_star_collar.png", "sprites/boxes/flower_pot.png", "sprites/glasses/sunglasses.png"},
      // Unknown ids: the default items; a negative cat id too.
      {-1, 57, 99, 42, 31, "sprites/cats/mewlor_classic/head.png", "sprites/hats/painter_classic.png",
       "sprites/collars/collar_black.png", "sprites/boxes/paper_craft.png", "sprites/glasses/empty.png"},
  };
  // The same cat is dressed again for each row. Because the unknown ids come after the second
  // outfit, the defaults must really be put back; a layer left untouched would still show that
  // outfit.
  CatAvatar* cat = mainCat();
  for (const Outfit& o : table) {
    game::PlayerInfo& p = profile();
    p.catCustoIndex = o.cat;
    p.hatCustoIndex = o.hat;
    p.collarCustoIndex = o.collar;
    p.boxCustoIndex = o.box;
    p.glassesCustoIndex = o.glasses;
    // Changing the profile does not redraw the cat by itself in this test; this call reads the ids
    // again. A glasses id of 0 still has a picture, the empty one.
    cat->SetDefaultPlayerCat(false);
    EXPECT_EQ(cat->layerSprite(CatLayer::head), o.head);
    EXPECT_EQ(cat->layerSprite(CatLayer::hat), o.hatPicture);
    EXPECT_EQ(cat->layerSprite(CatLayer::collar), o.collarPicture);
    EXPECT_EQ(cat->layerSprite(CatLayer::box), o.boxPicture);
    EXPECT_EQ(cat->layerSprite(CatLayer::glasses), o.glassesPicture);
  }
  // Every part of the cat record reaches its own layer.
  const std::string folder = "sprites/cats/tuxedo_tom/";
  cat->SetCustomisationCat(2);
  // The file name is the layer name, so a part assigned to the wrong layer shows up as a wrong
  // path.
  for (CatLayer l : {CatLayer::ear_l, CatLayer::ear_r, CatLayer::body, CatLayer::paw_l, CatLayer::paw_r, CatLayer::eye_l,
                     CatLayer::eye_r, CatLayer::nose, CatLayer::mouth, CatLayer::shadow})
    EXPECT_EQ(cat->layerSprite(l), folder + game::catLayerName(l) + ".png");
}

TEST_F(CatAvatarTest, LayersAreDrawnBackToFrontInTheArtOrder) {
  CatAvatar* cat = mainCat();
  // Pictures from the asset folder are loaded: layers that received one are opaque.
  std::vector<std::string> order;
  // The expected order is that of the images in the object tree, inactive ones included, with
  // earlier entries lying further back.
  for (engine::ui::Image* image : cat->gameObject().getComponentsInChildren<engine::ui::Image>(true)) {
    const std::string& name = image->gameObject().name();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Touch objects are not part of the drawing and are skipped.
    if (name.rfind("Touch", 0) != 0) order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"shadow", "body", "box", "paw_l", "paw_r", "collar", "ear_l", "ear_r", "head",
                                             "eye_l", "eye_r", "nose", "mouth", "glasses", "hat"}));
}

// Most moods fire their trigger when entered, and asking for the current mood again does nothing.
// BeHappyOnce is the exception and fires on each call.
TEST_F(CatAvatarTest, PlayReactionsSetTheMoodsAndFireEachTriggerOnce) {
  CatAvatar* cat = mainCat();
  ASSERT_EQ(CatAvatar::Instance, cat);
  // The game reaches the cat through this interface pointer, which must lead to the same object as
  // CatAvatar::Instance.
  ASSERT_EQ(game::ICatReactions::instance, cat);
  game::ICatReactions::instance->beAngry();  // a wrong line
  game::ICatReactions::instance->beAngry();
  EXPECT_EQ(cat->currentState, STATES::angry);
  EXPECT_EQ(cat->triggerCount(STATES::angry), 1);
  // The state field changes at once, while the animator needs frames to follow.
  frames(2);
  EXPECT_EQ(cat->animator->currentState(), "angry");
  // The angry clip ends and the graph returns to idle on its own.
  frames(90);
  EXPECT_EQ(cat->animator->currentState(), "idle");

  game::ICatReactions::instance->BeHappyOnce();  // a level won
  game::ICatReactions::instance->BeHappyOnce();
  EXPECT_EQ(cat->currentState, STATES::happy);
  // Two wins in a row count twice, unlike the repeated anger above.
  EXPECT_EQ(cat->triggerCount(STATES::happy), 2);

  game::ICatPlay::get().sleep();  // 20 s without a touch
  game::ICatPlay::get().sleep();
  EXPECT_EQ(cat->currentState, STATES::sleep);
  // The repeated sleep must not restart the animation.
  EXPECT_EQ(cat->triggerCount(STATES::sleep), 1);
  EXPECT_TRUE(cat->particuleZZZZ->isEmitting());
  // Half a second lets the graph reach the sleep state and the emitter release its first
  // particles.
  frames(30);
  EXPECT_EQ(cat->animator->currentState(), "sleep");
  EXPECT_GT(cat->particuleZZZZ->particleCount(), 0);

  game::ICatPlay::get().awake();  // a touch
  EXPECT_EQ(cat->currentState, STATES::idle);
  // Waking stops new particles; the ones already in the air are not checked.
  EXPECT_FALSE(cat->particuleZZZZ->isEmitting());
  // The cat is already idle after waking, so the extra idle call must leave this count unchanged.
  const int idles = cat->triggerCount(STATES::idle);
  game::ICatPlay::get().idle();
  EXPECT_EQ(cat->triggerCount(STATES::idle), idles);

  game::ICatPlay::get().beThinking();
  EXPECT_EQ(cat->currentState, STATES::hypothese);
  game::ICatReactions::instance->distract();
  EXPECT_EQ(cat->currentState, STATES::distract);
}

TEST_F(CatAvatarTest, SpeechStaysWithoutDelayAndASecondSpeakCancelsTheFirstHide) {
  CatAvatar* cat = mainCat();
  // A negative delay means that no hide is scheduled, so the bubble is still there after 300
  // frames, which is 5 s.
  cat->Speak("hello", -1.0f);
  frames(300);
  EXPECT_TRUE(cat->bubbleTxt->isShown());
  cat->beAngry();  // every mood change hides the bubble
  EXPECT_FALSE(cat->bubbleTxt->isShown());

  cat->Speak("first", 2.0f);
  // The first hide is due at 2 s and the second speech starts at 1 s, which moves the hide to 3 s.
  // The checks fall on either side: at 1 + 1.1 = 2.1 s the bubble is shown, at 3.1 s it is gone.
  frames(60, 1.0 / 60.0);  // 1 s
  cat->Speak("second", 2.0f);
  EXPECT_EQ(cat->bubbleTxt->text(), "second");
  frames(66);  // 2.1 s after the first: the first hide must not fire
  EXPECT_TRUE(cat->bubbleTxt->isShown());
  frames(60);
  EXPECT_FALSE(cat->bubbleTxt->isShown());
  // Spoken text goes through the language lookup: a known key is shown translated, while other
  // text is shown as given.
  cat->Speak("venitian_mask", 1.0f);
  EXPECT_EQ(cat->bubbleTxt->text(), "威尼斯面具");
}

TEST_F(CatAvatarTest, FeedingLoveRaisesTheHeartRateStepByStep) {
  CatAvatar* cat = mainCat();
  std::vector<float> rates;
  for (int i = 0; i < 3; ++i) {
    cat->increaseLove();
    rates.push_back(cat->loveParticle->settings.rateOverTime);
  }
  // The first call sets 0.5 and each further one adds 1. These values are exact in binary, so
  // comparing floats directly is fine.
  EXPECT_EQ(rates, (std::vector<float>{0.5f, 1.5f, 2.5f}));
}

TEST_F(CatAvatarTest, DisappearHidesAtOnceUntilTheNextAppear) {
  CatAvatar* cat = mainCat();
  EXPECT_FALSE(cat->IsDisplayed());  // created invisible
  cat->Appear(0.0f);
  // Appearing is given half a second to grow the cat to its target scale.
  frames(30);
  EXPECT_TRUE(cat->IsDisplayed());
  EXPECT_NEAR(cat->rectTransformParent->transform().localScale.x, cat->targetScale, 1e-4);
  cat->Disappear();
  EXPECT_FALSE(cat->IsDisplayed());
  // Further frames must not bring the cat back, as a leftover appear animation would.
  frames(10);
  EXPECT_FALSE(cat->IsDisplayed());
  // With no free spot on screen the cat stays out of the way; a spot shown later takes it in,
  // at the spot's size.
  cat->MoveToLeftBottomCornerPopup();
  frames(30);
  EXPECT_FALSE(cat->IsDisplayed());
  // The scale is the spot's size divided by CAT_SIZE, here 0.8 * CAT_SIZE / CAT_SIZE = 0.8.
  game::CatSpot::make(*root, {0, 0}, {200, 300}, 0.8f * CatAvatar::CAT_SIZE);
  cat->keepOnSpot();
  frames(30);
  EXPECT_TRUE(cat->IsDisplayed());
  EXPECT_NEAR(cat->rectTransformParent->transform().localScale.x, 0.8f, 1e-4);
  // The cat is placed at the spot but hangs under root, not under the spot object.
  EXPECT_EQ(cat->rectTransformParent->parent(), root);
}

TEST_F(CatAvatarTest, TheBoardsBackingDiscIsDrawnOnlyWhileTheCatSitsOnIt) {
  CatAvatar* cat = mainCat();
  engine::GameObject* corner = engine::ui::createRect(*root, "CatBackground", {0, 1}, {120, -120}, {200, 200});
  engine::ui::Image* disc = engine::ui::addImage(*corner, nullptr, engine::Color::white());
  // The corner is handed over here and remembered, which is why MoveBackToGameCorner needs no
  // argument.
  cat->MoveToLeftTopCornerGame(corner);
  // The tests call keepOnSpot by hand after each move, so that the disc is checked once the cat
  // has taken its place.
  cat->keepOnSpot();
  EXPECT_TRUE(disc->enabled());
  // Away on a popup's spot: no bare disc left on the board.
  game::CatSpot::make(*root, {0, 0}, {200, 300}, CatAvatar::CAT_SIZE);
  cat->MoveToLeftBottomCornerPopup();
  cat->keepOnSpot();
  frames(2);
  // The cat must have left the corner object itself; a hidden disc alone would not prove the move.
  EXPECT_NE(cat->rectTransformParent->parent(), corner);
  EXPECT_FALSE(disc->enabled());
  cat->MoveBackToGameCorner();
  cat->keepOnSpot();
  EXPECT_TRUE(disc->enabled());
}

TEST_F(CatAvatarTest, PreviewCopiesNeverBecomeTheMainCat) {
  CatAvatar* main = mainCat();
  // Made after the main cat on purpose: a preview that registered itself would replace Instance at
  // this point.
  CatAvatar* preview = game::makePreviewCat(*root, 0.7f);
  frames(1);
  EXPECT_EQ(CatAvatar::Instance, main);
  EXPECT_EQ(preview->bubbleTxt, nullptr);
  EXPECT_FALSE(preview->boxAndBodyGroup->activeSelf());
  // Without a bubble the text is dropped, but the mood still changes to the short speaking one.
  preview->Speak("nothing to say", 1.0f);  // no bubble: nothing happens
  EXPECT_EQ(preview->currentState, STATES::speakShort);
}

}  // namespace
