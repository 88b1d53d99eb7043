// The menu frame's objects as a scene file would hold them, wired to the screen manager, the
// popup manager and the option components.
#include "game/scene/MenuScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "engine/io/UrlOpener.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatSpot.h"
#include "game/scene/PopupFit.h"
#include "game/progress/SaveManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/TopHeader.h"
#include "game/play/RandomScreen.h"
#include "game/sound/soundAndMusic.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::Toggle;
using S = SceneStyle;

namespace {

// Not owned here. It is set through MenuLinks::setOpener() and put back to null when the menu
// scene's services are destroyed, so open() must be ready to find it null.
engine::UrlOpener* urlOpener = nullptr;

// The screen manager's operation, run on click when the manager exists.
void onClickScreens(Button* pButton, void (ScreensManager::*pAction)()) {
  // Buttons are built before the screen manager exists, so the listener keeps just the member
  // function to call and looks the manager up at the tap. A null button is accepted and ignored.
  if (pButton == nullptr) return;
  pButton->onClick.addListener([pAction] {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) (s->*pAction)();
  });
}

// The profile belongs to the save manager and is only borrowed here. The result is null before
// there is a save manager and when it holds no profile, so callers must test it.
PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

// A counter: icon, then a counting number.
IncrementalText* counter(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, float pX,
                         const std::string& pIcon, float pWidth = 170.0f) {
  // The pivot is on the left, so pX is the counter's left edge, not its centre. The icon takes 76
  // and the number starts at 84, which leaves 86 for the digits at the usual width of 170.
  // Wrapping is off, so a long number stays on one line.
  GameObject* o = place(pParent, pName, {0, 0.5f}, {pX, 6}, {pWidth, 84}, {0, 0.5f});
  GameObject* icon = place(*o, "Icon", {0, 0.5f}, {0, 0}, {76, 76}, {0, 0.5f});
  image(*icon, pStyle.icon(pIcon))->preserveAspect = true;
  GameObject* value = stretch(*o, "Value", 84, 0, 0, 0);
  Text* t = plainText(*value, "0", S::BODY_SIZE, S::WHITE, TextAnchor::MiddleLeft, true);
  t->wrap = false;
  outlineText(*t);
  auto* counting = value->addComponent<IncrementalText>();
  counting->valueText = t;
  return counting;
}

// A slider used purely as a gauge: it does not react to touch, and its pressed scale of 1 keeps it
// from shrinking. The fill lives in an inner area inset by 4 on all sides, so a full bar still
// shows a rim of the track around it.
engine::ui::Slider* progressBar(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pAnchor,
                                Vec2 pPosition, Vec2 pSize, engine::Color pFill) {
  GameObject* o = place(pParent, pName, pAnchor, pPosition, pSize);
  image(*o, pStyle.progressBack, S::TRACK, true);
  GameObject* area = stretch(*o, "FillArea", 4, 4, 4, 4);
  GameObject* fill = stretch(*area, "Fill");
  image(*fill, pStyle.progressFill, pFill, true);
  auto* slider = o->addComponent<engine::ui::Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  slider->pressedScale = 1.0f;
  return slider;
}

// A white rounded panel with a heading; returns the panel.
GameObject* headedPanel(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pPosition,
                        Vec2 pSize, const std::string& pHeadingKey) {
  // The heading's width is worked out from pSize when the panel is made, for example 980 - 80 =
  // 900, and does not follow a panel that the caller stretches afterwards. With a centred pivot
  // the heading ends 115 below the top, which is why the lists and views under it start at 130.
  GameObject* panel = place(pParent, pName, {0.5f, 0.5f}, pPosition, pSize);
  image(*panel, pStyle.panel, S::WHITE, true);
  GameObject* heading = place(*panel, "Heading", {0.5f, 1}, {0, -70}, {pSize.x - 80, 90});
  keyText(*heading, pHeadingKey, S::HEADING_SIZE, S::INK, TextAnchor::MiddleCenter, true);
  return panel;
}

// Rows are stretched to the width of the list; their height is their own affair, so whoever adds a
// row must give it one. The side margins are 60 and the bottom one 40, and pTop leaves room for a
// heading when there is one.
GameObject* verticalList(GameObject& pParent, const std::string& pName, float pTop, float pSpacing) {
  GameObject* list = stretch(pParent, pName, 60, 60, pTop, 40);
  auto* layout = list->addComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = pSpacing;
  layout->childControlWidth = true;
  layout->childForceExpandWidth = true;
  layout->childAlignment = TextAnchor::UpperCenter;
  return list;
}

// A placeholder section that other folders fill with their content.
GameObject* section(GameObject& pParent, const std::string& pName) {
  GameObject* s = stretch(pParent, pName, 30, 30, 230, 40);
  GameObject* hint = place(*s, "Hint", {0.5f, 0.5f}, {0, 0}, {700, 200});
  keyText(*hint, "menu_empty_section", S::BODY_SIZE, S::MUTED);
  s->setActive(false);
  return s;
}

// A component that centres a lone popup button and spreads two.
class PopupButtonRow : public engine::Component {
 public:
  // Set right after the component is added to the popup; until then lateUpdate() returns at once.
  PopupInfo* info = nullptr;

 protected:
  // Runs after the frame's normal updates, so a button shown or hidden during them is already
  // counted and the row does not spend a frame in the wrong place.
  void lateUpdate() override {
    if (info == nullptr) return;
    std::vector<Button*> shown;
    // This order is the order on screen from left to right: No, Cancel, then OK. A button's own
    // active flag is what counts, so hidden ones take no room in the row.
    for (Button* b : {info->buttonNo, info->buttonCancel, info->buttonOk})
      if (b != nullptr && b->gameObject().activeSelf()) shown.push_back(b);
    const float gap = 340.0f;
    // The row is centred on 0. One button gives x = 0, two give -170 and 170, and three give -340,
    // 0 and 340. The buttons are 300 wide, so 40 is left between neighbours. With none shown the
    // loop places nothing.
    float x = -gap * static_cast<float>(shown.size() - 1) / 2.0f;
    for (Button* b : shown) {
      b->gameObject().transform().anchoredPosition.x = x;
      x += gap;
    }
  }
};

}  // namespace

// ---------------------------------------------------------------- links

void MenuLinks::setOpener(engine::UrlOpener* pOpener) { urlOpener = pOpener; }

// Answers whether the link was opened. Without an opener the address goes to the log and the
// answer is false; it is masked first, because a link can carry keys or tokens in its query.
bool MenuLinks::open(std::string_view pUrl) {
  if (urlOpener == nullptr) {
    engine::logInfo("no link opener for " + engine::maskUrlSecrets(pUrl));
    return false;
  }
  return urlOpener->openUrl(pUrl);
}

// ---------------------------------------------------------------- launch

