// Dragging food to the cat on a hinge, eating it, and buying more.
#include "game/companion/ButtonFeedCat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/SoundElement.h"

namespace game {
namespace {

// Builds the feeding control for one food and runs its drag from touch to release. The factory
// wires the picture, the buy button, the hand with its joint and the hanging fish, then switches
// the root on. A press starts the drag, each move brings the hand to the finger and measures how
// near the cat's mouth it is, and the release either lets the bones fly or puts the food back.
// duringDrag makes moves and releases count only after an accepted press, and hasEaten limits a
// drag to one portion. Stock and price come from the live profile, which is saved after eating and
// after buying.
float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

void setShown(engine::ui::Image* pImage, bool pShown) {
  if (pImage != nullptr) pImage->gameObject().setActive(pShown);
}

}  // namespace

ButtonFeedCat* makeFeedButton(engine::GameObject& pParent, int pFoodIndex, engine::Vec2 pPosition) {
  engine::GameObject* root = engine::ui::createRect(pParent, "Feed" + std::to_string(pFoodIndex), {0.5f, 0.5f}, pPosition, {240, 240});
  // awake and onEnable read foodIndex, the images and the texts, so the root stays off until all
  // of them are set at the end.
  root->setActive(false);
  auto* feed = root->addComponent<ButtonFeedCat>();
  feed->foodIndex = pFoodIndex;
  engine::ui::addImage(*root, CompanionArt::sprite("sprites/ui/widgets/button_round.png"), engine::Color::fromHex(0xFFF6E8));
  engine::GameObject* food = engine::ui::createRect(*root, "Food", {0.5f, 0.5f}, {0, 10}, {170, 170});
  feed->foodImage = engine::ui::addImage(*food, nullptr);
  feed->foodImage->preserveAspect = true;
  feed->foodImage->raycastTarget = false;
  // How many are left, on a white tag at the top right clear of the food and the buy button.
  engine::GameObject* tag = engine::ui::createRect(*root, "QuantityTag", {1, 1}, {-46, -34}, {104, 64});
  engine::ui::addImage(*tag, CompanionArt::sliced("sprites/ui/widgets/button_pill.png", 112, 400), engine::Color::white(),
                       engine::ui::Image::Type::Sliced)
      ->raycastTarget = false;
  engine::GameObject* qty = engine::ui::createRect(*root, "Quantity", {1, 1}, {-46, -32}, {96, 56});
  feed->foodQuantityText = engine::ui::addText(*qty, "", 40, engine::Color::fromHex(0x4B3A3A));
  engine::GameObject* arrow = engine::ui::createRect(*root, "Arrow", {0, 0.5f}, {-8, 0}, {64, 64});
  engine::ui::addImage(*arrow, CompanionArt::sprite("sprites/ui/icons/drag_arrow.png"))->raycastTarget = false;
  feed->arrowDragHelper = arrow;
  // The buy button takes a finger's touch around its pill (the panel draws the feed buttons at
  // two thirds of their size).
  engine::GameObject* more = engine::ui::createRect(*root, "BuyMore", {0.5f, 0}, {0, -10}, {200, 136});
  // Fully transparent and 136 high against the pill's 80, this image is what receives the touch;
  // the pill, the price and the coin are drawn over it.
  engine::ui::addImage(*more, nullptr, engine::Color{1, 1, 1, 0});
  engine::GameObject* pill = engine::ui::createRect(*more, "Pill", {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto* moreImage = engine::ui::addImage(*pill, CompanionArt::sliced("sprites/ui/widgets/button_pill.png", 112, 280),
                                         engine::Color::fromHex(0xFFC94A), engine::ui::Image::Type::Sliced);
  moreImage->raycastTarget = false;
  engine::GameObject* price = engine::ui::createRect(*more, "Price", {0.5f, 0.5f}, {20, 2}, {120, 60});
  feed->foodPriceText = engine::ui::addText(*price, "", 38, engine::Color::fromHex(0x4B3A3A));
  engine::GameObject* coin = engine::ui::createRect(*more, "Coin", {0.5f, 0.5f}, {-56, 2}, {50, 50});
  engine::ui::addImage(*coin, CompanionArt::sprite("sprites/ui/icons/coin.png"))->raycastTarget = false;
  auto* moreButton = more->addComponent<engine::ui::Button>();
  addClickSound(*more);
  // The button's graphic is the visible pill, as its own image cannot be seen.
  moreButton->targetGraphic = moreImage;
  moreButton->onClick.addListener([feed] { feed->buyFish(); });
  feed->buyMoreFish = more;

  // The hanging fish and its hand live on the parent, which has no rotation or scale.
  engine::GameObject* handObject = engine::ui::createRect(pParent, "FeedHand", {0.5f, 0.5f}, pPosition, {10, 10});
  engine::RigidbodySettings handSettings;
  // Kinematic, so that the hand goes only where moveHandTo puts it and the weight of the fish
  // cannot pull it down.
  handSettings.type = engine::BodyType::Kinematic;
  handSettings.shape = engine::ColliderShape::None;
  feed->hand = handObject->addComponent<engine::Rigidbody2D>(handSettings);
  feed->hingeJoint2D = handObject->addComponent<engine::HingeJoint2D>();
  // The joint has no fish to hold until BeginDrag connects one.
  feed->hingeJoint2D->setEnabled(false);
  engine::GameObject* shadow = engine::ui::createRect(pParent, "FishShadow", {0.5f, 0.5f}, pPosition, {150, 40});
  feed->foodFishShadowImage = engine::ui::addImage(*shadow, CompanionArt::sprite("sprites/ui/widgets/shadow_floor.png"),
                                                   engine::Color(1, 1, 1, 0.5f));
  feed->foodFishShadowImage->raycastTarget = false;
  engine::GameObject* fish = engine::ui::createRect(pParent, "PhysicsFish", {0.5f, 0.5f}, pPosition, {170, 170});
  feed->foodFishPhysicsImage = engine::ui::addImage(*fish, nullptr);
  feed->foodFishPhysicsImage->preserveAspect = true;
  feed->foodFishPhysicsImage->raycastTarget = false;
  engine::RigidbodySettings fishSettings;
  fishSettings.mass = 1.0f;
  fishSettings.angularDamping = 1.5f;
  fishSettings.linearDamping = 0.6f;
  fishSettings.size = {120, 60};
  // The body sits on the same object as the physics image, so hiding that image through setShown
  // deactivates the body too.
  feed->fishBody = fish->addComponent<engine::Rigidbody2D>(fishSettings);
  feed->fishEatenSprite = CompanionArt::sprite("sprites/food/fish_bone.png");
  root->setActive(true);
  return feed;
}

void ButtonFeedCat::awake() {
  if (foodImage != nullptr) ImageLocalPosition = foodImage->transform().anchoredPosition;
  // An unknown food leaves commonItem null: the price text is then not filled in and buyFish
  // refuses.
  commonItem = ItemCatalogues::Instance().customisationSO.getFood(foodIndex);
  const std::string picture = commonItem != nullptr ? commonItem->sprite : std::string();
  for (engine::ui::Image* image : {foodImage, foodFishPhysicsImage})
    if (image != nullptr) image->sprite = CompanionArt::sprite(picture);
  setShown(foodFishPhysicsImage, false);
  setShown(foodFishShadowImage, false);
  // The hint arrow begins to nudge 10 units to the left after three seconds and repeats without
  // end; UpdateText decides whether it can be seen.
  if (arrowDragHelper != nullptr)
    engine::tween::punchPosition(arrowDragHelper, {-10, 0}, 0.5).setDelay(3.0).setLoops(-1, engine::LoopType::Yoyo);
}

void ButtonFeedCat::onEnable() {
  duringDrag = false;
  setShown(foodFishPhysicsImage, false);
  setShown(foodFishShadowImage, false);
  const PlayerInfo* p = livePlayer();
  // The price is for the whole batch: an item price of 50 with fishQtyToAdd at 3 gives 150 before
  // the profile's refund. buyFish uses the same formula, and the two must stay alike or the label
  // would differ from the charge.
  if (foodPriceText != nullptr && commonItem != nullptr)
    foodPriceText->text = std::to_string(p != nullptr ? p->getPriceWIthRefund(commonItem->price * fishQtyToAdd)
                                                      : commonItem->price * fishQtyToAdd);
  UpdateText();
}

// Without a live profile the count is 0, so BeginDrag treats the food as used up.
int ButtonFeedCat::count() const {
  const PlayerInfo* p = livePlayer();
  return p != nullptr ? p->getFoodQty(foodIndex) : 0;
}

void ButtonFeedCat::UpdateText() {
  const int n = count();
  if (foodQuantityText != nullptr) foodQuantityText->text = "x" + std::to_string(n);
  // The buy button and the drag arrow exclude each other. Showing the button only at an empty
  // stock matches buyFish, which refuses while any food is left.
  if (buyMoreFish != nullptr) buyMoreFish->setActive(n <= 0);
  if (arrowDragHelper != nullptr) arrowDragHelper->setActive(n > 0);
}

// Takes the mouth's pivot through its canvas to screen pixels, the space pointer positions come
// in. A cat without a mouth layer is measured at its own object.
engine::Vec2 ButtonFeedCat::mouthScreen() const {
  const CatAvatar* cat = CatAvatar::Instance;
  if (cat == nullptr) return {};
  const engine::GameObject* mouth = cat->mouth != nullptr ? &cat->mouth->gameObject() : &cat->gameObject();
  // The layer is the whole avatar canvas; the mouth itself sits at its pivot.
  engine::Vec2 local{0, 0};
  const engine::ui::NodeGeometry g = engine::ui::nodeGeometry(*mouth);
  return engine::ui::canvasToScreen(g.canvas).apply(g.toCanvas.apply(local));
}

// Divides the distance to the mouth by the larger of that distance and the starting one. With the
// food 400 pixels away at the start, a finger at 100 gives 1 - 100/400 = 0.75, and one at 500
// gives 1 - 500/500 = 0. BeginDrag must have set ImagePosition first.
float ButtonFeedCat::closenessAt(engine::Vec2 pScreenPoint) const {
  const engine::Vec2 mouth = mouthScreen();
  const float d = distance(pScreenPoint, mouth);
  const float start = distance(ImagePosition, mouth);
  const float far = std::max(d, start);
  // Start and finger both exactly on the mouth would otherwise divide zero by zero.
  if (far <= 0.0f) return 1.0f;
  return 1.0f - std::min(d / far, 1.0f);
}

// The hand's position is in the space of its parent, so the screen point is converted to that
// first. When the conversion fails the hand stays where it was.
void ButtonFeedCat::moveHandTo(engine::Vec2 pScreenPoint) {
  if (hand == nullptr) return;
  engine::GameObject* layer = hand->gameObject().parent();
  engine::Vec2 local;
  if (layer != nullptr && engine::ui::screenPointToLocal(*layer, pScreenPoint, local)) hand->setPosition(local);
}

void ButtonFeedCat::BeginDrag(engine::Vec2 pScreenPoint) {
  // Leaving before duringDrag is set makes the moves and the release of this touch do nothing.
  if (count() <= 0) return;
  duringDrag = true;
  hasEaten = false;
  if (arrowDragHelper != nullptr) arrowDragHelper->setActive(false);
  // The resting place of the food on the screen is the zero point of closenessAt for the whole
  // drag.
  if (foodImage != nullptr) ImagePosition = engine::ui::screenCenter(foodImage->gameObject());
  setShown(foodImage, false);
  moveHandTo(pScreenPoint);
  if (fishBody != nullptr) {
    // The fish starts hanging just under the finger.
    fishBody->gameObject().setActive(true);
    fishBody->setPosition(hand != nullptr ? hand->position() + engine::Vec2{0, -70} : engine::Vec2{});
    // Clears the turn and speed left from the last drag, such as the impulse that threw the bones
    // away.
    fishBody->setRotation(0.0f);
    fishBody->setVelocity({0, 0});
    fishBody->setAngularVelocity(0.0f);
  }
  if (hingeJoint2D != nullptr) {
    hingeJoint2D->setAnchor({0, 0});
    // The fish hangs by a point 60 above its centre. Its centre starts 70 below the hand, so that
    // point begins 10 below it and the joint closes the small gap.
    hingeJoint2D->setConnectedAnchor({0, 60});
    hingeJoint2D->setConnectedBody(fishBody);
    hingeJoint2D->setEnabled(true);
  }
  setShown(foodFishPhysicsImage, true);
  setShown(foodFishShadowImage, true);
  // Eat may have swapped this picture for the bones, so each drag takes it again from the resting
  // food.
  if (foodFishPhysicsImage != nullptr && foodImage != nullptr) foodFishPhysicsImage->sprite = foodImage->sprite;
}

void ButtonFeedCat::DragLittleFish(engine::Vec2 pScreenPoint) {
  if (!duringDrag) return;
  moveHandTo(pScreenPoint);
  // The shadow follows the hand at a fixed 170 below, not the swinging fish.
  if (foodFishShadowImage != nullptr && hand != nullptr)
    foodFishShadowImage->transform().anchoredPosition = hand->position() + engine::Vec2{0, -170};
  // The bones can still be dragged about after the meal, but they no longer move the cat.
  if (hasEaten) return;
  const float closeness = closenessAt(pScreenPoint);
  // From a start 400 pixels away, the cat eats once the finger is less than 120 pixels from the
  // mouth.
  if (closeness > 0.7f) {
    Eat();
  } else if (CatAvatar* cat = CatAvatar::Instance) {
    // Capped at 0.45, the value stays short of the 0.5 that Eat passes, however near the finger is
    // held.
    cat->PlayEatAnimation(std::min(closeness, 0.45f), 0.0f);
  }
}

void ButtonFeedCat::Eat() {
  if (hasEaten) return;
  PlayerInfo* p = livePlayer();
  // With no profile to take the food from, nothing is marked as eaten.
  if (p == nullptr) return;
  if (foodFishPhysicsImage != nullptr && fishEatenSprite) foodFishPhysicsImage->sprite = fishEatenSprite;
  hasEaten = true;
  if (CatAvatar* cat = CatAvatar::Instance) cat->PlayEatAnimation(0.5f, 1.0f);
  p->AddFood(foodIndex, -1);
  // Food 0 gives 10 and the others 100; food 1 also raises the cat's love below.
  p->addSardines(foodIndex != 0 ? 100 : 10);
  refreshHeader();
  if (foodIndex == 1 && CatAvatar::Instance != nullptr) CatAvatar::Instance->increaseLove();
  UpdateText();
  // Saved last, so that the smaller stock and the reward are stored together.
  saveProfile();
}

void ButtonFeedCat::ReleaseLittleFish() {
  if (!duringDrag) return;
  setShown(foodImage, true);
  if (hasEaten) {
    // The bones fly off the top of the screen.
    if (hingeJoint2D != nullptr) {
      // The fish is let go before the push, or the joint would hold it back at the hand.
      hingeJoint2D->setConnectedBody(nullptr);
      hingeJoint2D->setEnabled(false);
    }
    if (fishBody != nullptr)
      fishBody->addForce({static_cast<float>(CompanionRandom::range(-10, 9)) * 40.0f, 1000.0f}, engine::ForceMode::Impulse);
  } else {
    setShown(foodFishPhysicsImage, false);
    setShown(foodFishShadowImage, false);
    if (hingeJoint2D != nullptr) hingeJoint2D->setEnabled(false);
    if (CatAvatar* cat = CatAvatar::Instance) cat->setState(CatAvatar::STATES::badOnce);
  }
  if (foodImage != nullptr) {
    foodImage->transform().anchoredPosition = ImageLocalPosition;
    foodImage->transform().localRotation = 0.0f;
  }
  duringDrag = false;
  if (CatAvatar* cat = CatAvatar::Instance) cat->ResetSpeedAnimator();
  // Brings back the arrow that BeginDrag hid, or the buy button if that was the last piece.
  UpdateText();
}

void ButtonFeedCat::buyFish() {
  PlayerInfo* p = livePlayer();
  if (p == nullptr || commonItem == nullptr || count() > 0) return;
  const int price = p->getPriceWIthRefund(commonItem->price * fishQtyToAdd);
  // A refused payment leaves stock, header and saved profile as they were.
  if (!p->Buy(price)) return;
  p->AddFood(foodIndex, fishQtyToAdd);
  refreshHeader();
  saveProfile();
  UpdateText();
}

}  // namespace game
