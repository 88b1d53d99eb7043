// Every atlas state and its way there. Screens are opened the way the menus open them (the
// screen manager's and popup manager's own entries, taps on the play screen's buttons, the
// solution painted cell by cell), after the launch screen was tapped like a player does.
#include "gridora_atlas_states.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "gridora_atlas_session.h"
#include "game/screens/LevelSelection.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/LevelSize.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"

namespace gridora_app {

using namespace game;

namespace {

using Why = std::string;

// Searches depth first, a parent before its children, and returns the first active object of that
// name. An inactive namesake is passed over and the search goes on behind it.
engine::GameObject* findNamed(engine::GameObject& pRoot, const std::string& pName) {
  if (pRoot.name() == pName && pRoot.activeInHierarchy()) return &pRoot;
  for (int i = 0; i < pRoot.childCount(); ++i)
    if (engine::GameObject* o = findNamed(*pRoot.child(i), pName)) return o;
  return nullptr;
}

// Always returns false, so a way there can end with "shown || fail(...)" and record its reason in
// the same expression.
bool fail(Why& pWhy, const char* pReason) {
  pWhy = pReason;
  return false;
}

// The launch screen tapped: the title menu.
bool toTitle(AtlasSession& s, Why& pWhy) {
  // The launch screen gets half a second to come up before the tap. This works only for a profile
  // past the tutorial: on a first start the same tap is expected to lead to the play screen, and
  // the check for the title would fail.
  s.seconds(0.5);
  s.tap("Canvas/LaunchScreen", 1.0);
  return s.shown("Canvas/TitleScreen") != nullptr || fail(pWhy, "the title menu did not open");
}

// Both helpers dereference the scene's manager directly, so they need a session whose scene was
// built with its managers.
ScreensManager& screens(AtlasSession& s) { return *s.scene().screens; }
PopupManager& popups(AtlasSession& s) { return *s.scene().popups; }

// Opens the title, then runs a screen manager entry and lets its transition end.
std::function<bool(AtlasSession&, Why&)> fromTitle(std::function<void(AtlasSession&)> pOpen, double pThen = 1.5) {
  // The opener is moved into the closure because the returned function is stored in the state
  // table and runs long after this call. Only the title is checked; whatever the opener shows is
  // not, so a state that needs proof of arrival has to bring its own function.
  return [pOpen = std::move(pOpen), pThen](AtlasSession& s, Why& pWhy) {
    if (!toTitle(s, pWhy)) return false;
    pOpen(s);
    s.seconds(pThen);
    return true;
  };
}

// The pointer is borrowed from the profile's local info and is valid only as long as the session.
// It is null without a save, without local info or when the group has no catalogue.
PaintingsSO* catalogue(AtlasSession& s, PAINTING_GROUP pGroup) {
  SaveManager* save = s.scene().save;
  if (save == nullptr || save->localInfo == nullptr) return nullptr;
  return save->localInfo->catalogue(pGroup).get();
}

// The first level of a board shape among the authored paintings, launched from the title.
bool launchShape(AtlasSession& s, LEVEL_SIZE pShape, Why& pWhy) {
  if (!toTitle(s, pWhy)) return false;
  // The groups are searched in this order and the paintings in catalogue order, so the same
  // authored data gives the same level on every run. A group without a catalogue is passed over.
  for (PAINTING_GROUP group : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING}) {
    PaintingsSO* c = catalogue(s, group);
    if (c == nullptr) continue;
    for (const PaintingStructClass& painting : c->listOfPainting) {
      for (std::size_t i = 0; i < painting.levelsStruct.size(); ++i) {
        if (painting.levelsStruct[i].getLevelSize() != pShape) continue;
        // The painting's own catalogue is made current before the launch, so the level does not
        // start with another group's catalogue in place.
        screens(s).setCurrentCatalogue(c);
        screens(s).LaunchLevel(painting, static_cast<int>(i), 0.0f, false);
        s.seconds(1.5);
        Game* game = s.scene().game;
        // The first match decides: if its level is not on an active play screen after 1.5 s, the
        // state fails and no other level of that shape is tried.
        if (game == nullptr || !game->gameObject().activeInHierarchy() || game->board == nullptr)
          return fail(pWhy, "the level did not start");
        return true;
      }
    }
  }
  // Reached when no catalogue could be had as well as when none of them holds the shape.
  return fail(pWhy, "no level of that shape");
}

// A board as the player finds it once the pencils' entrance is over.
std::function<bool(AtlasSession&, Why&)> playing(LEVEL_SIZE pShape) {
  // The 1.5 s that launchShape runs after the launch count too: with 1.6 s more the board is 3.1 s
  // old, past the 2.5 s at which the eraser comes in.
  return [pShape](AtlasSession& s, Why& pWhy) {
    if (!launchShape(s, pShape, pWhy)) return false;
    // The eraser grows in last, 2.5 s after the level starts.
    s.seconds(1.6);
    return true;
  };
}

// Looks the button up by name below the shown play screen, so callers need not know where it sits.
// They tap it through its full path. Null means that the play screen is hidden or the button is
// inactive.
engine::GameObject* playButton(AtlasSession& s, const char* pName) {
  engine::GameObject* play = s.shown("Canvas/PlayScreen");
  return play != nullptr ? findNamed(*play, pName) : nullptr;
}

// Taps on each pencil and then on its cells, up to pMaxCells cells (all of them when negative).
std::string paintScript(const Board& pBoard, int pMaxCells) {
  const LevelStructClass& level = pBoard.currentLevel();
  std::ostringstream script;
  // Script time in seconds: a pencil tap takes 0.15 and a cell tap 0.1. If the first colour has
  // two cells, its pencil is tapped at 0.05, the cells at 0.2 and 0.3, the second pencil at 0.4
  // and its first cell at 0.55.
  double t = 0.05;
  int cells = 0;
  // A colour's index is both the value stored in the level's cells and the place of its pencil in
  // the list. The loop stops at the shorter of the two lists, and cells holding no such index are
  // never tapped.
  for (std::size_t colour = 0; colour < level.colors.size() && colour < pBoard.listOfTogglePencils.size(); ++colour) {
    script << "at " << t << " tap @" << pBoard.listOfTogglePencils[colour]->gameObject().path() << "\n";
    t += 0.15;
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x) {
        if (level.getSlot(y, x) != static_cast<int>(colour)) continue;
        // The limit is noticed only at the next cell that would be painted. With a limit of 3 and
        // exactly three cells in the first colour, the second pencil's tap is already in the
        // script when it ends here, so that pencil is the one left selected.
        if (pMaxCells >= 0 && cells >= pMaxCells) return script.str();
        const Slot* slot = pBoard.getSlot(y, x);
        // A position without a slot uses neither script time nor any of the limit.
        if (slot == nullptr) continue;
        script << "at " << t << " tap @" << slot->gameObject().path() << "\n";
        t += 0.1;
        ++cells;
      }
  }
  return script.str();
}