GameObject* buildLaunchScreen(GameObject& pCanvas, const SceneStyle& pStyle) {
  // The whole screen is one button. The cream image on the root receives the tap, and the logo,
  // the cat and the disc behind it do not take touches, so a tap on them counts like a tap on the
  // empty background.
  GameObject* root = screenRoot(pCanvas, "LaunchScreen");
  image(*root, nullptr, S::CREAM);
  GameObject* logo = place(*root, "Logo", {0.5f, 0.5f}, {0, 430}, {960, 307});
  image(*logo, pStyle.logo)->preserveAspect = true;
  logo->getComponent<Image>()->raycastTarget = false;
  GameObject* catBack = place(*root, "CatSpot", {0.5f, 0.5f}, {0, -40}, {520, 520});
  image(*catBack, pStyle.round, S::SUN, true)->raycastTarget = false;
  GameObject* cat = place(*catBack, "Cat", {0.5f, 0.5f}, {0, 0}, {380, 380});
  image(*cat, pStyle.icon("cat"))->preserveAspect = true;
  cat->getComponent<Image>()->raycastTarget = false;
  GameObject* tap = place(*root, "TapToStart", {0.5f, 0.5f}, {0, -480}, {900, 100});
  Text* tapText = keyText(*tap, "menu_tap_to_start", S::TITLE_SIZE, S::DEEP_CORAL, TextAnchor::MiddleCenter, true);
  // It breathes (grows and shrinks a little) rather than fading, so it always reads.
  engine::Ref<GameObject> tapRef(tap);
  // The scale goes from its current value to 1.08 in 0.9 seconds and back again, without end, so
  // one breath takes 1.8 seconds. Since the tween has no last loop it may run when the text is
  // gone: the getter then answers 1 and the setter does nothing.
  engine::tween::to([tapRef] { return tapRef ? tapRef->transform().localScale.x : 1.0f; },
                    [tapRef](float s) {
                      if (tapRef) tapRef->transform().localScale = {s, s};
                    },
                    1.08f, 0.9)
      .setLoops(-1, engine::LoopType::Yoyo)
      .setEase(engine::Ease::InOutSine)
      .setTarget(tapText);
  // The version at the top: the cat sits on the bottom edge.
  GameObject* version = place(*root, "Version", {0.5f, 1}, {0, -130}, {600, 60});
  plainText(*version, "", S::SMALL_SIZE, S::INK);
  version->addComponent<versionName>();
  auto* button = root->addComponent<Button>();
  // A pressed button normally shrinks, and this one is the entire screen, so its scale is held at
  // 1.
  button->pressedScale = 1.0f;
  onClickScreens(button, &ScreensManager::DisplayTitleMenuFromLaunch);
  return root;
}

// ---------------------------------------------------------------- title

GameObject* buildTitleScreen(GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* root = screenRoot(pCanvas, "TitleScreen");
  // The margins keep the contents clear of the bars that lie over every screen: 170 at the top for
  // the header's 150, and 190 at the bottom for the bottom bar's 180.
  GameObject* area = stretch(*root, "Area", 0, 0, 170, 190);
  auto* title = root->addComponent<TitleScreen>();

  GameObject* week = place(*area, "Week", {1, 1}, {-60, -40}, {400, 60}, {1, 1});
  title->weekNumberText = plainText(*week, "", S::SMALL_SIZE, S::MUTED, TextAnchor::MiddleRight);
  GameObject* logo = place(*area, "Logo", {0.5f, 1}, {0, -80}, {820, 200}, {0.5f, 1});
  image(*logo, pStyle.logo)->preserveAspect = true;
  logo->getComponent<Image>()->raycastTarget = false;

  // The four painting groups and the continue card sit between the logo and the cat's spot
  // (bottom left, above the progress bar), so the cat never covers a button.
  CatSpot::make(*area, {0, 0}, {170, 430}, 300);
  GameObject* classic = place(*area, "ClassicButtons", {0.5f, 0.5f}, {0, 160}, {860, 640});
  // This group and the continue card further down have the same place and the same size of 860 by
  // 640, so they are alternatives and must not be shown together. The card starts hidden, and
  // TitleScreen gets both objects to switch between them.
  title->ClassicButtonsGO = classic;
  // The action is a pointer to a screen manager method, so a row of the table says everything
  // about one button and the loop below needs no cases.
  struct Group {
    const char* name;
    const char* key;
    const char* icon;
    engine::Color color;
    void (ScreensManager::*action)();
  };
  const Group groups[] = {
      {"BasicButton", "menu_basic", "gallery", S::CORAL, &ScreensManager::DisplayBasicGallerySelection},
      {"YearsButton", "menu_years", "calendar", S::TANGERINE, &ScreensManager::DisplayYearsGallerySelection},
      {"FrescoButton", "menu_fresco", "fresco", S::TEAL, &ScreensManager::DisplayFrescoGallerySelection},
      {"DorvelButton", "menu_dorvel", "star", S::PLUM, &ScreensManager::DisplayDorvelGallerySelection},
  };
  // Four buttons of 140 are spread over 500 between their centres: 250, 83.3, -83.3 and -250. The
  // outer ones reach 250 + 70 = 320, which is exactly half of the group's 640, so a fifth button
  // needs a smaller step and not just another row.
  float y = 250.0f;
  for (const Group& g : groups) {
    Button* b = pillButton(*classic, pStyle, g.name, {0.5f, 0.5f}, {0, y}, {800, 140}, g.color, g.key, g.icon, S::HEADING_SIZE);
    onClickScreens(b, g.action);
    y -= 500.0f / 3.0f;
  }

  // The play menu with the random modes, at the right above the progress bar (the cat sits left).
  Button* randomModes = iconButton(*area, pStyle, "PlayMenuButton", {1, 0}, {-150, 330}, 150, "random", S::PLUM);
  onClickScreens(randomModes, &ScreensManager::DisplayPlayMenu);
  GameObject* randomLabel = place(*area, "PlayMenuLabel", {1, 0}, {-150, 222}, {260, 56});
  keyText(*randomLabel, "menu_random_play", S::SMALL_SIZE, S::INK, TextAnchor::MiddleCenter, true);

  // The suspended level.
  GameObject* cont = place(*area, "ContinueButtons", {0.5f, 0.5f}, {0, 160}, {860, 640});
  // The card is filled while hidden and given to TitleScreen as continueButtonGO. Its picture
  // starts with no sprite, since which level was suspended is not known at this point.
  cont->setActive(false);
  title->continueButtonGO = cont;
  image(*cont, pStyle.panel, S::WHITE, true);
  GameObject* hint = place(*cont, "Hint", {0.5f, 1}, {0, -60}, {760, 80});
  keyText(*hint, "menu_continue_hint", S::BODY_SIZE, S::INK);
  GameObject* frame = place(*cont, "Picture", {0.5f, 0.5f}, {0, 30}, {320, 320});
  image(*frame, pStyle.tile, S::TRACK, true);
  GameObject* picture = stretch(*frame, "Level", 26, 26, 26, 26);
  title->basicContinuePainting = image(*picture, nullptr);
  title->basicContinuePainting->preserveAspect = true;
  title->basicContinuePainting->raycastTarget = false;
  Button* play = pillButton(*cont, pStyle, "ContinueButton", {0.5f, 0}, {-60, 90}, {560, 130}, S::LEAF, "menu_continue",
                            "play", S::HEADING_SIZE);
  // Both buttons of the card share this Ref to the title component, and each listener tests it
  // before use, so a tap that arrives after the screen is gone is dropped.
  engine::Ref<TitleScreen> titleRef(title);
  play->onClick.addListener([titleRef] {
    if (TitleScreen* t = titleRef.get()) t->LaunchContinueLevel();
  });
  Button* discard = iconButton(*cont, pStyle, "DiscardButton", {0.5f, 0}, {290, 90}, 120, "trash", S::RED);
  discard->onClick.addListener([titleRef] {
    if (TitleScreen* t = titleRef.get()) t->DeleteContinuePainting();
  });

  // Overall progress.
  GameObject* progress = place(*area, "Progress", {0.5f, 0}, {0, 90}, {860, 120});
  // The label and the numbers hang from the two top corners of the progress block, 500 and 360
  // wide, which adds up to its full 860. A longer label would need part of the width given to the
  // numbers.
  GameObject* progressLabel = place(*progress, "Label", {0, 1}, {0, 0}, {500, 56}, {0, 1});
  keyText(*progressLabel, "menu_progress", S::SMALL_SIZE, S::INK, TextAnchor::MiddleLeft, true);
  GameObject* numbers = place(*progress, "Numbers", {1, 1}, {0, 0}, {360, 56}, {1, 1});
  title->progressionText = plainText(*numbers, "0 / 0", S::SMALL_SIZE, S::INK, TextAnchor::MiddleRight, true);
  title->globaleProgressionSlider = progressBar(*progress, pStyle, "Bar", {0.5f, 0}, {0, 24}, {860, 48}, S::MINT);

  return root;
}

