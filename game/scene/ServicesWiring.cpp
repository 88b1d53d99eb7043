// The menu scene's platform services as a scene file would hold them: the components, the
// controls that reach them (the statistics' achievements card, the options menu's account
// buttons, the options menu's hidden bug report, the quick panel's picture mode), the overlay with
// the share flash, the simulated advert panels and the toast panel, and the scene's side of the
// services' hooks.
#include "game/scene/ServicesWiring.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/net/NetworkStatus.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/play/PlayWidgets.h"
#include "game/progress/Achievements.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/scene/AdvertPanels.h"
#include "game/scene/MenuScene.h"
#include "game/scene/AccountForms.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/services/Accounts.h"
#include "game/services/AdsBridge.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalSocialService.h"
#include "game/services/PlatformHooks.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceHooks.h"
#include "game/services/ServiceLinks.h"
#include "game/services/Sharing.h"
#include "game/services/Support.h"
#include "game/services/Toasts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::TextAnchor;
using S = SceneStyle;

PlayerInfo* livePlayer() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

LocalInfo* liveLocal() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->localInfo.get() : nullptr;
}

void saveNow() {
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

// The no-ads purchase takes away banners and interstitials; rewarded videos stay, since the player
// asks for those.
bool adsRemoved() {
  const PlayerInfo* p = livePlayer();
  return p != nullptr && !p->shouldDisplayAds();
}

// Play's adverts through the publisher SDK's bridge; without a running engine there is no bridge
// and the calls behave like a build without adverts.
class SdkAdsBridge final : public IAdsBridge {
 public:
  void HidenBanner() override {
    if (SDKManager* m = SDKManager::Instance()) m->HidenBanner();
  }
  void ShowBanner(const std::string& pPlacement) override {
    if (adsRemoved()) return;
    if (SDKManager* m = SDKManager::Instance()) m->ShowBanner(pPlacement);
  }
  void ShowInters() override {
    if (adsRemoved()) return;
    if (SDKManager* m = SDKManager::Instance()) m->ShowInters();
  }
  void ShowReward(std::function<void()> pSuccess, std::function<void()> pFail) override {
    if (SDKManager* m = SDKManager::Instance()) {
      m->ShowReward(std::move(pSuccess), std::move(pFail));
    } else {
      IAdsBridge::ShowReward(std::move(pSuccess), std::move(pFail));
    }
  }
  void ShowHidenVideo(std::function<void()> pSuccess, std::function<void()> pFail) override {
    if (SDKManager* m = SDKManager::Instance()) m->ShowHidenVideo(std::move(pSuccess), std::move(pFail));
  }
  void UmCustomeEvent(const std::string& pName) override {
    if (SDKManager* m = SDKManager::Instance()) m->UmCustomeEvent(pName);
  }
};

class ScenePlayServices final : public IPlayServices {
 public:
  void analyseCoinsCatched(int pCoins) override {
    if (AnalyticsManager* a = AnalyticsManager::Instance) a->analyseCoinsCatched(pCoins);
  }
  void accountMaySave() override {
    if (AuthenticationManager* m = AuthenticationManager::Instance) m->isReadyToSave = true;
  }
};

class SceneAccountScreens final : public IAccountScreens {
 public:
  bool isConnected() const override {
    const AuthenticationManager* m = AuthenticationManager::Instance;
    return m != nullptr && m->isConnected;
  }
  void trySaveOnline() override {
    if (AuthenticationManager* m = AuthenticationManager::Instance) m->trySaveOnline();
  }
  void deleteMySave() override {
    if (AuthenticationManager* m = AuthenticationManager::Instance) m->deleteMySave();
  }
  void cancelConnexion() override {
    if (PopupManager* p = PopupManager::instance) p->closePopupWithoutShowingCat();
  }
};

// The account panel's view of the profile, the device info, the catalogue and the cat.
class SceneAccountHost final : public IAccountHost {
 public:
  explicit SceneAccountHost(CatalogueManager* pCatalogue) : catalogue_(pCatalogue) {}

  void catSays(const std::string& pKey, float pSeconds) override {
    ICatScreens::get().say(LanguageManager::Instance().getString(pKey), pSeconds);
  }
  bool titleMenuShown() const override {
    const ScreensManager* s = ScreensManager::InstanceOrNull();
    return s != nullptr && s->titleMenu != nullptr && s->titleMenu->activeInHierarchy();
  }
  void recountWeeklyLevels() override {
    if (PlayerInfo* p = livePlayer()) p->updateNumberOfDorvelLevelCompleted();
  }
  int currentWeek() const override {
    const PlayerInfo* p = livePlayer();
    return p != nullptr ? p->getCurrentWeek() : 0;
  }
  int profilePreviousWeek() const override {
    const PlayerInfo* p = livePlayer();
    return p != nullptr ? p->getPreviousWeek() : 0;
  }
  void setAuthProvider(int pProvider) override {
    if (LocalInfo* l = liveLocal()) {
      l->authprovider = pProvider;
      saveNow();
    }
  }
  void storeOldDorvel(long long pTime, int pWeek) override {
    if (LocalInfo* l = liveLocal()) {
      l->oldDorvelTime = pTime;
      l->oldDorvelWeek = pWeek;
      saveNow();
    }
  }
  bool resetAllLevels() override {
    CatalogueManager* c = catalogue_.get();
    if (c == nullptr) return false;
    c->resetAllLevels();
    return true;
  }
  void openConnectionInfoPopup() override {
    if (PopupManager* p = PopupManager::instance) p->displayPopupInfoConnexion();
  }

 private:
  engine::Ref<CatalogueManager> catalogue_;
};

// Keeps its object above every sibling: screens built or reordered later never cover it.
class StayOnTop final : public engine::Component {
 protected:
  void lateUpdate() override {
    GameObject* parent = gameObject().parent();
    if (parent != nullptr && parent->child(parent->childCount() - 1) != &gameObject()) gameObject().setAsLastSibling();
  }
};

// Owns what the services' hooks point at and releases every registration with the scene.
class MenuServices final : public engine::Component {
 public:
  std::unique_ptr<LocalSocialService> social;
  SdkAdsBridge ads;
  ScenePlayServices play;
  SceneAccountScreens accountScreens;
  std::unique_ptr<SceneAccountHost> accountHost;
  IScreenCapture* capture = nullptr;

 protected:
  void onDestroy() override {
    if (&IAdsBridge::get() == &ads) IAdsBridge::set(nullptr);
    PlatformHooks::setNetworkProbe({});
    if (&IPlayServices::get() == &play) IPlayServices::set(nullptr);
    if (&IAccountScreens::get() == &accountScreens) IAccountScreens::set(nullptr);
    if (accountHost && &IAccountHost::get() == accountHost.get()) IAccountHost::set(nullptr);
    if (social && &GameServices::social() == social.get()) GameServices::setSocial(nullptr);
    if (capture != nullptr && IScreenCapture::current() == capture) IScreenCapture::setCurrent(nullptr);
    ServiceLinks::setOpener(nullptr);
    ServiceLinks::setTextLookup({});
  }
};

// A transparent area that takes taps (the picture under it keeps its look).
Button* tapArea(GameObject& pParent, const std::string& pName) {
  GameObject* area = stretch(pParent, pName);
  image(*area, nullptr, engine::Color{0, 0, 0, 0});
  return area->addComponent<Button>();
}

// The statistics screen's achievements card opens the achievements list.
void wireAchievementsCard(ScreensManager& pScreens) {
  GameObject* header = pScreens.statScreen != nullptr ? pScreens.statScreen->find("Header") : nullptr;
  if (header == nullptr) {
    engine::logWarning("services wiring: the statistics screen has no achievements card");
    return;
  }
  // The card's top row: the medal, the caption, the count and the progress bar.
  GameObject* row = place(*header, "AchievementsButton", {0.5f, 1.0f}, {0, -20}, {940, 200}, {0.5f, 1.0f});
  image(*row, nullptr, engine::Color{0, 0, 0, 0});
  auto* button = row->addComponent<Button>();
  if (GameObject* medal = header->find("Medal"))
    if (auto* picture = medal->getComponent<Image>()) button->targetGraphic = picture;
  button->onClick.addListener([] {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->displayAchievements();
  });
}

// The account manager with its connect and sign-out buttons at the options menu's top corner.
void wireAccounts(engine::Scene& pScene, ScreensManager& pScreens, const SceneStyle& pStyle) {
  GameObject* managerObject = pScene.createObject("AuthenticationManager");
  managerObject->setActive(false);
  auto* accounts = managerObject->addComponent<AuthenticationManager>();
  GameObject* panel = pScreens.optionsMenu != nullptr ? pScreens.optionsMenu->find("Area/Panel") : nullptr;
  if (panel != nullptr) {
    Button* connect = iconButton(*panel, pStyle, "ConnexionButton", {1, 1}, {-90, -70}, 104, "account", S::SKY);
    connect->onClick.addListener([] {
      if (PopupManager* p = PopupManager::instance) p->displayPopupConnexionPanel();
    });
    Button* unlog = iconButton(*panel, pStyle, "UnlogButton", {1, 1}, {-90, -70}, 104, "login", S::MUTED);
    unlog->onClick.addListener([] {
      if (AuthenticationManager* m = AuthenticationManager::Instance) m->signOutUser();
    });
    accounts->connexionButton = &connect->gameObject();
    accounts->unlogButton = &unlog->gameObject();
  } else {
    engine::logWarning("services wiring: the options menu has no panel for the account buttons");
  }
  // The popup's account panels carry their forms' components.
  if (PopupManager* popups = PopupManager::instance; popups != nullptr && popups->popupInfo != nullptr) {
    buildAccountForms(*popups->popupInfo, pStyle);
  }
  managerObject->setActive(true);
}

// The options menu's bug report: fifteen taps on the version label show the mail and backup buttons.
void wireBugReport(ScreensManager& pScreens, const SceneStyle& pStyle) {
  GameObject* panel = pScreens.optionsMenu != nullptr ? pScreens.optionsMenu->find("Area/Panel") : nullptr;
  GameObject* version = panel != nullptr ? panel->find("Version") : nullptr;
  if (version == nullptr) {
    engine::logWarning("services wiring: the options menu has no version label for the bug report");
    return;
  }
  auto* report = pScreens.optionsMenu->addComponent<BugReport>();
  engine::Ref<BugReport> ref(report);
  tapArea(*version, "BugTapArea")->onClick.addListener([ref] {
    if (BugReport* r = ref.get()) r->IncrementBugReportCounter();
  });
  GameObject* buttons = place(*panel, "BugReport", {1, 0}, {-170, 60}, {250, 110});
  Button* mail = iconButton(*buttons, pStyle, "MailButton", {0, 0.5f}, {60, 0}, 100, "mail", S::CORAL);
  mail->onClick.addListener([ref] {
    if (BugReport* r = ref.get()) r->SendEMailToSingleRecipient();
  });
  Button* backup = iconButton(*buttons, pStyle, "BackupButton", {1, 0.5f}, {-60, 0}, 100, "reimport", S::MINT);
  backup->onClick.addListener([ref] {
    if (BugReport* r = ref.get()) r->launchPopBackup();
  });
  report->onLaunchPopBackup = [] {
    if (PopupManager* p = PopupManager::instance) p->displayBackup();
  };
  buttons->setActive(false);
  report->bugButton = buttons;
}

// The support popup's mail button writes the same mail as the bug report (version, date, device).
void wireSupportMail() {
  PopupManager* popups = PopupManager::instance;
  GameObject* support = popups != nullptr && popups->popupInfo != nullptr ? popups->popupInfo->supportPanel : nullptr;
  GameObject* mailObject = support != nullptr ? support->find("MailButton") : nullptr;
  Button* mail = mailObject != nullptr ? mailObject->getComponent<Button>() : nullptr;
  if (mail == nullptr) return;
  mail->onClick.removeAllListeners();
  mail->onClick.addListener([] {
    ServiceLinks::open(supportMailLink(ServiceLinks::supportAddress(), engine::Application::version(), localDateText(),
                                       ServiceLinks::deviceModel()));
  });
}

// Picture mode of the quick options panel: a camera button opens it; its section shares the
// screen or leaves.
void wirePictureMode(ScreensManager& pScreens, const SceneStyle& pStyle, const MenuSceneSetup& pSetup, Image* pWhiteFilter) {
  Options* quick = pScreens.quickOptions;
  if (quick == nullptr || quick->photoUI == nullptr) {
    engine::logWarning("services wiring: the quick options panel has no picture section");
    return;
  }
  engine::Ref<Options> quickRef(quick);
  // At the left end of the panel's phone-wide column, across from its close button.
  Button* camera = iconButton(quick->gameObject(), pStyle, "PhotoButton", {0.5f, 1}, {-470, -190}, 96, "camera", S::WHITE);
  camera->onClick.addListener([quickRef] {
    if (Options* o = quickRef.get()) o->DisplayPictureContent();
  });

  GameObject* section = quick->photoUI;
  if (GameObject* hint = section->find("Hint")) hint->setActive(false);
  auto* share = section->addComponent<shareOnSocialMedia>();
  share->dataFolder = pSetup.dataFolder;
  share->whiteFilter = pWhiteFilter;
  Button* shareButton = iconButton(*section, pStyle, "ShareButton", {0.5f, 0}, {-110, 120}, 150, "share", S::TEAL);
  engine::Ref<shareOnSocialMedia> shareRef(share);
  shareButton->onClick.addListener([shareRef] {
    if (shareOnSocialMedia* s = shareRef.get()) s->shareTestScreenshot();
  });
  Button* ok = iconButton(*section, pStyle, "OkButton", {0.5f, 0}, {110, 120}, 150, "check", S::LEAF);
  ok->onClick.addListener([quickRef] {
    if (Options* o = quickRef.get()) o->DisplayOptionContent();
  });
  share->shareButton = &shareButton->gameObject();
  share->OkButton = &ok->gameObject();
  share->rotateButton = pScreens.rotateButton;
}

// The buttons whose presses the publisher counts, under the names its events are chosen by.
void wireAnalyticsButtons(GameObject& pCanvas) {
  struct Counted {
    const char* object;  // the button's object, by name anywhere under the canvas
    const char* as;
  };
  static constexpr Counted counted[] = {{"PauseModule/List/Buttons/HomeButton", "HomeReturn_Bt"},
                                        {"ContinueButtons/ContinueButton", "StartGame_Bt"},
                                        {"ClassicButtons/BasicButton", "SelectLv_Bt"},
                                        {"ToolBar/Magic_Bt", "TiShi_Bt"},
                                        {"Panel/Reward_Bt", "GetAnswerTip_Bt"}};
  std::vector<engine::ui::Selectable*> buttons = pCanvas.getComponentsInChildren<engine::ui::Selectable>(true);
  for (const Counted& c : counted) {
    GameObject* found = nullptr;
    const std::string tail = std::string("/") + c.object;
    for (engine::ui::Selectable* b : buttons) {
      const std::string path = b->gameObject().path();
      if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) found = &b->gameObject();
    }
    if (found == nullptr) {
      engine::logWarning(std::string("services wiring: no button ") + c.object + " for its publisher event");
      continue;
    }
    found->addComponent<GameButtons>()->buttonName = c.as;
  }
}

}  // namespace