bool hypothesisOn(AtlasSession& s, Why& pWhy) {
  if (!launchShape(s, LEVEL_SIZE::SIZE_5X5, pWhy)) return false;
  engine::GameObject* button = playButton(s, "Hypothese_Bt");
  if (button == nullptr) return fail(pWhy, "no hypothesis button");
  // Together with the 1.5 s in launchShape the level has run for 3.5 s, so the pencils' entrance
  // is over before the button and the pencils are tapped.
  s.seconds(2.0);
  s.tap(button->path(), 1.0);
  // Painting comes after the button, so these three cells belong to the hypothesis. The popup that
  // ends a hypothesis starts from this same situation.
  s.play(paintScript(*s.scene().game->board, 3), 0.6);
  return true;
}

bool magicBrushOn(AtlasSession& s, Why& pWhy) {
  if (!toTitle(s, pWhy)) return false;
  // The brushes are added at the title, before the level is launched, so the play screen starts
  // with them in stock.
  if (SaveManager* save = s.scene().save; save != nullptr && save->playerInfo != nullptr) save->playerInfo->addMagicPaintBrush(3);
  s.seconds(0.2);
  // launchShape goes through toTitle a second time, which passes only if the title screen is still
  // shown.
  if (!launchShape(s, LEVEL_SIZE::SIZE_5X5, pWhy)) return false;
  engine::GameObject* button = playButton(s, "Magic_Bt");
  if (button == nullptr) return fail(pWhy, "no magic brush button");
  s.tap(button->path(), 1.0);
  return true;
}