// ---------------------------------------------------------------- play menu

GameObject* buildPlayMenuScreen(GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* root = screenRoot(pCanvas, "PlayMenu");
  GameObject* area = stretch(*root, "Area", 0, 0, 170, 225);
  GameObject* panel = headedPanel(*area, pStyle, "Panel", {0, 120}, {940, 760}, "menu_random_play");
  // The y of a mode is the centre of its button; the hint's place is derived from it in the loop,
  // so moving a mode means changing one number.
  struct Mode {
    const char* name;
    const char* key;
    const char* hint;
    const char* icon;
    engine::Color color;
    float y;
    void (RandomScreen::*launch)();
  };
  const Mode modes[] = {
      {"RandomLevelButton", "menu_random_level", "menu_random_level_hint", "random", S::CORAL, 120, &RandomScreen::launchARandomLevel},
      {"TimedRunButton", "menu_timed_run", "menu_timed_run_hint", "timer", S::TEAL, -160, &RandomScreen::launchRandomProLevels},
  };
  for (const Mode& m : modes) {
    Button* b = pillButton(*panel, pStyle, m.name, {0.5f, 0.5f}, {0, m.y}, {760, 140}, m.color, m.key, m.icon, S::HEADING_SIZE);
    // The hint sits 115 below the button's centre. For the first mode, at y = 120, the button ends
    // at 50 and the hint runs from 40 to -30; the next button starts at -90, so the two modes stay
    // apart.
    GameObject* hint = place(*panel, std::string(m.name) + "Hint", {0.5f, 0.5f}, {0, m.y - 115}, {760, 70});
    keyText(*hint, m.hint, S::SMALL_SIZE, S::MUTED);
    // The method pointer is copied out of the table because the listener outlives it: the table
    // and the loop's reference into it are gone once the screen is built.
    auto launch = m.launch;
    b->onClick.addListener([launch] {
      if (RandomScreen* r = RandomScreen::instance) (r->*launch)();
    });
  }
  return root;
}

// ---------------------------------------------------------------- header

TopHeader* buildHeader(GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* root = place(pCanvas, "TopHeader", {0.5f, 1}, {0, 0}, {0, 150}, {0.5f, 1});
  // The anchors are moved to the two top corners after creation, and the width of 0 then means
  // exactly as wide as the canvas. The height of 150 is fixed.
  root->transform().anchorMin = {0, 1};
  root->transform().anchorMax = {1, 1};
  root->setActive(false);
  engine::ui::keepInSafeArea(*root);
  auto* header = root->addComponent<TopHeader>();

  // The header's backing reaches up behind the status bar and the camera.
  GameObject* back = place(*root, "Background", {0.5f, 1}, {0, 0}, {0, 230}, {0.5f, 1});
  back->transform().anchorMin = {0, 1};
  back->transform().anchorMax = {1, 1};
  engine::ui::bleedPastSafeArea(*back);
  header->background = image(*back, pStyle.sprite("sprites/themes/default/header.png"));
  header->background->raycastTarget = false;

  // The header has two layers over the same area, one for the menus and one for play. The menu
  // layer is on at first and the play layer is switched off right after it is made.
  GameObject* menu = stretch(*root, "MenuUI");
  header->menuUI = menu;
  Button* quick = iconButton(*menu, pStyle, "QuickOptionsButton", {0, 0.5f}, {78, 6}, 108, "options", S::WHITE);
  onClickScreens(quick, &ScreensManager::ToggleOption);

  GameObject* xp = place(*menu, "Experience", {0, 0.5f}, {148, 6}, {410, 110}, {0, 0.5f});
  GameObject* badge = place(*xp, "LevelBadge", {0, 0.5f}, {0, 0}, {104, 104}, {0, 0.5f});
  image(*badge, pStyle.round, S::SUN);
  GameObject* levelValue = stretch(*badge, "Level", 4, 4, 4, 8);
  header->levelText = plainText(*levelValue, "1", S::BODY_SIZE, S::WHITE, TextAnchor::MiddleCenter, true);
  outlineText(*header->levelText);
  GameObject* sardine = place(*xp, "SardineIcon", {0, 0.5f}, {116, 24}, {56, 56}, {0, 0.5f});
  image(*sardine, pStyle.icon("sardine"))->preserveAspect = true;
  GameObject* xpValue = place(*xp, "Sardines", {0, 0.5f}, {178, 24}, {220, 50}, {0, 0.5f});
  Text* xpText = plainText(*xpValue, "0", S::SMALL_SIZE, S::WHITE, TextAnchor::MiddleLeft, true);
  outlineText(*xpText);
  header->xpText = xpValue->addComponent<IncrementalText>();
  header->xpText->valueText = xpText;
  // The gauge is placed by its centre while the icon above it is placed by its left edge, hence
  // 116 + 140: half of the width of 280 is added so that both start at 116. It ends at 396, inside
  // the block's 410.
  header->sliderXPBig = progressBar(*xp, pStyle, "Gauge", {0, 0.5f}, {116 + 140, -28}, {280, 36}, S::SKY);
  GameObject* added = place(*xp, "SardinesAdded", {0, 0}, {260, -36}, {200, 56}, {0, 0.5f});
  Text* addedText = plainText(*added, "", S::BODY_SIZE, S::SUN, TextAnchor::MiddleLeft, true);
  header->sardinesAdded = added->addComponent<IncrementalText>();
  header->sardinesAdded->valueText = addedText;

  // Positions are measured from the left edge and leave no slack on a canvas 1080 wide: the
  // experience block ends at 558, the coins run from 575 to 760, the brushes from 770 to 910 and
  // the chests from 925 to 1065. Widening one counter means moving those after it.
  header->coins = counter(*menu, pStyle, "Coins", 575, "coin", 185);
  header->coins->sound = SOUND_ID::INCREMENT_GOLD;
  header->magicBrush = counter(*menu, pStyle, "Brushes", 770, "magic_brush", 140);
  header->chest1Text = counter(*menu, pStyle, "Chests", 925, "chest", 140);

  GameObject* game = stretch(*root, "GameUI");
  game->setActive(false);
  header->gameUI = game;
  // The play layer has no objects of its own here, so these two stay null and code that uses them
  // has to test them.
  header->stars = nullptr;
  header->painting = nullptr;
  return header;
}

// ---------------------------------------------------------------- bottom bar

