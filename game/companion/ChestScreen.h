// The chest page of the options: up to three owned chests (lowest kinds first), opening the
// first one to draw its items by rarity and grant them, the rewarded-video chest, and the
// chest slots with their open and shake animations.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Pool.h"

namespace engine {
class Animator;
class ParticleEmitter;
namespace ui {
class Image;
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

class ChestScreen;
class ItemCustoShop;
struct ChestClass;
struct CommonItemClass;

class Chest : public engine::Component {
 public:
  bool isOpen = false;
  ChestScreen* parentChestScreen = nullptr;
  engine::ParticleEmitter* coinParticle = nullptr;
  engine::ui::Image* closeChestImage = nullptr;
  engine::ui::Image* openChestImage = nullptr;
  engine::ui::Button* chestButton = nullptr;
  const ChestClass* chestClass = nullptr;
  engine::Animator* animator = nullptr;
  // Everything the slot shows; punches and shakes move it, so the row's layout keeps the slot.
  engine::GameObject* body = nullptr;

  void InitChest(const ChestClass* pClass);
  void Open();
  void Close();
  void Shake();
  void AddCoins(int pCount);
  int kind() const;

 protected:
  void awake() override;
};

// A slot's objects: closed and open pictures, glow, coin burst, button and animator.
void makeChestSlot(engine::GameObject& pObject);

class ChestScreen : public engine::SpawnerBase {
 public:
  std::array<Chest*, 3> chests{};
  ItemCustoShop* firstElement = nullptr;
  engine::GameObject* itemsUI = nullptr;
  engine::GameObject* chestGroup = nullptr;
  engine::GameObject* buyChest = nullptr;
  engine::GameObject* videoChest = nullptr;
  // The shelf's message while there is no chest to show.
  engine::GameObject* emptyShelf = nullptr;
  // Where the video-chest button sits without chests and with some.
  engine::Vec2 videoChestWhenEmpty{161.0f * 1.5f, -162.0f * 1.5f};
  engine::Vec2 videoChestWithChests{161.0f * 1.5f, 162.0f * 1.5f};
  // Set by the scene when the start-up menu is on screen (the page then stays as it was).
  bool startMenuShown = false;

  // Creates the three slots under the chest group.
  void InitChests();
  void Init(bool pCanSpeak);
  void TouchChest(Chest* pChest);
  void VideoChest();
  void BuyChest();
  void Close();
  // The drawn contents of a chest: one rarity per drop element, then that many distinct items
  // of each rarity, grouped by ascending rarity.
  static std::vector<CommonItemClass*> fillListOfItems(const ChestClass& pClass);
  // Shows and grants the items; returns the coins they gave.
  int DisplayWonElement(const std::vector<CommonItemClass*>& pItems, float pDelay);
  // The kinds shown, in slot order (at most three).
  const std::vector<int>& shownKinds() const { return kinds_; }
  std::vector<ItemCustoShop*> wonTiles() const;
  void setAdChestPosition(int pCount);

 protected:
  void onEnable() override;

 private:
  std::vector<int> kinds_;
  std::vector<engine::GameObject*> itemTiles_;
  engine::RoutineHandle shake_;
};

}  // namespace game
