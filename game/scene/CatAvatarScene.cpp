// The companion's objects in the menu scene and the adapters between them and the screens.
#include "game/scene/CatAvatarScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CatAvatarPrefab.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/QuickCustoCat.h"
#include "game/scene/ChestScreen.h"
#include "game/scene/ItemShopScreen.h"
#include "game/scene/QuickPanelSections.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/services/AdsBridge.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PlatformHooks.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"

namespace game {
namespace {

// The screens place and animate the main cat through this.
class CatScreens : public ICatScreens {
 public:
  void placeAtLaunch() override {
    if (CatAvatar* c = cat()) {
      c->MoveToCenterLaunch();
    }
  }
  void moveToMenuCorner() override { call(&CatAvatar::MoveToLeftTopCornerMenu); }
  void keepOnSpot() override { call(&CatAvatar::keepOnSpot); }
  void moveToPopupCorner() override { call(&CatAvatar::MoveToLeftBottomCornerPopup); }
  void moveToOptionsCenter() override {
    // Under the settings rows while they are shown, beside the other sections otherwise.
    const ScreensManager* s = ScreensManager::InstanceOrNull();
    // With no screen manager or no quick options yet, this stays false, so the cat is still moved,
    // using the spot for the other sections.
    const bool settings = s != nullptr && s->quickOptions != nullptr && ScreensManager::isShown(s->quickOptions->optionUI);
    if (CatAvatar* c = cat()) c->MoveToCenterOption(settings);
  }
  void moveToBoardCorner() override { call(&CatAvatar::MoveBackToGameCorner); }
  void moveForPicture() override { call(&CatAvatar::moveForPicture); }
  void appear() override {
    if (CatAvatar* c = cat()) c->Appear(0.0f);
  }
  void disappear() override {
    if (CatAvatar* c = cat()) c->Disappear();
  }
  void showBoxAndBody() override {
    if (CatAvatar* c = cat()) c->DisplayBoxAndBody(true);
  }
  void beHappyOnce() override { call(&CatAvatar::BeHappyOnce); }
  void say(const std::string& pText, float pSeconds) override {
    if (CatAvatar* c = cat()) c->Speak(pText, pSeconds);
  }
  void hideBubble() override { call(&CatAvatar::hideBubble); }
  // False as long as there is no cat or it has no bubble text yet; the tests run in that order, so
  // the bubble is only asked once both pointers are known to be set.
  bool bubbleShown() const override {
    const CatAvatar* c = CatAvatar::Instance;
    return c != nullptr && c->bubbleTxt != nullptr && c->bubbleTxt->isShown();
  }
  bool present() const override { return CatAvatar::Instance != nullptr; }

 private:
  // Read again on each call instead of being kept, so this adapter can be registered before the
  // cat is built. Until then the requests made through it are dropped, not queued.
  static CatAvatar* cat() { return CatAvatar::Instance; }
  // Takes a pointer to a CatAvatar method without arguments, so the simple requests share one null
  // test. Methods that need arguments, such as Speak, make the same test themselves.
  static void call(void (CatAvatar::*pAction)()) {
    if (CatAvatar* c = cat()) (c->*pAction)();
  }
};

// What the cat, the shop and the chests ask of the screens, answered by the screen manager.
class ScreensCompanionHooks : public ICompanionHooks {
 public:
  bool isStartMenuShown() override { return m() != nullptr && ScreensManager::isShown(m()->launchMenu); }
  void goToTitleMenu() override {
    if (m() != nullptr) m()->DisplayTitleMenuFromLaunch();
  }
  bool isPopupShown() override { return m() != nullptr && m()->isPopupShown(); }
  bool areQuickOptionsShown() override { return m() != nullptr && m()->isQuickOptionShown(); }
  bool isQuickCustoShown() override {
    return m() != nullptr && m()->quickOptions != nullptr && ScreensManager::isShown(m()->quickOptions->customizationUI);
  }
  // The request is lost when the panel is missing or inactive: pType is not remembered for a later
  // opening, so the panel must be on screen before this is called.
  void showQuickCusto(ITEM_TYPE pType) override {
    if (QuickCustoCat::instance != nullptr && QuickCustoCat::instance->isActiveAndEnabled())
      QuickCustoCat::instance->DisplayItemCusto(pType);
  }
  void toggleQuickOptions() override {
    if (m() != nullptr) m()->ToggleOption();
  }
  bool isCustoShopShown() override {
    return CustomisationShopScreen::Instance != nullptr && CustomisationShopScreen::Instance->isActiveAndEnabled();
  }
  // Switches the shop's object off without destroying it; isCustoShopShown then answers false
  // until something activates it again.
  void hideCustoShop() override {
    if (CustomisationShopScreen::Instance != nullptr) CustomisationShopScreen::Instance->gameObject().setActive(false);
  }
  // The popup manager goes first when it exists. The screen manager is only the fallback, so the
  // chests are never asked for twice, and with neither of them nothing happens.
  void displayChestsOnQuickOption() override {
    if (PopupManager::instance != nullptr) PopupManager::instance->DisplayChestsOnQuickOption();
    else if (m() != nullptr) m()->DisplayChests();
  }
  void changeTheme(int pThemeId, bool pSave) override {
    if (m() != nullptr) m()->changeTheme(pThemeId, pSave);
  }
  // Answers whether the level is shown; a pause set through setLevelPaused is not looked at here.
  bool isLevelPlaying() override { return m() != nullptr && m()->isLevelShown(); }
  void setLevelPaused(bool pPaused) override {
    if (ILevelPlay::instance != nullptr) ILevelPlay::instance->setPause(pPaused);
  }
  void trySaveOnline() override { IAccountScreens::get().trySaveOnline(); }
  void showToast(const std::string& pText) override { PlatformHooks::showToast(pText); }