BottomMenuUI* buildBottomBar(GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* root = place(pCanvas, "BottomBar", {0.5f, 0}, {0, 0}, {0, 180}, {0.5f, 0});
  root->transform().anchorMin = {0, 0};
  root->transform().anchorMax = {1, 0};
  root->setActive(false);
  engine::ui::keepInSafeArea(*root);
  // The bar's backing reaches down behind the gesture bar.
  GameObject* back = stretch(*root, "Background", -10, -10, 0, -60);
  engine::ui::bleedPastSafeArea(*back);
  // The backing takes touches, so a tap that lands between two buttons stops at the bar and does
  // not reach the screen under it.
  image(*back, pStyle.panel, S::WHITE, true)->raycastTarget = true;
  auto* bar = root->addComponent<BottomMenuUI>();
  struct Entry {
    const char* name;
    const char* icon;
    const char* key;
    engine::Color color;
    void (ScreensManager::*action)();
  };
  const Entry entries[] = {
      {"HomeButton", "home", "menu_home", S::CORAL, &ScreensManager::DisplayHome},
      {"GalleryButton", "gallery", "menu_levels", S::TANGERINE, &ScreensManager::DisplayBasicGallerySelection},
      {"ShopButton", "shop", "menu_shop", S::TEAL, &ScreensManager::DisplayShopScreen},
      {"StatsButton", "stats", "menu_stats", S::BLUE, &ScreensManager::displayStatMenu},
      {"OptionsButton", "options", "menu_options", S::PLUM, &ScreensManager::DisplayOptionMenu},
  };
  const int count = static_cast<int>(std::size(entries));
  for (int i = 0; i < count; ++i) {
    // Each button is anchored at the middle of its own fifth of the bar: 0.1, 0.3, 0.5, 0.7 and
    // 0.9. At a width of 1080 a fifth is 216, which holds the 200 wide cell, and on a wider canvas
    // the buttons spread out by themselves. The count comes from the table.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    GameObject* cell = place(*root, entries[i].name, {x, 0.5f}, {0, 0}, {200, 170});
    auto* button = cell->addComponent<Button>();
    GameObject* icon = place(*cell, "Icon", {0.5f, 1}, {0, -4}, {96, 96}, {0.5f, 1});
    image(*icon, pStyle.round, entries[i].color);
    GameObject* glyph = stretch(*icon, "Glyph", 16, 16, 16, 16);
    image(*glyph, pStyle.icon(entries[i].icon))->preserveAspect = true;
    glyph->getComponent<Image>()->raycastTarget = false;
    GameObject* label = place(*cell, "Label", {0.5f, 0}, {0, 10}, {200, 46}, {0.5f, 0});
    Text* t = keyText(*label, entries[i].key, 32, S::INK, TextAnchor::MiddleCenter, true);
    // A long translation shrinks from 32 down to 22 at the least instead of running onto a second
    // line, which the label's height of 46 could not show.
    t->bestFit = true;
    t->bestFitMinSize = 22;
    t->bestFitMaxSize = 32;
    t->wrap = false;
    // The cell itself takes the touch.
    image(*cell, nullptr, engine::Color{1, 1, 1, 0});
    // The cell's own image is transparent, so the press effect is directed at the coloured disc,
    // where it can be seen.
    button->targetGraphic = icon->getComponent<Image>();
    const auto action = entries[i].action;
    button->onClick.addListener([action] {
      // Unlike the buttons wired with onClickScreens(), a tab does not call its action itself but
      // hands it to DisplayTab(), so changes of tab all go through one method of the manager.
      if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->DisplayTab(action);
    });
  }
  return bar;
}

// ---------------------------------------------------------------- options menu

namespace {
// The options list's rows: seven switches, the language and five rows of links, with the version
// label below, each a finger's height.
constexpr float OPTION_ROW = 92.0f;
constexpr float LINK_ROW = S::MIN_TARGET;
}  // namespace

