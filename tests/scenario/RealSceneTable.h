// What the running game must hold once gridora has built its scene: every hook and bridge slot
// with the scene's own implementation in it (not the stand-in a slot starts with), and every
// component type of the game placed at least once, in the menu or in a level. The registry
// test (RealSceneRegistryTest.cpp) builds the real scene and checks each row.
//
// Adding a slot or a component type to the game: add its row here.
// Wiring one of NOT_WIRED_YET: remove its name from that list in the same change; the test
// fails while a listed name is in fact wired, so the list only shrinks.
#pragma once

#include <set>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "game/catalogue/WebImportHooks.h"
#include "game/companion/CatPlayHooks.h"
#include "game/companion/CompanionHooks.h"
#include "game/progress/ProgressHooks.h"
#include "game/puzzle/MagicCoin.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/PlayPopupsHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/screens/ScreenHooks.h"
#include "game/services/Accounts.h"
#include "game/services/AdsBridge.h"
#include "game/services/PlatformHooks.h"
#include "game/services/ServiceHooks.h"
#include "game/services/Sharing.h"
#include "game/sound/ISoundSwitches.h"
// The component types.
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LocalizationManager.h"
#include "game/companion/ButtonFeedCat.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/ChestWon.h"
#include "game/companion/CustoCounter.h"
#include "game/companion/CustomInAppAdsHandler.h"
#include "game/companion/ShopPanels.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemManager.h"
#include "game/companion/KatKitStand.h"
#include "game/companion/MenuWebChecks.h"
#include "game/companion/QuickCustoCat.h"
#include "game/play/Game.h"
#include "game/play/RandomScreen.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/TopHeader.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FirstIn.h"
#include "game/services/Support.h"
#include "game/services/Toasts.h"
#include "game/services/UiCanvas.h"
#include "game/sound/SoundElement.h"
#include "game/sound/SoundManager.h"
#include "game/sound/soundAndMusic.h"

