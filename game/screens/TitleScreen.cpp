// The title menu's two faces (group buttons or continue), its progress and its entries.
#include "game/screens/TitleScreen.h"

#include <random>

#include "engine/core/Timers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/play/PaintThumbnail.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/progress/SaveManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/services/AdsBridge.h"

namespace game {

namespace {

// Fills the title menu each time it is enabled and handles its buttons. The profile decides
// between two faces: with a suspended level the continue button and its picture are shown,
// otherwise the classic buttons. LaunchContinueLevel looks the saved record up again and hands its
// painting and level to ScreensManager, while DeleteContinuePainting clears the record, saves, and
// swaps the faces after a short turn. The profile and the device's painting lists come from
// SaveManager and may be null, so callers check them before use.
PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}
LocalInfo* device() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->localInfo.get() : nullptr;
}

}  // namespace

// Draws one pixel per slot. The saved string is used only when its length is exactly lines *
// columns, so an 8 by 10 level needs 80 characters; otherwise the level's own slots give the
// colours. The result is null for an empty grid or one over 64 on a side.
std::shared_ptr<engine::render::Sprite> makeLevelPicture(const LevelStructClass& pLevel, const std::string& pSavedSlots) {
  const int columns = pLevel.getNumberOfColumns();
  const int lines = pLevel.getNumberOfLines();
  if (columns <= 0 || lines <= 0 || lines > 64 || columns > 64) return nullptr;
  auto texture = engine::render::Texture::create(columns, lines);
  texture->filterMode = engine::render::FilterMode::Point;
  const bool saved = pSavedSlots.size() == static_cast<std::size_t>(lines * columns);
  const engine::Color empty{0.93f, 0.90f, 0.86f, 1.0f};
  for (int line = 0; line < lines; ++line) {
    for (int column = 0; column < columns; ++column) {
      int index = pLevel.getSlot(line, column);
      if (saved) {
        const char c = pSavedSlots[static_cast<std::size_t>(line * columns + column)];
        // The character '3' selects colour 3. Anything outside '0' to '8' becomes -1, which fails
        // the range check below and leaves the empty colour.
        index = c >= '0' && c <= '8' ? c - '0' : -1;
      }
      engine::Color color = empty;
      if (index >= 0 && index < static_cast<int>(pLevel.colors.size())) {
        const Color& k = pLevel.colors[static_cast<std::size_t>(index)];
        color = {k.r, k.g, k.b, 1.0f};
      }
      texture->setPixel(column, lines - 1 - line, color);  // y = 0 is the bottom row
    }
  }
  texture->apply();
  return engine::render::Sprite::whole(texture);
}

void TitleScreen::awake() { IMenuWebChecks::get().updateKatKit(); }

void TitleScreen::showWeek(engine::ui::Text* pLabel, int pWeek) {
  if (pLabel == nullptr) return;
  pLabel->text = pWeek > 0 ? LanguageManager::Instance().getString("week") + " " + std::to_string(pWeek) : "";
  pLabel->gameObject().setActive(pWeek > 0);
}

// The units are mixed: the basic and fresco catalogues count levels, the years catalogue counts
// paintings. With 12 of 40 basic levels, 3 of 10 years paintings and 5 of 20 fresco levels, the
// result is 20 of 70. Both outputs are zeroed first, so they hold 0 when there is no device data.
void TitleScreen::progression(int& pMax, int& pValue) {
  pMax = 0;
  pValue = 0;
  const LocalInfo* local = device();
  if (local == nullptr) return;
  if (const PaintingsSO* basic = local->basicPaintingSo.get()) {
    pMax += basic->GetNumberOfLevel();
    pValue += basic->GetNumberOfLevelDone();
  }
  if (const PaintingsSO* years = local->yearsPaintingSo.get()) {
    pMax += years->GetNumberOfPainting();
    pValue += years->NumberOfPaintingDone();
  }
  if (const PaintingsSO* fresco = local->frescoPaintingSo.get()) {
    pMax += fresco->GetNumberOfLevel();
    pValue += fresco->GetNumberOfLevelDone();
  }
}

