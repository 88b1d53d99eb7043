// The statistics screen's figure cards and item detail panel, and the leaderboard screen's rows,
// paging buttons and notices.
#include "game/scene/StatisticsScreen.h"
#include "game/scene/SelectionWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatSpot.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/Statistics.h"

namespace game {

namespace {

using selection_ui::iconButton;
using selection_ui::label;
using selection_ui::picture;

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr EColor INK = EColor::fromHex(0x4B3A3A);
// INK's brown at 80% opacity (0x4B is about 0.29 of 255, 0x3A about 0.23), so captions look
// lighter than the values beside them. A change to INK has to be repeated here by hand.
constexpr EColor MUTED = EColor(0.29f, 0.23f, 0.23f, 0.8f);
constexpr EColor CORAL = EColor::fromHex(0xFF7A6B);
constexpr EColor SKY = EColor::fromHex(0x6EC6FF);
constexpr EColor MINT = EColor::fromHex(0x7FD6B0);
constexpr EColor SUN = EColor::fromHex(0xFFD166);
constexpr EColor LAVENDER = EColor::fromHex(0xB59CF5);
// Measured from the top edge, so negative is downwards. The title, back button and cat share this
// line, and the leaderboard derives its week (-400) and status (-470) lines from it. The cards
// below use fixed positions and don't follow a change: the statistics header starts at -420, the
// leaderboard's board at -560.
constexpr float TITLE_Y = -320.0f;

// The text follows the chosen language, switched at any time.
void localize(ui::Text* pText, const char* pKey) {
  auto* localized = pText->gameObject().addComponent<LocalizedText>();
  localized->key = pKey;
  localized->target = pText;
  // Labels are created empty, so this call gives the text its first wording. Key and target have
  // to be set before it.
  localized->refresh();
}



GameObject* card(GameObject& pParent, const std::string& pName, Vec2 pPos, Vec2 pSize, const SelectionArt& pArt) {
  // Anchor and pivot are both top centre, so pPos.y is the card's top edge and the card grows
  // downwards. The header at -420 with a height of 420 ends at -840, which leaves 40 units before
  // the figure card at -880.
  GameObject* o = ui::createRect(pParent, pName, {0.5f, 1.0f}, pPos, pSize, {0.5f, 1.0f});
  ui::addImage(*o, pArt.sprite("sprites/ui/widgets/panel.png", 96, 220), EColor::white(), ui::Image::Type::Sliced)->raycastTarget =
      false;
  return o;
}

// One figure: an icon on a tinted disc, its caption and its value; returns the value text.
ui::Text* figure(GameObject& pParent, const std::string& pName, const SelectionArt& pArt, const char* pIcon, EColor pTint,
                 const char* pCaptionKey) {
  // No position is given: the parent's layout group places the figure, so a parent without one
  // would pile its figures up in one spot. The size matches the grid's cells, and two of them with
  // a gap of 20 fill the header's 860-unit row exactly.
  GameObject* o = pParent.createChild(pName);
  o->transform().sizeDelta = {420, 130};
  // The disc spans 4 to 108 units from the left edge. The texts start at 124 and are 290 wide,
  // ending at 414 of the 420 available.
  GameObject* disc = ui::createRect(*o, "Disc", {0.0f, 0.5f}, {56, 0}, {104, 104});
  ui::addImage(*disc, pArt.sprite("sprites/ui/widgets/button_round.png"), pTint)->raycastTarget = false;
  picture(*disc, "Icon", {0.5f, 0.5f}, {0, 0}, {66, 66}, pArt.sprite(pIcon));
  ui::Text* caption = label(*o, "Caption", {0.0f, 0.5f}, {124, 26}, {290, 44}, 32, MUTED, ui::TextAnchor::MiddleLeft, false, {0.0f, 0.5f});
  localize(caption, pCaptionKey);
  return label(*o, "Value", {0.0f, 0.5f}, {124, -22}, {290, 60}, 48, INK, ui::TextAnchor::MiddleLeft, true, {0.0f, 0.5f});
}

}  // namespace

// The details and leaderboard buttons' centre from the top: under the figure card (its top at
// 880, 640 tall), above the bottom bar of a 1920-high screen.
constexpr float BUTTONS_Y = -1620.0f;

engine::GameObject* buildStatisticsScreen(GameObject& pCanvas, const SelectionArt& pArt) {
  GameObject* root = ui::createStretched(pCanvas, "Statistics");
  ui::keepInSafeArea(*root);
  // Hidden before StatScreen is added, so the component isn't active while its fields are still
  // being filled. The screen is returned in this state, and showing it is left to others.
  root->setActive(false);
  auto* stats = root->addComponent<StatScreen>();
  localize(label(*root, "Title", {0.5f, 1.0f}, {0, TITLE_Y}, {760, 100}, 68, INK, ui::TextAnchor::MiddleCenter, true), "stat_title");
  CatSpot::make(*root, {1.0f, 1.0f}, {-115, TITLE_Y}, 180);
  ui::Button* back = iconButton(*root, "Back", {0.0f, 1.0f}, {110, TITLE_Y}, 110, pArt, "sprites/ui/icons/back.png", CORAL);
  // Leaving the screen goes through the selection hooks, not through StatScreen, which handles
  // just the switch between summary and details.
  back->onClick.addListener([] { LevelSelectionHooks::get().quitstatMenu(); });

  // Header: achievements with their bar, stars and play time.
  GameObject* header = card(*root, "Header", {0, -420}, {940, 420}, pArt);
  stats->header = header;
  // The services wiring looks up "Header" on this screen and "Medal" inside it by name, to lay the
  // achievements button over the card and use the medal's image as its target graphic. Renaming
  // either object breaks that link without a compile error.
  GameObject* medal = ui::createRect(*header, "Medal", {0.0f, 1.0f}, {110, -110}, {130, 130});
  ui::addImage(*medal, pArt.sprite("sprites/ui/widgets/button_round.png"), SUN)->raycastTarget = false;
  picture(*medal, "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84}, pArt.sprite("sprites/ui/icons/trophy.png"));
  localize(label(*header, "AchievementsCaption", {0.0f, 1.0f}, {200, -80}, {500, 50}, 34, MUTED, ui::TextAnchor::MiddleLeft, false, {0.0f, 0.5f}), "stat_achievements");
  stats->nbAchievementCompleted =
      label(*header, "Achievements", {1.0f, 1.0f}, {-60, -80}, {220, 60}, 50, INK, ui::TextAnchor::MiddleRight, true, {1.0f, 0.5f});
  // With its left-hand pivot the bar runs from 200 to 880 across the 940-unit card, so it ends
  // level with the count above, which is inset 60 from the right.
  GameObject* bar = ui::createRect(*header, "AchievementBar", {0.0f, 1.0f}, {200, -140}, {680, 44}, {0.0f, 0.5f});
  ui::addImage(*bar, pArt.sprite("sprites/ui/widgets/progress_bg.png", 40, 200), EColor::white(), ui::Image::Type::Sliced)->raycastTarget =
      false;
  GameObject* fill = ui::createStretched(*bar, "Fill");
  // A filled image shows progress by drawing part of itself, so the rect stays stretched over the
  // whole bar at any value.
  stats->AchievementSlider = ui::addImage(*fill, pArt.sprite("sprites/ui/widgets/progress_fill.png", 40, 200), SUN, ui::Image::Type::Filled);
  GameObject* pair = ui::createRect(*header, "Figures", {0.5f, 0.0f}, {0, 40}, {860, 150}, {0.5f, 0.0f});
  auto* pairRow = pair->addComponent<ui::HorizontalLayoutGroup>();
  pairRow->spacing = 20;
  pairRow->childAlignment = ui::TextAnchor::MiddleCenter;
  stats->starsCollected = figure(*pair, "Stars", pArt, "sprites/ui/icons/star.png", SUN, "stat_stars");
  stats->playTime = figure(*pair, "PlayTime", pArt, "sprites/ui/icons/timer.png", SKY, "stat_play_time");

  // Footer: items, coins and bonuses, the week and the rank.
  // The footer holds the figure card and the buttons to the details and the leaderboard.
  GameObject* footer = ui::createStretched(*root, "Footer");
  stats->footer = footer;
  GameObject* figures = card(*footer, "Figures", {0, -880}, {940, 640}, pArt);
  GameObject* grid = ui::createStretched(*figures, "Grid");
  // On a stretched rect sizeDelta is added to the parent's size, so -60 means 30 units off each
  // side: 880 by 580 remain. Two columns take 420 + 20 + 420 = 860, and four rows take 4 * 130 + 3
  // * 20 = 580. The eight figures fill the height exactly, so another row needs a taller card.
  grid->transform().sizeDelta = {-60, -60};
  auto* layout = grid->addComponent<ui::GridLayoutGroup>();
  layout->cellSize = {420, 130};
  layout->spacing = {20, 20};
  layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 2;
  layout->childAlignment = ui::TextAnchor::UpperCenter;
  stats->totalItemsOwned = figure(*grid, "Items", pArt, "sprites/ui/icons/wardrobe.png", LAVENDER, "stat_items");
  stats->collectionValue = figure(*grid, "Collection", pArt, "sprites/ui/icons/premium.png", SUN, "stat_collection_value");
  stats->coinsCollected = figure(*grid, "CoinsEarned", pArt, "sprites/ui/icons/coin.png", SUN, "stat_coins_earned");
  stats->tileCoins = figure(*grid, "TileCoins", pArt, "sprites/ui/icons/coin_hint.png", MINT, "stat_tile_coins");
  stats->magicTiles = figure(*grid, "MagicTiles", pArt, "sprites/ui/icons/magic_brush.png", LAVENDER, "stat_magic_tiles");
  stats->FishsCollected = figure(*grid, "Fish", pArt, "sprites/ui/icons/fish.png", SKY, "stat_fish");
  stats->week_number = figure(*grid, "Week", pArt, "sprites/ui/icons/calendar.png", CORAL, "stat_previous_week");
  stats->myScore = figure(*grid, "Rank", pArt, "sprites/ui/icons/leaderboard.png", MINT, "stat_rank");
  // figure() returns the value text, whose parent is the whole cell. Keeping the cell lets
  // StatScreen act on the icon, caption and number together.
  stats->rankFigure = stats->myScore->gameObject().parent();

  // Right under the figure card (on a tall phone they stood far below it, over an empty band).
  ui::Button* detailsButton = iconButton(*footer, "DetailsButton", {0.5f, 1.0f}, {-110, BUTTONS_Y}, 150, pArt, "sprites/ui/icons/info.png", SKY);
  engine::Ref<StatScreen> ref(stats);
  // The listener holds a reference and checks it on each press, so a press after the component is
  // gone does nothing.
  detailsButton->onClick.addListener([ref] {
    if (StatScreen* s = ref.get()) s->detailOfItemOwned();
  });
  ui::Button* boards = iconButton(*footer, "LeaderboardButton", {0.5f, 1.0f}, {110, BUTTONS_Y}, 150, pArt, "sprites/ui/icons/leaderboard.png", MINT);
  boards->onClick.addListener([] { LevelSelectionHooks::get().DisplayScoreMenu(); });

  // Details: owned epic items and owned items of each kind.
  GameObject* details = card(*root, "Details", {0, -420}, {940, 1250}, pArt);
  stats->details = details;
  localize(label(*details, "EpicCaption", {1.0f, 1.0f}, {-300, -70}, {200, 50}, 34, MUTED, ui::TextAnchor::MiddleCenter, true), "stat_epic");
  localize(label(*details, "TotalCaption", {1.0f, 1.0f}, {-100, -70}, {200, 50}, 34, MUTED, ui::TextAnchor::MiddleCenter, true), "stat_total");
  // The three arrays run in parallel, and the index is also the slot in itemDetails. A kind has to
  // be moved in all of them together, and a new order changes which panel StatScreen finds in each
  // slot.
  const char* kindKeys[5] = {"stat_cats", "stat_hats", "stat_collars", "stat_boxes", "stat_themes"};
  const char* kindIcons[5] = {"sprites/ui/icons/cat.png", "sprites/ui/icons/wardrobe.png", "sprites/ui/icons/heart.png",
                              "sprites/ui/icons/gallery.png", "sprites/ui/icons/theme.png"};
  const EColor kindTints[5] = {CORAL, LAVENDER, SKY, SUN, MINT};
  for (int k = 0; k < 5; ++k) {
    // Row centres go from -170 for k = 0 to -890 for k = 4, with 30 units between the 150-unit
    // rows. The last row ends at -965, and the back button's top is at -1085, so a sixth row would
    // run into the button.
    GameObject* row = ui::createRect(*details, kindKeys[k], {0.5f, 1.0f}, {0, -170 - 180.0f * k}, {860, 150});
    ui::addImage(*row, pArt.sprite("sprites/ui/widgets/tile.png", 100, 300), EColor(1, 0.97f, 0.93f, 1), ui::Image::Type::Sliced)
        ->raycastTarget = false;
    GameObject* disc = ui::createRect(*row, "Disc", {0.0f, 0.5f}, {75, 0}, {104, 104});
    ui::addImage(*disc, pArt.sprite("sprites/ui/widgets/button_round.png"), kindTints[k])->raycastTarget = false;
    picture(*disc, "Icon", {0.5f, 0.5f}, {0, 0}, {66, 66}, pArt.sprite(kindIcons[k]));
    auto* panel = row->addComponent<DetailedStatPanel>();
    // The same key names the row object, identifies the section and selects the translated title.
    panel->sectionName = kindKeys[k];
    panel->title = label(*row, "Title", {0.0f, 0.5f}, {150, 0}, {300, 60}, 44, INK, ui::TextAnchor::MiddleLeft, true, {0.0f, 0.5f});
    localize(panel->title.get(), kindKeys[k]);
    panel->epic = label(*row, "Epic", {1.0f, 0.5f}, {-270, 0}, {200, 60}, 46, LAVENDER, ui::TextAnchor::MiddleCenter, true);
    panel->total = label(*row, "Total", {1.0f, 0.5f}, {-70, 0}, {200, 60}, 46, INK, ui::TextAnchor::MiddleCenter, true);
    stats->itemDetails[static_cast<std::size_t>(k)] = panel;
  }
  ui::Button* backToSummary = iconButton(*details, "BackToSummary", {0.5f, 0.0f}, {0, 100}, 130, pArt, "sprites/ui/icons/back.png", CORAL);
  backToSummary->onClick.addListener([ref] {
    if (StatScreen* s = ref.get()) s->returnToBaseStats();
  });
  // Hidden only after it is complete, so the screen first opens on the summary.
  details->setActive(false);
  return root;
}

engine::GameObject* buildLeaderboardScreen(GameObject& pCanvas, const SelectionArt& pArt) {
  GameObject* root = ui::createStretched(pCanvas, "Leaderboard");
  ui::keepInSafeArea(*root);
  // The rows are made on first wake through makeRow, which is assigned much further down. The root
  // therefore has to be inactive before GalleryScore is added, and stay so until the function
  // returns.
  root->setActive(false);
  auto* scores = root->addComponent<GalleryScore>();
  // Unlike the statistics title, this one gets no LocalizedText: it stays empty and is handed to
  // GalleryScore, as are the week and status lines.
  scores->typeOfBoardText = label(*root, "Title", {0.5f, 1.0f}, {0, TITLE_Y}, {760, 100}, 64, INK, ui::TextAnchor::MiddleCenter, true);
  ui::Button* back = iconButton(*root, "Back", {0.0f, 1.0f}, {110, TITLE_Y}, 110, pArt, "sprites/ui/icons/back.png", CORAL);
  back->onClick.addListener([] { LevelSelectionHooks::get().quitScoreMenu(); });
  scores->weektext = label(*root, "Week", {0.5f, 1.0f}, {0, TITLE_Y - 80}, {600, 56}, 40, MUTED, ui::TextAnchor::MiddleCenter, false);
  scores->statusText = label(*root, "Status", {0.5f, 1.0f}, {0, TITLE_Y - 150}, {900, 56}, 36, CORAL, ui::TextAnchor::MiddleCenter, true);

  GameObject* board = card(*root, "Board", {0, -560}, {940, 1000}, pArt);
  // Both boards get the same area and layout, and differ in name, in the fields they fill and in
  // the friends' board starting hidden.
  for (int pass = 0; pass < 2; ++pass) {
    GameObject* rows = ui::createStretched(*board, pass == 0 ? "Standard" : "Friends");
    // This leaves 880 by 940 units. Rows are 136 tall with gaps of 18, so six take 906 and fit,
    // while a seventh would need 1060.
    rows->transform().sizeDelta = {-60, -60};
    auto* column = rows->addComponent<ui::VerticalLayoutGroup>();
    column->spacing = 18;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    if (pass == 0) {
      // One object fills both fields, so hiding stdUI also hides the rows placed under scoreBoard.
      // The friends' pair works the same way.
      scores->scoreBoard = rows;
      scores->stdUI = rows;
    } else {
      scores->facebookScoreBoard = rows;
      scores->fbUI = rows;
      rows->setActive(false);
    }
  }
  // The sentence is a child of the card and not of a column, so no layout group moves it and
  // hiding either board leaves it unaffected.
  scores->unrankedSentence = label(*board, "Unranked", {0.5f, 0.5f}, {0, 0}, {800, 70}, 44, MUTED, ui::TextAnchor::MiddleCenter, true);
  scores->unrankedSentence->gameObject().setActive(false);
  // The rows are made when the screen first wakes, so the lambda keeps its own copy of the art.
  scores->makeRow = [art = pArt](GameObject& pBoard, int pIndex) -> scoreElement* {
    // The index goes into the object's name and nothing else; the column's layout group decides
    // where the row stands. The texts are returned empty.
    GameObject* row = pBoard.createChild("Row" + std::to_string(pIndex));
    row->transform().sizeDelta = {860, 136};
    ui::addImage(*row, art.sprite("sprites/ui/widgets/tile.png", 100, 300), EColor(1, 0.97f, 0.93f, 1), ui::Image::Type::Sliced)
        ->raycastTarget = false;
    auto* element = row->addComponent<scoreElement>();
    // Siblings draw in the order they are made, so the marker covers the row's tile but stays
    // behind the disc, the name and the score. Creating it later would hide them.
    GameObject* marker = ui::createStretched(*row, "PlayerMarker");
    ui::addImage(*marker, art.sprite("sprites/ui/widgets/player_marker.png", 90, 300), EColor::white(), ui::Image::Type::Sliced)
        ->raycastTarget = false;
    element->playerImage = marker;
    GameObject* disc = ui::createRect(*row, "Theme", {0.0f, 0.5f}, {80, 0}, {100, 100});
    element->themeImage = ui::addImage(*disc, art.sprite("sprites/ui/widgets/button_round.png"), CORAL);
    element->themeImage->raycastTarget = false;
    element->imageGo = disc;
    // The grade is a child of the disc, so hiding imageGo hides the grade as well.
    element->grade = label(*disc, "Grade", {0.5f, 0.5f}, {0, 0}, {90, 60}, 40, EColor::white(), ui::TextAnchor::MiddleCenter, true);
    element->name = label(*row, "Name", {0.0f, 0.5f}, {160, 0}, {440, 60}, 44, INK, ui::TextAnchor::MiddleLeft, true, {0.0f, 0.5f});
    // The score's box reaches from 610 to 810 in the 860-unit row. The name's box ends at 600, so
    // a long name shrinks before it can touch the score.
    element->score = label(*row, "Score", {1.0f, 0.5f}, {-50, 0}, {200, 60}, 44, INK, ui::TextAnchor::MiddleRight, true, {1.0f, 0.5f});
    return element;
  };

  GameObject* stdButtons = ui::createRect(*root, "StandardButtons", {0.5f, 0.0f}, {0, 170}, {700, 150});
  scores->stdUIButtons = stdButtons;
  engine::Ref<GalleryScore> ref(scores);
  scores->leftButton = iconButton(*stdButtons, "Left", {0.0f, 0.5f}, {75, 0}, 140, pArt, "sprites/ui/icons/arrow_left.png", SKY);
  scores->leftButton->onClick.addListener([ref] {
    if (GalleryScore* s = ref.get()) s->turnPageLeft();
  });
  scores->firstButton = iconButton(*stdButtons, "First", {0.5f, 0.5f}, {0, 0}, 140, pArt, "sprites/ui/icons/home.png", SUN);
  scores->firstButton->onClick.addListener([ref] {
    if (GalleryScore* s = ref.get()) s->showFirstRank();
  });
  scores->rightButton = iconButton(*stdButtons, "Right", {1.0f, 0.5f}, {-75, 0}, 140, pArt, "sprites/ui/icons/arrow_right.png", SKY);
  scores->rightButton->onClick.addListener([ref] {
    if (GalleryScore* s = ref.get()) s->turnPageRight();
  });
  // This group sits exactly where the standard buttons are, so just one of the two should be
  // active. Both contain a "Left" and a "Right", which makes the group's name necessary when
  // looking one up.
  GameObject* fbButtons = ui::createRect(*root, "FriendsButtons", {0.5f, 0.0f}, {0, 170}, {700, 150});
  scores->fbUIButtons = fbButtons;
  scores->fbLeftButton = iconButton(*fbButtons, "Left", {0.0f, 0.5f}, {75, 0}, 140, pArt, "sprites/ui/icons/arrow_left.png", SKY);
  scores->fbLeftButton->onClick.addListener([ref] {
    if (GalleryScore* s = ref.get()) s->fbTurnPageLeft();
  });
  scores->fbRightButton = iconButton(*fbButtons, "Right", {1.0f, 0.5f}, {-75, 0}, 140, pArt, "sprites/ui/icons/arrow_right.png", SKY);
  scores->fbRightButton->onClick.addListener([ref] {
    if (GalleryScore* s = ref.get()) s->fbTurnPageRight();
  });
  // Matches the friends' board, which is hidden too: the screen starts on the standard ranking.
  fbButtons->setActive(false);
  scores->leaderBoardButton = iconButton(*root, "Switch", {1.0f, 1.0f}, {-110, TITLE_Y}, 110, pArt, "sprites/ui/icons/friends.png", MINT);
  scores->friendIcon = scores->leaderBoardButton->gameObject().getComponent<ui::Image>();
  scores->leaderBoardButton->onClick.addListener([ref] {
    if (GalleryScore* s = ref.get()) s->InitFBLeaderboard();
  });
  return root;
}

}  // namespace game
