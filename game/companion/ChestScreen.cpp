// Chest slots, the chest page, the contents draw and the granting of drops.
#include "game/companion/ChestScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/ParticleImage.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/ISoundPlayer.h"
#include "game/sound/SoundElement.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// Shows the player's chests as a row of slots, opens the front one and lays out what it held. Init
// rebuilds the page from the owned counts and gives each slot a chest class. A touch on a slot
// reaches TouchChest, which opens the first chest, takes it from the player, draws its items and
// passes them to DisplayWonElement. The next touch closes it and runs Init again, so the following
// chest moves to the front. Slots are reused, which is why InitChest has to reset their state.
constexpr float SLOT_SIZE = 330.0f;
constexpr int KIND_COUNT = 9;

// Builds the two-state animation of a slot. The tracks write straight into the chest's images
// through pointers captured here, so both images must be assigned before this is called and must
// live as long as the animator.
std::shared_ptr<engine::AnimatorController> chestController(Chest& pChest) {
  auto g = std::make_shared<engine::AnimatorController>();
  auto alpha = [](engine::ui::Image* pImage) {
    return [pImage](float v) {
      if (pImage != nullptr) pImage->color.a = v;
    };
  };
  auto scale = [](engine::ui::Image* pImage, bool pX) {
    return [pImage, pX](float v) {
      if (pImage == nullptr) return;
      if (pX) pImage->transform().localScale.x = v;
      else pImage->transform().localScale.y = v;
    };
  };
  auto track = [](std::vector<engine::AnimationTrack::Key> keys, std::function<void(float)> apply) {
    engine::AnimationTrack t;
    t.keys = std::move(keys);
    t.apply = std::move(apply);
    return t;
  };
  // Single keys at time 0 put back what the Open clip changed on the closed picture. The open
  // picture's scale needs no reset: it is hidden here, and the Open clip sets it again.
  auto closed = std::make_shared<engine::AnimationClip>();
  closed->name = "Closed";
  closed->length = 0.1f;
  closed->tracks = {track({{0, 1}}, alpha(pChest.closeChestImage)), track({{0, 0}}, alpha(pChest.openChestImage)),
                    track({{0, 1}}, scale(pChest.closeChestImage, false)), track({{0, 1}}, scale(pChest.closeChestImage, true))};
  auto open = std::make_shared<engine::AnimationClip>();
  open->name = "Open";
  open->length = 0.7f;
  // The lid squashes, the closed chest gives way to the open one, which pops up and settles.
  open->tracks = {track({{0, 1}, {0.14f, 0.78f}, {0.28f, 1.12f}}, scale(pChest.closeChestImage, false)),
                  track({{0, 1}, {0.14f, 1.14f}, {0.28f, 0.94f}}, scale(pChest.closeChestImage, true)),
                  track({{0, 1}, {0.28f, 1}, {0.3f, 0}}, alpha(pChest.closeChestImage)),
                  track({{0, 0}, {0.28f, 0}, {0.3f, 1}}, alpha(pChest.openChestImage)),
                  track({{0.28f, 0.8f}, {0.42f, 1.16f}, {0.56f, 0.96f}, {0.7f, 1}}, scale(pChest.openChestImage, false)),
                  track({{0.28f, 0.8f}, {0.42f, 1.16f}, {0.56f, 0.96f}, {0.7f, 1}}, scale(pChest.openChestImage, true))};
  g->states = {{"Closed", closed, 1.0f}, {"Open", open, 1.0f}};
  g->defaultState = "Closed";
  using K = engine::AnimatorCondition::Kind;
  // The trigger and state names differ on the closing side: trigger "Close" leads to state
  // "Closed", while "Open" names both.
  engine::AnimatorTransition toOpen;
  toOpen.to = "Open";
  toOpen.conditions = {{K::Trigger, "Open", 0}};
  engine::AnimatorTransition toClosed;
  toClosed.to = "Closed";
  toClosed.conditions = {{K::Trigger, "Close", 0}};
  g->transitions = {toOpen, toClosed};
  return g;
}

}  // namespace

// ---------------------------------------------------------------- slot