void TitleScreen::onEnable() {
  PlayerInfo* player = profile();
  const bool hasContinue = player != nullptr && player->continueLevelSaveData.HasAContinueLevel();
  paintingSo = nullptr;
  if (hasContinue) {
    const ContinueLevelSaveData& record = player->continueLevelSaveData;
    if (const CatalogueManager* catalogue = CatalogueManager::InstanceOrNull())
      paintingSo = catalogue->getPaintingSO(record.continueLevelPaintingGroup);
    if (paintingSo != nullptr && basicContinuePainting != nullptr) {
      if (const PaintingStructClass* painting = paintingSo->getPainting(record.continuePaintingId)) {
        // The whole painting as in its mosaic: done levels solved, the suspended one with its
        // saved grid in the theme's completion frame.
        MosaicSource source;
        source.painting = painting;
        source.catalogue = paintingSo;
        source.isContinueLevel = true;
        source.continueLevelId = record.continueLevelId;
        source.continueSlots = record.continueLevelSlots;
        source.completionColor = PaintThumbnailTheme::current().completionColor;
        // If the mosaic can't be built, the suspended level alone is drawn from its saved slots.
        if (auto texture = PaintThumbnail::buildMosaic(source)) {
          basicContinuePainting->sprite = engine::render::Sprite::whole(texture);
        } else if (const LevelStructClass* level = PaintingsSO::getLevel(record.continueLevelId, *painting)) {
          basicContinuePainting->sprite = makeLevelPicture(*level, record.continueLevelSlots);
        }
      }
    }
    if (continueButtonGO != nullptr) {
      continueButtonGO->setActive(true);
      // Brings the button back upright, since DeleteContinuePainting may have turned it towards
      // 90.
      engine::tween::rotate(continueButtonGO, 0.0f, 0.1);
    }
    if (ClassicButtonsGO != nullptr) ClassicButtonsGO->setActive(false);
  } else {
    if (ClassicButtonsGO != nullptr) ClassicButtonsGO->setActive(true);
    if (continueButtonGO != nullptr) continueButtonGO->setActive(false);
  }
  if (weekNumberText != nullptr && player != nullptr) {
    showWeek(weekNumberText, player->getCurrentWeek());
  }
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) screens->UpdateTheme();
  int max = 0, value = 0;
  progression(max, value);
  if (globaleProgressionSlider != nullptr) {
    globaleProgressionSlider->minValue = 0.0f;
    // A maximum of 1 keeps the slider's range from being empty when there is nothing to count; the
    // text still shows 0 / 0.
    globaleProgressionSlider->maxValue = static_cast<float>(max > 0 ? max : 1);
    globaleProgressionSlider->setValueWithoutNotify(static_cast<float>(value));
  }
  if (progressionText != nullptr) progressionText->text = std::to_string(value) + " / " + std::to_string(max);
  if (adChestButton != nullptr) adChestButton->setActive(false);
  IMenuWebChecks::get().updateNews();
  if (newShopCat != nullptr) {
    const unsigned online = IMenuWebChecks::get().onlineAssetVersion();
    const LocalInfo* local = device();
    // An online version of 0 leaves the marker hidden; another number shows it when it differs
    // from the device's or there is no device data.
    newShopCat->setActive(online != 0 && (local == nullptr || online != local->itemVersionNumber));
  }
  IAdsBridge::get().ShowBanner("0");
}

