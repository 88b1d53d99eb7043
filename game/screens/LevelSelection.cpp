// The level-selection list: building the entries of a gallery, selecting and deselecting a
// painting, launching levels, revealing a finished painting and restarting one.
#include "game/screens/LevelSelection.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/companion/ThemesSO.h"
#include "game/screens/ScreensManager.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Fills a horizontal row with one card for each painting of a gallery and steers what happens to a
// card from selection to level launch, reveal and restart. Init is the entry point: it stores the
// catalogue, drops the old cards, builds new ones and sets title, paddings and scrolling, and
// createEntry relies on that stored catalogue. A tap arrives in ToggleSelectedLevel, which
// launches a level or passes to SelectPainting; hideSelectedLevel undoes a selection. These
// methods share currentSelectedLevel_, duringTransition and the blink routine. Delayed work and
// tweens hold Refs and look them up again when they run, because cards are destroyed whenever the
// row is rebuilt.
LevelSelection* LevelSelection::instance = nullptr;

// Both ends can be drawn. The upper bound is raised to the lower one because the distribution
// requires low <= high, so (0, -1) yields 0. The generator is seeded once, on the first draw.
std::function<int(int, int)> LevelSelection::randomRange = [](int pLow, int pHigh) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(pLow, std::max(pLow, pHigh))(generator);
};

namespace {

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec2;

PlayerInfo* gProfileOverride = nullptr;
bool gProfileOverridden = false;

// Name plate sizes of a normal and a selected entry.
constexpr Vec2 PLATE_NORMAL{155, 70};
constexpr Vec2 PLATE_SELECTED{250, 150};

// Turns an object about its vertical axis (shown as a horizontal squeeze) between two angles.
engine::Tween turnAboutVertical(GameObject* pObject, float pFrom, float pTo, double pDuration) {
  // The tween holds a Ref and not the raw pointer, so a step that runs after the object is gone
  // does nothing. The angle lives in a shared float because the getter and the setter both need it
  // and outlive this call.
  engine::Ref<GameObject> ref(pObject);
  auto angle = std::make_shared<float>(pFrom);
  return engine::tween::to([angle] { return *angle; },
                           [ref, angle](float a) {
                             *angle = a;
                             if (GameObject* o = ref.get()) {
                               const float s = std::cos(a * 3.14159265f / 180.0f);
                               // The width follows the cosine: 0 degrees gives 1, 60 gives 0.5,
                               // 180 gives -1, a mirrored card. Close to 90 degrees the scale is
                               // held at 0.02, so it does not reach zero.
                               o->transform().localScale.x = std::abs(s) < 0.02f ? 0.02f : s;
                             }
                           },
                           pTo, pDuration)
      .setTarget(pObject);
}

}  // namespace

PlayerInfo* LevelSelection::profile() {
  if (gProfileOverridden) return gProfileOverride;
  SaveManager* save = SaveManager::Instance();
  return save != nullptr ? save->playerInfo.get() : nullptr;
}

// Passing null ends the override, and profile() goes back to the save manager's profile.
void LevelSelection::setProfileForTests(PlayerInfo* pProfile) {
  gProfileOverride = pProfile;
  gProfileOverridden = pProfile != nullptr;
}

void LevelSelection::awake() {
  instance = this;
  if (engine::ui::ScrollRect* scroll = scrollRect.get()) {
    // The listener captures a Ref, so a scroll event that arrives after this component is gone is
    // ignored.
    engine::Ref<LevelSelection> self(this);
    scroll->onValueChanged.addListener([self](Vec2) {
      if (LevelSelection* s = self.get()) s->OnGalleryMoved();
    });
  }
  // Progress records are brought to size here for three groups. The weekly group is left out, and
  // PrepareLevelSelection would return at once for it anyway.
  if (SaveManager* save = SaveManager::Instance(); save != nullptr && save->localInfo) {
    for (PAINTING_GROUP g : {PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::FRESCO_PAINTING})
      if (PaintingsSO* so = save->localInfo->catalogue(g).get()) PrepareLevelSelection(*so);
  }
}

// The cards do not survive a disable, so Init has to run again before the row shows anything.
void LevelSelection::onDisable() {
  stopBlink();
  clearEntries();
}

void LevelSelection::onDestroy() {
  // Cleared only while it still points here; if another instance has woken since, its registration
  // stays.
  if (instance == this) instance = nullptr;
}

void LevelSelection::PrepareLevelSelection(PaintingsSO& pCatalogue) {
  if (pCatalogue.paintingGroup == PAINTING_GROUP::DORVEL_PAINTING) return;
  PaintingSaveData* record = pCatalogue.GetPaintingSaveData();
  if (record == nullptr) return;
  // Only a record that is too short is touched: with 40 stored times and 48 levels it is
  // reinitialised, while 48 or more leave it as it is.
  if (static_cast<int>(record->timePerLevel.size()) < pCatalogue.GetNumberOfLevel())
    record->Reinit(pCatalogue.GetNumberOfLevel(), pCatalogue.GetNumberOfPainting());
}

