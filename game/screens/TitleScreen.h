// The title menu: the four painting group buttons or, when a level was left unfinished, the
// continue group with its picture; the week, the overall progress, the shop and options entries.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/PaintingsSO.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class TitleScreen : public engine::Component {
 public:
  // The suspended level's picture and a decorative one.
  engine::ui::Image* basicContinuePainting = nullptr;
  engine::ui::Image* RandomPainting = nullptr;
  engine::GameObject* ClassicButtonsGO = nullptr;
  engine::GameObject* continueButtonGO = nullptr;
  engine::ui::Text* weekNumberText = nullptr;
  PaintingsSO* paintingSo = nullptr;
  engine::ui::Slider* globaleProgressionSlider = nullptr;
  engine::GameObject* adChestButton = nullptr;
  engine::GameObject* newShopCat = nullptr;
  // The progress numbers beside the slider ("done / total").
  engine::ui::Text* progressionText = nullptr;

  void LaunchContinueLevel();
  void DeleteContinuePainting();
  void hideContinuePainting();
  void DisplayDorvelMenu();
  void DisplayShopScreen();
  void DisplayShopCustoScreen();
  void DisplayOption();
  void ChangeRandomPainting();
  // The progress slider's maximum and value.
  static void progression(int& pMax, int& pValue);
  // The week's label in the title's corner ("Week 12"); hidden until the server has told the
  // week (week 0), so the corner never shows an empty label.
  static void showWeek(engine::ui::Text* pLabel, int pWeek);

 protected:
  void awake() override;
  void onEnable() override;
};

// A picture of one level: every cell in its colour, the saved cells of a suspended grid when
// given (digit 9 empty), the solution otherwise. Point filtered, one pixel per cell.
std::shared_ptr<engine::render::Sprite> makeLevelPicture(const LevelStructClass& pLevel, const std::string& pSavedSlots);

}  // namespace game
