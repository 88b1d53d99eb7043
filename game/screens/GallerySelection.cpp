// The group buttons, the gallery screen's difficulty rows and gallery buttons, and the group
// progress bars.
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelectionPainting.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/play/Constants.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/sound/SoundElement.h"

namespace game {

// Builds the gallery selection screen from a painting catalogue and reports progress on it. A
// group button hands its group's catalogue to the LevelSelectionHooks,
// GallerySelectionScreen::Init makes one card per difficulty, and each card makes its gallery
// tiles in order, because a tile's completion decides whether the next one opens. A pressed tile
// passes its catalogue and first level index back through the same hooks. The create functions
// only lay out objects, so Init has to follow before a card or tile shows real data. The rows are
// thrown away when the screen is disabled and rebuilt by the next Init.
GallerySelectionScreen* GallerySelectionScreen::instance = nullptr;

namespace {

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Makes one line of text that shrinks to fit its box instead of wrapping: the size goes from
// pFontSize down to 16 at the least, so long translations stay on one line.
ui::Text* textAt(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, Vec2 pSize, Vec2 pPivot,
                 float pFontSize, EColor pColor, ui::TextAnchor pAlign, const engine::render::FontPtr& pFont) {
  GameObject* o = ui::createRect(pParent, pName, pAnchor, pPos, pSize, pPivot);
  ui::Text* t = ui::addText(*o, "", pFontSize, pColor, pAlign);
  t->font = pFont;
  t->wrap = false;
  t->bestFit = true;
  t->bestFitMaxSize = pFontSize;
  t->bestFitMinSize = 16;
  return t;
}

// Makes a decorative picture that keeps its proportions and takes no pointer hits, so a press on a
// star or lock still reaches the button behind it.
ui::Image* imageAt(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, Vec2 pSize,
                   const engine::render::SpritePtr& pSprite, EColor pColor) {
  GameObject* o = ui::createRect(pParent, pName, pAnchor, pPos, pSize);
  ui::Image* i = ui::addImage(*o, pSprite, pColor);
  i->preserveAspect = true;
  i->raycastTarget = false;
  return i;
}

}  // namespace

// Prefers the catalogue held by the save manager and falls back to the catalogue manager's default
// for the group. The result can be null when neither has one, so callers check it or pass the null
// on; they do not own the pointer.
PaintingsSO* deviceCatalogue(PAINTING_GROUP pGroup) {
  if (SaveManager* save = SaveManager::Instance(); save != nullptr && save->localInfo) {
    if (PaintingsSO* so = save->localInfo->catalogue(pGroup).get()) return so;
  }
  if (CatalogueManager* manager = CatalogueManager::InstanceOrNull()) return manager->defaultCatalogue(pGroup).get();
  return nullptr;
}

// Main-menu group buttons.

void ButtonDisplayGallery::awake() {
  // The label's own text serves as the lookup key when none was set. It has to be kept before the
  // next statement overwrites the label with the translation.
  if (title && defaultTitleTxt.empty()) defaultTitleTxt = title->text;
  if (title) title->text = LanguageManager::Instance().getString(defaultTitleTxt);
  if (button) {
    // The listener holds a Ref, not a bare pointer, so a press after the component is gone does
    // nothing. The catalogue is looked up at the press, so one replaced since awake is picked up.
    engine::Ref<ButtonDisplayGallery> self(this);
    button->onClick.addListener([self] {
      if (ButtonDisplayGallery* b = self.get()) LevelSelectionHooks::get().DisplayGallerySelection(deviceCatalogue(b->paintingGroup), false);
    });
  }
}

void ButtonDisplayGallery::setWorking(bool pWorking, const std::string& pTitleKey) {
  if (button) button->interactable = pWorking;
  if (title) title->text = LanguageManager::Instance().getString(pTitleKey);
  if (lockIcon) lockIcon->setActive(!pWorking);
}

// Recomputes the lock from the player's present progress. The level lock is tested first and hides
// the classic-paintings lock if both flags are set; with neither flag the button's pressable state
// and title are left as they are.
void ButtonDisplayGallery::refresh() {
  if (!isLockedByClassicPaintings && newLevelsIndicator) newLevelsIndicator->setActive(hasDoneSynchro);
  if (isLockedByLevel) {
    const PlayerInfo* player = LevelSelection::profile();
    // Level 5 is the first that opens the button; a missing profile counts as locked.
    const bool working = player != nullptr && player->level > 4;
    setWorking(working, working ? defaultTitleTxt : "button_locked");
  } else if (isLockedByClassicPaintings) {
    const PaintingsSO* basic = deviceCatalogue(PAINTING_GROUP::BASIC_PAINTING);
    // Opens once the number of finished levels equals the number of levels, for example 40 of 40
    // but not 39 of 40. Without a catalogue it stays locked.
    const bool working = basic != nullptr && basic->GetNumberOfLevelDone() == basic->GetNumberOfLevel();
    setWorking(working, working ? defaultTitleTxt : "button_classicLocked");
  }
}

void ButtonDisplayGallery::WaitForSynchro() {
  if (button) button->interactable = false;
  if (title) title->text = LanguageManager::Instance().getString("wait_for_synchro");
}

void ButtonDisplayGallery::SynchroDone() {
  if (button) button->interactable = true;
  if (title) title->text = LanguageManager::Instance().getString(defaultTitleTxt);
  if (newLevelsIndicator) newLevelsIndicator->setActive(true);
  // Remembered so that a later refresh keeps the new-levels mark visible.
  hasDoneSynchro = true;
}

// Gallery buttons.

int ButtonGallery::yearIndexOf(int pFirstPaintingId) {
  if (pFirstPaintingId < 1 || pFirstPaintingId > 365 || (pFirstPaintingId - 1) % 52 != 0) return 0;
  return (pFirstPaintingId - 1) / 52 + 1;
}

namespace {
constexpr const char* YEAR_GALLERY_TITLE = "year_gallery_title";
}  // namespace

// Tries a name of the year's own first, under a key such as pTextKey followed by "_3", then the
// general year title, then the bare year. It relies on getString returning the key itself when
// there is no text, which is why each result is compared with its key.
std::string ButtonGallery::galleryName(const std::string& pTextKey, int pYear) const {
  const LanguageManager& texts = LanguageManager::Instance();
  const std::string key = pTextKey + "_" + std::to_string(pYear);
  const std::string name = texts.getString(key);
  if (name != key) return name;
  // A year without a name of its own is called by its number.
  if (pYear <= 0) return std::to_string(galleryId);
  const std::string year = std::to_string(Painting::FIRST_YEAR + pYear);
  const std::string general = texts.getString(YEAR_GALLERY_TITLE, year);
  return general != YEAR_GALLERY_TITLE ? general : year;
}

// Lays out the tile and hooks up its press, but leaves title, counts and lock state for Init to
// fill. The caller's layout places it, so the position given here is only a start.
ButtonGallery* ButtonGallery::create(GameObject& pParent, const GalleryArt& pArt, const std::string& pName) {
  GameObject* root = ui::createRect(pParent, pName, {0.5f, 0.5f}, {0, 0}, {840, 164});
  auto* b = root->addComponent<ButtonGallery>();
  b->backgroundImage = ui::addImage(*root, pArt.tile, EColor::white(), ui::Image::Type::Sliced);
  b->button = root->addComponent<ui::Button>();
  addClickSound(*root);
  b->button->pressedScale = 0.97f;
  b->title = textAt(*root, "Title", {0, 1}, {48, -22}, {520, 66}, {0, 1}, 52, pArt.ink, ui::TextAnchor::MiddleLeft,
                    pArt.boldFont);
  GameObject* bar = ui::createRect(*root, "Progress", {0, 0}, {48, 30}, {520, 40}, {0, 0});
  ui::Image* barBg = ui::addImage(*bar, pArt.progressBg, pArt.progressBg ? EColor::white() : EColor(0, 0, 0, 0.08f),
                                  ui::Image::Type::Sliced);
  barBg->raycastTarget = false;
  GameObject* fill = ui::createStretched(*bar, "Fill");
  b->filledImage = ui::addImage(*fill, pArt.progressFill, pArt.completion, ui::Image::Type::Filled);
  b->filledImage->fillMethod = ui::Image::FillMethod::Horizontal;
  b->filledImage->raycastTarget = false;
  b->starIcon = &imageAt(*root, "Star", {1, 0.5f}, {-210, 0}, {76, 76}, pArt.star, EColor::white())->gameObject();
  b->starsNumbers = textAt(*root, "Stars", {1, 0.5f}, {-160, 0}, {130, 70}, {0, 0.5f}, 48, pArt.ink,
                           ui::TextAnchor::MiddleLeft, pArt.boldFont);
  b->lockIcon = &imageAt(*root, "Lock", {1, 0.5f}, {-110, 0}, {96, 96}, pArt.lock, EColor::white())->gameObject();
  // The press reads the tile's fields when it happens, so the listener can be added before Init
  // sets them. The usable_ test keeps a locked tile from opening even if a press gets through.
  engine::Ref<ButtonGallery> self(b);
  b->button->onClick.addListener([self] {
    ButtonGallery* g = self.get();
    if (g == nullptr || !g->usable_) return;
    LevelSelectionHooks::get().DisplayLevelSelection(g->paintingsSO, g->fistLevelIndex, true, -1);
  });
  return b;
}

// Fills the tile for one gallery and returns whether that gallery is complete, which the
// difficulty row uses to open the next one. pGallery counts from 0, while galleryId, shown to the
// player and used for the star counts, counts from 1.
bool ButtonGallery::Init(PaintingsSO& pPaintingsSO, int pDifficulty, int pGallery, bool pIsInteractable) {
  paintingsSO = &pPaintingsSO;
  galleryId = pGallery + 1;
  difficultyId = pDifficulty;
  fistLevelIndex = pPaintingsSO.getFirstLevelIndex(pDifficulty, pGallery);
  // Year galleries are open whatever the caller asks; other groups follow pIsInteractable unless
  // the debug constant opens everything.
  usable_ = pIsInteractable || pPaintingsSO.paintingGroup == PAINTING_GROUP::YEARS_PAINTING ||
            Constants::DEBUG_ALL_GALLERIES_UNLOCKED;
  if (button) button->interactable = usable_;
  const LanguageManager& texts = LanguageManager::Instance();
  if (title) {
    if (!usable_) title->text = texts.getString("gallery_locked");
    else if (!pPaintingsSO.galleryTextKey.empty()) title->text = galleryName(pPaintingsSO.galleryTextKey, yearIndexOf(fistLevelIndex));
    else title->text = std::to_string(galleryId);
  }
  const int perGallery = pPaintingsSO.numberOfPaintingPerGallery;
  const int withStar = pPaintingsSO.GetAtLeastOneStarPaintingForThisGallery(pDifficulty, galleryId);
  // The bar counts paintings with at least one star, not stars: 5 of 20 fills a quarter. The cast
  // avoids integer division, and a gallery size of 0 gives an empty bar.
  if (filledImage) filledImage->fillAmount = perGallery > 0 ? static_cast<float>(withStar) / perGallery : 0.0f;
  if (starsNumbers) {
    starsNumbers->gameObject().setActive(usable_);
    starsNumbers->text = std::to_string(pPaintingsSO.GetNumberOfStarsForThisGallery(pDifficulty, galleryId));
  }
  if (starIcon) starIcon->setActive(usable_);
  if (lockIcon) lockIcon->setActive(!usable_);
  if (backgroundImage) backgroundImage->color = usable_ ? EColor::white() : EColor(0.93f, 0.9f, 0.87f, 1.0f);
  // Complete means each painting has at least one star. A gallery size of 0 never counts as
  // complete, so it does not open the next gallery.
  return perGallery > 0 && withStar >= perGallery;
}

// Difficulty rows.

DifficultyGroupUI* DifficultyGroupUI::create(GameObject& pParent, const GalleryArt& pArt, const std::string& pName) {
  GameObject* root = ui::createRect(pParent, pName, {0.5f, 0.5f}, {0, 0}, {940, GallerySelectionScreen::CARD_HEIGHT});
  auto* row = root->addComponent<DifficultyGroupUI>();
  // The row keeps the art because its Init needs it later to choose the picture and to build the
  // gallery tiles.
  row->art = pArt;
  ui::Image* card = ui::addImage(*root, pArt.panel, EColor::white(), ui::Image::Type::Sliced);
  card->raycastTarget = false;
  row->picture = imageAt(*root, "Picture", {0, 1}, {170, -150}, {220, 220}, nullptr, EColor::white());
  row->title = textAt(*root, "Title", {0, 1}, {310, -60}, {580, 90}, {0, 1}, 72, pArt.ink, ui::TextAnchor::MiddleLeft,
                      pArt.boldFont);
  imageAt(*root, "StarIcon", {0, 1}, {346, -200}, {64, 64}, pArt.star, EColor::white());
  row->starsNumbers = textAt(*root, "Stars", {0, 1}, {390, -200}, {200, 64}, {0, 0.5f}, 46, pArt.ink,
                             ui::TextAnchor::MiddleLeft, pArt.boldFont);
  imageAt(*root, "PaintedIcon", {0, 1}, {626, -200}, {64, 64}, pArt.paintingIcon, EColor::white());
  row->paintedNumber = textAt(*root, "Painted", {0, 1}, {670, -200}, {220, 64}, {0, 0.5f}, 46, pArt.ink,
                              ui::TextAnchor::MiddleLeft, pArt.boldFont);
  GameObject* galleries = ui::createStretched(*root, "Galleries");
  // With a centred pivot this leaves margins of 30 at each side, 310 above for the card's heading
  // and 20 below: the heights add up to 330, and the shift of -145 moves the area down.
  galleries->transform().sizeDelta = {-60, -330};
  galleries->transform().anchoredPosition = {0, -145};
  auto* layout = galleries->addComponent<ui::VerticalLayoutGroup>();
  layout->spacing = 22;
  layout->childAlignment = ui::TextAnchor::UpperCenter;
  row->galleries = galleries;
  return row;
}

void DifficultyGroupUI::Init(PaintingsSO& pPaintingsSO, int pDifficulty) {
  const LanguageManager& texts = LanguageManager::Instance();
  // Entry 0 of the text array is the group's own title, used by the screen's heading, so
  // difficulty 0 reads entry 1.
  if (title) title->text = texts.getStringArray(pPaintingsSO.groupDifficultyTextKey, pDifficulty + 1);
  if (paintedNumber) paintedNumber->text = std::to_string(pPaintingsSO.GetNumberOfPaintingForThisDifficulty(pDifficulty));
  if (starsNumbers) starsNumbers->text = std::to_string(pPaintingsSO.GetNumberOfStarsForThisGroup(pDifficulty));
  if (picture) {
    // Keeps the index within the difficulty pictures, so a difficulty above 6 reuses the last one.
    const int pictureIndex = std::clamp(pDifficulty, 0, 6);
    picture->sprite = pPaintingsSO.paintingGroup == PAINTING_GROUP::BASIC_PAINTING ? art.difficulty[static_cast<std::size_t>(pictureIndex)]
                                                                                   : art.paintingIcon;
  }
  // Tiles from an earlier Init are removed first, otherwise a second call would add a second set
  // below them.
  for (auto& b : listOfButtons)
    if (ButtonGallery* button = b.get()) button->gameObject().destroy();
  listOfButtons.clear();
  GameObject* holder = galleries.get() != nullptr ? galleries.get() : &gameObject();
  const int perDifficulty = pPaintingsSO.GetNumberOfGalleryPerDifficulty();
  bool unlocked = true;
  for (int g = 0; g < perDifficulty; ++g) {
    ButtonGallery* button = ButtonGallery::create(*holder, art, "Gallery" + std::to_string(g + 1));
    // Each result feeds the next round. The first gallery is always open; the third, say, depends
    // only on the second being complete, not on the first.
    unlocked = button->Init(pPaintingsSO, pDifficulty, g, g == 0 || unlocked);
    listOfButtons.emplace_back(button);
  }
}

// The gallery screen.

void GallerySelectionScreen::onDestroy() {
  // Cleared only if it still points here, so a screen registered later is not lost when an older
  // one is destroyed.
  if (instance == this) instance = nullptr;
}

void GallerySelectionScreen::onDisable() { clearRows(); }

void GallerySelectionScreen::clearRows() {
  for (auto& r : listOfObjectsToRemove)
    if (DifficultyGroupUI* row = r.get()) row->gameObject().destroy();
  listOfObjectsToRemove.clear();
}

void GallerySelectionScreen::CloseScreen() {
  clearRows();
  gameObject().setActive(false);
}

// Rebuilds the screen for a catalogue. Old rows go first, even when the catalogue is null, so a
// failed call leaves an empty screen rather than the previous group's cards.
void GallerySelectionScreen::Init(PaintingsSO* pPaintingSO) {
  clearRows();
  paintingsSO = pPaintingSO;
  if (pPaintingSO == nullptr) {
    engine::logWarning("gallery selection without a catalogue");
    return;
  }
  if (titleText) titleText->text = LanguageManager::Instance().getStringArray(pPaintingSO->groupDifficultyTextKey, 0);
  GameObject* holder = content.get() != nullptr ? content.get() : &gameObject();
  for (int d = 0; d < pPaintingSO->numberOfDifficulties; ++d) {
    DifficultyGroupUI* row = DifficultyGroupUI::create(*holder, art, "Difficulty" + std::to_string(d + 1));
    // Whole inside the pages' view, which ends above the bottom bar and its banner: a card
    // taller than the view is drawn smaller (its galleries need the card's whole height).
    if (const GameObject* view = holder->parent(); view != nullptr && holder == content.get()) {
      // Keeps 20 units of the view's height free. The scale never exceeds 1, so a tall view does
      // not enlarge the card, and never drops below 0.5, so it stays readable in a very low one.
      const float fit = std::clamp((ui::nodeGeometry(*view).rect.height - 20.0f) / CARD_HEIGHT, 0.5f, 1.0f);
      row->gameObject().transform().localScale = {fit, fit};
    }
    row->Init(*pPaintingSO, d);
    listOfObjectsToRemove.emplace_back(row);
  }
  if (ui::ScrollRect* scroll = scrollRect.get()) {
    scroll->horizontal = pPaintingSO->numberOfDifficulties > 1;
    // Movement left from the previous catalogue is stopped before the list is put back to its
    // start, so it cannot carry the new rows away.
    scroll->stopMovement();
  }
  if (GameObject* list = content.get()) list->transform().anchoredPosition.x = 0.0f;
  LevelSelectionHooks::get().requestAds();
}

// Slides the list to its start. It needs rows from a previous Init and does nothing without them.
void GallerySelectionScreen::SnapOnLastFinishedGallery() {
  GameObject* list = content.get();
  if (list == nullptr || listOfObjectsToRemove.empty() || !listOfObjectsToRemove.front()) return;
  // The rows may have just been created, so their layout is settled before the list starts moving.
  ui::uiSystem().layoutSubtree(*list);
  // The first difficulty row sits at the list's start.
  engine::tween::kill(list);
  engine::tween::moveX(list, 0.0f, 0.5);
}

// Progress bars.

std::pair<int, int> ProgressionSlider::counts() const {
  if (isTitleScreenPlayButton) {
    int done = 0, total = 0;
    for (PAINTING_GROUP g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::FRESCO_PAINTING, PAINTING_GROUP::YEARS_PAINTING}) {
      if (const PaintingsSO* so = deviceCatalogue(g)) {
        for (const auto& p : so->listOfPainting) done += so->IsPaintingFinished(p) ? 1 : 0;
        total += so->GetNumberOfPainting();
      }
    }
    return {done, total};
  }
  const PaintingsSO* so = deviceCatalogue(m_paintingGroup);
  if (so == nullptr) return {0, 0};
  if (countLevel) return {so->GetNumberOfLevelDone(), so->GetNumberOfLevel()};
  int done = 0;
  for (const auto& p : so->listOfPainting) done += so->IsPaintingFinished(p) ? 1 : 0;
  return {done, so->GetNumberOfPainting()};
}

void ProgressionSlider::UpdateSlider() {
  const auto [done, total] = counts();
  // For example 30 of 120 fills a quarter and is labelled "30 / 120"; a total of 0 leaves the bar
  // empty instead of dividing by zero.
  if (fill) fill->fillAmount = total > 0 ? static_cast<float>(done) / total : 0.0f;
  if (label) label->text = std::to_string(done) + " / " + std::to_string(total);
}

}  // namespace game
