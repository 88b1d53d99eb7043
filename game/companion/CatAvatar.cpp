// The cat's moods, looks, speech and placements.
#include "game/companion/CatAvatar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAnimations.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/CatSpot.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/ItemCatalogues.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/sound/ISoundPlayer.h"

namespace game {
namespace {

// Placements are laid out for a 720-unit-wide screen; our canvas is 1080 wide.
constexpr float PLACEMENT_SCALE = 1.5f;
// The cat under the launch screen's "tap to start".
constexpr float LAUNCH_SCALE = 0.75f;

// Indexed by the value of CatLayer, so the order must match the enum's; a new layer needs a name
// at the same position here.
constexpr const char* LAYER_NAMES[] = {"shadow", "ear_l", "ear_r", "body", "box", "paw_l", "paw_r", "collar",
                                       "head", "eye_l", "eye_r", "nose", "mouth", "glasses", "hat"};
// Same order as STATES, values 0 to 13. The names are also the animator's trigger names: fire
// resets all of them and then sets one, so a renamed entry must be renamed in the graph too.
constexpr const char* STATE_NAMES[] = {"idle", "sleep", "happy", "angry", "distract", "speak", "custom",
                                       "eat", "badOnce", "speakShort", "hypothese", "stop", "equip", "intro"};

// Null when there is no save manager or it holds no player info, so every caller checks before
// using it.
PlayerInfo* player() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

void setShown(engine::ui::Image* pImage, bool pShown) {
  if (pImage != nullptr) pImage->gameObject().setActive(pShown);
}

void setShown(engine::ParticleEmitter* pEmitter, bool pShown) {
  if (pEmitter != nullptr) pEmitter->gameObject().setActive(pShown);
}

}  // namespace

// A value past the table gives an empty string instead of reading beyond it: COUNT is 15, the
// table has 15 names, so COUNT yields "".
const char* catLayerName(CatLayer pLayer) {
  const auto i = static_cast<std::size_t>(pLayer);
  return i < std::size(LAYER_NAMES) ? LAYER_NAMES[i] : "";
}

const char* CatAvatar::stateName(STATES pState) {
  const auto i = static_cast<std::size_t>(pState);
  return i < std::size(STATE_NAMES) ? STATE_NAMES[i] : "";
}

// Previews are destroyed while the main cat lives on, so the shared pointer is cleared only by the
// cat it points to.
CatAvatar::~CatAvatar() {
  if (Instance == this) Instance = nullptr;
}

// The index is not checked here, so pLayer must be below COUNT. The result is null for a layer
// that was never set.
engine::ui::Image* CatAvatar::layer(CatLayer pLayer) const { return layers_[static_cast<std::size_t>(pLayer)]; }

// ---------------------------------------------------------------- life cycle

void CatAvatar::awake() {
  // Must be set before initCatAvatarInstance registers the hooks, because their methods use the
  // pointer without a check.
  playHooks_.cat = this;
  if (loveParticle != nullptr) loveEmissionRate = loveParticle->settings.rateOverTime;
  loveIntensity = 0.0f;
  // Starting in a state other than idle lets the first idle() pass its "already idle" test and
  // really fire the trigger.
  currentState = STATES::custom;
  // An animator wired from outside wins, then one already on this object, and only then is a new
  // one added. In the same way, a controller that is already set is kept.
  if (animator == nullptr) animator = gameObject().getComponent<engine::Animator>();
  if (animator == nullptr) animator = gameObject().addComponent<engine::Animator>();
  if (animator->controller() == nullptr) animator->setController(makeCatController(*this));
  if (particuleZZZZ != nullptr) particuleZZZZ->stop(true);
  if (bubbleTxt != nullptr) {
    bubbleTxt->onHidden = [this] { onBubbleHidden(); };
    bubbleTxt->HideDirect();
  }
  // A copy shown at once before it woke (a tile filled while its page was still switching on)
  // keeps its size.
  if (rectTransformParent != nullptr && !shownBeforeAwake_) rectTransformParent->transform().localScale = {0, 0};
  if (!shownBeforeAwake_) DisplayBoxAndBody(false);
  awoken_ = true;
  if (poufParticleSystem != nullptr) {
    poufParticleSystem->gameObject().setActive(true);
    poufParticleSystem->stop(true);
  }
  // The love emitter stays off until increaseLove has raised loveIntensity above 0; setState and
  // DisplayBoxAndBody test that value before showing it again.
  setShown(loveParticle, false);
}

void CatAvatar::start() { initCatAvatarInstance(); }

void CatAvatar::initCatAvatarInstance() {
  // Both start and the scene may call this, so the second call must do nothing; otherwise
  // initialPosition could be taken again in the middle of an animation.
  if (initialised_) return;
  initialised_ = true;
  // The rest position that reinitPosition returns to at every change of mood.
  initialPosition = transform().anchoredPosition;
  if (isMainCatavar) {
    Instance = this;
    ICatReactions::instance = this;
    ICatPlay::set(&playHooks_);
    SetDefaultPlayerCat(false);
  }
  // The flag is only a request read once above. From here on, the main cat is recognised by
  // Instance == this.
  isMainCatavar = false;
}

// Each shared pointer is released only if it still refers to this cat, so another cat that has
// registered since keeps its place. The play hooks are a member of this object and would dangle if
// they stayed registered.
void CatAvatar::onDestroy() {
  if (Instance == this) Instance = nullptr;
  if (ICatReactions::instance == this) ICatReactions::instance = nullptr;
  if (&ICatPlay::get() == &playHooks_) ICatPlay::set(nullptr);
}

// Searches upwards from the holder, or from the cat itself when it has no holder. Returns null
// when no canvas is found; placeOn and sitOnSpot then keep the current parent.
engine::GameObject* CatAvatar::mainCanvas() const {
  engine::GameObject* from = rectTransformParent != nullptr ? rectTransformParent : &gameObject();
  engine::GameObject* found = nullptr;
  // The outermost canvas: previews inside nested canvases still go to the screen's.
  for (engine::GameObject* o = from; o != nullptr; o = o->parent())
    if (o->getComponent<engine::ui::Canvas>() != nullptr) found = o;
  return found;
}

// ---------------------------------------------------------------- appearance

float CatAvatar::Appear(float pDelay) {
  if (rectTransformParent != nullptr) {
    // Grows from the current scale to targetScale, so a placement calls Disappear first to start
    // from zero and sets targetScale before coming here.
    engine::tween::scale(rectTransformParent, targetScale, 0.3).setDelay(pDelay + 0.03).setEase(engine::Ease::OutBack);
    // The punch moves the cat's own object, not the holder, so it does not compete with the move
    // that placeOn runs on the holder.
    engine::tween::punchPosition(&gameObject(), {0, -10}, 0.3, 10, 1.0f).setDelay(pDelay).setEase(engine::Ease::OutBack);
  }
  // Changes the mood and hides an ordinary bubble. A caller that wants another mood or a text must
  // therefore set it after Appear.
  setState(STATES::happy);
  // The time at which the growth is finished: the delay, 0.03 s of extra wait and 0.3 s of tween.
  // Appear(0.02) returns 0.35.
  return pDelay + 0.33f;
}

float CatAvatar::Disappear() {
  if (rectTransformParent != nullptr) {
    // A scale tween still running would bring the cat back after the scale has been set to zero.
    engine::tween::kill(rectTransformParent);
    // Hidden at once, so IsDisplayed answers false from here on.
    rectTransformParent->transform().localScale = {0, 0};
  }
  DisplayBoxAndBody(false);
  return 0.01f;
}

void CatAvatar::AppearAndStopDirect(bool pIdle) {
  // Tells a later awake not to shrink the holder back to zero.
  if (!awoken_) shownBeforeAwake_ = true;
  if (rectTransformParent != nullptr) {
    engine::tween::kill(rectTransformParent);
    rectTransformParent->transform().localScale = {targetScale, targetScale};
  }
  if (pIdle) {
    idle();
    // Only one delayed idle may be waiting. When it comes, after 0 to 10 seconds, it acts only if
    // the cat has left idle in the meantime.
    engine::cancelInvoke(pendingIdle_);
    pendingIdle_ = engine::invokeAfter(this, CompanionRandom::rangeFloat(0.0f, 10.0f), [this] { idle(); });
  }
  // Leaves only the head and what is worn on it.
  DisplayBoxAndBody(false);
}

// Judged by the holder's scale, not by its active flag. During the short delay of Appear the
// answer is still false.
bool CatAvatar::IsDisplayed() const {
  return rectTransformParent != nullptr && rectTransformParent->transform().localScale.x != 0.0f;
}

void CatAvatar::DisplayBoxAndBody(bool pShow) {
  if (boxAndBodyGroup != nullptr) boxAndBodyGroup->setActive(pShow);
  setShown(body, pShow);
  setShown(shadow, pShow);
  // The love emitter follows the body, but only once some love has been earned.
  if (loveIntensity > 0.0f) setShown(loveParticle, pShow);
}

// True hides the face parts and false shows them again. In both cases the cat ends in the stop
// state, with its delayed idle cancelled.
void CatAvatar::displayDummyHead(bool pHide) {
  for (engine::ui::Image* part : {earL, earR, mouth, eyeL, eyeR, nose}) setShown(part, !pHide);
  StopAnim();
}

// ---------------------------------------------------------------- placements

void CatAvatar::placeOn(engine::GameObject* pParent, engine::Vec2 pAnchor, engine::Vec2 pPosition, float pScale,
                        bool pChangeScale, bool pElastic) {
  // Cleared here for every placement that passes through, which is why MoveToCenterOption sets it
  // again after its call.
  inOptions_ = false;
  if (rectTransformParent == nullptr) return;
  // A null parent means "stay where you are". The ancestor test prevents the holder from being
  // hung below one of its own children, which would make a loop in the tree.
  if (pParent != nullptr && pParent != rectTransformParent->parent() && !rectTransformParent->isAncestorOf(pParent))
    rectTransformParent->setParent(pParent);
  engine::RectTransform& t = rectTransformParent->transform();
  t.anchorMin = t.anchorMax = pAnchor;
  // Anchors change at once, but the position follows through a very short tween, so it is not yet
  // in place when this method returns.
  engine::tween::move(rectTransformParent, pPosition, 0.01).setDelay(0.01);
  // pScale and pElastic count only when pChangeScale is true. The other placements leave the size
  // to targetScale and Appear.
  if (pChangeScale) {
    auto s = engine::tween::scale(rectTransformParent, pScale, 0.01).setDelay(0.01);
    if (pElastic) s.setEase(engine::Ease::OutElastic);
  }
}

void CatAvatar::MoveToLeftBottomCornerPopup() {
  // The only place that switches spot following on. The other Move methods and moveForPicture
  // switch it off, so keepOnSpot cannot pull the cat away from them.
  followSpots_ = true;
  sitOnSpot(CatSpot::current());
}

void CatAvatar::keepOnSpot() {
  // Done before the early return, because the disc must be right even when the cat is not
  // following spots.
  showCornerBacking();
  if (!followSpots_ || rectTransformParent == nullptr) return;
  CatSpot* spot = CatSpot::current();
  // The cat pops in again only when the spot has changed. If no spot is shown any more, sitOnSpot
  // gets null and hides the cat, and later frames find null equal to null and do nothing.
  if (spot != spot_.get()) sitOnSpot(spot);
  // A spot on a screen that slides in carries the cat along.
  else if (spot != nullptr) rectTransformParent->transform().anchoredPosition = spotCentre(*spot).first;
}

void CatAvatar::showCornerBacking() {
  // The board's disc is the cat's seat: while the cat is away (on a popup's corner) it is not drawn bare.
  engine::GameObject* corner = gameCorner_.get();
  engine::ui::Image* disc = corner != nullptr ? corner->getComponent<engine::ui::Image>() : nullptr;
  if (disc == nullptr) return;
  const bool seated = rectTransformParent != nullptr && corner->isAncestorOf(rectTransformParent);
  // Called every frame, so the image is touched only when its state really changes.
  if (disc->enabled() != seated) disc->setEnabled(seated);
}

// Corners 0 and 2 are taken as opposite; min and max keep the result right when the rectangle is
// mirrored. For corners (100, 200) and (340, 500) the centre is (220, 350) and the side is the
// shorter one, 240.
std::pair<engine::Vec2, float> CatAvatar::spotCentre(const CatSpot& pSpot) {
  const auto corners = engine::ui::worldCorners(pSpot.gameObject());
  const engine::Vec2 low{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
  const engine::Vec2 high{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
  return {(low + high) * 0.5f, std::min(high.x - low.x, high.y - low.y)};
}

void CatAvatar::sitOnSpot(CatSpot* pSpot) {
  // Remembered even when null, so that keepOnSpot does not repeat the same change on the next
  // frame.
  spot_ = engine::Ref<CatSpot>(pSpot);
  inOptions_ = false;
  if (rectTransformParent == nullptr) return;
  if (pSpot == nullptr) {
    Disappear();
    return;
  }
  if (engine::GameObject* canvas = mainCanvas(); canvas != nullptr && canvas != rectTransformParent->parent())
    rectTransformParent->setParent(canvas);
  const auto [centre, side] = spotCentre(*pSpot);
  // Ends tweens of an earlier placement, which would otherwise move or scale the holder after the
  // values below are set.
  engine::tween::kill(rectTransformParent);
  engine::RectTransform& t = rectTransformParent->transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  t.anchoredPosition = centre;
  t.localScale = {0, 0};
  // Fits the cat to the spot: a side of 240 gives 240 / 480 = 0.5. It must be set before Appear,
  // which tweens towards it.
  targetScale = side / CAT_SIZE;
  Appear(0.02f);
  // Comes after Appear on purpose or not at all: the mood change in Appear keeps the love emitter
  // hidden while the box is hidden, and this call shows both.
  DisplayBoxAndBody(true);
}

void CatAvatar::faceBubble() {
  if (bubbleTxt == nullptr || rectTransformParent == nullptr) return;
  // The bubble opens towards the middle of the screen, so a cat sitting on the right speaks
  // leftwards instead of off the edge.
  const float middle = engine::ui::uiSystem().screenSize().x * 0.5f;
  const bool leftwards = engine::ui::screenCenter(*rectTransformParent).x > middle;
  engine::RectTransform& b = bubbleTxt->gameObject().transform();
  // Taking the absolute value first makes repeated calls harmless. An offset of 60 becomes -60 for
  // a cat on the right and 60 again on the left, and the two pivots mirror each other around 0.5.
  const float x = std::abs(b.anchoredPosition.x);
  b.pivot.x = leftwards ? 0.88f : 0.12f;
  b.anchoredPosition.x = leftwards ? -x : x;
}

void CatAvatar::MoveToLeftTopCornerPopup() {
  // Disappear hides the box and body and nothing here shows them again, so this placement has the
  // head alone.
  followSpots_ = false;
  Disappear();
  placeOn(mainCanvas(), {0.5f, 1}, engine::Vec2{-150, -175} * PLACEMENT_SCALE, 0.8f, false, true);
  targetScale = 0.8f;
  Appear(0.02f);
}

void CatAvatar::MoveToCenterOption(bool pUnderSettings) {
  // At the left of the panel's phone-wide column: beside the wardrobe, food and chests, or low
  // enough to leave the settings rows and their buttons free.
  const engine::Vec2 at = engine::Vec2{-190, pUnderSettings ? -420.0f : -40.0f} * PLACEMENT_SCALE;
  // A cat already visible in the options only slides and returns early, keeping its mood, size and
  // bubble. If it was hidden meanwhile, the full placement below runs.
  if (inOptions_ && !followSpots_ && rectTransformParent != nullptr && IsDisplayed()) {
    engine::tween::move(rectTransformParent, at, 0.25).setEase(engine::Ease::OutCubic);
    return;
  }
  followSpots_ = false;
  Disappear();
  placeOn(mainCanvas(), {0.5f, 0.5f}, at, 1.0f, false, false);
  // Has to follow placeOn, which clears the flag.
  inOptions_ = true;
  targetScale = 1.0f;
  DisplayBoxAndBody(true);
  Appear(0.02f);
}

void CatAvatar::MoveToCenterLaunch() {
  followSpots_ = false;
  Disappear();
  // Whole under "tap to start", its box on the bottom edge rather than cut by it.
  placeOn(mainCanvas(), {0.5f, 0}, engine::Vec2{0, 140} * PLACEMENT_SCALE, LAUNCH_SCALE, false, false);
  targetScale = LAUNCH_SCALE;
  Appear(0.02f);
  DisplayBoxAndBody(true);
  // Has to follow Appear, whose happy mood would otherwise replace the intro.
  setState(STATES::intro);
}

void CatAvatar::MoveToCenterDirect() {
  // Sets the position and scale directly, without Disappear or Appear, so the mood and the shown
  // parts stay as they were.
  followSpots_ = false;
  inOptions_ = false;
  if (rectTransformParent == nullptr) return;
  if (engine::GameObject* canvas = mainCanvas(); canvas != nullptr && canvas != rectTransformParent->parent())
    rectTransformParent->setParent(canvas);
  engine::RectTransform& t = rectTransformParent->transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  t.anchoredPosition = engine::Vec2{30, 130} * PLACEMENT_SCALE;
  t.localScale = {1, 1};
  targetScale = 1.0f;
}

void CatAvatar::moveForPicture() {
  followSpots_ = false;
  Disappear();
  // Keeps the present parent and is the one placement that lets placeOn set the scale. Since
  // Appear is not called, the cat also keeps its mood.
  placeOn(nullptr, {0, 0}, engine::Vec2{200, 700} * PLACEMENT_SCALE, 1.2f, true, false);
  targetScale = 1.2f;
  DisplayBoxAndBody(true);
}

void CatAvatar::MoveToCustoShopButton(engine::GameObject* pParent) {
  followSpots_ = false;
  Disappear();
  // Anchored to the top left of the given parent, at (195, -225) after scaling. The 0.55 passed
  // here is not applied by placeOn; targetScale below carries it to Appear.
  placeOn(pParent, {0, 1}, engine::Vec2{130, -150} * PLACEMENT_SCALE, 0.55f, false, true);
  targetScale = 0.55f;
  Appear(0.02f);
  DisplayBoxAndBody(true);
}

void CatAvatar::MoveToLeftTopCornerGame(engine::GameObject* pCatBackground) {
  followSpots_ = false;
  Disappear();
  if (pCatBackground == nullptr) {
    engine::logError("cat: no board corner to sit in");
  } else {
    // Kept for MoveBackToGameCorner, for tutorial texts over the board and for the backing disc.
    gameCorner_ = pCatBackground;
    const engine::Vec2 size = pCatBackground->transform().sizeDelta;
    const float side = std::min(std::abs(size.x), std::abs(size.y));
    // Fits the cat to the shorter side of the corner: 180 gives 180 / 480 = 0.375. A corner
    // without a size leaves the previous targetScale.
    if (side > 0.0f) targetScale = side / CAT_SIZE;
    placeOn(pCatBackground, {0.5f, 0.5f}, {0, 0}, 0, false, false);
  }
  Appear(0.02f);
  DisplayBoxAndBody(true);
}

void CatAvatar::MoveBackToGameCorner() {
  if (gameCorner_) MoveToLeftTopCornerGame(gameCorner_.get());
}

// ---------------------------------------------------------------- states

void CatAvatar::reinitPosition() {
  // Runs at every setState, so a clip cut short cannot leave its offset, tilt or squash behind for
  // the next mood.
  transform().anchoredPosition = initialPosition;
  transform().localScale = {1, 1};
  if (boxAndBodyGroup != nullptr) boxAndBodyGroup->transform().localRotation = 0.0f;
  applyCatRestPose(*this);
  for (engine::ui::Image* part : {hat, cat, collar, earL, earR, nose, glasses})
    if (part != nullptr) part->transform().localScale = {1, 1};
}

void CatAvatar::fire(STATES pState) {
  // Counted even when there is no animator to receive the trigger.
  ++triggerCounts_[static_cast<std::size_t>(pState)];
  if (animator == nullptr) return;
  // The latest mood wins: a trigger still waiting from earlier in the frame would otherwise
  // take the graph back to a mood the cat has already left.
  for (const char* name : STATE_NAMES) animator->resetTrigger(name);
  animator->setTrigger(stateName(pState));
}

void CatAvatar::setState(STATES pState) {
  // The pose is put back to rest before the trigger is fired, so the new clip starts from known
  // values.
  reinitPosition();
  // A tutorial text waits for the player, whatever mood play puts the cat in meanwhile.
  if (bubbleTxt != nullptr && !tutoShown_) bubbleTxt->Hide();
  // A cat without a box group counts as fully shown, so its love emitter is not held back.
  const bool boxShown = boxAndBodyGroup == nullptr || boxAndBodyGroup->activeSelf();
  if (pState == STATES::badOnce || pState == STATES::angry || !boxShown) setShown(loveParticle, false);
  else if (loveIntensity > 0.0f) setShown(loveParticle, true);
  // The "zzz" belong to sleep only; a cat that is made happy or angry has woken up.
  if (pState != STATES::sleep && particuleZZZZ != nullptr && particuleZZZZ->isEmitting()) particuleZZZZ->stop();
  currentState = pState;
  fire(pState);
}

void CatAvatar::idle() {
  // Entering a mood resets the pose and hides the bubble, so repeated calls while already idle
  // must do nothing.
  if (currentState != STATES::idle) setState(STATES::idle);
}

void CatAvatar::sleep() {
  if (currentState == STATES::sleep) return;
  // Goes before the emitter is started; setState stops the "zzz" for every state other than sleep.
  setState(STATES::sleep);
  if (particuleZZZZ != nullptr) {
    particuleZZZZ->gameObject().setActive(true);
    particuleZZZZ->play();
  }
}

void CatAvatar::wake() {
  // Stopped here as well, because idle() returns early when the cat is already idle.
  if (particuleZZZZ != nullptr) particuleZZZZ->stop();
  idle();
}

void CatAvatar::beAngry() {
  if (currentState != STATES::angry) setState(STATES::angry);
}

// These one-shot moods have no "already there" test, so a second call starts the clip again.
void CatAvatar::BeHappyOnce() { setState(STATES::happy); }
void CatAvatar::beBadOnce() { setState(STATES::badOnce); }
void CatAvatar::beThinking() { setState(STATES::hypothese); }
void CatAvatar::distract() { setState(STATES::distract); }
void CatAvatar::Equip() { setState(STATES::equip); }

void CatAvatar::StopAnim() {
  // A delayed idle from AppearAndStopDirect would otherwise set the stopped cat moving again.
  engine::cancelInvoke(pendingIdle_);
  setState(STATES::stop);
}

void CatAvatar::Touch() {
  // Chosen before the trigger is fired, so the value is in place when the graph handles it.
  if (animator != nullptr) animator->setInteger("customIndex", CompanionRandom::range(0, 1));
  setState(STATES::custom);
}

void CatAvatar::eat() {
  // Plays the clip directly instead of going through setState: the bubble stays, the pose is not
  // reset and no trigger is counted. Recording the state still lets a later idle() take effect.
  currentState = STATES::eat;
  if (animator != nullptr) animator->play(CAT_ANIMATION_EAT, 0.5f);
}

void CatAvatar::jump() {
  // currentState is left as it was, so an idle() call during the jump does nothing if the cat was
  // already idle.
  if (animator != nullptr) animator->play(CAT_ANIMATION_RANDOM, 0.5f);
}

// Places the eating clip at a given position. The speed stays on the animator for later clips
// until ResetSpeedAnimator is called, and the sound is played only at full speed or above, so slow
// scrubbing is silent.
void CatAvatar::PlayEatAnimation(float pPosition, float pSpeed) {
  if (animator != nullptr) {
    animator->play(CAT_ANIMATION_EAT, pPosition);
    animator->setSpeed(pSpeed);
  }
  if (pSpeed >= 1.0f) playSound(SOUND_ID::EAT);
}

void CatAvatar::ResetSpeedAnimator() {
  if (animator != nullptr) animator->setSpeed(1.0f);
}

void CatAvatar::increaseLove() {
  setShown(loveParticle, true);
  // The emission rate stays one step behind the intensity. From 0, the calls give rate 0.5 with
  // intensity 1.5, then 1.5 with 2.5, then 2.5 with 3.5, without an upper limit.
  if (loveIntensity < 1.0f) {
    loveEmissionRate = 0.5f;
    loveIntensity = 1.5f;
  } else {
    loveEmissionRate = loveIntensity;
    loveIntensity += 1.0f;
  }
  if (loveParticle != nullptr) {
    loveParticle->settings.rateOverTime = loveEmissionRate;
    loveParticle->play();
  }
}

void CatAvatar::SetDuringCusto(bool pOn) {
  if (animator != nullptr) animator->setBool("duringCusto", pOn);
}

void CatAvatar::AffectRandomAnimation() {
  const int r = CompanionRandom::range(0, 14);
  // The meow is spoken at once and leaves an earlier delayed mood waiting. The other results
  // replace that one and come after 0 to 10 seconds.
  if (r == 1) {
    Speak(LanguageManager::Instance().getString("meow"), 2.0f);
    return;
  }
  engine::cancelInvoke(pendingRandom_);
  // The roll is copied into the callback, so the mood is decided now and only shown later. Values
  // without a case of their own lead to idle.
  pendingRandom_ = engine::invokeAfter(this, CompanionRandom::rangeFloat(0.0f, 10.0f), [this, r] {
    switch (r) {
      case 2: sleep(); break;
      case 3: BeHappyOnce(); break;
      case 4: beBadOnce(); break;
      case 5: beThinking(); break;
      default: idle(); break;
    }
  });
}

// ---------------------------------------------------------------- speech

void CatAvatar::Speak(const std::string& pText, float pDelay) {
  // Must precede DisplayText: setState hides the bubble unless a tutorial text is shown, and would
  // hide the new text.
  setState(STATES::speakShort);
  std::string text = pText;
  // Three item names are replaced by fixed display texts; any other text is shown as it was
  // passed.
  if (text == "venitian_mask") text = "威尼斯面具";
  else if (text == "young_star_collar") text = "时尚领结";
  else if (text == "star_collar") text = "流行领结";
  if (bubbleTxt == nullptr) return;
  engine::GameObject& bubble = bubbleTxt->gameObject();
  // The bubble grows from zero only when it was closed. An open one keeps its scale and just
  // changes its text.
  if (!bubble.activeSelf()) {
    engine::tween::kill(&bubble);
    bubble.transform().localScale = {0, 0};
    engine::tween::scale(&bubble, bubbleScaleFor(targetScale), 0.3).setEase(engine::Ease::OutBack);
  }
  faceBubble();
  bubbleTxt->DisplayText(text, pDelay);
}

void CatAvatar::hideBubble() {
  if (bubbleTxt != nullptr) bubbleTxt->Hide();
}

float CatAvatar::bubbleScaleFor(float pHolderScale) const {
  // A cat sitting small in the board's corner still speaks in a readable bubble.
  if (pHolderScale <= 0.0f || pHolderScale >= bubbleScreenScale) return 1.0f;
  // Cancels the holder's scale. For a cat at 0.4 and a bubble scale of 0.8 the result is 2, which
  // reads as 0.4 * 2 = 0.8 on screen. The test above also keeps a zero scale out of the division.
  return bubbleScreenScale / pHolderScale;
}

void CatAvatar::showTutoCatcher(bool pShown) {
  if (tutoCatcher == nullptr) return;
  tutoCatcher->setActive(pShown);
  // The last sibling is drawn on top, so the cover lies in front of the others under the same
  // parent.
  if (pShown) tutoCatcher->setAsLastSibling();
}

void CatAvatar::DisplayTuto(const std::string& pText) {
  // Over a shown board the cat speaks from its own corner of the board, clear of the clues and
  // the cells the text is about, and the level goes on: the next press on it closes the text and
  // paints as well. Anywhere else the text waits in the popup corner until a tap anywhere.
  const bool onBoard = gameCorner_ && gameCorner_->activeInHierarchy() && ICompanionHooks::get().isLevelPlaying();
  // The cat is moved before it speaks, since both placements go through Appear and its mood change
  // would hide the text.
  if (onBoard) MoveToLeftTopCornerGame(gameCorner_.get());
  else MoveToLeftBottomCornerPopup();
  // Undone in onBubbleHidden once the text is closed and nothing else covers the level.
  ICompanionHooks::get().setLevelPaused(!onBoard);
  Speak(pText, -1.0f);
  if (bubbleTxt == nullptr) return;
  // Set only after Speak. From here on, setState leaves the bubble open until onBubbleHidden
  // clears the flag.
  tutoShown_ = true;
  tutoOnBoard_ = onBoard;
  showTutoCatcher(!onBoard);
}

void CatAvatar::closeBoardTuto() {
  // A press on the board closes only a text spoken over the running level; ordinary speech and
  // texts waiting behind the catcher are left alone.
  if (tutoShown_ && tutoOnBoard_) hideBubble();
}

void CatAvatar::DisplayTuto(const std::string& pText, float pDelay) {
  // The text is copied into the callback, because the caller's string may be gone when the delay
  // ends.
  engine::invokeAfter(this, pDelay, [this, pText] { DisplayTuto(pText); });
}

void CatAvatar::onBubbleHidden() {
  // Runs for ordinary speech as well as for tutorial texts. The flags are cleared first, since
  // DisplayTuto below may set them again for the next text.
  tutoShown_ = false;
  tutoOnBoard_ = false;
  showTutoCatcher(false);
  PlayerInfo* p = player();
  if (p != nullptr && p->oldPlayer) {
    // Cleared before the chest is added, so this branch is taken once and the next closed bubble
    // goes on to the checks below.
    p->oldPlayer = false;
    p->AddChest(1, 1, LanguageManager::Instance().getString("tuto_old_player_2"));
    return;
  }
  if (p != nullptr && p->getTutorialState() == static_cast<std::int16_t>(TUTO_STATE::COLOR_NUMBER)) {
    DisplayTuto(p->getTutorialStateStringAndIncrement());
    // Returns without resuming the level, because the new text has just decided whether the level
    // is paused.
    return;
  }
  ICompanionHooks& hooks = ICompanionHooks::get();
  // The level resumes only when no panel or popup is open over it; otherwise the cat and the pause
  // stay as they are.
  if (hooks.isLevelPlaying() && !hooks.areQuickOptionsShown() && !hooks.isPopupShown()) {
    if (gameCorner_) MoveToLeftTopCornerGame(gameCorner_.get());
    hooks.setLevelPaused(false);
  }
}

// ---------------------------------------------------------------- look

void CatAvatar::applyPicture(CatLayer pLayer, const std::string& pPath) {
  engine::ui::Image* image = layer(pLayer);
  // A cat without this layer skips the picture and does not record its path either, so layerSprite
  // keeps its former value.
  if (image == nullptr) return;
  layerSprites_[static_cast<std::size_t>(pLayer)] = pPath;
  image->sprite = CompanionArt::sprite(pPath);
  // A missing picture leaves the layer see-through rather than a blank square.
  image->color = image->sprite ? engine::Color::white() : engine::Color(1, 1, 1, 0);
  if (image->sprite) {
    // Pictures share the 512 px canvas; another size keeps its proportion to it.
    const float k = CAT_SIZE / 512.0f;
    // With k = 480 / 512, a 512 px picture becomes 480 units and a 256 px one 240. The position
    // makes up for the pivot: with pivot y at 0 and height 480 it is -240, so the picture stays
    // centred on its anchor while it turns around its own pivot.
    engine::RectTransform& t = image->transform();
    const engine::Vec2 size{image->sprite->rect.width * k, image->sprite->rect.height * k};
    t.sizeDelta = size;
    t.anchoredPosition = {(t.pivot.x - 0.5f) * size.x, (t.pivot.y - 0.5f) * size.y};
  }
}

void CatAvatar::SetCustomisationCat(const CatClass* pCat) {
  // Null leaves the look unchanged. Otherwise all layers but box, collar, glasses and hat are
  // replaced, so the worn items stay on.
  if (pCat == nullptr) return;
  applyPicture(CatLayer::head, pCat->cat);
  applyPicture(CatLayer::ear_l, pCat->ear_l);
  applyPicture(CatLayer::ear_r, pCat->ear_r);
  applyPicture(CatLayer::nose, pCat->nose);
  applyPicture(CatLayer::body, pCat->body);
  applyPicture(CatLayer::paw_l, pCat->paw_l);
  applyPicture(CatLayer::paw_r, pCat->paw_r);
  applyPicture(CatLayer::eye_l, pCat->eye_l);
  applyPicture(CatLayer::eye_r, pCat->eye_r);
  applyPicture(CatLayer::mouth, pCat->mouth);
  applyPicture(CatLayer::shadow, pCat->shadow);
}

void CatAvatar::SetCustomisationHat(const CommonItemClass* pItem) {
  // Unlike the cat itself, a null item is passed on as an empty path and replaces what was worn.
  // The glasses, collar and box do the same.
  applyPicture(CatLayer::hat, pItem != nullptr ? pItem->sprite : std::string());
}

void CatAvatar::SetCustomisationGlasses(const CommonItemClass* pItem) {
  applyPicture(CatLayer::glasses, pItem != nullptr ? pItem->sprite : std::string());
}

void CatAvatar::SetCustomisationCollar(const CommonItemClass* pItem) {
  applyPicture(CatLayer::collar, pItem != nullptr ? pItem->sprite : std::string());
}

void CatAvatar::SetCustomisationBox(const CommonItemClass* pItem) {
  applyPicture(CatLayer::box, pItem != nullptr ? pItem->sprite : std::string());
}

namespace {

// The item of that id, or the type's default item; null (logged) when even that is missing.
const CommonItemClass* itemOrDefault(ITEM_TYPE pType, int pId, const char* pDefaultName) {
  const CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  // A negative id skips the search and goes straight to the default.
  if (pId >= 0)
    if (const CommonItemClass* item = items.getItemById(pType, pId)) return item;
  if (const CommonItemClass* fallback = CustomisationSO::FindItem(pDefaultName, items.listOf(pType))) return fallback;
  engine::logError(std::string("cat: no item ") + std::to_string(pId) + " and no default " + pDefaultName);
  return nullptr;
}

}  // namespace

void CatAvatar::SetCustomisationCat(int pId) {
  // The cast relies on the Cats list holding CatClass items. A null result is ignored by the
  // overload it is passed to.
  SetCustomisationCat(static_cast<const CatClass*>(itemOrDefault(ITEM_TYPE::Cats, pId, "mewlor_classic")));
}

void CatAvatar::SetCustomisationHat(int pId) {
  // The test matters because the pointer overload would take null as "no hat"; when even the
  // default is missing, the cat keeps what it wears.
  if (const CommonItemClass* item = itemOrDefault(ITEM_TYPE::Hats, pId, "painter_classic")) SetCustomisationHat(item);
}

void CatAvatar::SetCustomisationCollar(int pId) {
  if (const CommonItemClass* item = itemOrDefault(ITEM_TYPE::Collars, pId, "collar_black")) SetCustomisationCollar(item);
}

void CatAvatar::SetCustomisationBox(int pId) {
  if (const CommonItemClass* item = itemOrDefault(ITEM_TYPE::Boxes, pId, "paper_craft")) SetCustomisationBox(item);
}

void CatAvatar::SetCustomisationGlasses(int pId) {
  if (const CommonItemClass* item = itemOrDefault(ITEM_TYPE::Glasses, pId, "empty")) SetCustomisationGlasses(item);
}

bool CatAvatar::wear(const CommonItemClass& pItem) {
  switch (pItem.type) {
    // The cast is valid only if each item marked Cats really is a CatClass. Nothing here is
    // written to the player's saved choices.
    case ITEM_TYPE::Cats: SetCustomisationCat(static_cast<const CatClass*>(&pItem)); return true;
    case ITEM_TYPE::Collars: SetCustomisationCollar(&pItem); return true;
    case ITEM_TYPE::Hats: SetCustomisationHat(&pItem); return true;
    case ITEM_TYPE::Boxes: SetCustomisationBox(&pItem); return true;
    case ITEM_TYPE::Glasses: SetCustomisationGlasses(&pItem); return true;
    default: return false;
  }
}

void CatAvatar::SetDefaultPlayerCat(bool pPouf) {
  // Without player info the cat keeps its present look, but the puff and the hiding of the bubble
  // below still happen.
  if (const PlayerInfo* p = player()) {
    SetCustomisationCat(p->catCustoIndex);
    SetCustomisationHat(p->hatCustoIndex);
    SetCustomisationCollar(p->collarCustoIndex);
    SetCustomisationBox(p->boxCustoIndex);
    SetCustomisationGlasses(p->glassesCustoIndex);
  }
  if (pPouf && poufParticleSystem != nullptr) {
    poufParticleSystem->gameObject().setActive(true);
    // Stopped first so that a burst still running starts again from the beginning.
    poufParticleSystem->stop(true);
    poufParticleSystem->play();
    playSound(SOUND_ID::EXPLOSION);
  }
  if (bubbleTxt != nullptr) bubbleTxt->HideDirect();
}

namespace {

// Steps around the ends of a list. With 5 entries, 5 becomes 0 and -1 becomes 4. It is not a
// remainder: -3 also becomes 4, so it suits steps of one. An empty list gives 0.
int wrapped(int pValue, int pCount) {
  if (pCount <= 0) return 0;
  if (pValue < 0) return pCount - 1;
  if (pValue >= pCount) return 0;
  return pValue;
}

int listSize(ITEM_TYPE pType) {
  return static_cast<int>(ItemCatalogues::Instance().customisationSO.listOf(pType).size());
}

}  // namespace

void CatAvatar::ChangeCustomisationCat(int pStep) {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  // The wrapped index is then used as an item id, which expects ids from 0 to size - 1; an id that
  // is not found shows the default item.
  p->catCustoIndex = wrapped(p->catCustoIndex + pStep, listSize(ITEM_TYPE::Cats));
  SetCustomisationCat(p->catCustoIndex);
}

void CatAvatar::ChangeCustomisationHat(int pStep) {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  p->hatCustoIndex = wrapped(p->hatCustoIndex + pStep, listSize(ITEM_TYPE::Hats));
  SetCustomisationHat(p->hatCustoIndex);
}

void CatAvatar::ChangeCustomisationGlasses(int pStep) {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  p->glassesCustoIndex = wrapped(p->glassesCustoIndex + pStep, listSize(ITEM_TYPE::Glasses));
  SetCustomisationGlasses(p->glassesCustoIndex);
}

void CatAvatar::ChangeCustomisationCollar(int pStep) {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  const int id = wrapped(p->collarCustoIndex + pStep, listSize(ITEM_TYPE::Collars));
  // Only the main cat stores the new choice. Another cat shows the stepped item and leaves the
  // player's collar as it was.
  if (Instance == this) p->collarCustoIndex = id;
  SetCustomisationCollar(id);
}

void CatAvatar::ChangeCustomisationBox(int pStep) {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  const int id = wrapped(p->boxCustoIndex + pStep, listSize(ITEM_TYPE::Boxes));
  // As with the collar, only the main cat changes the stored box.
  if (Instance == this) p->boxCustoIndex = id;
  SetCustomisationBox(id);
}

// ---------------------------------------------------------------- touches

void CatAvatar::DisplayCusto(int pType) {
  ICompanionHooks& hooks = ICompanionHooks::get();
  // The first matching screen decides. The start menu turns any touch into a step to the title
  // menu, and an open popup swallows it.
  if (hooks.isStartMenuShown()) {
    hooks.goToTitleMenu();
    return;
  }
  if (hooks.isPopupShown()) return;
  // The only branch that uses pType: the open wardrobe switches to the touched part's section.
  // Quick options showing something else, with no shop open, ignore the touch.
  if (hooks.areQuickOptionsShown() && hooks.isQuickCustoShown()) {
    hooks.showQuickCusto(static_cast<ITEM_TYPE>(pType));
  } else if (hooks.isCustoShopShown()) {
    hooks.toggleQuickOptions();
    hooks.hideCustoShop();
  } else if (!hooks.areQuickOptionsShown()) {
    hooks.toggleQuickOptions();
  }
}

void CatAvatar::TouchCat() {
  // The cat reacts to every touch, even when the routing below then does nothing.
  Touch();
  DisplayCusto(static_cast<int>(ITEM_TYPE::Cats));
}
void CatAvatar::TouchHat() { DisplayCusto(static_cast<int>(ITEM_TYPE::Hats)); }
void CatAvatar::TouchCollar() { DisplayCusto(static_cast<int>(ITEM_TYPE::Collars)); }
void CatAvatar::TouchBox() { DisplayCusto(static_cast<int>(ITEM_TYPE::Boxes)); }
void CatAvatar::TouchGlasses() { DisplayCusto(static_cast<int>(ITEM_TYPE::Glasses)); }

}  // namespace game
