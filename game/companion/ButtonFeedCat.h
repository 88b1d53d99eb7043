// One food of the feeding page: the player drags the food towards the cat's mouth; while held
// it hangs from the finger on a hinge and swings with the physics. Close enough, the cat eats
// it (experience, love for sardines); dropped short, the cat sulks and the food stays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct CommonItemClass;

class ButtonFeedCat : public engine::Component,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::DragHandler,
                      public engine::ui::PointerUpHandler {
 public:
  engine::ui::Image* foodImage = nullptr;
  engine::ui::Image* foodFishPhysicsImage = nullptr;
  engine::ui::Image* foodFishShadowImage = nullptr;
  engine::ui::Text* foodQuantityText = nullptr;
  int foodIndex = 0;
  int fishQtyToAdd = 3;
  engine::Vec2 ImageLocalPosition;
  engine::Vec2 ImagePosition;
  bool duringDrag = false;
  bool hasEaten = false;
  engine::render::SpritePtr fishEatenSprite;
  // The joint sits on the hand (a kinematic body that follows the finger); the fish hangs on it.
  engine::HingeJoint2D* hingeJoint2D = nullptr;
  engine::Rigidbody2D* hand = nullptr;
  engine::Rigidbody2D* fishBody = nullptr;
  engine::GameObject* buyMoreFish = nullptr;
  engine::ui::Text* foodPriceText = nullptr;
  engine::GameObject* arrowDragHelper = nullptr;
  const CommonItemClass* commonItem = nullptr;

  void UpdateText();
  void BeginDrag(engine::Vec2 pScreenPoint);
  void DragLittleFish(engine::Vec2 pScreenPoint);
  void Eat();
  void ReleaseLittleFish();
  void buyFish();
  // 1 at the cat's mouth, 0 at the start or farther, for a screen point.
  float closenessAt(engine::Vec2 pScreenPoint) const;

  void onPointerDown(engine::ui::PointerEventData& pData) override { BeginDrag(pData.position); }
  void onDrag(engine::ui::PointerEventData& pData) override { DragLittleFish(pData.position); }
  void onPointerUp(engine::ui::PointerEventData&) override { ReleaseLittleFish(); }

 protected:
  void awake() override;
  void onEnable() override;

 private:
  int count() const;
  engine::Vec2 mouthScreen() const;
  void moveHandTo(engine::Vec2 pScreenPoint);
};

// The feeding control of one food under pParent (its physics layer is the parent itself, which
// must be neither rotated nor scaled).
ButtonFeedCat* makeFeedButton(engine::GameObject& pParent, int pFoodIndex, engine::Vec2 pPosition);

}  // namespace game
