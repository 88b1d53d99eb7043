// The menu scene's web side and the title's weekly entry.
#include "game/scene/WebWiring.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/DorvelTimeLeft.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/ItemManager.h"
#include "game/companion/MenuWebChecks.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TitleScreen.h"

namespace game {
namespace {

const PaintingsSO* weeklyCatalogue() {
  const SaveManager* save = SaveManager::Instance();
  return save != nullptr && save->localInfo ? save->localInfo->dorvelPaintingSo.get() : nullptr;
}

// Places a child stretched over its parent with the given margins.
void setMargins(engine::GameObject& pObject, float pLeft, float pRight, float pTop, float pBottom) {
  engine::RectTransform& t = pObject.transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 1};
  t.sizeDelta = {-(pLeft + pRight), -(pTop + pBottom)};
  t.anchoredPosition = {(pLeft - pRight) * 0.5f, (pBottom - pTop) * 0.5f};
}

// The weekly button's countdown takes the lower half of the button (the title moves up while it
// is shown, TitleGalleryButton::placeTitle). The label loses its text lookup: its text follows
// the weekly state, and a lookup would put "menu_dorvel" back every time the title is shown.
engine::GameObject* addWeeklyCountdown(engine::GameObject& pButton, engine::ui::Text& pTitle) {
  engine::GameObject& label = pTitle.gameObject();
  if (auto* localized = label.getComponent<LocalizedText>()) localized->destroy();
  // The label's left margin (it leaves room for the icon) is kept.
  const float textLeft = label.transform().anchoredPosition.x - label.transform().sizeDelta.x * 0.5f;
  const float height = pButton.transform().sizeDelta.y;
  engine::GameObject* time = stretch(pButton, "DorvelTime", textLeft, 30.0f, height * 0.54f, 12.0f);
  engine::ui::Text* text = plainText(*time, "", SceneStyle::SMALL_SIZE, engine::Color{1, 1, 1, 0.92f}, engine::ui::TextAnchor::MiddleLeft);
  text->wrap = false;
  text->bestFit = true;
  text->bestFitMinSize = SceneStyle::SMALL_SIZE * 0.6f;
  text->bestFitMaxSize = SceneStyle::SMALL_SIZE;
  auto* countdown = time->addComponent<DorvelTimeLeft>();
  countdown->timeLeftTxt = text;
  // The title's countdown is the one that notices the new week.
  countdown->checkDorvelTimeIfZero = true;
  return time;
}

struct TitleGroup {
  const char* object;
  PAINTING_GROUP group;
  const char* titleKey;
};

constexpr std::array<TitleGroup, 4> TITLE_GROUPS{{
    {"BasicButton", PAINTING_GROUP::BASIC_PAINTING, "menu_basic"},
    {"YearsButton", PAINTING_GROUP::YEARS_PAINTING, "menu_years"},
    {"FrescoButton", PAINTING_GROUP::FRESCO_PAINTING, "menu_fresco"},
    {"DorvelButton", PAINTING_GROUP::DORVEL_PAINTING, "menu_dorvel"},
}};

}  // namespace

// ---------------------------------------------------------------- title gallery buttons

bool TitleGalleryButton::available() const {
  if (group != PAINTING_GROUP::DORVEL_PAINTING) return true;
  const PaintingsSO* weekly = weeklyCatalogue();
  return weekly != nullptr && weekly->GetNumberOfLevel() > 0;
}

void TitleGalleryButton::setWaiting(bool pWaiting) {
  waiting_ = pWaiting;
  const std::string key = pWaiting ? std::string("wait_for_synchro") : defaultTitleTxt;
  if (localized != nullptr) {
    localized->key = key;
    localized->refresh();
  } else if (group == PAINTING_GROUP::DORVEL_PAINTING && !pWaiting) {
    // Released: the weekly entry, or the next-painting state once every level is done (or when
    // nothing could be downloaded).
    const PaintingsSO* weekly = weeklyCatalogue();
    if (weekly != nullptr && weekly->GetNumberOfLevel() == weekly->GetNumberOfLevelDone()) IMenuWebChecks::get().setDorvelDone();
    else IMenuWebChecks::get().undoDorvelDone();
    const SaveManager* save = SaveManager::Instance();
    if (save != nullptr && save->playerInfo) TitleScreen::showWeek(weekText, save->playerInfo->getCurrentWeek());
  } else if (title != nullptr) {
    title->text = LanguageManager::Instance().getString(key);
  }
  lateUpdate();
}

