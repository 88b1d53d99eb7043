// The level-selection screen: a horizontal list of a gallery's paintings in which the player
// selects a painting, sees which of its levels are done and taps a level to play it; after a
// victory it reveals the painting, marks it done once and hands the pending sardines over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class ScrollRect;
class HorizontalLayoutGroup;
class Slider;
class Text;
}  // namespace engine::ui

namespace engine {
class ParticleEmitter;
}

namespace game {

class PlayerInfo;

class LevelSelection : public engine::Component, public ILevelSelectionScreen {
 public:
  static LevelSelection* instance;

  PaintingArt art;
  engine::Ref<engine::GameObject> content;          // the list (horizontal layout)
  engine::Ref<engine::GameObject> selectedContent;  // panel under a selected painting
  engine::Ref<engine::GameObject> replayButton;
  engine::Ref<engine::ui::Button> buttonRestartpainting;
  engine::Ref<engine::ui::Button> rotateButton;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayoutGroup;
  // Said instead of an empty row while the catalogue holds no painting yet (the weekly one
  // before its first download).
  engine::Ref<engine::ui::Text> emptyText;
  engine::Ref<engine::GameObject> scrollbarLevels;
  engine::Ref<engine::ParticleEmitter> victoryGFX;
  engine::Ref<engine::ui::Text> titleText;
  // Loads the theme's frame picture by path (set by the builder).
  std::function<engine::render::SpritePtr(const std::string&)> loadSprite;
  // The options screen's picture (its child "Frame" takes the theme's frame).
  engine::Ref<engine::ui::Image> paintedImage;
  float defaultHorizontalLayoutGroupSpacing = 250.0f;
  // The room (canvas units) a painting's card fills in its own shape, small and selected; the
  // row's padding at its ends.
  static constexpr engine::Vec2 CARD_ROOM{720.0f, 400.0f};
  static constexpr engine::Vec2 ZOOMED_ROOM{940.0f, 460.0f};
  static constexpr float ROW_PADDING = 70.0f;
  // The list's view and the scroll bar under it on a 1920-unit high canvas; a taller canvas
  // scales them and the rooms, up to MAX_ROOM_SCALE.
  static constexpr float REFERENCE_HEIGHT = 1920.0f;
  static constexpr float MAX_ROOM_SCALE = 1.25f;
  static constexpr float VIEW_HEIGHT = 1040.0f;
  static constexpr float SCROLLBAR_Y = -520.0f;

  bool duringTransition = false;
  std::vector<engine::Ref<Painting>> listOfPainting;
  std::int32_t currentFirstPaintingIndex = 1;

  Painting* CurrentSelectedLevel() const { return currentSelectedLevel_.get(); }
  PaintingsSO* catalogue() const { return paintingSO_; }

  void Init(PaintingsSO* pPaintingSo, int pFirstLevel, int pNumberOfLevel, bool pSnapToFirstPaintingNotFinished,
            int pLevelIdToReveal) override;
  // The screen manager's view of the screen.
  int firstPaintingIndex() const override { return currentFirstPaintingIndex; }
  void setFirstPaintingIndex(int pIndex) override { currentFirstPaintingIndex = pIndex; }
  bool hasSelectedLevel() const override { return isCurrentLevelSelected(); }
  void deselectLevel() override { hideSelectedLevel(); }
  // After a level: reveals the finished painting (none: only the sardines are handed over).
  void RevealPainting(const PaintingStructClass* pPainting, int pLevelId) override;
  void restartCurrentPainting() override { RestartCurrentPainting(); }
  // A random done basic level drawn on paintedImage (the options screen's picture mode).
  void createANewPainting() override;
  void themeChanged(int pThemeId) override;
  static void createALevel(const LevelStructClass& pLevel, engine::ui::Image* pImage, const engine::render::SpritePtr& pFrame);
  // Whole number in [lo, hi]; replaceable so tests can fix the draw.
  static std::function<int(int, int)> randomRange;
  void SelectPainting(Painting* pPainting, float pSelectAnimDelay);
  void hideSelectedLevel();
  void ToggleSelectedLevel(Painting* pPainting, int pIndex);
  void RevealPainting(int pPaintingId, const PaintingStructClass& pPaintingStructFinished);
  void RestartCurrentPainting();
  void FadeAllImages();
  void DisplaySelectedContent();
  void OnGalleryMoved();
  bool isCurrentLevelSelected() const { return currentSelectedLevel_.get() != nullptr; }
  // Grows a catalogue's progress record to its level and painting counts.
  static void PrepareLevelSelection(PaintingsSO& pCatalogue);

  // Sizes of an entry: normal and zoomed.
  engine::Vec2 normalSize(const Painting& pPainting) const;
  engine::Vec2 zoomedSize(const Painting& pPainting) const;
  // The entry showing a painting id, or null.
  Painting* findPainting(int pPaintingId) const;
  // The player's profile (the save manager's unless a test set one).
  static PlayerInfo* profile();
  static void setProfileForTests(PlayerInfo* pProfile);

  // Hides the screen; entries are destroyed.
  void CloseScreen();

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Painting* createEntry(const PaintingStructClass& pPainting, int pLevelIdToReveal);
  void clearEntries();
  // The row's end paddings: the row starts at the left padding and its last painting can come
  // there; a painting alone stands in the middle.
  void padRowEnds();
  static engine::Vec2 fitInto(const Painting& pPainting, engine::Vec2 pRoom);
  float viewWidth() const;
  float roomScale() const;
  engine::Vec2 roomFor(engine::Vec2 pRoom) const;
  void fitViewToRoom();
  // Where an entry's left edge lies in the row once every other card is at its small size.
  float rowLeftOf(const engine::GameObject& pEntry) const;
  // The row's position that shows an entry at the start (a painting alone: in the middle).
  float scrollFor(const engine::GameObject& pEntry) const;
  void scrollTo(engine::GameObject* pTarget, double pDelay, bool pBlockInput);
  // The cells' sizes for the painting shown at pSize; small (not selected) they leave the touch
  // to the whole picture.
  void setCellSizes(Painting& pPainting, engine::Vec2 pSize, bool pSelected);
  void stopBlink();
  void handOverSardines();
  // Takes the colours and frame of the player's theme.
  void followTheme();
  void followTheme(int pThemeId);
  std::string frameSpritePath_;

  PaintingsSO* paintingSO_ = nullptr;
  engine::Ref<Painting> currentSelectedLevel_;
  engine::RoutineHandle blink_;
  bool horizontalScrolling_ = true;
};

}  // namespace game