void LevelSelection::CloseScreen() {
  // Must come before clearEntries, which forgets the selection; hideSelectedLevel needs the
  // selected card to undo its state.
  hideSelectedLevel();
  clearEntries();
  gameObject().setActive(false);
}

void LevelSelection::clearEntries() {
  // Drops the selection without the closing animation, the header or the scroll bar updates;
  // callers that need those use hideSelectedLevel.
  currentSelectedLevel_ = {};
  for (auto& p : listOfPainting) {
    if (Painting* painting = p.get()) {
      // Tweens are stopped before the object is destroyed, so none goes on driving a card that is
      // on its way out.
      engine::tween::kill(&painting->gameObject());
      painting->gameObject().destroy();
    }
  }
  listOfPainting.clear();
}

Vec2 LevelSelection::fitInto(const Painting& pPainting, Vec2 pRoom) {
  // The painting's own shape, as large as the room lets it be.
  const float columns = static_cast<float>(std::max(1, pPainting.getColumnNumer()));
  const float lines = static_cast<float>(std::max(1, pPainting.getLineNumber()));
  // The tighter direction sets the size of one cell. For 3 columns by 2 lines in a 720 x 400 room
  // the choice is between 240 and 200, so the card becomes 600 x 400; in the 940 x 460 room it
  // becomes 690 x 460.
  const float f = std::min(pRoom.x / columns, pRoom.y / lines);
  return {f * columns, f * lines};
}

float LevelSelection::viewWidth() const {
  const GameObject* list = content.get();
  const engine::ui::Canvas* canvas = list != nullptr ? engine::ui::rootCanvas(*list) : nullptr;
  // Without a list or a canvas a width of 1080 units is assumed, so the padding and size sums
  // still work.
  return canvas != nullptr ? canvas->size().x : 1080.0f;
}

float LevelSelection::roomScale() const {
  // A taller screen than the 1920-unit reference (a long phone) lends its height to the cards.
  const GameObject* list = content.get();
  const engine::ui::Canvas* canvas = list != nullptr ? engine::ui::rootCanvas(*list) : nullptr;
  if (canvas == nullptr) return 1.0f;
  // A 2160-unit canvas gives 1.125 and a 2400-unit one reaches the 1.25 cap. Canvases lower than
  // the reference stay at 1, so cards are not shrunk for them.
  return std::clamp(canvas->size().y / REFERENCE_HEIGHT, 1.0f, MAX_ROOM_SCALE);
}

Vec2 LevelSelection::roomFor(Vec2 pRoom) const {
  // Across the whole view between the row's paddings at most.
  const float s = roomScale();
  // On a 1080-unit wide view the limit is 1080 - 140 = 940. At scale 1.25 the small room widens
  // from 720 to 900, but the zoomed one would need 1175 and is held at 940, while its height still
  // grows from 460 to 575.
  return {std::min(pRoom.x * s, viewWidth() - 2.0f * ROW_PADDING), pRoom.y * s};
}

Vec2 LevelSelection::normalSize(const Painting& pPainting) const { return fitInto(pPainting, roomFor(CARD_ROOM)); }

Vec2 LevelSelection::zoomedSize(const Painting& pPainting) const { return fitInto(pPainting, roomFor(ZOOMED_ROOM)); }

// Both values are computed from the constants and not from the current layout, so repeated calls
// do not add up. At scale 1.25 the view is 1300 high and the bar sits at -650.
void LevelSelection::fitViewToRoom() {
  const float s = roomScale();
  if (engine::ui::ScrollRect* scroll = scrollRect.get())
    if (GameObject* view = scroll->viewport.get()) view->transform().sizeDelta.y = VIEW_HEIGHT * s;
  if (GameObject* bar = scrollbarLevels.get()) bar->transform().anchoredPosition.y = SCROLLBAR_Y * s;
}

void LevelSelection::setCellSizes(Painting& pPainting, Vec2 pSize, bool pSelected) {
  PaintThumbnail* thumbnail = pPainting.thumbnailImage.get();
  if (thumbnail == nullptr || !thumbnail->gridLayoutGroup || pPainting.paintingStruct == nullptr) return;
  thumbnail->setCellsTakeTouches(pSelected);
  auto* grid = thumbnail->gridLayoutGroup->getComponent<engine::ui::GridLayoutGroup>();
  if (grid == nullptr) return;
  const int columns = std::max(1, pPainting.paintingStruct->numberOfColumn);
  // Rows come from the level count, as 12 levels in 4 columns make 3 rows. With a 600 x 450 card
  // each cell is then 150 x 150. The lower limits of 1 keep the divisions below from dividing by
  // zero.
  const int rows = std::max(1, static_cast<int>(pPainting.paintingStruct->levelsStruct.size()) / columns);
  grid->cellSize = {pSize.x / columns, pSize.y / rows};
}

