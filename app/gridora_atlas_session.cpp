// The atlas's run of the game: the game built by the code gridora starts it with, over its own
// data folder and a recording link opener, the language stored before the scene starts, and the
// engine stepped by whole frames.
#include "gridora_atlas_session.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UiSystem.h"
#include "game/companion/CompanionRandom.h"
#include "gridora_app.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/screens/Options.h"

namespace gridora_app {

using namespace game;

AtlasSession::AtlasSession(const AtlasSessionOptions& pOptions) : options_(pOptions) {
  std::error_code ec;
  std::filesystem::remove_all(options_.dataFolder, ec);
  std::filesystem::create_directories(options_.dataFolder, ec);
  CompanionRandom::seed(1);
  engine_ = std::make_unique<engine::Engine>();
  engine::ui::uiSystem().setScreenSize(options_.screen);
  // The game is told the safe area of the device the screen size stands for, as a phone tells it.
  engine::ui::uiSystem().setSafeAreaInsets(engine::render::typicalSafeAreaInsets(options_.screen));
  {
    // The language is chosen before the game starts, as a player's earlier choice would be.
    engine::StoredSettings settings((options_.dataFolder / "settings.json").string());
    settings.setInt(LanguageSwitch::SETTING_KEY, options_.english ? 1 : 0);
    settings.save();
  }
  links_ = std::make_unique<engine::RecordingUrlOpener>();
  if (options_.resources != nullptr) setAssets(*options_.resources);
  GamePlatform platform;
  platform.dataFolder = options_.dataFolder;
  platform.urlOpener = links_.get();
  scene_ = buildGame(engine_->scene(), platform);
  if (options_.pastTutorial && scene_.save != nullptr && scene_.save->playerInfo != nullptr)
    scene_.save->playerInfo->tutoState = static_cast<std::int16_t>(TUTO_STATE::HYPOTHESIS);
}

AtlasSession::~AtlasSession() {
  if (player_ && engine_) engine_->removeSystem(player_.get());
  player_.reset();
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(options_.dataFolder, ec);
}

void AtlasSession::seconds(double pSeconds) {
  engine_->step(static_cast<int>(pSeconds * 60.0 + 0.5), 1.0 / 60.0);
}

void AtlasSession::play(const std::string& pScript, double pThen) {
  std::string error;
  auto script = engine::ui::InputScript::parse(pScript, error);
  if (!script) return;
  const double length = script->endTime();
  if (player_) engine_->removeSystem(player_.get());
  player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
  engine_->addSystem(player_.get());
  seconds(length + 1.0 / 60.0);
  seconds(pThen);
}

void AtlasSession::tap(const std::string& pPath, double pThen) { play("at 0.02 tap @" + pPath + "\n", pThen); }

void AtlasSession::backKey(double pThen) { play("at 0.02 key back\n", pThen); }

engine::GameObject* AtlasSession::shown(const std::string& pPath) const {
  engine::GameObject* o = engine_->scene().find(pPath);
  return o != nullptr && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace gridora_app
