// The cat companion: a stack of picture layers dressed with the equipped items, an animator
// whose states the game fires (idle, sleep, happy, angry...), a speech bubble, sleep, love and
// "pouf" particles, and the placements of the cat on the screens. One instance is the main
// cat; the others are previews inside shop tiles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/companion/CatPlayHooks.h"
#include "game/companion/ICatReactions.h"
#include "engine/core/Pool.h"

namespace engine {
class Animator;
class GameObject;
class ParticleEmitter;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class BubbleTextUI;
class CatSpot;
class ItemCustoShop;
struct CommonItemClass;
struct CatClass;

// The layers, back to front.
enum class CatLayer : int {
  shadow, ear_l, ear_r, body, box, paw_l, paw_r, collar, head, eye_l, eye_r, nose, mouth, glasses, hat, COUNT
};
const char* catLayerName(CatLayer pLayer);

class CatAvatar : public engine::SpawnerBase, public ICatReactions {
 public:
  enum class STATES : std::int32_t {
    idle = 0, sleep = 1, happy = 2, angry = 3, distract = 4, speak = 5, custom = 6, eat = 7, badOnce = 8,
    speakShort = 9, hypothese = 10, stop = 11, equip = 12, intro = 13,
  };
  static const char* stateName(STATES pState);

  // Side of the layer canvas in interface units at scale 1 (the 512 px pictures).
  static constexpr float CAT_SIZE = 480.0f;

  // Layers; null where a copy has none.
  engine::ui::Image *hat = nullptr, *cat = nullptr, *collar = nullptr, *earL = nullptr, *earR = nullptr, *nose = nullptr;
  BubbleTextUI* bubbleTxt = nullptr;
  engine::ParticleEmitter* particuleZZZZ = nullptr;
  engine::ParticleEmitter* loveParticle = nullptr;
  engine::Animator* animator = nullptr;
  bool isMainCatavar = false;
  ItemCustoShop* itemCustoShop = nullptr;
  engine::GameObject* boxAndBodyGroup = nullptr;
  engine::ui::Image *shadow = nullptr, *box = nullptr, *glasses = nullptr, *pawL = nullptr, *pawR = nullptr,
                    *body = nullptr, *eyeL = nullptr, *eyeR = nullptr, *mouth = nullptr;
  STATES currentState = STATES::custom;
  float targetScale = 1.0f;
  float loveIntensity = 0.0f;
  engine::ParticleEmitter* poufParticleSystem = nullptr;
  float loveEmissionRate = 0.0f;
  engine::Vec2 initialPosition;
  engine::GameObject* rectTransformParent = nullptr;
  // The head and everything on it, turned and tilted by the animations.
  engine::GameObject* headGroup = nullptr;
  // A see-through cover in front of the screens, shown while a tutorial text waits to be read:
  // a tap anywhere closes the bubble (and only that). Optional.
  engine::GameObject* tutoCatcher = nullptr;
  // How large the bubble reads on screen, whatever the cat's own scale.
  float bubbleScreenScale = 0.8f;

  inline static CatAvatar* Instance = nullptr;

  ~CatAvatar() override;

  // The layer's picture as an asset path ("" when cleared or transparent).
  const std::string& layerSprite(CatLayer pLayer) const { return layerSprites_[static_cast<std::size_t>(pLayer)]; }
  engine::ui::Image* layer(CatLayer pLayer) const;
  void setLayer(CatLayer pLayer, engine::ui::Image* pImage) { layers_[static_cast<std::size_t>(pLayer)] = pImage; }

  // Life cycle: the scene's start calls this on every cat.
  void initCatAvatarInstance();

  // Appearance.
  float Appear(float pDelay);
  float Disappear();
  void AppearAndStopDirect(bool pIdle);
  bool IsDisplayed() const;
  void DisplayBoxAndBody(bool pShow);
  void displayDummyHead(bool pHide);

  // Placements.
  // The menu, shop and popup placements: the cat sits on the screen's free spot (CatSpot) and
  // follows it as screens and popups come and go.
  void MoveToLeftBottomCornerPopup();
  // Called every frame by the screens: moves to the spot now shown, when following spots.
  void keepOnSpot();
  // Draws the board corner's backing disc only while the cat sits on it.
  void showCornerBacking();
  void sitOnSpot(CatSpot* pSpot);
  // The spot's centre in canvas units and its side.
  static std::pair<engine::Vec2, float> spotCentre(const CatSpot& pSpot);
  // Opens the speech bubble towards the middle of the screen.
  void faceBubble();
  void MoveToLeftTopCornerMenu() { MoveToLeftBottomCornerPopup(); }
  void MoveToLeftTopCornerShop() { MoveToLeftBottomCornerPopup(); }
  void MoveToLeftTopCornerPopup();
  void MoveToCenterOption() { MoveToCenterOption(false); }
  // In the quick options: beside its sections, or low under the settings rows; a cat already
  // sitting in the options slides there instead of popping out and in again.
  void MoveToCenterOption(bool pUnderSettings);
  void MoveToCenterLaunch();
  void MoveToCenterDirect();
  void moveForPicture();
  void MoveToCustoShopButton(engine::GameObject* pParent);
  void MoveToLeftTopCornerGame(engine::GameObject* pCatBackground);
  // Back to the corner of the board the cat last sat in (nothing when it never sat in one).
  void MoveBackToGameCorner();