// Skips cards that have been destroyed or have no painting yet, so the result can be used with its
// paintingStruct directly.
Painting* LevelSelection::findPainting(int pPaintingId) const {
  for (const auto& p : listOfPainting) {
    Painting* painting = p.get();
    if (painting != nullptr && painting->paintingStruct != nullptr && painting->paintingStruct->id == pPaintingId)
      return painting;
  }
  return nullptr;
}

void LevelSelection::Init(PaintingsSO* pPaintingSo, int pFirstLevel, int pNumberOfLevel, bool pSnapToFirstPaintingNotFinished,
                          int pLevelIdToReveal) {
  if (selectedContent) selectedContent->setActive(false);
  // The blink and the old cards go before the catalogue is swapped, so nothing built from the
  // previous gallery is used with the new one.
  stopBlink();
  clearEntries();
  paintingSO_ = pPaintingSo;
  if (pPaintingSo == nullptr) {
    // Without a catalogue the row stays empty, and title, paddings and scroll state keep their
    // previous values.
    engine::logWarning("level selection without a catalogue");
    return;
  }
  if (IPlayScreens::get().currentCatalogue() != pPaintingSo) IPlayScreens::get().setCurrentCatalogue(pPaintingSo);
  PrepareLevelSelection(*pPaintingSo);
  // Has to precede the loop below: createEntry copies art.frameSprite into each started card, so
  // the theme's frame must already be loaded.
  followTheme();
  LevelSelectionHooks::get().requestAds();

  // Painting ids count from 1, while the record, difficulty and gallery lookups below take id - 1.
  // A first level of 0 or less is treated as 1.
  const int first = std::max(1, pFirstLevel);
  currentFirstPaintingIndex = first;
  PaintingSaveData* record = pPaintingSo->GetPaintingSaveData();
  Painting* target = nullptr;
  int made = 0;
  // Ids are taken in sequence, so first 5 with a count of 4 gives 5, 6, 7 and 8. The first id that
  // does not exist ends the row, even if fewer cards were made than asked for.
  for (int id = first; made < pNumberOfLevel && pPaintingSo->isPaintingExists(id); ++id) {
    const PaintingStructClass* painting = pPaintingSo->getPainting(id);
    if (painting == nullptr) break;
    Painting* entry = createEntry(*painting, pLevelIdToReveal);
    ++made;
    if (pPaintingSo->IsPaintingFinished(*painting)) {
      // Brings the done mark in line with the level results, in case the painting was finished
      // without being marked.
      if (record != nullptr) record->SetDonePainting(id - 1, true);
    } else if (target == nullptr) {
      // Keeps the first unfinished painting only; it is the one the row may scroll to at the end.
      target = entry;
    }
  }

  if (titleText) {
    // The text arrays are read one past the zero-based index: difficulty 0 takes entry 1, and
    // gallery 0 takes entry 1, or shows "1" if there is no gallery text key.
    const int d = pPaintingSo->getDifficultyIndex(first - 1);
    const int g = pPaintingSo->GetGalleryId(first - 1) + 1;
    std::string title = LanguageManager::Instance().getStringArray(pPaintingSo->groupDifficultyTextKey, d + 1);
    if (pPaintingSo->numberOfGalleries > 1) {
      const std::string gallery = pPaintingSo->galleryTextKey.empty()
                                      ? std::to_string(g)
                                      : LanguageManager::Instance().getStringArray(pPaintingSo->galleryTextKey, g);
      title += "  ·  " + gallery;
    }
    titleText->text = title;
  }

  // A row with a single painting, or the weekly group, does not scroll. The flag is kept because
  // hideSelectedLevel also uses it to decide whether the scroll bar is shown.
  const bool single = std::min(pPaintingSo->GetNumberOfPainting(), pNumberOfLevel) == 1;
  horizontalScrolling_ = !single && pPaintingSo->paintingGroup != PAINTING_GROUP::DORVEL_PAINTING;
  if (engine::ui::ScrollRect* scroll = scrollRect.get()) {
    scroll->horizontal = horizontalScrolling_;
    scroll->stopMovement();
  }
  if (GameObject* list = content.get()) {
    engine::tween::kill(list);
    if (single) engine::tween::moveX(list, 0.0f, 0.5);
    else list->transform().anchoredPosition.x = 0.0f;
  }
  if (horizontalLayoutGroup) horizontalLayoutGroup->spacing = defaultHorizontalLayoutGroupSpacing;
  fitViewToRoom();
  // Needs the finished list, since the right padding depends on the width of the last card.
  padRowEnds();
  if (engine::ui::Text* empty = emptyText.get()) {
    empty->gameObject().setActive(made == 0);
    if (made == 0)
      empty->text = LanguageManager::Instance().getString(
          pPaintingSo->paintingGroup == PAINTING_GROUP::DORVEL_PAINTING ? "next_dorvel" : "menu_empty_section");
  }
  if (pSnapToFirstPaintingNotFinished && target != nullptr) scrollTo(&target->gameObject(), 0.05, true);
  // No card is selected at this point, so this only resets the panel, header, companion and scroll
  // bar. It has to follow the update of horizontalScrolling_, which it reads for the bar.
  hideSelectedLevel();
}