bool victory(AtlasSession& s, Why& pWhy) {
  if (!launchShape(s, LEVEL_SIZE::SIZE_5X5, pWhy)) return false;
  // The pencils' entrance is over before the first pencil is taken.
  s.seconds(2.0);
  // A negative limit paints every coloured cell. play runs until the script's last tap and then
  // 1.5 s more, so the time grows with the board: 25 cells in two colours put the last tap at 2.75
  // s.
  s.play(paintScript(*s.scene().game->board, -1), 1.5);
  // The win is checked before the wait below, so a solution that was not accepted is reported as
  // such and not as a missing button.
  if (!s.scene().game->gameIsOver) return fail(pWhy, "the painted solution did not win");
  // The way on shows a few seconds after the win.
  s.seconds(3.5);
  return true;
}

// A popup over the level being played.
std::function<bool(AtlasSession&, Why&)> inLevel(std::function<void(AtlasSession&)> pOpen) {
  // The counterpart of fromTitle for panels that need a running level. It fails when the level
  // does not start, but does not check what the opener shows.
  return [pOpen = std::move(pOpen)](AtlasSession& s, Why& pWhy) {
    if (!launchShape(s, LEVEL_SIZE::SIZE_5X5, pWhy)) return false;
    pOpen(s);
    s.seconds(1.5);
    return true;
  };
}

// The quick options panel opened over the title, on one of its sections.
std::function<bool(AtlasSession&, Why&)> quick(void (Options::*pSection)()) {
  // The panel has 0.8 s to open before a section is chosen, and fromTitle then adds its own 1.5 s.
  // A null section leaves the panel as it opens.
  return fromTitle([pSection](AtlasSession& s) {
    screens(s).DisplayOption();
    s.seconds(0.8);
    if (pSection != nullptr && screens(s).quickOptions != nullptr) (screens(s).quickOptions->*pSection)();
  });
}

// A shop page, opened from the title.
std::function<bool(AtlasSession&, Why&)> shopPage(void (ScreensManager::*pPage)()) {
  // Unlike the quick options, a page is required here: the member pointer is called without a test
  // for null.
  return fromTitle([pPage](AtlasSession& s) { (screens(s).*pPage)(); });
}