  // Every advert and every reward goes through the advert bridge.
  void showBanner(const std::string& pPlacement) override { IAdsBridge::get().ShowBanner(pPlacement); }
  void requestInterstitial() override { IAdsBridge::get().ShowInters(); }
  // The callback is handed over to the advert bridge and never run here, so a caller must not
  // count on the reward when this returns.
  void showReward(std::function<void()> pSuccess) override { IAdsBridge::get().ShowReward(std::move(pSuccess)); }
  void analyseBuyCusto(const std::string& pType, const std::string& pName, int pPrice, const std::string& pRarity) override {
    if (AnalyticsManager* a = AnalyticsManager::Instance) a->analyseBuyCusto(pType, pName, pPrice, pRarity);
  }
  void earnedGoldByChest(int pGold) override {
    if (AnalyticsManager* a = AnalyticsManager::Instance) a->earnedGoldByChest(pGold);
  }

 private:
  // May be null, so each caller tests it first; the questions then answer false and the requests
  // do nothing.
  static ScreensManager* m() { return ScreensManager::InstanceOrNull(); }
};

}  // namespace

CatAvatar* buildMainCat(engine::GameObject& pCanvas) {
  CatAvatarOptions options;
  options.isMain = true;
  CatAvatar* cat = makeCatAvatar(pCanvas, options);
  cat->MoveToCenterDirect();
  // While a tutorial text waits, any tap on the screen closes it (and does nothing else).
  engine::GameObject* catcher = engine::ui::createStretched(pCanvas, "TutorialCatcher");
  auto* cover = catcher->addComponent<engine::ui::Image>();
  // Alpha 0 keeps the cover invisible, while raycastTarget below still makes it receive the taps.
  cover->color = engine::Color(1, 1, 1, 0);
  cover->raycastTarget = true;
  // The listener holds the plain cat pointer, so the cat must not be destroyed while this button
  // can still be tapped.
  catcher->addComponent<engine::ui::Button>()->onClick.addListener([cat] { cat->hideBubble(); });
  // Starts switched off, since an active cover would take the taps meant for the screens. The cat
  // gets it through tutoCatcher below.
  catcher->setActive(false);
  cat->tutoCatcher = catcher;
  return cat;
}

void buildCompanionScreens(engine::GameObject& pCanvas, const SceneStyle& pStyle, const engine::Resources& pResources,
                           ScreensManager& pScreens) {
  // The art source, the catalogues and both adapters are set before any companion object is built,
  // so code that runs while the shop, the chests or the cat are being made can already reach them.
  // Keep this order.
  CompanionArt::setResources(&pResources);
  auto catalogues = std::make_unique<ItemCatalogues>();
  // A failed load only leaves a warning: the catalogues are installed all the same, with whatever
  // could be read, and the scene goes on being built.
  if (!catalogues->load(pResources)) engine::logWarning("companion: some economy tables could not be read");
  // Ownership moves to ItemCatalogues here; the local pointer is empty afterwards and must not be
  // used further down.
  ItemCatalogues::setInstance(std::move(catalogues));

  // Static because only the address is registered: the adapter has to outlive this function.
  // Building the scene again registers the same object, which does no harm as it keeps no cat or
  // screen of its own.
  static CatScreens catScreens;
  ICatScreens::set(&catScreens);
  static ScreensCompanionHooks hooks;
  ICompanionHooks::set(&hooks);

  // The shop is then moved to the place just after the options menu: with the menu at index 4 it
  // goes to 5. Without an options menu it stays where it was built.
  engine::GameObject* shop = buildItemShopScreen(pCanvas, pStyle);
  // Below the header, the popups and the other top layers built before it.
  if (pScreens.optionsMenu != nullptr) shop->setSiblingIndex(pScreens.optionsMenu->siblingIndex() + 1);
  pScreens.shopScreen = shop;
  // The chest page comes back inactive, because its builder switches it off before adding its
  // component and filling in the fields. It is activated only here, once complete, and from then
  // on shows or hides with chestUI.
  if (pScreens.quickOptions != nullptr && pScreens.quickOptions->chestUI != nullptr)
    buildChestScreen(*pScreens.quickOptions->chestUI, pStyle)->setActive(true);
  if (pScreens.quickOptions != nullptr) buildQuickPanelSections(*pScreens.quickOptions, pStyle);
  // The cat is in front of every screen, so it can narrate popups.
  buildMainCat(pCanvas);
}

}  // namespace game