void LevelSelection::padRowEnds() {
  if (!horizontalLayoutGroup || content.get() == nullptr) return;
  // The row starts at the left padding; past the last painting there is room enough for it to
  // come to the start as well.
  float last = 0.0f;
  if (!listOfPainting.empty())
    if (const Painting* painting = listOfPainting.back().get()) last = normalSize(*painting).x;
  if (listOfPainting.size() == 1) {
    // A lone card is centred by equal paddings: 600 wide in a 1080 view leaves 240 on each side.
    const float side = std::max(ROW_PADDING, (viewWidth() - last) / 2.0f);
    horizontalLayoutGroup->padding.left = side;
    horizontalLayoutGroup->padding.right = side;
    return;
  }
  horizontalLayoutGroup->padding.left = ROW_PADDING;
  // With a 1080 view and a last card of 600 the right padding is 1080 - 70 - 600 = 410, just
  // enough to scroll that card's left edge to 70. A wider card gets at least the normal padding.
  horizontalLayoutGroup->padding.right = std::max(ROW_PADDING, viewWidth() - ROW_PADDING - last);
}

void LevelSelection::themeChanged(int pThemeId) {
  // The theme is applied first so that art.frameSprite holds the new frame before the cards take
  // it.
  followTheme(pThemeId);
  if (GameObject* list = content.get())
    for (Painting* entry : list->getComponentsInChildren<Painting>(true)) entry->changeFrame(art.frameSprite);
}

void LevelSelection::followTheme() {
  // Without a profile the current colours and frame stay.
  if (const PlayerInfo* player = profile()) followTheme(player->themeIndex);
}

void LevelSelection::followTheme(int pThemeId) {
  ScreensManager* screens = ScreensManager::InstanceOrNull();
  if (screens == nullptr) return;
  const ThemeStruct& theme = screens->getTheme(pThemeId);
  // This look is shared and changed in place, so the colours reach beyond this screen. An empty
  // frame path in the theme keeps the earlier one.
  PaintThumbnailTheme& look = PaintThumbnailTheme::current();
  look.lightColor = theme.lightColor;
  look.darkColor = theme.darkColor;
  look.buttonColor = theme.buttonColor;
  look.completionColor = theme.completionColor;
  if (!theme.frameSprite.empty()) look.frameSprite = theme.frameSprite;
  // The picture is loaded only when the path differs from the last one handled. If loading yields
  // nothing the former frame stays, and the path is still recorded, so the same path is not tried
  // again.
  if (look.frameSprite != frameSpritePath_ && loadSprite) {
    if (engine::render::SpritePtr frame = loadSprite(look.frameSprite)) art.frameSprite = frame;
    frameSpritePath_ = look.frameSprite;
  }
}

// Requires paintingSO_ to be set, as it is read without a check; Init stores it before its loop.
Painting* LevelSelection::createEntry(const PaintingStructClass& pPainting, int pLevelIdToReveal) {
  GameObject* parent = content.get() != nullptr ? content.get() : &gameObject();
  Painting* entry = Painting::create(*parent, art, "Painting_" + std::to_string(pPainting.id));
  entry->owner = this;
  entry->initThumbnailImage(pPainting, pLevelIdToReveal);
  if (entry->unknownText) {
    // The weekly painting is labelled with the player's current week, or 0 without a profile;
    // other paintings show their id.
    if (paintingSO_->paintingGroup == PAINTING_GROUP::DORVEL_PAINTING) {
      const PlayerInfo* player = profile();
      entry->unknownText->text =
          LanguageManager::Instance().getString("week") + " " + std::to_string(player != nullptr ? player->getCurrentWeek() : 0);
    } else {
      entry->unknownText->text = std::to_string(pPainting.id);
    }
  }
  const bool started = paintingSO_->IsPaintingStarted(pPainting);
  if (engine::ui::Image* frame = entry->frameImage.get()) {
    // A painting not started yet gets the empty frame with its centre filled and the unknown
    // overlay; a started one gets the theme's frame with an open centre, so the picture shows
    // through.
    frame->sprite = started ? art.frameSprite : art.backgroundEmptyFrameSprite;
    frame->fillCenter = !started;
    frame->color = EColor::white();
  }
  if (entry->unknownGo) entry->unknownGo->setActive(!started);
  const Vec2 size = normalSize(*entry);
  // Starts a little smaller and settles at its size.
  entry->gameObject().transform().sizeDelta = size * 0.9f;
  engine::tween::size(&entry->gameObject(), size, 0.1);
  setCellSizes(*entry, size, false);
  listOfPainting.emplace_back(entry);
  return entry;
}

