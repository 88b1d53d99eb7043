// Sizes the information popup to what it shows.
#include "game/scene/PopupFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/screens/PopupManager.h"

namespace game {

namespace {

// Used both to measure the wrapped question and to size its box, so the line breaks that are
// measured are the ones that get drawn.
constexpr float MESSAGE_WIDTH = 820.0f;
// A question without a panel: its margin above, the gap to what follows, its longest height.
constexpr float QUESTION_TOP = 56.0f;
constexpr float GAP = 30.0f;
constexpr float QUESTION_MAX = 760.0f;
constexpr float BOTTOM_WITHOUT_BUTTONS = 50.0f;
// What the popup keeps free of the canvas's height above and below it.
constexpr float SCREEN_MARGIN = 260.0f;

// Anchors and pivot all sit at the parent's top centre, so sizeDelta is the plain size, pTop
// counts downwards and a taller object grows towards the bottom only.
void placeTop(engine::GameObject& pObject, float pTop, float pHeight) {
  engine::RectTransform& t = pObject.transform();
  t.anchorMin = t.anchorMax = {0.5f, 1.0f};
  t.pivot = {0.5f, 1.0f};
  t.anchoredPosition = {0.0f, -pTop};
  t.sizeDelta = {MESSAGE_WIDTH, pHeight};
}

}  // namespace

// The first active object in this order wins when several are active. Null means the popup holds a
// bare question, or that info is not set.
engine::GameObject* PopupFit::shownPanel() const {
  if (info == nullptr) return nullptr;
  for (engine::GameObject* p : {info->connexionPanel, info->connexionModule, info->resetModule, info->registrationModule,
                                info->pauseModule, info->chestWonUI, info->teamPanel, info->labelText, info->supportPanel})
    if (p != nullptr && p->activeSelf()) return p;
  return nullptr;
}

// An entry whose function is empty is passed over, so its panel gets the default height as well.
float PopupFit::panelHeight(float pWidth) const {
  engine::GameObject* panel = shownPanel();
  if (panel == nullptr) return 0.0f;
  for (const auto& [object, height] : panelHeights)
    if (object == panel && height) return height(pWidth);
  return DEFAULT_PANEL_HEIGHT;
}

void PopupFit::lateUpdate() {
  if (info == nullptr) return;
  engine::RectTransform& t = gameObject().transform();
  const bool question = shownPanel() == nullptr;
  // With a panel shown, content starts below the title band: 100 + 30 = 130.
  float contentTop = BAND_HEIGHT + GAP;
  if (engine::ui::Text* m = info->messageText; m != nullptr && m->gameObject().activeSelf()) {
    if (question) {
      // The question is the popup's body: as tall as its lines, under no band.
      const float h = std::min(QUESTION_MAX, m->wrappedSize(MESSAGE_WIDTH).y + 12.0f);
      placeTop(m->gameObject(), QUESTION_TOP, h);
      // A question measured at 100 gets a box of 112, so contentTop is 56 + 112 + 30 = 198; with
      // buttons and no panel the popup is 198 + 210 = 408 high.
      contentTop = QUESTION_TOP + h + GAP;
    } else {
      placeTop(m->gameObject(), TITLE_TOP, TITLE_HEIGHT);
    }
  } else if (question) {
    contentTop = QUESTION_TOP;
  }
  bool buttons = false;
  for (engine::ui::Button* b : {info->buttonOk, info->buttonNo, info->buttonCancel})
    buttons = buttons || (b != nullptr && b->gameObject().activeSelf());
  const float bottom = buttons ? BUTTON_BAND : BOTTOM_WITHOUT_BUTTONS;
  const float content = panelHeight(t.sizeDelta.x - 2 * SIDE);
  // The gap under the content counts only when there is content. A default panel under a title
  // with buttons gives 130 + 450 + 30 + 210 = 820.
  float height = contentTop + content + (content > 0 ? GAP : 0.0f) + bottom;
  // On a canvas 1920 high the popup stops at 1920 - 520 = 1400. contentTop and bottom keep their
  // values, so the panel area takes the whole loss.
  if (const engine::ui::Canvas* canvas = engine::ui::rootCanvas(gameObject()))
    height = std::min(height, canvas->size().y - 2 * SCREEN_MARGIN);
  t.sizeDelta.y = height;
  if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
    const engine::render::SpritePtr& look = question ? plain : withBand;
    // A look that is not set leaves the current picture in place.
    if (look && image->sprite != look) image->sprite = look;
  }
  if (panels != nullptr) {
    engine::RectTransform& p = panels->transform();
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // With stretched anchors a negative sizeDelta is an inset. The offset below then moves the
    // area off centre: for 130 above and 210 below it rises by 40, which leaves exactly those
    // margins when the pivot is centred.
    p.sizeDelta = {-2 * SIDE, -(contentTop + bottom)};
    p.anchoredPosition = {0.0f, (bottom - contentTop) * 0.5f};
  }
}

}  // namespace game