GameObject* buildOptionsMenuScreen(GameObject& pCanvas, const SceneStyle& pStyle, PhoneShapeButton** pPhoneShape) {
  // Builds the full options page and, through pPhoneShape, hands back the notch switch's
  // component, which the caller must still give a canvas. The pointer may be null when the caller
  // does not need it.
  GameObject* root = screenRoot(pCanvas, "OptionsMenu");
  GameObject* area = stretch(*root, "Area", 0, 0, 170, 225);
  GameObject* panel = headedPanel(*area, pStyle, "Panel", {0, 0}, {980, 1520}, "menu_options");
  // The size given above served for the heading's width; from here on the panel follows its area,
  // 80 narrower and 30 shorter than it.
  panel->transform().stretchToParent();
  panel->transform().sizeDelta = {-80, -30};
  GameObject* list = verticalList(*panel, "List", 130, 4);
  // Room under the list for the version label.
  list->transform().sizeDelta.y -= 60.0f;
  list->transform().anchoredPosition.y += 30.0f;
  // The cat sits in the panel's title band, left of the title.
  CatSpot::make(*panel, {0, 1}, {120, -70}, 130);

  Toggle* sound = switchRow(*list, pStyle, "Sound", "sound_on", "menu_sound", OPTION_ROW);
  Toggle* music = switchRow(*list, pStyle, "Music", "music_on", "menu_music", OPTION_ROW);
  Toggle* blind = switchRow(*list, pStyle, "ColorBlind", "colorblind", "menu_color_blind", OPTION_ROW);
  Toggle* recolor = switchRow(*list, pStyle, "Recolor", "recolor", "menu_recolor", OPTION_ROW);
  Toggle* hint = switchRow(*list, pStyle, "CoinHint", "coin_hint", "menu_coin_hint", OPTION_ROW);
  Toggle* battery = switchRow(*list, pStyle, "Battery", "battery", "menu_battery", OPTION_ROW);
  Toggle* notch = switchRow(*list, pStyle, "Notch", "notch", "menu_notch", OPTION_ROW);

  // The options menu keeps its own copy of the settings' state; the quick panel's component
  // does the work of each switch.
  auto* settings = root->addComponent<Options>();
  settings->soundToggle = sound;
  settings->musicToggle = music;
  settings->blindToggle = blind;
  settings->recolorToggle = recolor;
  engine::Ref<Options> ref(settings);
  // The two sound switches belong to the sound options, which also ask for the menu's adverts.
  auto* soundOptions = list->addComponent<soundAndMusic>();
  soundOptions->soundToggle = sound;
  soundOptions->musicToggle = music;
  blind->onValueChanged.addListener([ref](bool on) {
    if (Options* o = ref.get()) o->SetColorBlind(on);
  });
  recolor->onValueChanged.addListener([ref](bool on) {
    if (Options* o = ref.get()) o->SetRecolorOn(on);
  });
  // The component is put on the switch's own row, so the two live and go together. The battery and
  // notch switches below follow the same pattern: component, its toggle, a Ref, then the listener.
  auto* hideHint = hint->gameObject().addComponent<OptionHideHint>();
  hideHint->toggle = hint;
  engine::Ref<OptionHideHint> hintRef(hideHint);
  hint->onValueChanged.addListener([hintRef](bool on) {
    if (OptionHideHint* h = hintRef.get()) h->Toggle(on);
  });
  auto* saver = battery->gameObject().addComponent<batterySaver>();
  saver->batteryToggle = battery;
  engine::Ref<batterySaver> saverRef(saver);
  battery->onValueChanged.addListener([saverRef](bool on) {
    if (batterySaver* b = saverRef.get()) b->SetBattery(on);
  });
  auto* shape = notch->gameObject().addComponent<PhoneShapeButton>();
  shape->notchToggle = notch;
  engine::Ref<PhoneShapeButton> shapeRef(shape);
  notch->onValueChanged.addListener([shapeRef](bool on) {
    if (PhoneShapeButton* p = shapeRef.get()) p->TogglePhoneShape(on);
  });
  if (pPhoneShape != nullptr) *pPhoneShape = shape;

  // Language: two choices side by side.
  GameObject* language = list->createChild("Language");
  language->transform().sizeDelta = {800, 104};
  GameObject* languageIcon = place(*language, "Icon", {0, 0.5f}, {0, 0}, {80, 80}, {0, 0.5f});
  image(*languageIcon, pStyle.icon("language"))->preserveAspect = true;
  GameObject* languageLabel = place(*language, "Label", {0, 0.5f}, {104, 0}, {260, 100}, {0, 0.5f});
  keyText(*languageLabel, "menu_language", S::BODY_SIZE, S::INK, TextAnchor::MiddleLeft);
  auto* group = language->addComponent<engine::ui::ToggleGroup>();
  // The outer lambda captures by reference because it is called just twice, right below, while the
  // locals still exist. The listener inside it outlives the function and therefore takes its own
  // copy of the language flag.
  auto languageChoice = [&](const char* name, const char* key, float x, bool english) {
    GameObject* o = place(*language, name, {1, 0.5f}, {x, 0}, {230, 96}, {1, 0.5f});
    image(*o, pStyle.pill, S::TRACK, true);
    GameObject* on = stretch(*o, "On");
    Image* onImage = image(*on, pStyle.pill, S::SUN, true);
    onImage->raycastTarget = false;
    GameObject* label = stretch(*o, "Label", 10, 10, 4, 8);
    Text* t = keyText(*label, key, S::SMALL_SIZE, S::INK, TextAnchor::MiddleCenter, true);
    t->wrap = false;
    auto* toggle = o->addComponent<Toggle>();
    toggle->graphic = onImage;
    toggle->setGroup(group);
    // The starting state is set without notifying, so drawing the page does not count as a choice
    // of language.
    toggle->setIsOnWithoutNotify(LanguageSwitch::isEnglish() == english);
    toggle->onValueChanged.addListener([english](bool on) {
      // A change in the group also notifies the button being left, with on false, and that call is
      // ignored. Tapping English while Chinese is in use passes both tests and switches; tapping
      // the language already in use fails the second one, so nothing is reloaded for it.
      if (on && LanguageSwitch::isEnglish() != english) LanguageSwitch::setEnglish(english);
    });
  };
  // Both are placed from the right edge by their right side: English at 0 and Chinese at -250.
  // With a width of 230 that leaves a gap of 20.
  languageChoice("Chinese", "menu_chinese", -250, false);
  languageChoice("English", "menu_english", 0, true);

  // Buttons: two columns.
  GameObject* grid = list->createChild("Links");
  // The grid does not size itself, so its height is worked out for five rows and the four gaps of
  // 8 between them. The nine links fill four rows of two and one more with a single button; an
  // eleventh link would need a sixth row here.
  grid->transform().sizeDelta = {800, 5 * LINK_ROW + 4 * 8};
  auto* layout = grid->addComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {420, LINK_ROW};
  layout->spacing = {20, 8};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 2;
  layout->childAlignment = TextAnchor::UpperCenter;
  struct Link {
    const char* name;
    const char* key;
    const char* icon;
    engine::Color color;
    std::function<void()> action;
  };
  // The managers are looked up at the tap, since this page is built before them. Erasing the save
  // goes through a confirmation popup, while downloading the levels again is asked of the screen
  // manager directly.
  const std::vector<Link> links = {
      {"News", "menu_news", "news", S::BLUE,
       [] {
         // The news text is a key, translated at the moment of the tap. The popup therefore shows
         // the language in use then, even if it was changed on this very page after it was built.
         if (PopupManager* p = PopupManager::instance) p->displayPopupInfoNotif(LanguageManager::Instance().getString(IMenuWebChecks::get().newsText()));
       }},
      {"Credits", "credits", "friends", S::TANGERINE, [] { if (PopupManager* p = PopupManager::instance) p->displayPopupTeam(); }},
      {"Support", "support", "help", S::TEAL, [] { if (PopupManager* p = PopupManager::instance) p->displayPopupSupp(); }},
      {"Thanks", "thanks", "heart", S::ROSE, [] { if (PopupManager* p = PopupManager::instance) p->displayThanks(); }},
      {"Website", "menu_website", "share", S::SKY, [] { MenuLinks::open(MenuLinks::WEBSITE); }},
      {"Privacy", "menu_privacy", "lock", S::LAVENDER, [] { MenuLinks::open(MenuLinks::PRIVACY); }},
      {"Reimport", "menu_reimport", "reimport", S::MINT, [] { if (PopupManager* p = PopupManager::instance) p->displayReinitOldSave(); }},
      {"Redownload", "menu_redownload", "restart", S::BLUE, [] { if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->RedownloadAllLevels(); }},
      {"Erase", "menu_erase", "trash", S::RED, [] { if (PopupManager* p = PopupManager::instance) p->displayPopupConfirmEraseSave(); }},
  };
  for (const Link& l : links) {
    Button* b = pillButton(*grid, pStyle, l.name, {0.5f, 0.5f}, {0, 0}, {420, LINK_ROW}, l.color, l.key, l.icon, S::SMALL_SIZE);
    b->onClick.addListener(l.action);
  }
  // Tall enough for the bug report's taps.
  GameObject* version = place(*panel, "Version", {0.5f, 0}, {0, 56}, {500, S::MIN_TARGET});
  plainText(*version, "", 30, S::MUTED);
  version->addComponent<versionName>();
  return root;
}

// ---------------------------------------------------------------- quick options panel

namespace {
// The width of the panel's column: the whole reference width of a phone.
constexpr float QUICK_COLUMN = 1080.0f;
}  // namespace