void LevelSelection::scrollTo(GameObject* pTarget, double pDelay, bool pBlockInput) {
  GameObject* list = content.get();
  engine::ui::ScrollRect* scroll = scrollRect.get();
  if (list == nullptr || pTarget == nullptr) return;
  if (pBlockInput) LevelSelectionHooks::get().setInputMask(true);
  // The move runs after a delay in which the row may be rebuilt, so everything it touches is held
  // by Ref and checked again inside.
  engine::Ref<GameObject> listRef(list), targetRef(pTarget);
  engine::Ref<engine::ui::ScrollRect> scrollRef(scroll);
  engine::Ref<LevelSelection> selfRef(this);
  engine::invokeAfter(this, pDelay, [listRef, targetRef, scrollRef, selfRef, pBlockInput] {
    GameObject* l = listRef.get();
    GameObject* t = targetRef.get();
    if (l == nullptr || t == nullptr) {
      // No tween will start on this path, so the input mask raised above is lowered here.
      if (pBlockInput) LevelSelectionHooks::get().setInputMask(false);
      return;
    }
    engine::ui::uiSystem().layoutSubtree(*l);
    // Brings the target's left edge to the row's start. Measured on the sizes the cards settle at,
    // not on the sizes a card is growing or shrinking through.
    LevelSelection* self = selfRef.get();
    if (self == nullptr) return;
    const float x = self->scrollFor(*t);
    if (engine::ui::ScrollRect* s = scrollRef.get()) s->stopMovement();
    // Ends an earlier move of the row, otherwise two tweens would pull its x position to different
    // places.
    engine::tween::kill(l);
    engine::tween::moveX(l, x, 0.5).onComplete([pBlockInput] {
      if (pBlockInput) LevelSelectionHooks::get().setInputMask(false);
    });
  });
}

float LevelSelection::scrollFor(const GameObject& pEntry) const {
  if (listOfPainting.size() == 1) {
    // Alone in the middle: a selected painting grows to both sides.
    const Painting* painting = listOfPainting.front().get();
    if (painting == nullptr) return 0.0f;
    const float shown = painting == currentSelectedLevel_.get() ? zoomedSize(*painting).x : normalSize(*painting).x;
    // The card grows rightwards from its left padding, so the row moves left by half the growth:
    // from 600 to 690 gives -45, which keeps the card centred.
    return (normalSize(*painting).x - shown) / 2.0f;
  }
  // The first card lies at the padding and gives 0; a card whose left edge is at 920 gives -850.
  return -(rowLeftOf(pEntry) - ROW_PADDING);
}

// Adds up the small widths of the active cards before the entry, even if one of them is still
// shrinking from a selection. With a left padding of 70, cards 600 wide and a spacing of 250, the
// second card starts at 70 + 600 + 250 = 920.
float LevelSelection::rowLeftOf(const GameObject& pEntry) const {
  float left = horizontalLayoutGroup ? horizontalLayoutGroup->padding.left : ROW_PADDING;
  const float spacing = horizontalLayoutGroup ? horizontalLayoutGroup->spacing : 0.0f;
  for (const auto& p : listOfPainting) {
    const Painting* painting = p.get();
    if (painting == nullptr || !painting->gameObject().activeSelf()) continue;
    if (&painting->gameObject() == &pEntry) break;
    left += normalSize(*painting).x + spacing;
  }
  return left;
}

// Decides what a tap on a cell means. A finished level is not replayed: it only opens or closes
// the selection. An unfinished one is launched if its card is already selected, otherwise the
// first tap selects the card and a second one plays.
void LevelSelection::ToggleSelectedLevel(Painting* pPainting, int pIndex) {
  if (pPainting == nullptr || pPainting->paintingStruct == nullptr || paintingSO_ == nullptr) return;
  const PaintingStructClass& painting = *pPainting->paintingStruct;
  if (pIndex < 0 || pIndex >= static_cast<int>(painting.levelsStruct.size())) return;
  const LevelStructClass& level = painting.levelsStruct[static_cast<std::size_t>(pIndex)];
  const bool selected = currentSelectedLevel_.get() == pPainting;
  if (paintingSO_->hasFinishThisLevel(level.id - 1)) {
    if (selected) hideSelectedLevel();
    else SelectPainting(pPainting, 0.0f);
    return;
  }
  // A painting with one level leaves nothing to choose, so it is launched without the selecting
  // tap.
  if (painting.levelsStruct.size() == 1 || selected) {
    LevelSelectionHooks::get().FadeBackground(0.3f);
    IPlayScreens::get().LaunchLevel(painting, pIndex, 0.15f, false);
  } else {
    SelectPainting(pPainting, 0.0f);
  }
}

