// Painting entries of the level-selection list: their objects, name and star display, frame and
// the quarter turn of finished frescos.
#include "game/screens/LevelSelectionPainting.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/TextUtilsGD.h"
#include "game/play/Constants.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/sound/SoundElement.h"

namespace game {

namespace {

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Frame border around the picture, in canvas units.
constexpr float FRAME_INSET = 26.0f;

// Builds one painting entry and keeps its display in step with the catalogue and the selection.
// create assembles the objects and wires touches, initThumbnailImage binds the entry to a
// painting, and diplayBottomInfo reacts when it is selected or left. A touch on a cell or on the
// whole card goes through the thumbnail's onCellPressed to ToggleSelection, which hands it to the
// owning LevelSelection. The rotate button belongs to that list and is shared by its entries, so
// an entry takes it over by replacing its listeners.
GameObject* stretched(GameObject& pParent, const std::string& pName, float pInset) {
  GameObject* o = ui::createStretched(pParent, pName);
  o->transform().sizeDelta = {-2.0f * pInset, -2.0f * pInset};
  return o;
}

}  // namespace

Painting* Painting::create(GameObject& pParent, const PaintingArt& pArt, const std::string& pName) {
  GameObject* root = ui::createRect(pParent, pName, {0.5f, 0.5f}, {0, 0}, {180, 180});
  auto* painting = root->addComponent<Painting>();
  painting->starsSprites = pArt.starsSprites;

  // Floor shadow under the frame, then a soft drop shadow behind it.
  GameObject* floor = ui::createRect(*root, "ShadowFloor", {0.5f, 0.0f}, {0, -FRAME_INSET - 6}, {260, 44});
  // Re-anchors the shadow to the full bottom edge, which changes the meaning of sizeDelta: x is
  // now added to the parent's width, so 80 on a 180 wide entry gives 260, while the height stays a
  // plain 44.
  floor->transform().anchorMin = {0.0f, 0.0f};
  floor->transform().anchorMax = {1.0f, 0.0f};
  floor->transform().sizeDelta = {80, 44};
  // Without shadow art a faint black tint is drawn in its place.
  painting->shadowFloorImage = ui::addImage(*floor, pArt.shadowFloor, pArt.shadowFloor ? EColor::white() : EColor(0, 0, 0, 0.12f));
  painting->shadowFloorImage->raycastTarget = false;

  // A negative inset makes the object larger than its parent: -26 gives a sizeDelta of 52, so it
  // reaches 26 units past the picture on each side, as the frame does.
  GameObject* shadow = stretched(*root, "Shadow", -FRAME_INSET);
  shadow->transform().anchoredPosition = {8, -10};
  ui::Image* shadowImage = ui::addImage(*shadow, pArt.frameSprite, EColor(0.29f, 0.23f, 0.23f, 0.18f), ui::Image::Type::Sliced);
  shadowImage->raycastTarget = false;
  painting->shadow = shadow;

  GameObject* frame = stretched(*root, "Frame", -FRAME_INSET);
  painting->frameImage = ui::addImage(*frame, pArt.frameSprite, EColor::white(), ui::Image::Type::Sliced);
  painting->frameImage->raycastTarget = false;

  GameObject* picture = stretched(*root, "Picture", 0);
  auto* pictureImage = ui::addImage(*picture, nullptr, EColor::white());
  // The shadow, frame and picture let touches through, so they reach the cells laid out over the
  // picture.
  pictureImage->raycastTarget = false;
  pictureImage->preserveAspect = true;

  GameObject* cells = stretched(*root, "Cells", 0);
  // While the painting is shown small, the whole picture is one touch target (it opens the
  // painting large, where each tile takes its own).
  ui::addImage(*cells, nullptr, EColor(1, 1, 1, 0))->raycastTarget = false;
  auto* wholeCard = cells->addComponent<ui::Button>();
  wholeCard->pressedScale = 1.0f;
  // Starts disabled: until it is enabled, touches are left to the single cells.
  wholeCard->setEnabled(false);
  addClickSound(*cells);
  auto* grid = cells->addComponent<ui::GridLayoutGroup>();
  grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;

  auto* thumbnail = root->addComponent<PaintThumbnail>();
  thumbnail->paintedImage = pictureImage;
  thumbnail->gridLayoutGroup = cells;
  thumbnail->cliquablePanelSprite = pArt.cliquablePanelSprite;
  // The listeners hold a Ref, not a plain pointer, because they may be called after the entry is
  // destroyed; get() then yields null and the touch is dropped.
  engine::Ref<Painting> self(painting);
  wholeCard->onClick.addListener([self] {
    Painting* p = self.get();
    PaintThumbnail* t = p != nullptr ? p->thumbnailImage.get() : nullptr;
    // The whole card reports itself as cell 0, so both kinds of touch share the path into
    // ToggleSelection.
    if (t != nullptr && t->onCellPressed) t->onCellPressed(0);
  });
  thumbnail->onCellPressed = [self](int pIndex) {
    if (Painting* p = self.get()) p->ToggleSelection(pIndex);
  };
  painting->thumbnailImage = thumbnail;

  // Label of a painting not started: its number on a round badge.
  GameObject* unknown = ui::createRect(*root, "Unknown", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // With anchors at 0.2 and 0.8 and no extra size, the badge covers the middle 60 percent of the
  // entry, 108 of 180 units; the label inside repeats this and gets about 65.
  unknown->transform().anchorMin = {0.2f, 0.2f};
  unknown->transform().anchorMax = {0.8f, 0.8f};
  ui::Image* badge = ui::addImage(*unknown, pArt.unknownLabel, pArt.unknownLabel ? EColor::white() : EColor(1, 1, 1, 0.85f));
  badge->raycastTarget = false;
  badge->preserveAspect = true;
  GameObject* unknownLabel = ui::createStretched(*unknown, "Label");
  unknownLabel->transform().anchorMin = {0.2f, 0.2f};
  unknownLabel->transform().anchorMax = {0.8f, 0.8f};
  painting->unknownText = ui::addText(*unknownLabel, "", 44, pArt.labelTextColor);
  painting->unknownText->font = pArt.boldFont;
  // The number shrinks from 44 down to 16 to fit its box and stays on one line, since wrapping is
  // off.
  painting->unknownText->bestFit = true;
  painting->unknownText->bestFitMaxSize = 44;
  painting->unknownText->bestFitMinSize = 16;
  painting->unknownText->wrap = false;
  // A dark rim: the label's art is pale at its middle.
  auto* rim = unknownLabel->addComponent<ui::Outline>();
  rim->round = true;
  rim->effectColor = EColor::fromHex(0x4B3A3A);
  rim->effectDistance = {3, -3};
  painting->unknownGo = unknown;

  GameObject* starsObject = ui::createRect(*root, "Stars", {0.5f, 0.0f}, {0, -FRAME_INSET - 40}, {168, 56});
  painting->stars = ui::addImage(*starsObject, nullptr, EColor::white());
  painting->stars->preserveAspect = true;
  painting->stars->raycastTarget = false;

  // Below the stars, growing downward when the painting is selected.
  GameObject* plate = ui::createRect(*root, "NamePlate", {0.5f, 0.0f}, {0, -FRAME_INSET - 76}, {155, 70}, {0.5f, 1.0f});
  // Starts fully transparent; diplayBottomInfo fades it in when the painting is selected.
  painting->nameImage = ui::addImage(*plate, pArt.namePlate, EColor::white().withAlpha(0.0f), ui::Image::Type::Sliced);
  painting->nameImage->raycastTarget = false;
  GameObject* name = ui::createRect(*plate, "Name", {0.5f, 1.0f}, {0, -14}, {0, 60}, {0.5f, 1.0f});
  name->transform().anchorMin = {0.0f, 1.0f};
  name->transform().anchorMax = {1.0f, 1.0f};
  // Stretched across the plate, the text box is 36 units narrower than it, 18 on each side: 119 on
  // the 155 wide plate. The time below follows the same rule.
  name->transform().sizeDelta = {-36, 56};
  painting->nameText = ui::addText(*name, "", 40, pArt.ink);
  painting->nameText->font = pArt.boldFont;
  painting->nameText->bestFit = true;
  painting->nameText->bestFitMaxSize = 40;
  painting->nameText->bestFitMinSize = 14;
  painting->nameText->wrap = false;
  GameObject* time = ui::createRect(*plate, "Time", {0.5f, 0.0f}, {0, 14}, {0, 50}, {0.5f, 0.0f});
  time->transform().anchorMin = {0.0f, 0.0f};
  time->transform().anchorMax = {1.0f, 0.0f};
  time->transform().sizeDelta = {-36, 48};
  painting->timeText = ui::addText(*time, "", 36, EColor(pArt.ink.r, pArt.ink.g, pArt.ink.b, 0.75f));
  painting->timeText->wrap = false;
  return painting;
}

namespace {
constexpr const char* WEEK_PAINTING_TITLE = "week_painting_title";
}  // namespace

// Tries the painting's own title first, then the general weekly title, then bare numbers. A
// missing text is recognised by the lookup handing back the key itself, so each result is compared
// with the key that was asked for.
std::string Painting::yearPaintingName(int pYear, int pWeek) {
  const LanguageManager& texts = LanguageManager::Instance();
  const std::string key = "years_painting_title_" + std::to_string(pYear) + "_" + std::to_string(pWeek);
  std::string name = texts.getString(key);
  // Only some years are named one by one; any other year the server counts gets the general name.
  if (name != key) return name;
  // pYear counts from 1: year 3 becomes 2016, and with week 7 and no texts the name reads "2016 ·
  // 7".
  const std::string year = std::to_string(FIRST_YEAR + pYear);
  const std::string week = std::to_string(pWeek);
  name = texts.getStringWithParameters(WEEK_PAINTING_TITLE, {year, week});
  // Without a text database at all, the numbers alone.
  return name != WEEK_PAINTING_TITLE ? name : year + " · " + week;
}

// Picks the naming scheme by the catalogue's group; a group without a case gets an empty name.
std::string Painting::paintingName(const PaintingsSO& pCatalogue, const PaintingStructClass& pPainting) {
  const LanguageManager& texts = LanguageManager::Instance();
  const int id = pPainting.id;
  switch (pCatalogue.paintingGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: {
      // Painting ids start at 1, the text array at 0.
      std::string name = texts.getStringArray(pCatalogue.textKey, id - 1);
      if (Constants::DEBUG_PAINTING_NUMBERS_FOR_TRANSLATORS) name += " " + std::to_string(id - 1);
      return name;
    }
    case PAINTING_GROUP::YEARS_PAINTING: {
      const int perGallery = pCatalogue.numberOfPaintingPerGallery;
      // Ids run on through the galleries, so the week is the position within one. With 10
      // paintings per gallery, id 21 gives week 1, while id 20 gives remainder 0 and is corrected
      // to week 10. A gallery size of 0 skips the division and leaves week 0.
      int week = perGallery > 0 ? id % perGallery : 0;
      if (week == 0) week = perGallery;
      // yearPaintingName counts years from 1, so gallery id 0 is passed as year 1.
      return yearPaintingName(pCatalogue.GetGalleryId(pPainting) + 1, week);
    }
    case PAINTING_GROUP::FRESCO_PAINTING:
      return texts.getString("fresco_title_" + std::to_string(id));
    case PAINTING_GROUP::DORVEL_PAINTING: {
      // The name here follows the player's current year and week, not the painting's id; without a
      // profile both are 0.
      const PlayerInfo* player = LevelSelection::profile();
      const int year = player != nullptr ? player->currentYear : 0;
      const int week = player != nullptr ? player->getCurrentWeek() : 0;
      return yearPaintingName(year, week);
    }
  }
  return {};
}

// Counts of 3 and more share the last picture: 1 star takes index 0, 5 stars index 2. The early
// return keeps a count of 0 from becoming a negative index.
engine::render::SpritePtr Painting::starsSpriteFor(int pStars) const {
  if (pStars < 1) return nullptr;
  return starsSprites[static_cast<std::size_t>(std::min(pStars, 3) - 1)];
}

// Binds the entry to a painting and refreshes all that depends on it, so it can be called again to
// reuse the entry. Only the address of pPainting is kept, so the painting must outlive its use
// here. Without a current catalogue the star count is 0, which hides stars, plate and texts and
// leaves the old name in place.
void Painting::initThumbnailImage(const PaintingStructClass& pPainting, int pLevelIdToReveal) {
  paintingStruct = &pPainting;
  if (PaintThumbnail* t = thumbnailImage.get()) t->drawTexture(pPainting, pLevelIdToReveal);

  PaintingsSO* current = IPlayScreens::get().currentCatalogue();
  const bool finished = current != nullptr && current->IsPaintingFinished(pPainting);
  // For a finished fresco this stores the shared button and attaches this entry's listener; the
  // call to diplayBottomInfo at the end hides it again until the painting is selected.
  takeRotateButton(current != nullptr && current->paintingGroup == PAINTING_GROUP::FRESCO_PAINTING && finished);

  if (current != nullptr && nameText) nameText->text = paintingName(*current, pPainting);

  const int s = current != nullptr ? current->getStars(pPainting) : 0;
  numberOfStars = static_cast<std::int16_t>(s);
  const bool shown = s >= 1;
  if (stars) {
    stars->gameObject().setActive(shown);
    stars->sprite = starsSpriteFor(s);
    // Without star art a plain gold bar stands in, so the rule stays visible.
    stars->color = stars->sprite ? EColor::white() : EColor::fromHex(0xFFD166);
  }
  // The plate's object stays active for a painting with stars, since diplayBottomInfo hides it by
  // alpha alone.
  if (nameImage) nameImage->gameObject().setActive(shown);
  if (timeText) timeText->gameObject().setActive(shown);
  if (nameText) nameText->gameObject().setActive(shown);
  if (!shown && rotateButton) rotateButton->gameObject().setActive(false);
  if (shown && current != nullptr) {
    completionTime = static_cast<std::int32_t>(current->GetPaintingTime(pPainting));
    if (timeText) timeText->text = TextUtilsGD::getStringTimer(completionTime);
  } else {
    // Clears the time of a painting shown earlier by the same entry.
    completionTime = 0;
  }
  gameObject().transform().localScale = {1, 1};
  // Must come last: it puts the entry into its unselected state, overriding the visibility set
  // above for the texts and the rotate button, and turns back a fresco left rotated.
  diplayBottomInfo(false);
}

// Showing makes this entry the button's only listener; hiding just switches the object off and
// keeps both the listener and the stored reference.
void Painting::takeRotateButton(bool pShown) {
  LevelSelection* list = owner.get();
  engine::ui::Button* button = list != nullptr ? list->rotateButton.get() : nullptr;
  if (button == nullptr) return;
  if (pShown) {
    rotateButton = button;
    // The previous listener may belong to another entry; left in place, one press would turn both
    // paintings.
    button->onClick.removeAllListeners();
    engine::Ref<Painting> self(this);
    button->onClick.addListener([self] {
      if (Painting* p = self.get()) p->isRotated ? p->cancelRotation() : p->doTheRotation();
    });
  }
  button->gameObject().setActive(pShown);
}

// Switches the entry between its selected and unselected look.
void Painting::diplayBottomInfo(bool pValue) {
  // Has to run before the rest: cancelRotation may show the rotate button again, and the end of
  // this method then hides it.
  if (!pValue && isRotated) cancelRotation();
  // The plate stays in place but only shows under a selected painting, where it holds the texts.
  if (engine::ui::Image* plate = nameImage.get()) {
    engine::Ref<engine::ui::Image> ref(plate);
    // Drops a fade still running, so that quick selecting and deselecting does not leave two
    // tweens writing the same colour.
    engine::tween::kill(plate);
    engine::tween::fade([ref] { return ref ? ref->color : EColor::clear(); },
                        [ref](EColor c) {
                          if (ref) ref->color = c;
                        },
                        pValue ? 1.0f : 0.0f, 0.1)
        .setTarget(plate);
  }
  // A painting without stars shows no name or time, even when selected.
  if (nameText) nameText->gameObject().setActive(pValue && numberOfStars >= 1);
  if (timeText) timeText->gameObject().setActive(pValue && numberOfStars >= 1);
  PaintingsSO* current = IPlayScreens::get().currentCatalogue();
  const bool finishedFresco = current != nullptr && paintingStruct != nullptr &&
                              current->paintingGroup == PAINTING_GROUP::FRESCO_PAINTING &&
                              current->IsPaintingFinished(*paintingStruct);
  // A finished fresco shows or hides the button with its selection. Any other entry hides it only
  // if it still holds it, so deselecting a plain painting leaves a button it never took untouched.
  if (finishedFresco) takeRotateButton(pValue);
  else if (LevelSelection* list = owner.get(); list != nullptr && list->rotateButton && rotateButton.get() == list->rotateButton.get())
    list->rotateButton->gameObject().setActive(false);
}

void Painting::changeFrame(const engine::render::SpritePtr& pThemeFrame) {
  engine::ui::Image* frame = frameImage.get();
  if (frame == nullptr || frame->fillCenter) return;
  frame->sprite = pThemeFrame;
}

void Painting::display() { gameObject().setActive(true); }
void Painting::hide() { gameObject().setActive(false); }

int Painting::getLineNumber() const { return thumbnailImage ? thumbnailImage->getLineNumber() : 0; }
int Painting::getColumnNumer() const { return thumbnailImage ? thumbnailImage->getColumnNumber() : 0; }

void Painting::ToggleSelection(int pIndex) {
  if (LevelSelection* list = owner.get()) list->ToggleSelectedLevel(this, pIndex);
}

// Turns the fresco a quarter and clears the view around it by sending off the companion, the
// header and the selected-content panel; cancelRotation brings them back.
void Painting::doTheRotation() {
  // Removes a turn still under way, so the new one starts from the angle reached and the two do
  // not compete.
  engine::tween::kill(&gameObject());
  engine::tween::rotate(&gameObject(), 90.0f, 0.4).setEase(engine::Ease::OutBack);
  if (rotateButton) {
    // The button is hidden while the fresco is turned, and its listener now turns back.
    // Deselecting also turns it back, through diplayBottomInfo(false).
    rotateButton->gameObject().setActive(false);
    rotateButton->onClick.removeAllListeners();
    engine::Ref<Painting> self(this);
    rotateButton->onClick.addListener([self] {
      if (Painting* p = self.get()) p->cancelRotation();
    });
  }
  LevelSelectionHooks::get().showCompanion(false);
  LevelSelectionHooks::get().showHeader(false);
  if (LevelSelection* list = owner.get(); list != nullptr && list->selectedContent) list->selectedContent->setActive(false);
  isRotated = true;
}

void Painting::cancelRotation() {
  engine::tween::kill(&gameObject());
  engine::tween::rotate(&gameObject(), 0.0f, 0.4).setEase(engine::Ease::OutBack);
  PaintingsSO* current = IPlayScreens::get().currentCatalogue();
  const bool finished = current != nullptr && paintingStruct != nullptr && current->IsPaintingFinished(*paintingStruct);
  if (rotateButton) {
    rotateButton->onClick.removeAllListeners();
    engine::Ref<Painting> self(this);
    rotateButton->onClick.addListener([self] {
      if (Painting* p = self.get()) p->doTheRotation();
    });
    // The button returns only for a finished painting, with its listener set to turn again.
    rotateButton->gameObject().setActive(finished);
  }
  LevelSelectionHooks::get().showCompanion(true);
  LevelSelectionHooks::get().showHeader(true);
  // This can run while the entry is being deselected, so the panel returns only if the list still
  // has this entry selected; otherwise it would reappear for a painting no longer chosen.
  if (LevelSelection* list = owner.get(); list != nullptr && list->selectedContent && list->CurrentSelectedLevel() == this)
    list->selectedContent->setActive(true);
  isRotated = false;
}

}  // namespace game
