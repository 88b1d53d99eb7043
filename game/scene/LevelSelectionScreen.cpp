// The selection screens' objects: the group choice cards, the gallery pager of difficulty cards
// and the level-selection list with its panel of painting actions.
#include "game/scene/LevelSelectionScreen.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/SelectionWidgets.h"

#include <algorithm>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatSpot.h"
#include "game/companion/ParticleImage.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/PopupManager.h"
#include "game/screens/LevelSelectionAppear.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/PlayScreensHooks.h"

namespace game {

namespace {

using selection_ui::iconButton;
using selection_ui::label;
using selection_ui::picture;

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// The builders below share this palette: INK is the colour of titles and captions, and the others
// tint round buttons, badges, progress fills and confetti. On the group cards one colour serves
// both the badge and the filled part of the progress bar, so changing it here recolours the two
// together.
constexpr EColor INK = EColor::fromHex(0x4B3A3A);
constexpr EColor CORAL = EColor::fromHex(0xFF7A6B);
constexpr EColor SKY = EColor::fromHex(0x6EC6FF);
constexpr EColor LAVENDER = EColor::fromHex(0xB59CF5);
constexpr EColor MINT = EColor::fromHex(0x7FD6B0);
constexpr EColor SUN = EColor::fromHex(0xFFD166);




// The space under the header where the screens put their title.
constexpr float TITLE_Y = -320.0f;
// The gallery pages' view: below the title, above the bottom bar, its banner and the back button.
constexpr float PAGES_TOP = 400.0f;
constexpr float PAGES_BOTTOM = 320.0f;

}  // namespace

// Gives null without a picture library and also when the picture is not found; the builders pass
// the result straight on without testing it. The border is one number used for all four sides, so
// a picture with unequal edges cannot be described through this call.
engine::render::SpritePtr SelectionArt::sprite(const std::string& pPath, float pBorder, float pPixelsPerUnit) const {
  if (pictures_ == nullptr) return nullptr;
  engine::render::SpritePtr shared = pictures_->sprite(pPath, {pBorder, pBorder, pBorder, pBorder});
  if (!shared) return nullptr;
  // A copy: the library shares one sprite per picture and each use has its own scale.
  auto own = std::make_shared<engine::render::Sprite>(*shared);
  // The library has already been given a border, but it is written again on the copy, so the
  // result carries this call's border and scale whatever the shared sprite holds from an earlier
  // use of the same picture.
  own->border = {pBorder, pBorder, pBorder, pBorder};
  own->pixelsPerUnit = pPixelsPerUnit;
  return own;
}

// The LevelSelection component goes on the root first, and each piece is handed to it as soon as
// it exists. The paintings themselves are not made here: the list's content object is left empty
// with its layout ready, and the component gets the art, the content and the scroll view to fill
// it with.
engine::GameObject* buildLevelSelectionScreen(GameObject& pCanvas, const SelectionArt& pArt) {
  GameObject* root = screenRoot(pCanvas, "LevelSelection");
  auto* selection = root->addComponent<LevelSelection>();

  PaintingArt& art = selection->art;
  // The frame comes from the painting theme that is current while the screen is being built. Its
  // border of 60 and scale of 200 are the same as those in the loadSprite function at the end, so
  // pictures loaded later by path are sliced like this one.
  art.frameSprite = pArt.sprite(PaintThumbnailTheme::current().frameSprite, 60, 200);
  art.backgroundEmptyFrameSprite = pArt.sprite("sprites/ui/widgets/tile.png", 100, 330);
  // The array counts from 0 and the picture names from 1: stars_1.png lands in slot 0 and
  // stars_3.png in slot 2. Code that reads the array must therefore take one away from the number
  // of stars, and zero stars has no slot.
  for (int s = 1; s <= 3; ++s) art.starsSprites[static_cast<std::size_t>(s - 1)] = pArt.sprite("sprites/ui/stars/stars_" + std::to_string(s) + ".png");
  art.namePlate = pArt.sprite("sprites/ui/widgets/name_plate.png", 90, 300);
  art.unknownLabel = pArt.sprite("sprites/ui/widgets/badge.png");
  art.labelTextColor = EColor::white();
  art.shadowFloor = pArt.sprite("sprites/ui/widgets/shadow_floor.png");
  art.cliquablePanelSprite = pArt.sprite("sprites/ui/widgets/button_square.png", 70, 500);
  art.boldFont = engine::render::Font::defaultBoldFont();

  selection->titleText = label(*root, "Title", {0.5f, 1.0f}, {0, TITLE_Y}, {700, 100}, 68, INK, ui::TextAnchor::MiddleCenter, true);
  CatSpot::make(*root, {1.0f, 1.0f}, {-115, TITLE_Y}, 180);

  // Back to the galleries.
  ui::Button* back = iconButton(*root, "Back", {0.0f, 1.0f}, {110, TITLE_Y}, 110, pArt, "sprites/ui/icons/back.png", CORAL);
  // The current catalogue is asked for at the tap, not while building, so Back returns to the
  // galleries of whichever catalogue is being played at that moment.
  back->onClick.addListener([] { LevelSelectionHooks::get().DisplayGallerySelection(IPlayScreens::get().currentCatalogue(), true); });

  // The horizontal list in a clipped view.
  GameObject* view = ui::createRect(*root, "List", {0.5f, 0.5f}, {0, 40}, {1080, LevelSelection::VIEW_HEIGHT});
  // The view is created 1080 wide and then stretched between the left and right edges. With
  // stretched anchors the width in sizeDelta is added to the parent's width, so it has to go back
  // to 0; leaving 1080 there would make the view 1080 wider than the canvas.
  view->transform().anchorMin = {0.0f, 0.5f};
  view->transform().anchorMax = {1.0f, 0.5f};
  view->transform().sizeDelta = {0, LevelSelection::VIEW_HEIGHT};
  view->addComponent<ui::RectMask>();
  // An image with no sprite and zero alpha draws nothing but still takes touches, so a drag that
  // starts in the gap between two paintings reaches the scroll view.
  ui::Image* viewHit = ui::addImage(*view, nullptr, EColor(1, 1, 1, 0));
  viewHit->raycastTarget = true;
  GameObject* content = view->createChild("Content");
  engine::RectTransform& ct = content->transform();
  // The content is pinned to the left edge with its pivot there too, so when the fitter widens it
  // the growth goes to the right and the first painting stays put. Its height follows the view
  // through the stretched vertical anchors, which is why the fitter handles the width alone.
  ct.anchorMin = {0.0f, 0.0f};
  ct.anchorMax = {0.0f, 1.0f};
  ct.pivot = {0.0f, 0.5f};
  ct.sizeDelta = {1080, 0};
  auto* row = content->addComponent<ui::HorizontalLayoutGroup>();
  row->childAlignment = ui::TextAnchor::MiddleLeft;
  row->padding = {LevelSelection::ROW_PADDING, LevelSelection::ROW_PADDING, 0, 0};
  auto* fitter = content->addComponent<ui::ContentSizeFitter>();
  fitter->fitHorizontal = true;
  fitter->fitVertical = false;
  auto* scroll = view->addComponent<ui::ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->horizontal = true;
  scroll->vertical = false;
  selection->content = content;
  selection->scrollRect = scroll;
  selection->emptyText = label(*root, "Empty", {0.5f, 0.5f}, {0, 40}, {860, 200}, 52, INK, ui::TextAnchor::MiddleCenter, true);
  selection->emptyText->gameObject().setActive(false);
  selection->horizontalLayoutGroup = row;
  // The row's own spacing is not set here. The normal gap of 110 is given to the component
  // instead, next to the layout group it applies to.
  selection->defaultHorizontalLayoutGroupSpacing = 110.0f;

  // A slim bar showing where the list is.
  GameObject* bar = ui::createRect(*root, "Scrollbar", {0.5f, 0.5f}, {0, LevelSelection::SCROLLBAR_Y}, {520, 22});
  ui::addImage(*bar, pArt.sprite("sprites/ui/widgets/progress_bg.png", 40, 400), EColor(1, 1, 1, 1), ui::Image::Type::Sliced);
  GameObject* handle = ui::createRect(*bar, "Handle", {0.0f, 0.5f}, {0, 0}, {130, 22}, {0.0f, 0.5f});
  ui::addImage(*handle, pArt.sprite("sprites/ui/widgets/progress_fill.png", 40, 400), CORAL, ui::Image::Type::Sliced);
  // The listener belongs to the scroll view while the handle is another object, so the handle is
  // held through a Ref and tested on each call instead of being trusted to outlive the list.
  engine::Ref<GameObject> handleRef(handle);
  scroll->onValueChanged.addListener([handleRef](Vec2 p) {
    // The handle's travel is the bar's 520 less its own 130, so 390: a position of 0.5 puts it at
    // 195. The clamp keeps it on the bar when the list is pulled past an end and the position
    // leaves the range 0 to 1. The two widths repeat the sizes given above and must change with
    // them.
    if (GameObject* h = handleRef.get()) h->transform().anchoredPosition.x = std::clamp(p.x, 0.0f, 1.0f) * (520 - 130);
  });
  selection->scrollbarLevels = bar;

  // Actions on the selected painting: start again, and turn a finished fresco.
  // Above the bottom bar and its banner; each action is an icon with its name under it.
  GameObject* panel = ui::createRect(*root, "SelectedContent", {0.5f, 0.0f}, {0, 390}, {300, 300});
  ui::addImage(*panel, pArt.sprite("sprites/ui/widgets/panel.png", 96, 300), EColor::white(), ui::Image::Type::Sliced);
  auto* actions = panel->addComponent<ui::HorizontalLayoutGroup>();
  actions->childAlignment = ui::TextAnchor::MiddleCenter;
  actions->spacing = 60;
  // The icons sit high enough for their names to stay on the panel.
  actions->padding = {60, 60, 0, 60};
  // The panel's width of 300 is provisional, since the fitter replaces it with what the row needs.
  // With both actions shown that is 60 + 140 + 60 + 140 + 60 = 460. The height stays at 300
  // because vertical fitting is off.
  auto* panelFit = panel->addComponent<ui::ContentSizeFitter>();
  panelFit->fitHorizontal = true;
  panelFit->fitVertical = false;
  ui::Button* restart = iconButton(*panel, "Restart", {0.5f, 0.5f}, {0, 0}, 140, pArt, "sprites/ui/icons/restart.png", SUN);
  // Wiping a painting's times asks first; the popup's OK restarts the selected painting.
  restart->onClick.addListener([] {
    // The popup manager is looked up at the tap because the menu scene builds this screen before
    // its popups; a pointer taken while building would still be null.
    if (PopupManager* popups = PopupManager::instance) popups->displayPopupConfirmErasePainting();
  });
  // The name is a child of the button, not of the panel, so the panel's row does not lay it out as
  // a third item and it moves and hides together with its icon.
  GameObject* restartName = ui::createRect(restart->gameObject(), "Label", {0.5f, 0.0f}, {0, -40}, {240, 52});
  keyText(*restartName, "menu_restart", 38, INK, ui::TextAnchor::MiddleCenter, true);
  ui::Button* rotate = iconButton(*panel, "Rotate", {0.5f, 0.5f}, {0, 0}, 140, pArt, "sprites/ui/icons/rotate.png", LAVENDER);
  // Hidden at first, and given no click listener here; the component receives the button as
  // rotateButton.
  rotate->gameObject().setActive(false);
  selection->replayButton = &restart->gameObject();
  selection->buttonRestartpainting = restart;
  selection->rotateButton = rotate;
  selection->selectedContent = panel;
  panel->setActive(false);
  // Confetti over a painting revealed complete.
  GameObject* confetti = ui::createRect(*root, "VictoryConfetti", {0.5f, 0.5f}, {0, 200}, {10, 10});
  // The settings describe a single shot: no looping, no steady rate, and one burst of 70 particles
  // at time 0, within the limit of 120. With playOnAwake off, activating the screen does not fire
  // it; it waits until the component that holds it as victoryGFX plays it.
  engine::ParticleSettings burst;
  burst.duration = 1.5f;
  burst.looping = false;
  burst.playOnAwake = false;
  burst.startLifetime = 1.4f;
  burst.startLifetimeRandom = 0.6f;
  burst.startSpeed = 900.0f;
  burst.startSpeedRandom = 500.0f;
  burst.startSize = 34.0f;
  burst.startSizeRandom = 18.0f;
  burst.gravity = {0.0f, -1400.0f};
  burst.spreadDegrees = 140.0f;
  burst.rateOverTime = 0.0f;
  burst.bursts = {{0.0f, 70}};
  burst.maxParticles = 120;
  burst.startColor = SUN;
  auto* emitter = confetti->addComponent<engine::ParticleEmitter>(burst);
  auto* confettiImage = confetti->addComponent<ParticleImage>();
  confettiImage->sprite = pArt.sprite("sprites/particles/confetti.png");
  selection->victoryGFX = emitter;

  auto* appear = root->addComponent<AppearWithBrushes>();
  // The title and the list take part in the brush entrance. The back button, the cat and the
  // action panel are left out of the list of childs, so a new element joins the effect only when
  // it is added here.
  appear->childs = {engine::Ref<GameObject>(&selection->titleText->gameObject()), engine::Ref<GameObject>(view)};
  // The art is captured by value on purpose. The menu scene passes a local SelectionArt that is
  // gone once the scene is built, while this function is kept by the component. The copy holds
  // just the library pointer, so the picture library itself must live as long as the screen.
  selection->loadSprite = [pArt](const std::string& pPath) { return pArt.sprite(pPath, 60, 200); };
  return root;
}

// Built on the same pattern as the level list: a clipped view, an empty content row that grows to
// the right, and a component that receives the art and fills the row. The fields of GalleryArt are
// set before anything else so that they are ready when the cards are made.
engine::GameObject* buildGallerySelectionScreen(GameObject& pCanvas, const SelectionArt& pArt) {
  GameObject* root = screenRoot(pCanvas, "GallerySelection");
  auto* screen = root->addComponent<GallerySelectionScreen>();
  GalleryArt& art = screen->art;
  art.panel = pArt.sprite("sprites/ui/widgets/panel.png", 96, 160);
  art.tile = pArt.sprite("sprites/ui/widgets/tile.png", 100, 220);
  art.progressBg = pArt.sprite("sprites/ui/widgets/progress_bg.png", 40, 200);
  art.progressFill = pArt.sprite("sprites/ui/widgets/progress_fill.png", 40, 200);
  art.star = pArt.sprite("sprites/ui/icons/star.png");
  art.lock = pArt.sprite("sprites/ui/icons/lock.png");
  art.paintingIcon = pArt.sprite("sprites/ui/icons/gallery.png");
  // Slot 0 holds difficulty_1.png and slot 6 holds difficulty_7.png, so a difficulty counted from
  // 1 needs one taken away before it is used as an index.
  for (int d = 0; d < 7; ++d) art.difficulty[static_cast<std::size_t>(d)] = pArt.sprite("sprites/ui/widgets/difficulty_" + std::to_string(d + 1) + ".png");
  art.boldFont = engine::render::Font::defaultBoldFont();
  art.completion = PaintThumbnailTheme::current().completionColor;

  screen->titleText = label(*root, "Title", {0.5f, 1.0f}, {0, TITLE_Y}, {700, 100}, 68, INK, ui::TextAnchor::MiddleCenter, true);
  CatSpot::make(*root, {1.0f, 1.0f}, {-115, TITLE_Y}, 180);
  ui::Button* back = iconButton(*root, "Back", {0.0f, 1.0f}, {110, TITLE_Y}, 110, pArt, "sprites/ui/icons/back.png", CORAL);
  back->onClick.addListener([] { LevelSelectionHooks::get().DisplayTitleMenu(); });

  // From under the title to above the bottom bar and the advert banner on it.
  GameObject* view = ui::createStretched(*root, "Pages");
  // The view is stretched over the root, then cut by 400 + 320 = 720 and moved by (320 - 400) / 2
  // = -40. With a centred pivot this leaves exactly 400 free above and 320 below at any canvas
  // height. Both lines are needed: the size alone would leave 360 at each end.
  view->transform().sizeDelta = {0, -(PAGES_TOP + PAGES_BOTTOM)};
  view->transform().anchoredPosition = {0, (PAGES_BOTTOM - PAGES_TOP) / 2};
  view->addComponent<ui::RectMask>();
  ui::addImage(*view, nullptr, EColor(1, 1, 1, 0));
  GameObject* content = view->createChild("Content");
  engine::RectTransform& ct = content->transform();
  ct.anchorMin = {0.0f, 0.0f};
  ct.anchorMax = {0.0f, 1.0f};
  ct.pivot = {0.0f, 0.5f};
  ct.sizeDelta = {1080, 0};
  auto* row = content->addComponent<ui::HorizontalLayoutGroup>();
  row->childAlignment = ui::TextAnchor::MiddleLeft;
  row->spacing = 70;
  row->padding = {70, 70, 0, 0};
  auto* fitter = content->addComponent<ui::ContentSizeFitter>();
  fitter->fitHorizontal = true;
  fitter->fitVertical = false;
  auto* scroll = view->addComponent<ui::ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->horizontal = true;
  scroll->vertical = false;
  screen->content = content;
  screen->scrollRect = scroll;
  auto* appear = root->addComponent<AppearWithBrushes>();
  appear->childs = {engine::Ref<GameObject>(&screen->titleText->gameObject()), engine::Ref<GameObject>(view)};
  return root;
}

engine::GameObject* buildCatalogueChoiceScreen(GameObject& pCanvas, const SelectionArt& pArt) {
  GameObject* root = screenRoot(pCanvas, "CatalogueChoice");
  picture(*root, "Logo", {0.5f, 1.0f}, {0, -330}, {780, 250}, pArt.sprite("sprites/ui/widgets/logo.png"));

  // Four cards of 250 with three gaps of 40 take 1120 of the list's 1200. A fifth card would need
  // 290 more, so adding a group means resizing the list or the cards.
  GameObject* list = ui::createRect(*root, "Groups", {0.5f, 0.5f}, {0, -120}, {920, 1200});
  auto* column = list->addComponent<ui::VerticalLayoutGroup>();
  column->spacing = 40;
  column->childAlignment = ui::TextAnchor::UpperCenter;

  // One row describes one card. The two lock flags are copied to the card's ButtonDisplayGallery
  // as they stand; nothing in this builder acts on them.
  struct Group {
    const char* name;
    PAINTING_GROUP group;
    const char* titleKey;
    const char* icon;
    EColor color;
    bool lockedByLevel;
    bool lockedByClassic;
  };
  const Group groups[] = {
      {"Basic", PAINTING_GROUP::BASIC_PAINTING, "menu_basic", "sprites/ui/icons/gallery.png", CORAL, false, false},
      {"Years", PAINTING_GROUP::YEARS_PAINTING, "menu_years", "sprites/ui/icons/calendar.png", SKY, true, false},
      {"Fresco", PAINTING_GROUP::FRESCO_PAINTING, "menu_fresco", "sprites/ui/icons/fresco.png", LAVENDER, true, false},
      {"Weekly", PAINTING_GROUP::DORVEL_PAINTING, "menu_dorvel", "sprites/ui/icons/trophy.png", MINT, false, false},
  };
  for (const Group& g : groups) {
    GameObject* card = ui::createRect(*list, g.name, {0.5f, 0.5f}, {0, 0}, {920, 250});
    ui::Image* bg = ui::addImage(*card, pArt.sprite("sprites/ui/widgets/tile.png", 100, 220), EColor::white(), ui::Image::Type::Sliced);
    (void)bg;
    GameObject* badge = ui::createRect(*card, "Badge", {0.0f, 0.5f}, {150, 0}, {180, 180});
    // The badge and the bar do not take touches, so a tap on them goes to the card's own
    // background, which sits on the same object as the Button.
    ui::addImage(*badge, pArt.sprite("sprites/ui/widgets/button_round.png"), g.color)->raycastTarget = false;
    picture(*badge, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}, pArt.sprite(g.icon));
    ui::Text* title = label(*card, "Title", {0.0f, 1.0f}, {280, -48}, {560, 84}, 60, INK, ui::TextAnchor::MiddleLeft, true, {0.0f, 1.0f});
    title->text = g.titleKey;

    GameObject* bar = ui::createRect(*card, "Progress", {0.0f, 0.0f}, {280, 56}, {400, 40}, {0.0f, 0.0f});
    ui::addImage(*bar, pArt.sprite("sprites/ui/widgets/progress_bg.png", 40, 200), EColor::white(), ui::Image::Type::Sliced)
        ->raycastTarget = false;
    GameObject* fill = ui::createStretched(*bar, "Fill");
    // The fill always covers the whole bar and is of the Filled type, so progress is shown by how
    // much of the image is drawn, not by changing its width. ProgressionSlider gets the image
    // below to drive it.
    ui::Image* fillImage = ui::addImage(*fill, pArt.sprite("sprites/ui/widgets/progress_fill.png", 40, 200), g.color, ui::Image::Type::Filled);
    fillImage->raycastTarget = false;
    ui::Text* count = label(*card, "Count", {0.0f, 0.0f}, {700, 76}, {200, 56}, 40, INK, ui::TextAnchor::MiddleLeft, false, {0.0f, 0.5f});
    auto* progress = card->addComponent<ProgressionSlider>();
    progress->fill = fillImage;
    progress->label = count;
    progress->m_paintingGroup = g.group;
    // True for the weekly group alone; the other three cards keep it false.
    progress->countLevel = g.group == PAINTING_GROUP::DORVEL_PAINTING;

    // The lock sits on the badge's corner, clear of the texts.
    GameObject* lock = &picture(*badge, "Lock", {1.0f, 0.0f}, {-14, 22}, {84, 84}, pArt.sprite("sprites/ui/icons/lock.png"))->gameObject();
    GameObject* fresh = &picture(*card, "New", {1.0f, 1.0f}, {-110, -36}, {170, 70}, pArt.sprite("sprites/ui/widgets/label_new.png"))->gameObject();
    fresh->setActive(false);

    // The whole card is the button, so it shrinks only slightly when pressed: 0.97 of 920 is about
    // 892. No click listener is added here; the button is handed to ButtonDisplayGallery with the
    // group it stands for.
    auto* button = card->addComponent<ui::Button>();
    button->pressedScale = 0.97f;
    auto* group = card->addComponent<ButtonDisplayGallery>();
    group->title = title;
    group->button = button;
    group->lockIcon = lock;
    group->newLevelsIndicator = fresh;
    group->paintingGroup = g.group;
    group->isLockedByLevel = g.lockedByLevel;
    group->isLockedByClassicPaintings = g.lockedByClassic;
    lock->setActive(false);
  }

  ui::Button* stats = iconButton(*root, "Statistics", {0.5f, 0.0f}, {0, 170}, 150, pArt, "sprites/ui/icons/stats.png", SUN);
  stats->onClick.addListener([] { LevelSelectionHooks::get().displayStatMenu(); });
  return root;
}

}  // namespace game