void makeChestSlot(GameObject& pObject) {
  pObject.transform().setFixedSize({SLOT_SIZE, SLOT_SIZE});
  auto* chest = pObject.addComponent<Chest>();
  // Punches and shakes of the whole chest act on this child, so the slot itself keeps its place in
  // the row.
  GameObject* body = engine::ui::createStretched(pObject, "Body");
  chest->body = body;
  GameObject* shadow = engine::ui::createRect(*body, "Shadow", {0.5f, 0}, {0, 30}, {280, 60});
  engine::ui::addImage(*shadow, CompanionArt::sprite("sprites/ui/widgets/shadow_floor.png"), engine::Color(1, 1, 1, 0.6f))
      ->raycastTarget = false;
  GameObject* closed = engine::ui::createStretched(*body, "Closed");
  // A pivot close to the bottom makes the chest squash and stretch from its base instead of its
  // middle.
  closed->transform().pivot = {0.5f, 0.1f};
  chest->closeChestImage = engine::ui::addImage(*closed, nullptr);
  chest->closeChestImage->preserveAspect = true;
  GameObject* open = engine::ui::createStretched(*body, "Open");
  open->transform().pivot = {0.5f, 0.1f};
  chest->openChestImage = engine::ui::addImage(*open, nullptr, engine::Color(1, 1, 1, 0));
  chest->openChestImage->preserveAspect = true;
  // The open picture lies over the closed one and lets touches through. The closed picture stays
  // the button's target even at alpha 0, so an open chest can still be pressed.
  chest->openChestImage->raycastTarget = false;

  GameObject* coins = engine::ui::createRect(*body, "Coins", {0.5f, 0.5f}, {0, 40}, {10, 10});
  engine::ParticleSettings burst;
  burst.looping = false;
  burst.playOnAwake = false;
  // Nothing flows by itself; coins appear only when AddCoins emits them.
  burst.rateOverTime = 0.0f;
  burst.startLifetime = 1.1f;
  burst.startLifetimeRandom = 0.4f;
  burst.startSpeed = 700.0f;
  burst.startSpeedRandom = 300.0f;
  burst.startSize = 56.0f;
  burst.startSizeRandom = 20.0f;
  burst.direction = {0, 1};
  burst.spreadDegrees = 70.0f;
  // Coins shoot up and fall back: at the base speed of 700, one going straight up peaks after
  // about 0.39 s, well within its life of 1.1 s.
  burst.gravity = {0, -1800.0f};
  burst.maxParticles = 60;
  chest->coinParticle = coins->addComponent<engine::ParticleEmitter>(burst);
  coins->addComponent<ParticleImage>()->sprite = CompanionArt::sprite("sprites/particles/coin.png");

  chest->chestButton = pObject.addComponent<engine::ui::Button>();
  // Opening sounds by itself.
  addClickSound(pObject)->dontPlayOnClick = true;
  chest->chestButton->targetGraphic = chest->closeChestImage;
  chest->chestButton->pressedScale = 0.94f;
  // The parent screen is read at click time because InitChests assigns it only after the slot has
  // been built.
  chest->chestButton->onClick.addListener([chest] {
    if (chest->parentChestScreen != nullptr) chest->parentChestScreen->TouchChest(chest);
  });
  // Added last, since the controller takes the image pointers as they are now.
  chest->animator = pObject.addComponent<engine::Animator>(chestController(*chest));
}

void Chest::awake() {
  if (coinParticle != nullptr) coinParticle->stop(true);
}

// Works only while chestClass points into the catalogue's own list, because the lookup is by
// address; -1 otherwise.
int Chest::kind() const {
  return chestClass != nullptr ? ItemCatalogues::Instance().chestSO.getChestId(*chestClass) : -1;
}

// Makes a used slot ready again: shut, without coins, pressable. With a null class the previous
// pictures stay, and a touch on the slot does nothing if it is the first.
void Chest::InitChest(const ChestClass* pClass) {
  chestClass = pClass;
  isOpen = false;
  if (coinParticle != nullptr) {
    coinParticle->clear();
    coinParticle->stop(true);
  }
  if (pClass != nullptr) {
    if (closeChestImage != nullptr) closeChestImage->sprite = CompanionArt::sprite(pClass->closeSprite);
    if (openChestImage != nullptr) openChestImage->sprite = CompanionArt::sprite(pClass->openSprite);
  }
  if (animator != nullptr) {
    animator->play("Closed");
    animator->setTrigger("Close");
  }
  if (chestButton != nullptr) chestButton->interactable = true;
}