void LevelSelection::SelectPainting(Painting* pPainting, float pSelectAnimDelay) {
  if (pPainting == nullptr) return;
  // Only another card is closed; selecting the same card again runs the steps below without
  // closing it first.
  if (currentSelectedLevel_.get() != nullptr && currentSelectedLevel_.get() != pPainting) hideSelectedLevel();
  currentSelectedLevel_ = pPainting;
  // Raised after hideSelectedLevel, which would lower it again. While it is set OnGalleryMoved
  // ignores scrolling; DisplaySelectedContent lowers it.
  duringTransition = true;
  GameObject* entry = &pPainting->gameObject();
  const Vec2 zoomed = zoomedSize(*pPainting);
  engine::tween::kill(entry);
  // A turn or punch stopped halfway by the kill would leave the card squeezed, so its scale is put
  // back to full.
  entry->transform().localScale = {1, 1};
  setCellSizes(*pPainting, zoomed, true);
  engine::tween::size(entry, zoomed, 0.1).setEase(engine::Ease::OutBack);
  engine::Ref<LevelSelection> self(this);
  if (engine::ui::Image* plate = pPainting->nameImage.get()) {
    engine::tween::kill(&plate->gameObject());
    engine::tween::size(&plate->gameObject(), PLATE_SELECTED, 0.1).setEase(engine::Ease::OutSine).onComplete([self] {
      if (LevelSelection* s = self.get()) s->DisplaySelectedContent();
    });
  } else {
    // Without a name plate there is no tween to wait for, so the panel is opened directly;
    // otherwise duringTransition would stay set.
    DisplaySelectedContent();
  }
  pPainting->diplayBottomInfo(true);
  // Centred once grown: measured while still growing, a wide mosaic ended past the right edge.
  scrollTo(entry, 0.15, false);
  if (pPainting->numberOfStars < 1 && pPainting->paintingStruct != nullptr) {
    // The period grows with the number of levels: 9 levels give (9 + 1) * 0.6 + 0.6 = 6.6 seconds.
    // pSelectAnimDelay postpones only the first run, not the selection itself.
    const double every = (static_cast<double>(pPainting->paintingStruct->levelsStruct.size()) + 1.0) * 0.6 + 0.6;
    // Selecting the same card again would otherwise leave the earlier repeat running beside the
    // new one.
    stopBlink();
    blink_ = engine::invokeRepeating(this, pSelectAnimDelay, every, [self] {
      if (LevelSelection* s = self.get()) s->FadeAllImages();
    });
  }
  if (GameObject* bar = scrollbarLevels.get()) {
    engine::tween::kill(bar);
    // The bar shrinks first and is switched off at the end; hideSelectedLevel switches it on and
    // scales it back.
    engine::tween::scale(bar, 0.0f, 0.15).onComplete([ref = engine::Ref<GameObject>(bar)] {
      if (GameObject* b = ref.get()) b->setActive(false);
    });
  }
}

void LevelSelection::DisplaySelectedContent() {
  if (GameObject* panel = selectedContent.get()) {
    panel->setActive(true);
    panel->transform().localRotation = 0.0f;
    engine::tween::punchRotation(panel, 4.0f, 0.3);
  }
  if (GameObject* replay = replayButton.get())
    replay->setActive(paintingSO_ == nullptr || paintingSO_->paintingGroup != PAINTING_GROUP::DORVEL_PAINTING);
  // A panel left with no action (the weekly painting, not to be started again) stays hidden.
  if (GameObject* panel = selectedContent.get()) {
    bool anyAction = false;
    // Looks at each child's own active flag, after the replay button has been set above. A panel
    // without children is hidden as well.
    for (int i = 0; i < panel->childCount(); ++i) anyAction = anyAction || panel->child(i)->activeSelf();
    panel->setActive(anyAction);
  }
  duringTransition = false;
}

void LevelSelection::stopBlink() {
  if (blink_) engine::cancelInvoke(blink_);
  // Emptying the handle makes a second call harmless.
  blink_ = {};
}

