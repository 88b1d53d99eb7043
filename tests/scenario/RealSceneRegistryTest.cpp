// The game as gridora builds it holds every hook and bridge slot filled by the scene and places
// every component type of the game (RealSceneTable.h lists them), in the menu and in a level.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/scenario/RealSceneTable.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace {

using namespace gridora_test::real_scene;

class RealSceneRegistry : public gridora_test::GameScenario {
 protected:
  RealSceneRegistry() : GameScenario("registry") {}
};

TEST_F(RealSceneRegistry, EverySlotIsFilledAndEveryComponentTypeIsPlaced) {
  run_.skipTutorial();
  seconds(0.5);
  std::map<std::string, bool> slots;
  for (const SlotRow& row : SLOTS) slots[row.name] = row.wired();
  std::map<std::string, bool> components;
  for (const ComponentRow& row : COMPONENTS) components[row.name] = row.placed(engine->scene().root());

  // Some slots are filled and some components made only once a level is on the board.
  ASSERT_TRUE(gridora_test::openFirstGallery(run_));
  ASSERT_NE(gridora_test::launchFirstPaintingLevel(run_), nullptr);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  for (const SlotRow& row : SLOTS) slots[row.name] = slots[row.name] || row.wired();
  for (const ComponentRow& row : COMPONENTS)
    components[row.name] = components[row.name] || row.placed(engine->scene().root());

  auto check = [](const std::string& pName, bool pHeld, const char* pWhat) {
    if (NOT_WIRED_YET.count(pName) != 0) {
      EXPECT_FALSE(pHeld) << pName << " is " << pWhat << " now: remove it from NOT_WIRED_YET";
    } else {
      EXPECT_TRUE(pHeld) << pName << " is not " << pWhat << " in the running game";
    }
  };
  for (const auto& [name, wired] : slots) check(name, wired, "wired");
  for (const auto& [name, isPlaced] : components) check(name, isPlaced, "placed");
  for (std::string_view name : NOT_WIRED_YET)
    EXPECT_TRUE(slots.count(std::string(name)) + components.count(std::string(name)) == 1)
        << name << " is in NOT_WIRED_YET but in no table";
}

}  // namespace