void Chest::Open() {
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->setState(CatAvatar::STATES::happy);
  playSound(SOUND_ID::OPEN_CHEST);
  if (animator != nullptr) {
    // A "Close" trigger may be left over from InitChest; cleared first, it cannot shut the chest
    // again right after it opens.
    animator->resetTrigger("Close");
    animator->setTrigger("Open");
  }
  // Set at once, not when the animation ends, so the very next touch counts as closing.
  isOpen = true;
}

// isOpen is left true until InitChest runs, so a touch while the chest is closing cannot open
// another one.
void Chest::Close() {
  if (animator != nullptr) {
    animator->resetTrigger("Open");
    animator->setTrigger("Close");
  }
}

// A hint to press: the closed picture gets narrower and taller while it hops. Its shadow is a
// sibling and stays on the floor.
void Chest::Shake() {
  if (closeChestImage == nullptr) return;
  GameObject* picture = &closeChestImage->gameObject();
  engine::tween::punchScale(picture, {-0.2f, 0.2f}, 0.5, 10, 1.0f);
  engine::tween::punchPosition(picture, {0, 40}, 0.5, 10, 1.0f);
}

void Chest::AddCoins(int pCount) {
  if (coinParticle == nullptr || pCount <= 0) return;
  // One coin picture stands for several coins once the drop is large.
  coinParticle->emit(std::min(pCount, coinParticle->settings.maxParticles));
}

// ---------------------------------------------------------------- page

void ChestScreen::InitChests() {
  if (chestGroup == nullptr) return;
  for (std::size_t i = 0; i < chests.size(); ++i) {
    // Existing slots are kept, so calling this again only fills gaps.
    if (chests[i] != nullptr) continue;
    GameObject* slot = chestGroup->createChild("Chest" + std::to_string(i));
    makeChestSlot(*slot);
    chests[i] = slot->getComponent<Chest>();
    chests[i]->parentChestScreen = this;
    slot->transform().localScale = {1, 1};
  }
}

void ChestScreen::onEnable() {
  if (startMenuShown) return;
  Init(true);
  if (videoChest != nullptr) videoChest->setActive(true);
}

// Besides placing the video chest this always switches it on, so callers that want it hidden must
// do so afterwards.
void ChestScreen::setAdChestPosition(int pCount) {
  if (videoChest == nullptr) return;
  videoChest->transform().anchoredPosition = pCount == 0 ? videoChestWhenEmpty : videoChestWithChests;
  videoChest->setActive(true);
}