// Can be called with nothing selected: the card steps are skipped, but the blink, panel, header,
// companion and scroll bar are still reset.
void LevelSelection::hideSelectedLevel() {
  stopBlink();
  if (Painting* painting = currentSelectedLevel_.get()) {
    if (PaintThumbnail* t = painting->thumbnailImage.get(); t != nullptr && painting->paintingStruct != nullptr) {
      t->HideSelectedPainting(paintingSO_, *painting->paintingStruct);
      // FadeAllImages hides the unknown overlay while a card is selected, so a painting not yet
      // started gets it back here.
      if (painting->unknownGo && paintingSO_ != nullptr && !paintingSO_->IsPaintingStarted(*painting->paintingStruct))
        painting->unknownGo->setActive(true);
    }
    GameObject* entry = &painting->gameObject();
    const Vec2 normal = normalSize(*painting);
    engine::tween::kill(entry);
    setCellSizes(*painting, normal, false);
    engine::tween::size(entry, normal, 0.2).setEase(engine::Ease::OutSine);
    if (engine::ui::Image* plate = painting->nameImage.get()) {
      // Also cancels the completion step of a plate still growing, which would open the panel
      // again after the card was deselected.
      engine::tween::kill(&plate->gameObject());
      engine::tween::size(&plate->gameObject(), PLATE_NORMAL, 0.2).setEase(engine::Ease::OutSine);
    }
    painting->diplayBottomInfo(false);
  }
  if (selectedContent) selectedContent->setActive(false);
  currentSelectedLevel_ = {};
  duringTransition = false;
  LevelSelectionHooks::get().ExpandTopHeader();
  LevelSelectionHooks::get().showCompanion(true);
  if (GameObject* bar = scrollbarLevels.get()) {
    bar->setActive(horizontalScrolling_);
    if (horizontalScrolling_) {
      // Stops a shrink still under way, whose completion would switch the bar off again.
      engine::tween::kill(bar);
      engine::tween::scale(bar, 1.0f, 0.15);
    }
  }
}

// Called by the repeating blink, so it checks the selection each time and does nothing once that
// is gone.
void LevelSelection::FadeAllImages() {
  Painting* painting = currentSelectedLevel_.get();
  if (painting == nullptr || painting->paintingStruct == nullptr) return;
  if (painting->unknownGo) painting->unknownGo->setActive(false);
  if (PaintThumbnail* t = painting->thumbnailImage.get()) t->DisplaySelectedPainting(paintingSO_, *painting->paintingStruct);
}

void LevelSelection::OnGalleryMoved() {
  if (duringTransition) return;
  Painting* painting = currentSelectedLevel_.get();
  if (painting == nullptr) return;
  GameObject* list = content.get();
  GameObject* view = list != nullptr && list->parent() != nullptr ? list->parent() : nullptr;
  if (view == nullptr) return;
  const engine::Rect viewRect = engine::ui::screenRect(*view);
  auto visible = [&viewRect](const GameObject& o) {
    const engine::Rect r = engine::ui::screenRect(o);
    // Two rectangles count as overlapping only if they share some area: with a view from 0 to
    // 1080, a card starting exactly at 1080 is out of sight.
    return r.x < viewRect.x + viewRect.width && r.x + r.width > viewRect.x && r.y < viewRect.y + viewRect.height &&
           r.y + r.height > viewRect.y;
  };
  if (visible(painting->gameObject())) return;
  if (PaintThumbnail* t = painting->thumbnailImage.get()) {
    // The cells are tested one by one too; a single one still in view keeps the painting selected.
    for (GameObject* cell : t->cells())
      if (visible(*cell)) return;
  }
  hideSelectedLevel();
}

void LevelSelection::RevealPainting(const PaintingStructClass* pPainting, int /*pLevelId*/) {
  if (pPainting != nullptr) {
    RevealPainting(pPainting->id, *pPainting);
    return;
  }
  handOverSardines();
}

void LevelSelection::handOverSardines() {
  // The pending sardines go to the header once: the profile keeps none afterwards, so a second
  // reveal (or any later screen) cannot credit the same victory again.
  if (PlayerInfo* player = profile(); player != nullptr && player->sardineToAddTmp > 0) {
    const int sardines = player->sardineToAddTmp;
    // Zeroed before the header is called, so the amount is no longer pending while addSardine
    // runs.
    player->sardineToAddTmp = 0;
    IPlayScreens::get().addSardine(sardines);
  }
}

void LevelSelection::RevealPainting(int pPaintingId, const PaintingStructClass& pPaintingStructFinished) {
  const bool complete = paintingSO_ != nullptr && paintingSO_->IsPaintingFinished(pPaintingStructFinished);
  if (complete) {
    // The done mark is written before the card is looked up, so it is kept even if the painting is
    // not in the current row.
    if (PaintingSaveData* record = paintingSO_->GetPaintingSaveData()) record->SetDonePainting(pPaintingId - 1, true);
  }
  // Done ahead of the early return below, so the sardines are credited even when no card shows
  // this painting.
  handOverSardines();
  Painting* entry = findPainting(pPaintingId);
  if (entry == nullptr) return;
  // The level just won is painted into its thumbnail; a completed painting shows its stars as
  // it turns.
  playSound(SOUND_ID::PAINT_OVER);
  if (complete) {
    if (engine::ParticleEmitter* fx = victoryGFX.get()) {
      fx->gameObject().setActive(true);
      fx->play();
    }
    engine::invokeAfter(this, 1.5, [] { playSound(SOUND_ID::STAR); });
    engine::tween::sequence()
        .appendInterval(1.5)
        .append(turnAboutVertical(&entry->gameObject(), 0.0f, 360.0f, 0.5))
        .setTarget(&entry->gameObject());
    engine::tween::punchScale(&entry->gameObject(), {0.1f, 0.1f}, 0.2).setDelay(1.3);
  }
  // The card is selected at once; the 2 seconds hold back only the first blink.
  SelectPainting(entry, 2.0f);
}

