// From a painting group to a gallery: the main-menu buttons of the four groups, the gallery
// screen with one row per difficulty, its gallery buttons that unlock one after another, and the
// progress bars of the groups.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class Image;
class Text;
class Button;
class ScrollRect;
class Slider;
}  // namespace engine::ui

namespace game {

// Pictures of the gallery screen (any may be null).
struct GalleryArt {
  engine::render::SpritePtr panel;       // difficulty card
  engine::render::SpritePtr tile;        // gallery button
  engine::render::SpritePtr progressBg;  // progress bar
  engine::render::SpritePtr progressFill;
  engine::render::SpritePtr star;
  engine::render::SpritePtr lock;
  engine::render::SpritePtr paintingIcon;
  std::array<engine::render::SpritePtr, 7> difficulty;  // difficulty_1 .. difficulty_7
  engine::render::FontPtr boldFont;
  engine::Color ink = engine::Color::fromHex(0x4B3A3A);
  engine::Color accent = engine::Color::fromHex(0xFF7A6B);
  engine::Color completion = engine::Color::fromHex(0x7FD6B0);
};

// The live catalogue of a group: the device's, or the authored one without a save manager.
PaintingsSO* deviceCatalogue(PAINTING_GROUP pGroup);

// Main-menu button of one painting group.
class ButtonDisplayGallery : public engine::Component {
 public:
  engine::Ref<engine::GameObject> newLevelsIndicator;
  engine::Ref<engine::ui::Text> percentage;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::GameObject> lockIcon;
  std::string defaultTitleTxt;
  bool isLockedByLevel = false;
  bool isLockedByClassicPaintings = false;
  bool hasDoneSynchro = false;
  PAINTING_GROUP paintingGroup = PAINTING_GROUP::BASIC_PAINTING;

  void WaitForSynchro();
  void SynchroDone();
  // Applies the lock rules (also run when the button is enabled).
  void refresh();

 protected:
  void awake() override;
  void onEnable() override { refresh(); }

 private:
  void setWorking(bool pWorking, const std::string& pTitleKey);
};

class ButtonGallery : public engine::Component {
 public:
  std::int32_t galleryId = 1;
  std::int32_t difficultyId = 0;
  engine::Ref<engine::ui::Text> starsNumbers;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Image> filledImage;
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::GameObject> starIcon;
  engine::Ref<engine::ui::Button> button;
  std::int32_t fistLevelIndex = 1;
  PaintingsSO* paintingsSO = nullptr;

  // True when every painting of the gallery has at least one star (the next one opens).
  bool Init(PaintingsSO& pPaintingsSO, int pDifficulty, int pGallery, bool pIsInteractable);
  bool isUsable() const { return usable_; }
  // Year index of a gallery's first painting id (1 for 1, 2 for 53 ... 8 for 365), else 0.
  // The year gallery's name: its own text, or the general one with the year's number.
  std::string galleryName(const std::string& pTextKey, int pYear) const;
  static int yearIndexOf(int pFirstPaintingId);

  static ButtonGallery* create(engine::GameObject& pParent, const GalleryArt& pArt, const std::string& pName);

 private:
  bool usable_ = false;
};

class DifficultyGroupUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> starsNumbers;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> paintedNumber;
  engine::Ref<engine::ui::Image> picture;
  engine::Ref<engine::GameObject> galleries;  // holder of the gallery buttons
  std::vector<engine::Ref<ButtonGallery>> listOfButtons;
  GalleryArt art;

  void Init(PaintingsSO& pPaintingsSO, int pDifficulty);
  static DifficultyGroupUI* create(engine::GameObject& pParent, const GalleryArt& pArt, const std::string& pName);
};

class GallerySelectionScreen : public engine::Component, public IGallerySelectionScreen {
 public:
  static GallerySelectionScreen* instance;

  GalleryArt art;
  PaintingsSO* paintingsSO = nullptr;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Text> titleText;
  // A difficulty card's height (DifficultyGroupUI::create).
  static constexpr float CARD_HEIGHT = 1300.0f;
  std::vector<engine::Ref<DifficultyGroupUI>> listOfObjectsToRemove;

  void Init(PaintingsSO* pPaintingSO) override;
  void SnapOnLastFinishedGallery();
  void snapToLastFinishedGallery() override { SnapOnLastFinishedGallery(); }
  PaintingsSO* catalogue() const override { return paintingsSO; }
  void CloseScreen();

 protected:
  void awake() override { instance = this; }
  void onDestroy() override;
  void onDisable() override;

 private:
  void clearRows();
};

// A group's progress bar: finished paintings (or done levels) out of all.
class ProgressionSlider : public engine::Component {
 public:
  bool isTitleScreenPlayButton = false;
  engine::Ref<engine::ui::Image> fill;
  engine::Ref<engine::ui::Text> label;
  bool countLevel = false;
  PAINTING_GROUP m_paintingGroup = PAINTING_GROUP::BASIC_PAINTING;

  void UpdateSlider();
  // Done and total counts of the bar.
  std::pair<int, int> counts() const;

 protected:
  void onEnable() override { UpdateSlider(); }
};

}  // namespace game