// Everything is looked up and checked before the first change to the manager, so a record that no
// longer matches the catalogue leaves the title menu as it is.
void TitleScreen::LaunchContinueLevel() {
  PlayerInfo* player = profile();
  ScreensManager* screens = ScreensManager::InstanceOrNull();
  if (player == nullptr || screens == nullptr) return;
  const ContinueLevelSaveData& record = player->continueLevelSaveData;
  const CatalogueManager* catalogue = CatalogueManager::InstanceOrNull();
  PaintingsSO* so = catalogue != nullptr ? catalogue->getPaintingSO(record.continueLevelPaintingGroup) : nullptr;
  if (record.continuePaintingId <= 0 || so == nullptr || so->GetNumberOfPainting() == 0) return;
  const PaintingStructClass* painting = so->getPainting(record.continuePaintingId);
  if (painting == nullptr) return;
  const LevelStructClass* level = PaintingsSO::getLevel(record.continueLevelId, *painting);
  if (level == nullptr) return;
  // The manager's selection is set before LaunchLevel, which is passed the painting id and the
  // level but no catalogue.
  screens->currentPaintingSO = so;
  screens->currentPaintingStruct = *painting;
  if (screens->levelSelectionMenu != nullptr)
    if (auto* selection = screens->levelSelectionMenu->getComponent<ILevelSelectionScreen>())
      selection->setFirstPaintingIndex(record.continuePaintingId - 1);
  screens->FadeBackground(0.3f);
  screens->LaunchLevel(painting->id, *level, 0.15f, player->isRandom);
  screens->closeTitleMenu();
}

void TitleScreen::DeleteContinuePainting() {
  if (PlayerInfo* player = profile()) {
    player->resetContinueLevel();
    if (SaveManager* manager = SaveManager::Instance()) manager->Save();
  }
  if (continueButtonGO != nullptr) engine::tween::rotate(continueButtonGO, 90.0f, 0.3);
  engine::Ref<TitleScreen> self(this);
  engine::invokeAfter(this, 0.3, [self] {
    if (TitleScreen* title = self.get()) title->hideContinuePainting();
  });
}

void TitleScreen::hideContinuePainting() {
  if (continueButtonGO != nullptr) {
    continueButtonGO->setActive(false);
    // Undoes the quarter turn while the button is hidden, so it is upright the next time it is
    // shown.
    continueButtonGO->transform().localRotation = 0.0f;
  }
  if (ClassicButtonsGO != nullptr) {
    ClassicButtonsGO->setActive(true);
    engine::tween::punchRotation(ClassicButtonsGO, 45.0f, 0.3, 10, 1.0f).setDelay(0.3);
  }
}

void TitleScreen::DisplayDorvelMenu() {
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) screens->DisplayDorvelGallerySelection();
}

// The screen manager counts the store opening while the title menu is up.
void TitleScreen::DisplayShopScreen() {
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) screens->DisplayShopScreen();
}

void TitleScreen::DisplayShopCustoScreen() {
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) screens->DisplayCustoShop();
}

// This leads to the options menu through DisplayOptionMenu; the manager's own DisplayOption
// belongs to the quick options panel.
void TitleScreen::DisplayOption() {
  if (ScreensManager* screens = ScreensManager::InstanceOrNull()) screens->DisplayOptionMenu();
}

// Picks among the first 40 paintings at most and draws only the first level of the one picked.
// With 25 paintings the pick runs from 0 to 24, as the distribution includes both ends.
void TitleScreen::ChangeRandomPainting() {
  const LocalInfo* local = device();
  if (RandomPainting == nullptr || local == nullptr || !local->basicPaintingSo) return;
  const PaintingsSO& basic = *local->basicPaintingSo;
  const int count = std::min(40, basic.GetNumberOfPainting());
  if (count <= 0) return;
  static std::mt19937 random{std::random_device{}()};
  const int pick = std::uniform_int_distribution<int>(0, count - 1)(random);
  const PaintingStructClass& painting = basic.listOfPainting[static_cast<std::size_t>(pick)];
  if (painting.levelsStruct.empty()) return;
  RandomPainting->sprite = makeLevelPicture(painting.levelsStruct.front(), {});
  RandomPainting->color.a = 0.0f;
  engine::Ref<engine::ui::Image> image(RandomPainting);
  // The fade goes on after this call returns, so it works through a Ref; once the image is gone
  // the getter answers the end value and the setter does nothing.
  engine::tween::to([image] { return image ? image->color.a : 1.0f; },
                    [image](float a) {
                      if (image) image->color.a = a;
                    },
                    1.0f, 1.0)
      .setTarget(RandomPainting);
}

}  // namespace game