// The order of the entries is the order in which runAtlas shoots them and lists them in
// states.txt. The names become parts of file names and are what a request is matched against, so
// they must be unique and fit for a path.
std::vector<AtlasState> makeStates() {
  std::vector<AtlasState> out;
  auto add = [&out](const char* pName, const char* pDescription, std::function<bool(AtlasSession&, Why&)> pReach) {
    // Entries added through this helper are for a returning player. The two first-start states
    // below are pushed directly because they need the flag set.
    out.push_back({pName, pDescription, false, std::move(pReach)});
  };

  out.push_back({"launch", "the launch screen of a first start", true, [](AtlasSession& s, Why&) {
                   s.seconds(1.0);
                   return true;
                 }});
  // toTitle cannot serve here, since with the tutorial still to do the tap on the launch screen is
  // expected to open a level.
  out.push_back({"tutorial-first-level", "the first tutorial level under the cat's first text", true,
                 [](AtlasSession& s, Why& pWhy) {
                   s.seconds(0.5);
                   s.tap("Canvas/LaunchScreen", 1.5);
                   return s.shown("Canvas/PlayScreen") != nullptr || fail(pWhy, "the tutorial level did not open");
                 }});
  add("title", "the title menu", [](AtlasSession& s, Why& pWhy) {
    if (!toTitle(s, pWhy)) return false;
    s.seconds(1.0);
    return true;
  });
  add("galleries-basic", "the basic galleries", fromTitle([](AtlasSession& s) { screens(s).DisplayBasicGallerySelection(); }));
  add("galleries-years", "the years' galleries", fromTitle([](AtlasSession& s) { screens(s).DisplayYearsGallerySelection(); }));
  add("galleries-fresco", "the frescos", fromTitle([](AtlasSession& s) { screens(s).DisplayFrescoGallerySelection(); }));
  add("galleries-weekly", "the weekly painting's gallery", fromTitle([](AtlasSession& s) { screens(s).DisplayDorvelGallerySelection(); }));
  add("levels", "the first basic gallery's paintings", fromTitle([](AtlasSession& s) {
        screens(s).DisplayLevelSelection(catalogue(s, PAINTING_GROUP::BASIC_PAINTING), 0, true, -1);
      }));
  add("levels-years", "the first year's paintings (mosaics)", fromTitle([](AtlasSession& s) {
        screens(s).DisplayLevelSelection(catalogue(s, PAINTING_GROUP::YEARS_PAINTING), 0, true, -1);
      }));
  add("levels-fresco", "the first fresco's paintings", fromTitle([](AtlasSession& s) {
        screens(s).DisplayLevelSelection(catalogue(s, PAINTING_GROUP::FRESCO_PAINTING), 0, true, -1);
      }));
  // A mosaic selected: grown, its levels and its actions shown.
  auto selected = [](PAINTING_GROUP pGroup) {
    // Selecting comes after 1.5 s, when the level selection has had time to fill its list. If
    // there is no instance or the list is empty, nothing is selected and the state shows the plain
    // list. The group is captured by value because the closure outlives this call.
    return fromTitle([pGroup](AtlasSession& s) {
      screens(s).DisplayLevelSelection(catalogue(s, pGroup), 0, true, -1);
      s.seconds(1.5);
      if (LevelSelection* list = LevelSelection::instance; list != nullptr && !list->listOfPainting.empty())
        list->SelectPainting(list->listOfPainting.front().get(), 0.0f);
    });
  };
  add("levels-years-selected", "a year's first painting selected", selected(PAINTING_GROUP::YEARS_PAINTING));
  add("levels-fresco-selected", "a fresco selected", selected(PAINTING_GROUP::FRESCO_PAINTING));
  add("statistics", "the statistics", fromTitle([](AtlasSession& s) { screens(s).displayStatMenu(); }));
  add("leaderboard", "the leaderboard", fromTitle([](AtlasSession& s) { screens(s).DisplayScoreMenu(); }));
  add("achievements", "the achievements", fromTitle([](AtlasSession& s) { screens(s).displayAchievements(); }));
  add("options", "the options screen", fromTitle([](AtlasSession& s) { screens(s).DisplayOptionMenu(); }));

  add("quick-options", "the quick options panel as it opens", quick(nullptr));
  add("quick-settings", "quick options: settings", quick(&Options::DisplayOptionContent));
  add("quick-wardrobe", "quick options: the cat's wardrobe", quick(&Options::DisplayCustoContent));
  add("quick-themes", "quick options: colour themes", quick(&Options::DisplayThemeContent));
  add("quick-feed", "quick options: feeding the cat", quick(&Options::DisplayFeedCatContent));
  add("quick-chests", "quick options: chests", quick(&Options::DisplayChestContent));
  add("quick-picture", "quick options: the cat's picture", quick(&Options::DisplayPictureContent));

  add("shop", "the shop's title page", shopPage(&ScreensManager::DisplayShopScreen));
  add("shop-wardrobe", "the shop's wardrobe", shopPage(&ScreensManager::DisplayCustoShop));
  add("shop-brushes", "the shop's magic brushes", shopPage(&ScreensManager::DisplayShopBrush));
  add("shop-coins", "the shop's coins", shopPage(&ScreensManager::DisplayShopCoin));
  add("chests", "the chests panel", fromTitle([](AtlasSession& s) { screens(s).DisplayChests(); }));
  // The chest's name is looked up when the state runs. Looked up while the table is built, it
  // would be fixed once for both languages.
  add("chest-won", "a chest won", fromTitle([](AtlasSession& s) { screens(s).DisplayWonChest(0, LanguageManager::Instance().getString("chest_wood")); }));

  add("popup-pause", "the pause popup", inLevel([](AtlasSession& s) {
        if (engine::GameObject* b = playButton(s, "Pause_Bt")) s.tap(b->path(), 0.2);
      }));
  // hypothesisOn leaves the mode on with cells painted, so the second tap on the same button asks
  // how to end it.
  add("popup-hypothesis", "the question that ends a hypothesis", [](AtlasSession& s, Why& pWhy) {
    if (!hypothesisOn(s, pWhy)) return false;
    engine::GameObject* button = playButton(s, "Hypothese_Bt");
    if (button == nullptr) return fail(pWhy, "no hypothesis button");
    s.tap(button->path(), 1.5);
    return true;
  });
  add("popup-erase-painting", "erasing a painting", fromTitle([](AtlasSession& s) { popups(s).displayPopupConfirmErasePainting(); }));
  add("popup-erase-save", "erasing the saved progress", fromTitle([](AtlasSession& s) { popups(s).displayPopupConfirmEraseSave(); }));
  add("popup-old-progress", "the older version's progress", fromTitle([](AtlasSession& s) { popups(s).displayReinitOldSave(); }));
  add("popup-backup", "the backup", fromTitle([](AtlasSession& s) { popups(s).displayBackup(); }));
  add("popup-coins", "confirming coins", fromTitle([](AtlasSession& s) { popups(s).displayPopupConfirmCoins(); }));
  add("popup-credits", "the team", fromTitle([](AtlasSession& s) { popups(s).displayPopupTeam(); }));
  add("popup-support", "support", fromTitle([](AtlasSession& s) { popups(s).displayPopupSupp(); }));
  add("popup-thanks", "thanks", fromTitle([](AtlasSession& s) { popups(s).displayThanks(); }));
  add("popup-account", "the account panel", fromTitle([](AtlasSession& s) { popups(s).displayPopupConnexionPanel(); }));
  // The e-mail forms open inside the account panel, from its buttons.
  add("popup-sign-in", "signing in by e-mail", fromTitle([](AtlasSession& s) {
        popups(s).displayPopupConnexionPanel();
        popups(s).displayPopupEmailConnexion();
      }));
  add("popup-register", "registering by e-mail", fromTitle([](AtlasSession& s) {
        popups(s).displayPopupConnexionPanel();
        popups(s).displayPopupEmailRegistration();
      }));
  // The panels are opened from the outside in: account, e-mail form, then reset. No frame runs
  // between the calls; the 1.5 s of fromTitle come after all three.
  add("popup-reset", "resetting the password", fromTitle([](AtlasSession& s) {
        popups(s).displayPopupConnexionPanel();
        popups(s).displayPopupEmailConnexion();
        popups(s).displayPopupResetPanel();
      }));
  add("popup-tutorial-story", "a tutorial summary", fromTitle([](AtlasSession& s) { popups(s).displayTutorialStory(0); }));
  // The news opens once its picture has arrived: the launch screen's cat stands in for one.
  add("popup-news", "the news", fromTitle([](AtlasSession& s) {
        // The picture is looked for only while the news is not yet shown, so a popup that opened
        // by itself keeps its own picture.
        engine::GameObject* picture = s.shown("Canvas/PopupNews") == nullptr ? s.scene().canvas->gameObject().find("PopupNews/Panel/Picture") : nullptr;
        engine::GameObject* logo = s.scene().canvas->gameObject().find("LaunchScreen/CatSpot/Cat");
        if (picture != nullptr && logo != nullptr)
          if (auto* image = picture->getComponent<engine::ui::Image>())
            if (const auto* source = logo->getComponent<engine::ui::Image>()) image->sprite = source->sprite;
        // Comes after the sprite is set, because the popup waits for a picture before it opens.
        popups(s).displayPopupNews("Hey_listen");
      }));

  add("play-5x5", "a 5 x 5 board", playing(LEVEL_SIZE::SIZE_5X5));
  // Here the shape's name gives the columns first, while SIZE_15X10 below is described with its
  // lines first, so go by the description when adding a shape.
  add("play-5x10", "a board of 10 lines and 5 columns", playing(LEVEL_SIZE::SIZE_5X10));
  add("play-10x10", "a 10 x 10 board", playing(LEVEL_SIZE::SIZE_10X10));
  add("play-15x10", "a board of 15 lines and 10 columns", playing(LEVEL_SIZE::SIZE_15X10));
  // These three are passed as they are, without a wrapper, because each brings its own launch,
  // waits and failure reasons.
  add("play-hypothesis", "a board in hypothesis mode", hypothesisOn);
  add("play-magic-brush", "a board with the magic brush on", magicBrushOn);
  add("play-victory", "a won level with its way on", victory);
  return out;
}

}  // namespace

// The table is built on the first call and never changed afterwards, so the pointers that
// findAtlasState returns and runAtlas collects stay valid until the program ends.
const std::vector<AtlasState>& atlasStates() {
  static const std::vector<AtlasState> states = makeStates();
  return states;
}

// Compares the whole name, upper and lower case included. Null for an unknown name is what
// runAtlas uses to report it.
const AtlasState* findAtlasState(const std::string& pName) {
  for (const AtlasState& s : atlasStates())
    if (pName == s.name) return &s;
  return nullptr;
}

}  // namespace gridora_app