Options* buildQuickOptionsPanel(GameObject& pCanvas, const SceneStyle& pStyle) {
  // The panel covers the whole screen (nothing of the screen below peeks out beside it); its
  // tabs, message and sections keep to a phone-wide column in the middle, beside the cat.
  GameObject* root = stretch(pCanvas, "QuickOptions");
  // The panel is hidden before its contents are added, so the pieces below are created and wired
  // under an inactive parent.
  root->setActive(false);
  engine::ui::keepInSafeArea(*root);
  GameObject* back = stretch(*root, "Background", -100, -100, -60, -60);
  engine::ui::bleedPastSafeArea(*back);
  // A plain sheet: it reaches the screen's edges, where a panel's outline would show as a line.
  image(*back, nullptr, S::CREAM);
  auto* options = root->addComponent<Options>();

  // Title message and its backing.
  GameObject* message = place(*root, "Message", {0.5f, 1}, {0, -260}, {820, 90});
  options->backgroundTextImage = image(*message, pStyle.pill, Options::MESSAGE_BACKING, true);
  GameObject* messageText = stretch(*message, "Text", 30, 30, 4, 8);
  options->nameText = plainText(*messageText, "", S::SMALL_SIZE, S::WHITE, TextAnchor::MiddleCenter, true);

  // Section tabs.
  GameObject* tabs = place(*root, "Tabs", {0.5f, 1}, {0, -110}, {860, 140});
  // The group keeps one tab chosen at a time. Its toggles are joined to it in the loop, and each
  // draws its own yellow disc, the toggle's graphic, to show that it is on.
  auto* group = tabs->addComponent<engine::ui::ToggleGroup>();
  struct Tab {
    const char* name;
    const char* icon;
    void (Options::*show)();
  };
  const Tab tabList[] = {
      {"CustoTab", "wardrobe", &Options::DisplayCustoContent}, {"ThemeTab", "theme", &Options::DisplayThemeContent},
      {"FeedTab", "feed", &Options::DisplayFeedCatContent},    {"ChestTab", "chest", &Options::DisplayChestContent},
      {"SettingsTab", "options", &Options::DisplayOptionContent},
  };
  engine::Ref<Options> ref(options);
  // Five tabs, 172 from centre to centre, stand at -344, -172, 0, 172 and 344. Being 140 wide,
  // they end at 414 on either side, within the half width of 430. A sixth tab needs a new start
  // and a smaller step.
  float x = -344.0f;
  for (const Tab& t : tabList) {
    GameObject* o = place(*tabs, t.name, {0.5f, 0.5f}, {x, 0}, {140, 130});
    image(*o, pStyle.round, S::WHITE);
    GameObject* on = stretch(*o, "On");
    Image* onImage = image(*on, pStyle.round, S::SUN);
    onImage->raycastTarget = false;
    GameObject* glyph = stretch(*o, "Glyph", 24, 24, 22, 26);
    image(*glyph, pStyle.icon(t.icon))->preserveAspect = true;
    glyph->getComponent<Image>()->raycastTarget = false;
    auto* toggle = o->addComponent<Toggle>();
    toggle->graphic = onImage;
    toggle->setGroup(group);
    // Copied for the listener, as the table of tabs is a local that ends with this function.
    auto show = t.show;
    toggle->onValueChanged.addListener([ref, show](bool on) {
      // Changing tab notifies two toggles, the one left and the one chosen. Acting only when on is
      // true keeps the tab being left from bringing its own section back.
      if (Options* opt = ref.get(); opt != nullptr && on) (opt->*show)();
    });
    // These two tabs are picked out by name so that Options can refer to them. Renaming one in the
    // table without changing the test here would leave its field unset.
    if (std::string(t.name) == "CustoTab") options->custoToggle = toggle;
    if (std::string(t.name) == "ChestTab") options->chestToggle = toggle;
    x += 172.0f;
  }

  GameObject* sections = stretch(*root, "Sections");
  // Both horizontal anchors go to the middle, so the width no longer follows the screen and is set
  // to the fixed column of 1080. The vertical anchors still span the screen, so the sections keep
  // its full height.
  sections->transform().anchorMin = {0.5f, 0};
  sections->transform().anchorMax = {0.5f, 1};
  sections->transform().sizeDelta.x = QUICK_COLUMN;
  // The five sections lie on top of one another and all start hidden. They are filled from
  // elsewhere and reached through these fields, so the names given here serve only for looking
  // them up in the tree.
  options->customizationUI = section(*sections, "Custo");
  options->feedCatUI = section(*sections, "Feed");
  options->chestUI = section(*sections, "Chests");
  options->chestWonUI = section(*sections, "WonChest");
  options->photoUI = section(*sections, "Photo");

  // Settings.
  GameObject* settings = stretch(*sections, "Settings", 50, 50, 340, 60);
  settings->setActive(false);
  options->optionUI = settings;
  GameObject* list = verticalList(*settings, "List", 0, 6);
  options->soundToggle = switchRow(*list, pStyle, "Sound", "sound_on", "menu_sound");
  options->musicToggle = switchRow(*list, pStyle, "Music", "music_on", "menu_music");
  options->blindToggle = switchRow(*list, pStyle, "ColorBlind", "colorblind", "menu_color_blind");
  options->recolorToggle = switchRow(*list, pStyle, "Recolor", "recolor", "menu_recolor");
  // Here all four switches report to Options, sound and music included, whereas on the full
  // options page those two are left to soundAndMusic.
  options->soundToggle->onValueChanged.addListener([ref](bool on) {
    if (Options* o = ref.get()) o->SetSound(on);
  });
  options->musicToggle->onValueChanged.addListener([ref](bool on) {
    if (Options* o = ref.get()) o->SetMusic(on);
  });
  options->blindToggle->onValueChanged.addListener([ref](bool on) {
    if (Options* o = ref.get()) o->SetColorBlind(on);
  });
  options->recolorToggle->onValueChanged.addListener([ref](bool on) {
    if (Options* o = ref.get()) o->SetRecolorOn(on);
  });
  GameObject* buttons = list->createChild("Buttons");
  buttons->transform().sizeDelta = {800, 150};
  Button* home = pillButton(*buttons, pStyle, "HomeButton", {0.5f, 0.5f}, {-205, 0}, {390, 120}, S::CORAL, "menu_home", "home");
  home->onClick.addListener([] {
    // The popup manager has the first say on going home. The direct route to the home screen is
    // taken only when there is no popup manager, so one tap never does both.
    if (PopupManager* p = PopupManager::instance) p->QuitGame();
    else if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->DisplayHome();
  });
  Button* shop = pillButton(*buttons, pStyle, "ShopButton", {0.5f, 0.5f}, {205, 0}, {390, 120}, S::TEAL, "menu_shop", "shop");
  onClickScreens(shop, &ScreensManager::DisplayShopFromQuickMenu);

  // Placed from the centre of the screen, not from its edge, so the button stays with the column
  // on wide screens: 540 - 70 = 470, and with its 96 of width it ends 22 inside the column.
  Button* close = iconButton(*root, pStyle, "CloseButton", {0.5f, 1}, {QUICK_COLUMN / 2 - 70, -190}, 96, "close", S::WHITE);
  close->onClick.addListener([] {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->CloseOption();
  });
  return options;
}

// ---------------------------------------------------------------- popup