void wireMenuServices(engine::Scene& pScene, const MenuSceneSetup& pSetup, const MenuScene& pMenu, const SceneStyle& pStyle) {
  auto* services = pScene.createObject("MenuServices")->addComponent<MenuServices>();

  // Links out of the game and the texts the services show.
  ServiceLinks::setOpener(pSetup.urlOpener);
  ServiceLinks::setServerBase(serverSettings().serverAddress);
  ServiceLinks::setTextLookup([](const std::string& pKey, const std::string& pParameter) {
    return LanguageManager::Instance().getString(pKey, pParameter);
  });

  // Analytics, then the publisher SDK's bridge, which play and the screens reach for adverts.
  if (AnalyticsManager::Instance == nullptr) pScene.createObject("AnalyticsManager")->addComponent<AnalyticsManager>();
  if (SDKManager::Instance() == nullptr) engine::logWarning("services wiring: no engine for the publisher SDK's bridge");
  IAdsBridge::set(&services->ads);
  IPlayServices::set(&services->play);
  // Rewarded videos need a way out to the advert network.
  PlatformHooks::setNetworkProbe(engine::networkReachable);

  // The desktop's social service: achievements unlock under their enumeration names.
  services->social = std::make_unique<LocalSocialService>(pSetup.dataFolder);
  GameServices::setSocial(services->social.get());
  AchievementManager::Instance().useNamesAsIdentifiers();

  services->accountHost = std::make_unique<SceneAccountHost>(pMenu.catalogue);
  IAccountHost::set(services->accountHost.get());
  IAccountScreens::set(&services->accountScreens);

  if (pSetup.screenCapture != nullptr) {
    services->capture = pSetup.screenCapture;
    IScreenCapture::setCurrent(pSetup.screenCapture);
  }

  ScreensManager* screens = pMenu.screens;
  if (pMenu.canvas == nullptr || screens == nullptr) {
    engine::logWarning("services wiring: no canvas or screen manager; the service controls are left out");
    return;
  }

  // The overlay above every screen: the share flash, then the toast panel.
  GameObject* overlay = stretch(pMenu.canvas->gameObject(), "ServicesOverlay");
  overlay->addComponent<StayOnTop>();
  GameObject* flash = stretch(*overlay, "WhiteFilter");
  Image* whiteFilter = image(*flash, nullptr, engine::Color::white());
  whiteFilter->raycastTarget = false;
  flash->setActive(false);
  // The simulated adverts, under the toasts (which tell when no advert can be shown).
  buildAdvertPanels(*overlay, pStyle);

  GameObject* toastObject = overlay->createChild("Toasts");
  toastObject->setActive(false);
  auto* toasts = toastObject->addComponent<ToastMgr>();
  // Above the bottom bar and the picture mode's buttons; long messages (a file's path) shrink to fit.
  GameObject* panel = place(*overlay, "ToastPanel", {0.5f, 0}, {0, 500}, {920, 200});
  Image* back = image(*panel, pStyle.pill, engine::Color{0.18f, 0.14f, 0.14f, 0.88f}, true);
  back->raycastTarget = false;
  GameObject* textObject = stretch(*panel, "Text", 40, 40, 10, 14);
  engine::ui::Text* text = plainText(*textObject, "", S::SMALL_SIZE, S::WHITE, TextAnchor::MiddleCenter, true);
  text->raycastTarget = false;
  text->bestFit = true;
  text->bestFitMaxSize = S::SMALL_SIZE;
  text->bestFitMinSize = 20;
  toasts->panel = panel;
  toasts->toastText = text;
  toastObject->setActive(true);

  wireAchievementsCard(*screens);
  wireAccounts(pScene, *screens, pStyle);
  wireBugReport(*screens, pStyle);
  wireSupportMail();
  wirePictureMode(*screens, pStyle, pSetup, whiteFilter);
  wireAnalyticsButtons(pMenu.canvas->gameObject());
}

}  // namespace game