void ChestScreen::Init(bool pCanSpeak) {
  // Tiles from the last opening go back to their pool before the page is rebuilt. firstElement is
  // not in this list; it belongs to the page and is hidden with itemsUI.
  for (GameObject* o : itemTiles_) engine::despawn(o);
  itemTiles_.clear();
  despawnAll();
  kinds_.clear();
  // One entry per owned chest, ordered by kind: counts of 2, 0 and 1 become 0, 0, 2. Without a
  // live player the list stays empty and the page shows as having no chests.
  std::vector<int> all;
  if (const PlayerInfo* p = livePlayer())
    for (int k = 0; k < KIND_COUNT && k < static_cast<int>(p->chestOwned.size()); ++k)
      for (int n = 0; n < p->chestOwned[static_cast<std::size_t>(k)]; ++n) all.push_back(k);
  // This counts all owned chests, even those beyond the available slots; they come into view as
  // earlier ones are opened.
  const int count = static_cast<int>(all.size());
  if (pCanSpeak && CatAvatar::Instance != nullptr) {
    LanguageManager& texts = LanguageManager::Instance();
    if (count == 0) CatAvatar::Instance->Speak(texts.getString("no_more_chest"), 2.0f);
    else if (count == 1) CatAvatar::Instance->Speak(texts.getString("one_chest"), 3.0f);
    else CatAvatar::Instance->Speak(texts.getString("number_of_chests", std::to_string(count)), 3.0f);
  }
  if (buyChest != nullptr) buyChest->setActive(false);
  setAdChestPosition(count);
  if (chests[0] == nullptr) InitChests();
  const ChestSO& so = ItemCatalogues::Instance().chestSO;
  for (std::size_t i = 0; i < chests.size(); ++i) {
    Chest* slot = chests[i];
    if (slot == nullptr) continue;
    if (static_cast<int>(i) < count && so.getChest(all[i]) != nullptr) {
      // Holds just the kinds that got a slot, so the empty shelf below also appears when none of
      // the owned kinds has a chest in the catalogue.
      kinds_.push_back(all[i]);
      slot->InitChest(so.getChest(all[i]));
      slot->gameObject().setActive(true);
      slot->gameObject().transform().localScale = {1, 1};
      if (slot->body != nullptr) engine::tween::punchPosition(slot->body, {-20, 0}, 0.3, 10, 1.0f);
    } else {
      if (static_cast<int>(i) < count) engine::logError("chest kind without a chest: " + std::to_string(all[i]));
      slot->gameObject().setActive(false);
    }
  }
  if (itemsUI != nullptr) itemsUI->setActive(false);
  if (chestGroup != nullptr) chestGroup->setActive(true);
  if (emptyShelf != nullptr) emptyShelf->setActive(kinds_.empty());
  // Init runs many times on one page; without this cancel each run would add another shake timer.
  engine::cancelInvoke(shake_);
  // Held as a Ref and tested on each tick, because the timer must not touch a slot that no longer
  // exists.
  engine::Ref<Chest> first(chests[0]);
  shake_ = engine::invokeRepeating(this, 3.0, 3.0, [first] {
    if (first && first->gameObject().activeInHierarchy() && !first->isOpen) first->Shake();
  });
}

// Draws one rarity per drop element and counts them, so the catalogue is asked once per rarity.
// The items therefore come out grouped by rarity value, not in drop order: draws 2, 0, 2 give one
// item of rarity 0 and then two of rarity 2.
std::vector<CommonItemClass*> ChestScreen::fillListOfItems(const ChestClass& pClass) {
  const ItemCatalogues& catalogues = ItemCatalogues::Instance();
  std::array<int, 7> counts{};
  for (RARITY r : catalogues.chestSO.getRarities(pClass)) {
    const auto i = static_cast<std::size_t>(r);
    // A rarity value outside the seven counters is left out instead of writing past the array.
    if (i < counts.size()) ++counts[i];
  }
  std::vector<CommonItemClass*> items;
  for (std::size_t r = 0; r < counts.size(); ++r) {
    if (counts[r] == 0) continue;
    auto part = catalogues.customisationSO.getRandomItems(static_cast<RARITY>(r), counts[r]);
    items.insert(items.end(), part.begin(), part.end());
  }
  return items;
}

void ChestScreen::TouchChest(Chest* pChest) {
  if (pChest == nullptr) return;
  Chest* first = chests[0];
  // Checked before looking at which slot was touched, so while the first chest is open a press on
  // any slot closes it.
  if (first != nullptr && first->isOpen) {
    first->Close();
    // The wait leaves time for the closing animation before the slots are refilled; false keeps
    // the cat from announcing the count again.
    engine::invokeAfter(this, 0.5, [this] { Init(false); });
    return;
  }
  // Only the front chest opens; the others answer with a sideways shake.
  if (pChest != first) {
    engine::tween::shakePosition(pChest->body != nullptr ? pChest->body : &pChest->gameObject(), 0.3, engine::Vec2{20, 0}, 10,
                                 90.0f);
    return;
  }
  if (first->chestClass == nullptr) return;
  PlayerInfo* p = livePlayer();
  if (p == nullptr) return;
  const int kind = first->kind();
  // Ownership is checked before anything changes, so a refused touch leaves both the chest and the
  // profile as they were.
  if (kind < 0 || kind >= static_cast<int>(p->chestOwned.size()) || p->chestOwned[static_cast<std::size_t>(kind)] <= 0) {
    engine::logError("chest opened without one owned");
    return;
  }
  first->Open();
  p->AddChest(kind, -1);
  // The 1 s delay lets the Open clip, 0.7 s long, finish before the first tile unfolds.
  DisplayWonElement(fillListOfItems(*first->chestClass), 1.0f);
  // Saved last, so the chest's removal and anything changed while the tiles are set up go into the
  // same save.
  saveProfile();
}