PopupManager* buildPopup(GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* managerObject = pCanvas.createChild("PopupManager");
  // Switched off before the component is added and on again at the end of the function, so the
  // popup manager wakes with its background and its popup already set.
  managerObject->setActive(false);
  auto* manager = managerObject->addComponent<PopupManager>();

  // Created before the popup, so it is drawn behind it: black at 35 percent over the whole canvas.
  // It is a separate object, because the screen manager is given it too.
  GameObject* dim = stretch(pCanvas, "PopupBackground");
  image(*dim, nullptr, engine::Color{0, 0, 0, 0.35f});
  dim->setActive(false);
  manager->popupBG = dim;

  GameObject* popup = place(pCanvas, "Popup", {0.5f, 0.5f}, {0, 40}, {940, 1000});
  engine::ui::keepInSafeArea(*popup);
  popup->setActive(false);
  // The popup picture's band is its whole top border, so it keeps its height however tall the
  // popup grows.
  engine::render::SpritePtr withBand;
  // The style's sprite is shared, so the new border and scale go on a copy. Without a popup
  // picture withBand stays null and is passed on as null both to the image and to the fitter.
  if (pStyle.popup) {
    withBand = std::make_shared<engine::render::Sprite>(*pStyle.popup);
    withBand->border = {128, 128, 128, 200};
    withBand->pixelsPerUnit = 200.0f;
  }
  image(*popup, withBand, S::WHITE, true);
  auto* info = popup->addComponent<PopupInfo>();
  auto* fit = popup->addComponent<PopupFit>();
  // The fitter needs three things: the popup's parts, the two backings it can use, and the panels
  // with their height functions, which are added further down as the panels are made.
  fit->info = info;
  fit->withBand = withBand;
  fit->plain = pStyle.panel;
  manager->popupInfo = info;
  // The cat waits beside the popup, above its top-left corner (below it when the popup is the
  // short one at the top).
  info->catSpot = CatSpot::make(*popup, {0, 1}, {150, 105}, 190);
  // The dialogue's title, in the popup's top band.
  GameObject* message = place(*popup, "Message", {0.5f, 1}, {0, -22}, {820, 136}, {0.5f, 1});
  info->messageText = plainText(*message, "", S::HEADING_SIZE, S::INK, TextAnchor::MiddleCenter, true);
  // Titles range from a single word to a full sentence, so the text shrinks from the heading size
  // down to 30 to stay within the band of 820 by 136.
  info->messageText->bestFit = true;
  info->messageText->bestFitMinSize = 30;
  info->messageText->bestFitMaxSize = S::HEADING_SIZE;

  // The panels share one area that begins 340 under the popup's top and stops 210 above its
  // bottom. The buttons are centred at 110 and are 130 high, so they reach 175 and leave 35 free
  // below the panels.
  GameObject* panels = stretch(*popup, "Panels", 60, 60, 340, 210);
  fit->panels = panels;
  // Makes a height function for one text. It measures when it is called, not now, so a text that
  // was changed or translated since is given its real height. A text that wraps to 180 asks for
  // 200, with 20 as breathing room, and a missing text asks for 0.
  auto textHeight = [](Text* pText) {
    return [pText](float pWidth) { return pText != nullptr ? pText->wrappedSize(pWidth).y + 20.0f : 0.0f; };
  };
  // All panels are made here, hidden and filling the same area. With a key the panel gets a
  // translated text; with null it stays empty, either for code below to fill or for another
  // builder, as the won chest is.
  auto panelWithText = [&](const char* name, const char* key) {
    GameObject* p = stretch(*panels, name);
    if (key != nullptr) {
      GameObject* t = stretch(*p, "Text");
      keyText(*t, key, S::BODY_SIZE, S::INK);
    }
    p->setActive(false);
    return p;
  };
  // Under the title ("connexion_show"), what an account brings.
  info->connexionPanel = panelWithText("ConnexionPanel", "connexion_why");
  info->connexionModule = panelWithText("ConnexionModule", nullptr);
  info->registrationModule = panelWithText("RegistrationModule", nullptr);
  info->resetModule = panelWithText("ResetModule", nullptr);
  info->chestWonUI = panelWithText("ChestWon", nullptr);
  info->teamPanel = panelWithText("TeamPanel", "menu_team_text");
  // The text is found by the name panelWithText() gave it, so that name must stay "Text" for the
  // team panel to be measured.
  if (GameObject* t = info->teamPanel->find("Text")) fit->panelHeights.emplace_back(info->teamPanel, textHeight(t->getComponent<Text>()));
  info->supportPanel = panelWithText("SupportPanel", nullptr);
  // A fixed height, because the contents have fixed sizes too: a text of 170 at the top and a
  // button of 120 near the bottom. The width passed in has no influence on it.
  fit->panelHeights.emplace_back(info->supportPanel, [](float) { return 360.0f; });
  fit->panelHeights.emplace_back(info->chestWonUI, [](float) { return 460.0f; });
  {
    GameObject* t = place(*info->supportPanel, "Text", {0.5f, 1}, {0, 0}, {820, 170}, {0.5f, 1});
    keyText(*t, "menu_support_text", S::BODY_SIZE, S::INK);
    Button* mail = pillButton(*info->supportPanel, pStyle, "MailButton", {0.5f, 0}, {0, 50}, {520, 120}, S::TEAL,
                              "menu_write_to_us", "mail");
    mail->onClick.addListener([] { MenuLinks::open(MenuLinks::SUPPORT_MAIL); });
  }
  // Two names that are easily mixed up: labelText is the panel that is shown or hidden, and
  // labelTextContent is the text inside it that is written to.
  info->labelText = panelWithText("LabelPanel", nullptr);
  {
    GameObject* t = stretch(*info->labelText, "Content");
    info->labelTextContent = plainText(*t, "", S::BODY_SIZE, S::INK, TextAnchor::MiddleCenter);
    fit->panelHeights.emplace_back(info->labelText, textHeight(info->labelTextContent));
  }
  info->pauseModule = panelWithText("PauseModule", nullptr);
  {
    GameObject* list = verticalList(*info->pauseModule, "List", 0, 2);
    list->transform().sizeDelta = {-60, -20};
    // The height is asked of the row layout itself, so adding or removing a switch needs no new
    // number here. The 60 taken off the width matches the list's sizeDelta just above: in a panel
    // 820 wide the rows are measured at 760. If the layout is missing, the default height is used.
    fit->panelHeights.emplace_back(info->pauseModule, [list](float pWidth) {
      const auto* rows = list->getComponent<engine::ui::VerticalLayoutGroup>();
      return rows != nullptr ? rows->preferredSize({pWidth - 60, 0}).y + 10.0f : PopupFit::DEFAULT_PANEL_HEIGHT;
    });
    info->soundToggle = switchRow(*list, pStyle, "Sound", "sound_on", "menu_sound", 96);
    info->musicToggle = switchRow(*list, pStyle, "Music", "music_on", "menu_music", 96);
    info->blindToggle = switchRow(*list, pStyle, "ColorBlind", "colorblind", "menu_color_blind", 96);
    // In the pause popup the switches call the sound and colour settings directly and do not pass
    // through an Options component as the quick panel's do.
    info->soundToggle->onValueChanged.addListener([](bool on) { SoundSwitches::SetSound(on); });
    info->musicToggle->onValueChanged.addListener([](bool on) { SoundSwitches::SetMusic(on); });
    info->blindToggle->onValueChanged.addListener([](bool on) { SetColorBlindDisplay(on); });
    GameObject* row = list->createChild("Buttons");
    row->transform().sizeDelta = {800, 130};
    // The two buttons go through the popup's own QuitGame() and RestartGame() and hold the popup
    // by a Ref, which is tested at each tap.
    engine::Ref<PopupInfo> infoRef(info);
    Button* home = pillButton(*row, pStyle, "HomeButton", {0.5f, 0.5f}, {-200, 0}, {380, 116}, S::CORAL, "menu_home", "home");
    home->onClick.addListener([infoRef] {
      if (PopupInfo* i = infoRef.get()) i->QuitGame();
    });
    Button* restart = pillButton(*row, pStyle, "RestartButton", {0.5f, 0.5f}, {200, 0}, {380, 116}, S::TANGERINE,
                                 "menu_restart", "restart");
    restart->onClick.addListener([infoRef] {
      if (PopupInfo* i = infoRef.get()) i->RestartGame();
    });
  }

  info->buttonOk = pillButton(*popup, pStyle, "OkButton", {0.5f, 0}, {0, 110}, {300, 130}, S::LEAF, "menu_ok", "check");
  info->buttonNo = pillButton(*popup, pStyle, "NoButton", {0.5f, 0}, {0, 110}, {300, 130}, S::RED, "menu_no", "close");
  info->buttonCancel = pillButton(*popup, pStyle, "CancelButton", {0.5f, 0}, {0, 110}, {300, 130}, S::MUTED,
                                  "menu_cancel", "back");
  // Two buttons shown together sit side by side: OK at the right, No / Cancel at the left.
  info->buttonOk->gameObject().transform().anchoredPosition.x = 170;
  info->buttonNo->gameObject().transform().anchoredPosition.x = -170;
  info->buttonCancel->gameObject().transform().anchoredPosition.x = -170;
  // All three begin hidden, so each dialogue has to show the ones it needs.
  for (Button* b : {info->buttonOk, info->buttonNo, info->buttonCancel}) b->gameObject().setActive(false);
  // From its first lateUpdate() this component decides the horizontal places. Two visible buttons
  // get the same 170 to either side as set above, but a lone one is moved to the middle. A
  // position written to a visible button elsewhere lasts only until the end of the frame.
  popup->addComponent<PopupButtonRow>()->info = info;
  // The last step, once every field of the manager and of the popup has been set; something added
  // after this line would be missing when the manager wakes.
  managerObject->setActive(true);
  return manager;
}

// ---------------------------------------------------------------- small pieces

GameObject* buildBackButton(GameObject& pCanvas, const SceneStyle& pStyle) {
  // Centred 265 above the bottom edge and 96 high, the button starts at 217 and so clears the
  // bottom bar, which is 180 high.
  Button* b = iconButton(pCanvas, pStyle, "BackButton", {0, 0}, {80, 265}, 96, "back", S::WHITE);
  engine::ui::keepInSafeArea(b->gameObject());
  b->gameObject().transform().pivot = {0.5f, 0.5f};
  onClickScreens(b, &ScreensManager::Back);
  b->gameObject().setActive(false);
  return &b->gameObject();
}

