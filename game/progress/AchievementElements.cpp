// List, elements and progress bar of the achievements screen.
#include "game/progress/AchievementElements.h"

#include "engine/core/Log.h"
#include "game/catalogue/CatalogueConstants.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/AchievementRules.h"

namespace game {

namespace {
// Fills the achievements screen from the live profile's records. The list clears its container and
// makes one element per id, and each element shows one of three states: in progress, completed
// with a chest to open, or validated. A chest click goes through the manager, which grants the
// gift; the element then turns to validated and passes the gift to onGiftOpened. The elements
// share the pictures held here, which are loaded on first use and kept until resetIcons.
std::vector<engine::render::SpritePtr> gIcons;
bool gIconsLoaded = false;
}  // namespace

// The percent is stored even without a slider, so percent() still answers. The value is set
// without notifying, so a refresh does not look like a player's move to the slider's listeners.
void AchievementProgressionBar::updateSlider(float pPercent) {
  percent_ = pPercent;
  if (engine::ui::Slider* s = slider.get()) {
    s->minValue = 0;
    s->maxValue = 100;
    s->setValueWithoutNotify(pPercent);
  }
}

void achievElem::resetIcons() {
  gIcons.clear();
  gIconsLoaded = false;
}

const std::vector<engine::render::SpritePtr>& achievElem::icons() {
  if (!gIconsLoaded) {
    // The flag goes up before loading and whether or not a loader is set. An init that runs before
    // iconLoader is set therefore leaves a list of null pictures, and only resetIcons makes it
    // load again.
    gIconsLoaded = true;
    gIcons.assign(static_cast<std::size_t>(CatalogueConstants::ACHIEVEMENTS_NUMBER), nullptr);
    if (iconLoader)
      for (int i = 0; i < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++i) gIcons[static_cast<std::size_t>(i)] = iconLoader(i);
  }
  return gIcons;
}

void achievElem::init(const Achievements& pRecord, int pId) {
  id = pId;
  const LanguageManager& texts = LanguageManager::Instance();
  if (engine::ui::Text* t = descriptionText.get()) t->text = texts.getString(descriptionKey(pId));
  if (engine::ui::Text* t = nameText.get()) t->text = texts.getString(titleKey(pId));
  const float percent = static_cast<float>(achievementPercent(pRecord));
  if (AchievementProgressionBar* bar = progressBar.get()) bar->updateSlider(percent);

  const auto& pictures = icons();
  engine::ui::Image* picture = icon.get();
  // An id outside the table or a picture that failed to load leaves the element's existing sprite
  // in place.
  if (picture != nullptr && pId >= 0 && pId < static_cast<int>(pictures.size()) && pictures[static_cast<std::size_t>(pId)])
    picture->sprite = pictures[static_cast<std::size_t>(pId)];

  if (engine::ui::Image* background = card.get()) background->color = isComplete(pRecord) ? EARNED_CARD_TINT : CARD_TINT;
  if (!isComplete(pRecord)) {
    if (picture != nullptr) picture->color = LOCKED_TINT;
    if (engine::ui::Text* t = percentage.get()) {
      t->text = percentText(pRecord);
      t->gameObject().setActive(true);
    }
    if (AchievementProgressionBar* bar = progressBar.get()) bar->gameObject().setActive(true);
    if (engine::ui::Button* b = chestButton.get()) b->gameObject().setActive(false);
    if (engine::GameObject* v = validated.get()) v->setActive(false);
    return;
  }

  if (picture != nullptr) picture->color = EARNED_TINT;
  if (engine::ui::Text* t = percentage.get()) t->gameObject().setActive(false);
  if (AchievementProgressionBar* bar = progressBar.get()) bar->gameObject().setActive(false);
  // A completed record whose gift is already taken goes straight to the validated look and gets no
  // click handler.
  if (pRecord.giftWasOpened) {
    showValidated();
    return;
  }
  if (engine::GameObject* v = validated.get()) v->setActive(false);
  if (engine::GameObject* o = openedChest.get()) o->setActive(false);
  if (engine::ui::Button* b = chestButton.get()) {
    // Old listeners go first, so that a second init on the same element does not make one click
    // call openchest twice.
    b->onClick.removeAllListeners();
    // The listener holds a Ref instead of a bare this, and tests it on each click, because the
    // button's handler could outlive the element.
    engine::Ref<achievElem> self(this);
    b->onClick.addListener([self, pId] {
      if (achievElem* e = self.get()) e->openchest(pId);
    });
    b->gameObject().setActive(true);
  }
}

void achievElem::showValidated() {
  if (engine::ui::Button* b = chestButton.get()) {
    b->onClick.removeAllListeners();
    b->gameObject().setActive(false);
  }
  if (engine::GameObject* v = validated.get()) v->setActive(true);
  if (engine::GameObject* o = openedChest.get()) o->setActive(true);
}

// The look follows the record and the callback follows the gift. If the gift was already opened
// elsewhere, openGift returns None, yet the element still turns to validated and no reward is
// shown.
void achievElem::openchest(int pId) {
  const AchievementGift gift = AchievementManager::Instance().openGift(pId);
  // Whether or not this call opened it, the gift is gone from the list from now on.
  const Achievements* record = AchievementManager::Instance().getAchievement(pId);
  if (record != nullptr && record->giftWasOpened) showValidated();
  if (gift.kind == AchievementGift::Kind::None) return;
  if (onGiftOpened) onGiftOpened(gift);
}

void achievementlayerscript::awake() {
  // The first list to wake keeps the instance. The test in onDestroy then stops the rejected one
  // from clearing that pointer as it goes.
  if (instance != nullptr && instance != this) {
    engine::logWarning("achievementlayerscript: a second list removes itself");
    gameObject().destroy();
    return;
  }
  instance = this;
}

void achievementlayerscript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void achievementlayerscript::init() {
  engine::GameObject* list = container.get();
  if (list == nullptr || !elementTemplate) return;
  emptyallstuff();
  for (int id = 0; id < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++id) {
    const Achievements* record = AchievementManager::Instance().getAchievement(id);
    // Without a live profile the first lookup is already null, so the list stays empty after the
    // clearing above.
    if (record == nullptr) return;
    engine::GameObject* element = list->instantiate(elementTemplate, std::string(achievementName(static_cast<ACHIEVEMENTS>(id))));
    element->transform().localScale = {1.0f, 1.0f};
    if (achievElem* e = element->getComponent<achievElem>()) e->init(*record, id);
  }
}

void achievementlayerscript::emptyallstuff() {
  engine::GameObject* list = container.get();
  if (list == nullptr) return;
  while (list->childCount() > 0) {
    engine::GameObject* child = list->child(list->childCount() - 1);
    // The loop ends on the child count, so each child is detached first; the count then falls
    // whether destroy acts at once or later.
    child->setParent(nullptr);
    child->destroy();
  }
}

}  // namespace game