// Lays the items out as tiles and returns the sum of the coins they report. With no items or no
// firstElement it returns 0, but the old tiles are already gone and the video chest is hidden.
int ChestScreen::DisplayWonElement(const std::vector<CommonItemClass*>& pItems, float pDelay) {
  if (videoChest != nullptr) videoChest->setActive(false);
  for (GameObject* o : itemTiles_) engine::despawn(o);
  itemTiles_.clear();
  despawnAll();
  if (pItems.empty() || firstElement == nullptr) return 0;
  if (itemsUI != nullptr) itemsUI->setActive(true);
  GameObject* parent = firstElement->gameObject().parent();
  engine::ObjectPool& pool = gameObject().scene().engine().service<engine::Pools>().pool("ItemCustoShop", makeItemTile);
  int coins = 0;
  for (std::size_t i = 0; i < pItems.size(); ++i) {
    // The first item uses the tile built into the page, whose parent also receives the rest; the
    // others come from the pool, and only those are recorded for despawning.
    ItemCustoShop* tile = i == 0 ? firstElement : spawn<ItemCustoShop>(pool, parent);
    if (tile == nullptr) continue;
    if (i > 0) itemTiles_.push_back(&tile->gameObject());
    tile->gameObject().setActive(true);
    // Pooled tiles can come back in any order, so the position is set explicitly.
    tile->gameObject().setSiblingIndex(static_cast<int>(i));
    tile->Init(pItems[i]);
    coins += tile->DisplayDetailedInfo(true);
    GameObject* o = &tile->gameObject();
    // A reused tile may still have a tween running, which would fight the new scale.
    engine::tween::kill(o);
    o->transform().localScale = {1, 0};
    // Tiles unfold from flat one after another, half a second apart: with a delay of 1, three of
    // them start at 1.0, 1.5 and 2.0 s.
    engine::tween::scale(o, engine::Vec2{1, 1}, 0.3).setDelay(static_cast<double>(i) * 0.5 + pDelay).setEase(engine::Ease::OutBack);
  }
  if (chests[0] != nullptr) chests[0]->AddCoins(coins);
  refreshHeader();
  return coins;
}

// Reads the tiles from the hierarchy instead of itemTiles_, so the page's own first tile is
// included and the order is the one on screen.
std::vector<ItemCustoShop*> ChestScreen::wonTiles() const {
  std::vector<ItemCustoShop*> out;
  if (firstElement == nullptr || itemsUI == nullptr || !itemsUI->activeSelf()) return out;
  GameObject* parent = firstElement->gameObject().parent();
  for (int i = 0; parent != nullptr && i < parent->childCount(); ++i)
    if (parent->child(i)->activeSelf())
      if (auto* t = parent->child(i)->getComponent<ItemCustoShop>()) out.push_back(t);
  return out;
}

void ChestScreen::VideoChest() {
  // The reward callback can arrive when the page is gone, so it holds a Ref and checks it before
  // doing anything.
  engine::Ref<ChestScreen> self(this);
  ICompanionHooks::get().showReward([self] {
    ChestScreen* screen = self.get();
    if (screen == nullptr) return;
    if (PlayerInfo* p = livePlayer()) {
      p->AddChest(CompanionRandom::range(0, 1), 1);
      saveProfile();
    }
    screen->Init(false);
    // Must follow Init, which has just switched the video chest back on through
    // setAdChestPosition.
    if (screen->videoChest != nullptr) screen->videoChest->setActive(false);
  });
}

void ChestScreen::BuyChest() {
  if (PlayerInfo* p = livePlayer()) {
    // The kind is drawn anew for each of the three chests, so they can differ; one save covers
    // them all.
    for (int i = 0; i < 3; ++i) p->AddChest(CompanionRandom::range(0, 1), 1);
    saveProfile();
  }
  Init(false);
}

// Only deactivates the page; showing it again goes through onEnable, which normally rebuilds it.
void ChestScreen::Close() { gameObject().setActive(false); }

}  // namespace game