// Lies over the canvas fully transparent and does not take touches, so it can stay active all the
// time. The image is returned, not the object, since it is the colour that gets changed.
Image* buildFade(GameObject& pCanvas) {
  GameObject* fade = stretch(pCanvas, "Fade");
  Image* i = image(*fade, nullptr, engine::Color{0, 0, 0, 0});
  i->raycastTarget = false;
  return i;
}

// The reverse of the fade: just as invisible, but it does take touches, so the interface is
// blocked for as long as the object is active. It therefore starts inactive, and whoever switches
// it on has to switch it off again.
GameObject* buildInputMask(GameObject& pCanvas) {
  GameObject* mask = stretch(pCanvas, "InputMask");
  image(*mask, nullptr, engine::Color{0, 0, 0, 0});
  mask->setActive(false);
  return mask;
}

// ---------------------------------------------------------------- interim level list

namespace {

class InterimLevelList : public engine::Component, public ILevelSelectionScreen {
 public:
  // Set by the builder after the component is added; rebuild() does nothing as long as it is null.
  GameObject* content = nullptr;
  const SceneStyle* style = nullptr;
  // A copy and not a reference, because tiles are still made long after the builder has returned,
  // when the caller's style may be gone.
  SceneStyle styleCopy;
  PaintingsSO* catalogue = nullptr;
  // Stored just to be given back through firstPaintingIndex(); rebuild() does not use it, so the
  // list starts at the first painting whatever its value.
  int firstIndex = 1;

  // Only the catalogue and the first index are used; the three unnamed values are ignored. The
  // tiles are remade at once, even when the screen is hidden.
  void Init(PaintingsSO* pCatalogue, int pFirstPaintingIndex, int, bool, int) override {
    catalogue = pCatalogue;
    firstIndex = pFirstPaintingIndex;
    rebuild();
  }
  int firstPaintingIndex() const override { return firstIndex; }
  void setFirstPaintingIndex(int pIndex) override { firstIndex = pIndex; }
  // A tap on a tile starts its level straight away, so there is no selected state to report and
  // deselectLevel() has nothing to do.
  bool hasSelectedLevel() const override { return false; }
  void deselectLevel() override {}
  // No painting is animated here; what remains of the reveal is paying out the sardines waiting in
  // the profile.
  void RevealPainting(const PaintingStructClass*, int) override {
    PlayerInfo* player = profile();
    if (player == nullptr || player->sardineToAddTmp <= 0) return;
    const int sardines = player->sardineToAddTmp;
    // The waiting amount is cleared before it is paid. With 30 waiting, the field drops to 0 and
    // then 30 is added; a second call, even one made while the first is still paying, finds 0 and
    // returns.
    player->sardineToAddTmp = 0;
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->addSardine(sardines);
  }

 protected:
  // Without an Init() the list falls back to the basic paintings, if the save manager has its
  // local data. The tiles are remade each time the screen is enabled, so levels finished since the
  // last visit show their picture.
  void onEnable() override {
    if (catalogue == nullptr) {
      SaveManager* manager = SaveManager::Instance();
      if (manager != nullptr && manager->localInfo) catalogue = manager->localInfo->basicPaintingSo.get();
    }
    rebuild();
  }

 private:
  void rebuild() {
    if (content == nullptr) return;
    // Each tile is detached before it is destroyed, so the number of children drops at once,
    // whenever the destruction itself takes effect. The loop relies on that to end, and the grid
    // does not lay out old tiles among the new ones.
    while (content->childCount() > 0) {
      GameObject* c = content->child(0);
      c->setParent(nullptr);
      c->destroy();
    }
    if (catalogue == nullptr) return;
    // The limit of 60 counts paintings, not tiles: a painting made of several levels gives one
    // tile for each of them.
    const int shown = std::min(catalogue->GetNumberOfPainting(), 60);
    for (int p = 0; p < shown; ++p) {
      const PaintingStructClass& painting = catalogue->listOfPainting[static_cast<std::size_t>(p)];
      for (int l = 0; l < static_cast<int>(painting.levelsStruct.size()); ++l) {
        const LevelStructClass& level = painting.levelsStruct[static_cast<std::size_t>(l)];
        // Level ids count from 1 and the finished levels from 0, so the level with id 1 is looked
        // up at 0.
        const bool done = catalogue->hasFinishThisLevel(level.id - 1);
        GameObject* tile = content->createChild("Level_" + std::to_string(painting.id) + "_" + std::to_string(l));
        image(*tile, styleCopy.tile, done ? S::MINT : S::WHITE, true);
        GameObject* pic = stretch(*tile, "Picture", 26, 26, 26, 26);
        // An unfinished level gets no picture and a transparent colour, since an image with no
        // sprite would otherwise be drawn as a plain block. Its tile shows the painting's place in
        // the list instead, the same number on all the tiles of one painting.
        Image* picture = image(*pic, done ? makeLevelPicture(level, {}) : nullptr, done ? S::WHITE : engine::Color{0, 0, 0, 0});
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        if (!done) {
          GameObject* number = stretch(*tile, "Number");
          plainText(*number, std::to_string(p + 1), S::HEADING_SIZE, S::INK, TextAnchor::MiddleCenter, true);
        }
        auto* button = tile->addComponent<Button>();
        // The listener keeps its own copy of the painting, so a tap still works if the catalogue's
        // list is changed or moved after the tiles were made. This costs one copy per tile.
        PaintingStructClass copy = painting;
        button->onClick.addListener([copy, l] {
          if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->LaunchLevel(copy, l, 0.15f, false);
        });
      }
    }
  }
};

}  // namespace

// The root has the same name as the one from buildLevelSelectionScreen(), so a canvas should hold
// one or the other; a search by name could not tell them apart.
GameObject* buildInterimLevelList(GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* root = screenRoot(pCanvas, "LevelSelection");
  GameObject* area = stretch(*root, "Area", 30, 30, 190, 200);
  GameObject* panel = headedPanel(*area, pStyle, "Panel", {0, 0}, {1020, 1500}, "menu_levels");
  // The panel follows its area from here on and the height of 1500 no longer counts, while the
  // heading keeps the width taken from 1020.
  panel->transform().stretchToParent();
  GameObject* view = stretch(*panel, "Viewport", 40, 40, 130, 40);
  view->addComponent<engine::ui::RectMask>();
  image(*view, nullptr, engine::Color{1, 1, 1, 0});
  GameObject* content = view->createChild("Content");
  engine::RectTransform& ct = content->transform();
  // The content is pinned to the top edge across the full width with its pivot there, so new rows
  // extend it downwards and the first row stays at the top.
  ct.anchorMin = {0, 1};
  ct.anchorMax = {1, 1};
  ct.pivot = {0.5f, 1};
  ct.sizeDelta = {0, 0};
  auto* grid = content->addComponent<engine::ui::GridLayoutGroup>();
  // Four columns of 206 with three gaps of 20 and a padding of 10 at each side come to 904. On a
  // canvas 1080 wide the view has 1080 - 60 - 80 = 940, so there is no room for a fifth column at
  // this size.
  grid->cellSize = {206, 206};
  grid->spacing = {20, 20};
  grid->padding = {10, 10, 10, 10};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = TextAnchor::UpperCenter;
  content->addComponent<engine::ui::ContentSizeFitter>();
  auto* scroll = view->addComponent<engine::ui::ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->horizontal = false;
  auto* list = root->addComponent<InterimLevelList>();
  list->content = content;
  list->styleCopy = pStyle;
  return root;
}

}  // namespace game