  // States and reactions.
  void setState(STATES pState);
  void idle();
  void sleep();
  // Woken by a touch during a level (the play hooks call it "awake").
  void wake();
  void beAngry() override;
  void BeHappyOnce() override;
  void beBadOnce();
  void beThinking();
  void distract() override;
  void Equip();
  void StopAnim();
  void Touch();
  void eat();
  void jump();
  void PlayEatAnimation(float pPosition, float pSpeed);
  void ResetSpeedAnimator();
  void increaseLove();
  void SetDuringCusto(bool pOn);
  void AffectRandomAnimation();
  void moveToGameCorner(engine::GameObject* pCatBackground) override { MoveToLeftTopCornerGame(pCatBackground); }

  // Speech.
  void Speak(const std::string& pText, float pDelay);
  void hideBubble();
  void DisplayTuto(const std::string& pText);
  void DisplayTuto(const std::string& pText, float pDelay);
  // Closes a tutorial text spoken over the running level (the player pressed on it).
  void closeBoardTuto();
  // A tutorial text is shown and waits to be read.
  bool isShowingTuto() const { return tutoShown_; }

  // Look.
  void SetCustomisationCat(const CatClass* pCat);
  void SetCustomisationHat(const CommonItemClass* pItem);
  void SetCustomisationGlasses(const CommonItemClass* pItem);
  void SetCustomisationCollar(const CommonItemClass* pItem);
  void SetCustomisationBox(const CommonItemClass* pItem);
  void SetCustomisationCat(int pId);
  void SetCustomisationHat(int pId);
  void SetCustomisationCollar(int pId);
  void SetCustomisationBox(int pId);
  void SetCustomisationGlasses(int pId);
  // Puts any wearable item on the cat (cat, collar, hat, box, glasses); false for other types.
  bool wear(const CommonItemClass& pItem);
  void SetDefaultPlayerCat(bool pPouf);
  void ChangeCustomisationCat(int pStep);
  void ChangeCustomisationHat(int pStep);
  void ChangeCustomisationGlasses(int pStep);
  void ChangeCustomisationCollar(int pStep);
  void ChangeCustomisationBox(int pStep);

  // Touch routing of the cat's parts.
  void TouchCat();
  void TouchHat();
  void TouchCollar();
  void TouchBox();
  void TouchGlasses();

  // How often each trigger was fired (for checks of the state machine).
  int triggerCount(STATES pState) const { return triggerCounts_[static_cast<std::size_t>(pState)]; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void reinitPosition();
  void fire(STATES pState);
  void applyPicture(CatLayer pLayer, const std::string& pPath);
  void placeOn(engine::GameObject* pParent, engine::Vec2 pAnchor, engine::Vec2 pPosition, float pScale, bool pChangeScale,
               bool pElastic);
  void DisplayCusto(int pType);
  void onBubbleHidden();
  void showTutoCatcher(bool pShown);
  float bubbleScaleFor(float pHolderScale) const;
  engine::GameObject* mainCanvas() const;

  std::array<engine::ui::Image*, static_cast<std::size_t>(CatLayer::COUNT)> layers_{};
  std::array<std::string, static_cast<std::size_t>(CatLayer::COUNT)> layerSprites_{};
  std::array<int, 14> triggerCounts_{};
  engine::RoutineHandle pendingIdle_;
  engine::RoutineHandle pendingRandom_;
  bool initialised_ = false;
  bool awoken_ = false;
  bool shownBeforeAwake_ = false;
  bool tutoShown_ = false;
  bool followSpots_ = false;
  engine::Ref<CatSpot> spot_;
  // Set while the cat sits in the quick options (cleared by every other placement).
  bool inOptions_ = false;
  // The tutorial text is spoken over a running level (no pause, no catcher).
  bool tutoOnBoard_ = false;
  engine::Ref<engine::GameObject> gameCorner_;

  // Level play reaches the main cat's moods through this.
  struct PlayHooks : ICatPlay {
    CatAvatar* cat = nullptr;
    void awake() override { cat->wake(); }
    void sleep() override { cat->sleep(); }
    void beThinking() override { cat->beThinking(); }
    void idle() override { cat->idle(); }
    void DisplayTuto(const std::string& pText) override { cat->DisplayTuto(pText); }
    void boardPressed() override { cat->closeBoardTuto(); }
  };
  PlayHooks playHooks_;
};

}  // namespace game