namespace gridora_test::real_scene {

// The slot holds something of a type derived from its base (the stand-in is the base itself).
template <typename Base>
bool replaced(Base& pCurrent) {
  return typeid(pCurrent) != typeid(Base);
}

struct SlotRow {
  const char* name;
  bool (*wired)();
};

// Every hook and bridge slot of the game.
inline const SlotRow SLOTS[] = {
    {"ICompanionHooks", [] { return replaced(game::ICompanionHooks::get()); }},
    {"ICatPlay", [] { return replaced(game::ICatPlay::get()); }},
    {"ICatScreens", [] { return replaced(game::ICatScreens::get()); }},
    {"IMenuWebChecks", [] { return replaced(game::IMenuWebChecks::get()); }},
    {"IAccountScreens", [] { return replaced(game::IAccountScreens::get()); }},
    {"IAccountHost", [] { return replaced(game::IAccountHost::get()); }},
    {"IPlayScreens", [] { return replaced(game::IPlayScreens::get()); }},
    {"IPlayPopups", [] { return replaced(game::IPlayPopups::get()); }},
    {"LevelSelectionHooks", [] { return replaced(game::LevelSelectionHooks::get()); }},
    {"IMagicRewards", [] { return replaced(game::IMagicRewards::get()); }},
    {"ProgressHooks", [] { return replaced(game::ProgressHooks::get()); }},
    {"WebImportHooks", [] { return replaced(game::WebImportHooks::get()); }},
    {"IAdsBridge", [] { return replaced(game::IAdsBridge::get()); }},
    {"IPlayServices", [] { return replaced(game::IPlayServices::get()); }},
    {"GameServices::analytics", [] { return replaced(game::GameServices::analytics()); }},
    {"GameServices::social", [] { return replaced(game::GameServices::social()); }},
    {"GameServices::platform", [] { return replaced(game::GameServices::platform()); }},
    {"PlatformHooks::toasts", [] { return game::PlatformHooks::toastsRegistered(); }},
    {"PlatformHooks::networkProbe", [] { return game::PlatformHooks::networkProbeRegistered(); }},
    {"IScreenCapture", [] { return game::IScreenCapture::current() != nullptr; }},
    {"ILevelPlay", [] { return game::ILevelPlay::instance != nullptr; }},
    {"ISoundSwitches", [] { return game::ISoundSwitches::instance != nullptr; }},
};

struct ComponentRow {
  const char* name;
  bool (*placed)(const engine::GameObject& pRoot);
};

template <typename T>
bool placed(const engine::GameObject& pRoot) {
  return pRoot.getComponentInChildren<T>(true) != nullptr;
}

// Every component type the game places, looked for in the menu scene and in a level on the board.
inline const ComponentRow COMPONENTS[] = {
    {"CatalogueManager", placed<game::CatalogueManager>},
    {"LocalizationManager", placed<game::LocalizationManager>},
    {"SaveManager", placed<game::SaveManager>},
    {"SoundManager", placed<game::SoundManager>},
    {"ScreensManager", placed<game::ScreensManager>},
    {"PopupManager", placed<game::PopupManager>},
    {"TitleScreen", placed<game::TitleScreen>},
    {"TopHeader", placed<game::TopHeader>},
    {"BottomMenuUI", placed<game::BottomMenuUI>},
    {"Options", placed<game::Options>},
    {"batterySaver", placed<game::batterySaver>},
    {"PhoneShapeButton", placed<game::PhoneShapeButton>},
    {"ThemeColorImage", placed<game::ThemeColorImage>},
    {"versionName", placed<game::versionName>},
    {"LevelSelection", placed<game::LevelSelection>},
    {"GalleryScore", placed<game::GalleryScore>},
    {"Game", placed<game::Game>},
    {"Board", placed<game::Board>},
    {"BoardUI", placed<game::BoardUI>},
    {"Slot", placed<game::Slot>},
    {"pencilToggleManager", placed<game::pencilToggleManager>},
    {"RandomScreen", placed<game::RandomScreen>},
    {"CatAvatar", placed<game::CatAvatar>},
    {"BubbleTextUI", placed<game::BubbleTextUI>},
    {"QuickCustoCat", placed<game::QuickCustoCat>},
    {"ButtonFeedCat", placed<game::ButtonFeedCat>},
    {"ChestScreen", placed<game::ChestScreen>},
    {"ChestWon", placed<game::ChestWon>},
    {"ShopHomePanel", placed<game::ShopHomePanel>},
    {"CustomInAppAdsHandler", placed<game::CustomInAppAdsHandler>},
    {"InappScreenPanel", placed<game::InappScreenPanel>},
    {"CustoCounter", placed<game::CustoCounter>},
    {"CustomisationShopScreen", placed<game::CustomisationShopScreen>},
    {"KatKitStand", placed<game::KatKitStand>},
    {"ItemManager", placed<game::ItemManager>},
    {"MenuWebChecks", placed<game::MenuWebChecks>},
    {"AnalyticsManager", placed<game::AnalyticsManager>},
    {"UiCanvas", placed<game::UiCanvas>},
    {"Banner", placed<game::Banner>},
    {"BigNative", placed<game::BigNative>},
    {"Inters", placed<game::Inters>},
    {"RewardVideo", placed<game::RewardVideo>},
    {"ToastMgr", placed<game::ToastMgr>},
    {"BugReport", placed<game::BugReport>},
    {"FirstIn", placed<game::FirstIn>},
    {"SoundElement", placed<game::SoundElement>},
    {"soundAndMusic", placed<game::soundAndMusic>},
};

// Rows above that the running game does not hold yet. Remove a name when you wire it.
inline const std::set<std::string_view> NOT_WIRED_YET = {
    "FirstIn",                      // lives in the start-up scene, before this one (StartupScenario)
};

}  // namespace gridora_test::real_scene