void LevelSelection::RestartCurrentPainting() {
  Painting* painting = currentSelectedLevel_.get();
  if (painting == nullptr || painting->paintingStruct == nullptr || paintingSO_ == nullptr) return;
  if (rotateButton) rotateButton->gameObject().setActive(false);
  if (PaintThumbnail* t = painting->thumbnailImage.get()) t->RemoveCellObjects();
  if (painting->isRotated) painting->cancelRotation();
  if (PlayerInfo* player = profile()) {
    // With a profile the reset goes through it; without one the record's levels are cleared one by
    // one, by their zero-based index. Either way this precedes initThumbnailImage, so the
    // thumbnail is set up again from cleared progress.
    player->RestartPainting(*paintingSO_, *painting->paintingStruct);
  } else if (PaintingSaveData* record = paintingSO_->GetPaintingSaveData()) {
    for (const auto& level : painting->paintingStruct->levelsStruct) record->ReinitLevel(level.id - 1);
  }
  painting->initThumbnailImage(*painting->paintingStruct, -1);
  painting->diplayBottomInfo(true);
  if (engine::ui::Image* frame = painting->frameImage.get()) {
    frame->sprite = art.backgroundEmptyFrameSprite;
    frame->fillCenter = painting->paintingStruct->levelsStruct.size() == 1;
    frame->color = EColor::white();
  }
  if (painting->shadow) painting->shadow->setActive(false);
  if (painting->unknownGo) painting->unknownGo->setActive(true);
  // The painting stays selected after a restart, so its cells take the zoomed size and keep
  // receiving touches.
  setCellSizes(*painting, zoomedSize(*painting), true);
  // Starts mirrored at 180 degrees, a horizontal scale of -1, and springs round to the front at 0.
  turnAboutVertical(&painting->gameObject(), 180.0f, 0.0f, 1.0).setEase(engine::Ease::OutElastic);
  // Saved last, once the progress has been cleared.
  if (SaveManager* save = SaveManager::Instance()) save->Save();
}

void LevelSelection::createANewPainting() {
  const PaintingsSO* basic = deviceCatalogue(PAINTING_GROUP::BASIC_PAINTING);
  if (basic == nullptr || basic->listOfPainting.empty()) return;
  std::vector<const PaintingStructClass*> started;
  // A painting counts as started here if its first level is finished. The pointers refer into the
  // catalogue's own list and are used only within this call.
  for (const auto& p : basic->listOfPainting)
    if (!p.levelsStruct.empty() && basic->hasFinishThisLevel(p.levelsStruct.front().id - 1)) started.push_back(&p);
  // If no painting qualifies, the first one of the catalogue is used. The level is then drawn from
  // all levels of the chosen painting.
  const PaintingStructClass* painting =
      started.empty() ? &basic->listOfPainting.front()
                      : started[static_cast<std::size_t>(randomRange(0, static_cast<int>(started.size()) - 1))];
  if (painting->levelsStruct.empty()) return;
  const int k = randomRange(0, static_cast<int>(painting->levelsStruct.size()) - 1);
  createALevel(painting->levelsStruct[static_cast<std::size_t>(k)], paintedImage.get(), art.frameSprite);
}

void LevelSelection::createALevel(const LevelStructClass& pLevel, engine::ui::Image* pImage,
                                  const engine::render::SpritePtr& pFrame) {
  if (pImage == nullptr) return;
  auto texture = PaintThumbnail::buildLevel(pLevel);
  GameObject& o = pImage->gameObject();
  // Each grid cell takes 20 units, so a level of 15 columns by 10 lines is shown at 300 x 200.
  o.transform().sizeDelta = {pLevel.getNumberOfColumns() * 20.0f, pLevel.getNumberOfLines() * 20.0f};
  pImage->sprite = engine::render::Sprite::whole(texture);
  pImage->preserveAspect = true;
  // The frame child is optional. Its centre is left open so that it does not cover the picture.
  if (GameObject* frameObject = o.find("Frame")) {
    if (auto* frame = frameObject->getComponent<engine::ui::Image>()) {
      frame->sprite = pFrame;
      frame->type = engine::ui::Image::Type::Sliced;
      frame->fillCenter = false;
    }
  }
}

}  // namespace game
