// Quitting, frame rate, sound pause and screen awake through the engine; saving on quit,
// background and focus loss.
#include "game/scene/ApplicationWiring.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/play/Game.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/services/ServiceHooks.h"
#include "game/sound/AudioOutput.h"

namespace game {

namespace {

// The platform bridge of a program the engine runs: each call acts on the engine of the scene.
class EnginePlatformBridge final : public IPlatformBridge {
 public:
  void setTargetFrameRate(int pFramesPerSecond) override {
    IPlatformBridge::setTargetFrameRate(pFramesPerSecond);
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->setTargetFrameRate(pFramesPerSecond);
  }
  void setAudioListenerPaused(bool pPaused) override {
    IPlatformBridge::setAudioListenerPaused(pPaused);
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->service<AudioOutput>().mixer().setPaused(pPaused);
  }
  void quitApplication() override {
    IPlatformBridge::quitApplication();
    engine::logInfo("quitting");
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->quit();
  }
  void keepScreenAwake(bool pAwake) override {
    IPlatformBridge::keepScreenAwake(pAwake);
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->setKeepScreenAwake(pAwake);
  }
};

// Saves the level in play as its continue record (grid, clock, coins caught), then the profile
// with the device info (which holds the background index) and the text database, whenever the
// application quits, goes to the background or loses the focus: a phone may end a hidden
// application without a word, and a closed window must not lose the level it showed.
class ApplicationSaver final : public engine::Component {
 public:
  EnginePlatformBridge bridge;

 protected:
  void awake() override {
    // The device info was loaded before this bridge existed: the stored battery saver applies now.
    GameServices::setPlatform(&bridge);
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr || !save->localInfo || !save->playerInfo) return;
    if (save->localInfo->batterySaverOn) bridge.setTargetFrameRate(30);
    save->playerInfo->mustDisableSound();
  }
  void onDestroy() override {
    if (&GameServices::platform() == &bridge) GameServices::setPlatform(nullptr);
  }
  void onApplicationEvent(engine::AppEvent pEvent) override {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (pEvent == engine::AppEvent::Foreground || pEvent == engine::AppEvent::FocusGained) {
      if (save->playerInfo) save->playerInfo->mustDisableSound();
      return;
    }
    if (Game* game = Game::instance) game->keepLevelForLater(pEvent == engine::AppEvent::Quit);
    // A save made a moment ago must not hold this one back.
    save->tick(SaveManager::ACCESS_GUARD_SECONDS + 1.0);
    save->Save();
    save->SaveTextSO();
  }
};

}  // namespace

void wireApplication(engine::Scene& pScene, const MenuScene& /*pMenu*/) {
  pScene.createObject("Application")->addComponent<ApplicationSaver>();
}

}  // namespace game