void TitleGalleryButton::placeTitle(bool pWithCountdown) {
  if (title == nullptr || titlePlacedWithCountdown_ == static_cast<int>(pWithCountdown)) return;
  titlePlacedWithCountdown_ = static_cast<int>(pWithCountdown);
  engine::GameObject& label = title->gameObject();
  const float textLeft = label.transform().anchoredPosition.x - label.transform().sizeDelta.x * 0.5f;
  const float height = gameObject().transform().sizeDelta.y;
  if (pWithCountdown) setMargins(label, textLeft, 30.0f, 8.0f, height * 0.46f);
  else setMargins(label, textLeft, 30.0f, 6.0f, 10.0f);
}

void TitleGalleryButton::lateUpdate() {
  if (button != nullptr) button->interactable = !waiting_ && available();
  if (countdown != nullptr) placeTitle(countdown->activeSelf());
  // The screen manager writes the weekly title each time the title is shown; a download still
  // running keeps its waiting label.
  if (waiting_ && localized == nullptr && title != nullptr) {
    const std::string& wait = LanguageManager::Instance().getString("wait_for_synchro");
    if (title->text != wait) title->text = wait;
  }
}

// ---------------------------------------------------------------- wiring

MenuWebChecks* wireMenuWeb(engine::Scene& pScene, const MenuScene& pMenu) {
  ScreensManager* screens = pMenu.screens;
  if (screens == nullptr) {
    engine::logWarning("menu web: no screen manager; the web checks are left out");
    return nullptr;
  }
  MenuWebChecks* checks = addMenuWebChecks(pScene);
  // The item manager also finds the checks when it starts; set here so the order does not matter.
  if (ItemManager* items = ItemManager::Instance()) checks->itemChecks = items;

  engine::GameObject* classic = screens->titleMenu != nullptr ? screens->titleMenu->find("Area/ClassicButtons") : nullptr;
  if (classic == nullptr) {
    engine::logWarning("menu web: the title menu has no group buttons");
    return checks;
  }
  std::array<TitleGalleryButton*, 4> buttons{};
  for (std::size_t i = 0; i < TITLE_GROUPS.size(); ++i) {
    const TitleGroup& g = TITLE_GROUPS[i];
    engine::GameObject* object = classic->find(g.object);
    engine::GameObject* label = object != nullptr ? object->find("Label") : nullptr;
    if (label == nullptr) {
      engine::logWarning(std::string("menu web: the title menu has no ") + g.object);
      continue;
    }
    auto* state = object->addComponent<TitleGalleryButton>();
    state->group = g.group;
    state->button = object->getComponent<engine::ui::Button>();
    state->title = label->getComponent<engine::ui::Text>();
    state->defaultTitleTxt = g.titleKey;
    if (g.group == PAINTING_GROUP::DORVEL_PAINTING) {
      if (state->title != nullptr) {
        state->countdown = addWeeklyCountdown(*object, *state->title);
        screens->dorvelTime = checks->dorvelTime = state->countdown;
        screens->dorvelTitle = checks->dorvelTitle = state->title;
        if (const auto* title = screens->titleMenu->getComponent<TitleScreen>()) state->weekText = title->weekNumberText;
      }
    } else {
      state->localized = label->getComponent<LocalizedText>();
    }
    buttons[i] = state;
  }

  checks->galleryButtonState = [refs = std::array<engine::Ref<TitleGalleryButton>, 4>{
                                    engine::Ref<TitleGalleryButton>(buttons[0]), engine::Ref<TitleGalleryButton>(buttons[1]),
                                    engine::Ref<TitleGalleryButton>(buttons[2]), engine::Ref<TitleGalleryButton>(buttons[3])}](
                                    PAINTING_GROUP pGroup, bool pWaiting) {
    for (const engine::Ref<TitleGalleryButton>& ref : refs)
      if (TitleGalleryButton* b = ref.get(); b != nullptr && b->group == pGroup) b->setWaiting(pWaiting);
  };
  return checks;
}

}  // namespace game
