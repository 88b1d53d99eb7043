// Hit testing at a screen point: topmost first, raycast targets only, masks, canvas groups,
// inactive objects and canvas order.
#include "UiTestScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/Masking.h"

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

// Asks the ui which objects lie under a device point and compares their names, topmost first.
// namesAt() turns the device point into the screen point that raycastAll() takes and keeps the
// order of the hits; some tests ask raycast() for the top object alone. Flags are changed between
// questions without running a frame, so the answers must follow the present state.
class HitTestTest : public uitest::UiTest {
 protected:
  std::vector<std::string> namesAt(Vec2 device) {
    std::vector<std::string> out;
    for (const RaycastHit& h : ui->raycastAll(deviceToScreen(device))) out.push_back(h.object->name());
    return out;
  }
};

TEST_F(HitTestTest, LaterSiblingsAndChildrenAreOnTop) {
  // Back covers device x 170..370 and Front 220..420, so x 200 meets Back alone and the centre
  // meets both.
  GameObject* back = box(*root, "Back", {0, 0}, {400, 400});
  box(*back, "BackChild", {0, 0}, {100, 100});
  box(*root, "Front", {100, 0}, {400, 400});
  using V = std::vector<std::string>;
  EXPECT_EQ(namesAt({270, 480}), (V{"Front", "BackChild", "Back"}));
  EXPECT_EQ(namesAt({200, 480}), (V{"Back"}));  // left of Front
  EXPECT_EQ(namesAt({10, 10}), V{});
}

TEST_F(HitTestTest, OnlyActiveRaycastTargetsInsideTheirMasksCount) {
  GameObject* a = box(*root, "NoTarget", {0, 0}, {400, 400});
  a->getComponent<Image>()->raycastTarget = false;
  GameObject* hidden = box(*root, "Inactive", {0, 0}, {400, 400});
  hidden->setActive(false);
  GameObject* disabled = box(*root, "DisabledImage", {0, 0}, {400, 400});
  disabled->getComponent<Image>()->setEnabled(false);
  GameObject* plain = box(*root, "NoGraphic", {0, 0}, {400, 400}, false);
  (void)plain;
  // The mask has no image, so it does not appear among the names itself. It leaves x 245..295
  // open.
  GameObject* mask = box(*root, "Mask", {0, 0}, {100, 100}, false);
  mask->addComponent<RectMask>();
  box(*mask, "Clipped", {0, 0}, {400, 400});
  using V = std::vector<std::string>;
  EXPECT_EQ(namesAt({270, 480}), (V{"Clipped"}));
  // x 330 is still inside the child's own 170..370, so only the mask can refuse it.
  EXPECT_EQ(namesAt({270 + 60, 480}), V{}) << "outside the mask the child is cut away";
}

TEST_F(HitTestTest, CanvasGroupsCanLetHitsThrough) {
  box(*root, "Under", {0, 0}, {400, 400});
  GameObject* group = box(*root, "Group", {0, 0}, {400, 400});
  auto* g = group->addComponent<CanvasGroup>();
  box(*group, "Inside", {0, 0}, {100, 100});
  using V = std::vector<std::string>;
  EXPECT_EQ(namesAt({270, 480}), (V{"Inside", "Group", "Under"}));
  // One flag on the group takes out both its own image and the child inside it.
  g->blocksRaycasts = false;
  EXPECT_EQ(namesAt({270, 480}), (V{"Under"}));
  g->blocksRaycasts = true;
  g->alpha = 0;  // invisible but still blocking
  EXPECT_EQ(ui->raycast(deviceToScreen({270, 480}))->name(), "Inside");
}

TEST_F(HitTestTest, HigherSortingOrderCanvasesAreAskedFirst) {
  Canvas* overlay = createCanvas(engine.scene(), "Overlay");
  overlay->sortingOrder = 5;
  box(overlay->gameObject(), "Popup", {0, 0}, {200, 200});
  // Both boxes cover the same area, so the canvas order alone decides.
  box(*root, "Board", {0, 0}, {200, 200});
  EXPECT_EQ(ui->raycast(deviceToScreen({270, 480}))->name(), "Popup");
  overlay->sortingOrder = -1;
  EXPECT_EQ(ui->raycast(deviceToScreen({270, 480}))->name(), "Board");
}

TEST_F(HitTestTest, RotatedObjectsAreHitInsideTheirTurnedRectangle) {
  GameObject* bar = box(*root, "Bar", {0, 0}, {400, 40});
  // The bar is 200 × 20 px. Turned, it covers x 260..280 and y 380..580: (270, 390) is inside,
  // while (360, 480) would hit only the unturned bar.
  bar->transform().localRotation = 90;
  EXPECT_NE(ui->raycast(deviceToScreen({270, 480 - 90})), nullptr);
  EXPECT_EQ(ui->raycast(deviceToScreen({270 + 90, 480})), nullptr);
}
