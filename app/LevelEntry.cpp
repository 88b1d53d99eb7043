// The level play scene of the developer entry: a board under a portrait canvas and a small
// stand-in for the level play controller that turns presses and drags into cell changes.
#include "LevelEntry.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LevelDocument.h"
#include "game/play/IGameController.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardScene.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/IScreensManager.h"
#include "gridora_app.h"

namespace gridora_app {

namespace {

class LevelPlay : public engine::Component, public game::IGameController, public game::IScreensManager {
 public:
  game::Board* board = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  game::LevelStructClass level;
  std::vector<std::shared_ptr<engine::render::Sprite>> digits;
  bool colorBlind = false;

  void SelectSlot(game::Slot* pSlot, bool isForced) override {
    if ((!pressed_ && !isForced) || won_ || pSlot == nullptr || pSlot == lastSlot_) return;
    lastSlot_ = pSlot;
    if (currentColorIndex_ >= 0) {
      if (pSlot->getColorIndex() != currentColorIndex_)
        pSlot->toggle(board->paletteColor(currentColorIndex_), currentColorIndex_, false, true);
    } else if (pSlot->isFull()) {
      pSlot->Delete();
    }
    board->checkThisSlot(pSlot);
  }
  void waitForVictory(float) override {
    if (won_) return;
    won_ = true;
    engine::logInfo("displayVictory");
  }
  void displayAngryCat() override {}
  void resetOldMousePosition() override { hasLast_ = false; }
  void changeColor(int pColorIndex, bool pChangeTopColor) override {
    currentColorIndex_ = pColorIndex;
    board->changeBannerBackgroundColor(pColorIndex, board->currentLevel(), pChangeTopColor);
  }
  void setTimeFromStart(float) override {}
  bool IsInHypotheseMode() const override { return false; }
  bool isMagicBrushOn() const override { return false; }
  const std::vector<std::shared_ptr<engine::render::Sprite>>& numberSprites() const override { return digits; }
  std::int32_t currentPaintingGroup() const override { return 0; }
  engine::Vec2 canvasSize() const override { return canvas != nullptr ? canvas->size() : engine::Vec2{1080, 1920}; }

  void undo() { board->Undo(false); }
  void toggleColorBlind() {
    colorBlind = !colorBlind;
    board->UpdateBlindModeSlots(colorBlind);
  }

 protected:
  void awake() override {
    game::IGameController::instance = this;
    game::IScreensManager::instance = this;
  }
  void onDestroy() override {
    if (game::IGameController::instance == this) game::IGameController::instance = nullptr;
    if (game::IScreensManager::instance == this) game::IScreensManager::instance = nullptr;
  }
  void start() override { board->loadBoard(level); }

  // Presses and drags: every frame the pointer is sampled at ten points from where it is now
  // back along its last movement, so a quick stroke still touches every cell it crosses.
  void update() override {
    auto& ui = engine::ui::uiSystem();
    if (ui.pointerWentDown()) {
      pressed_ = true;
      hasLast_ = false;
      lastSlot_ = nullptr;
    }
    if (pressed_) {
      const engine::Vec2 now = ui.pointerScreenPosition();
      if (!hasLast_) {
        touchAt(now);
      } else {
        const engine::Vec2 step = (last_ - now) / 10.0f;
        for (int i = 0; i < 10; ++i) touchAt(now - step * static_cast<float>(i));
      }
      last_ = now;
      hasLast_ = true;
    }
    if (ui.pointerWentUp() || (pressed_ && !ui.pointerPressed() && !ui.pointerWentDown())) {
      pressed_ = false;
      hasLast_ = false;
      lastSlot_ = nullptr;
      board->checkAllSlots();
    }
  }

 private:
  void touchAt(engine::Vec2 screen) {
    engine::GameObject* hit = engine::ui::uiSystem().raycast(screen);
    if (hit == nullptr) return;
    if (auto* slot = hit->getComponentInParent<game::Slot>()) slot->Touch();
  }

  bool pressed_ = false;
  bool hasLast_ = false;
  bool won_ = false;
  engine::Vec2 last_;
  game::Slot* lastSlot_ = nullptr;
  int currentColorIndex_ = 0;
};

engine::ui::Button* iconButton(engine::GameObject& bar, const char* name, float x,
                               const std::shared_ptr<engine::render::Sprite>& icon) {
  engine::GameObject* o = bar.createChild(name);
  o->transform().anchorMin = o->transform().anchorMax = {1.0f, 0.5f};
  o->transform().sizeDelta = {90.0f, 90.0f};
  o->transform().anchoredPosition = {x, 0.0f};
  auto* image = o->addComponent<engine::ui::Image>();
  image->sprite = icon;
  image->preserveAspect = true;
  return o->addComponent<engine::ui::Button>();
}

}  // namespace

bool buildLevelScene(engine::Scene& scene, const std::string& levelFile) {
  std::ifstream in(levelFile, std::ios::binary);
  if (!in) {
    engine::logError("gridora: cannot open level " + levelFile);
    return false;
  }
  std::string text;
  text.resize(game::MAX_LEVEL_DOCUMENT_BYTES + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > game::MAX_LEVEL_DOCUMENT_BYTES) {
    engine::logError("gridora: level " + levelFile + " is larger than a level document can be");
    return false;
  }
  game::LevelDocumentResult doc = game::readLevelDocument(text, 1, false);
  std::string why;
  if (!doc.ok || !doc.level.isPlayable(&why)) {
    engine::logError("gridora: level " + levelFile + " cannot be played: " + (doc.ok ? why : doc.error));
    return false;
  }

  engine::render::PictureLibrary pictures(assets());
  const game::BoardArt art = game::BoardArt::load(pictures);

  engine::GameObject* canvasObject = scene.createObject("Canvas");
  auto* canvas = canvasObject->addComponent<engine::ui::Canvas>();
  canvas->referenceResolution = {1080.0f, 1920.0f};
  canvas->matchByAspect = true;

  // The controller is asleep until the board exists, so it starts with everything in place.
  engine::GameObject* controllerObject = scene.createObject("LevelPlay");
  controllerObject->setActive(false);
  auto* play = controllerObject->addComponent<LevelPlay>();
  play->canvas = canvas;
  play->level = doc.level;
  play->digits = art.digits;
  game::IGameController::instance = play;
  game::IScreensManager::instance = play;

  play->board = game::buildBoardScene(*canvasObject, art);
  engine::GameObject* top = canvasObject->find("PlayScreen/TopBanner");
  if (top != nullptr) {
    engine::Ref<LevelPlay> ref(play);
    iconButton(*top, "UndoButton", -70.0f, pictures.sprite("sprites/ui/icons/undo.png"))->onClick.addListener([ref] {
      if (LevelPlay* p = ref.get()) p->undo();
    });
    iconButton(*top, "ColorBlindButton", -180.0f, pictures.sprite("sprites/ui/icons/colorblind.png"))
        ->onClick.addListener([ref] {
          if (LevelPlay* p = ref.get()) p->toggleColorBlind();
        });
    iconButton(*top, "BackgroundButton", -290.0f, pictures.sprite("sprites/ui/icons/palette.png"))
        ->onClick.addListener([ref] {
          if (LevelPlay* p = ref.get()) p->board->SwitchBackgroundColor();
        });
  }
  controllerObject->setActive(true);
  return true;
}

}  // namespace gridora_app
