// Setting the remote counts from the running game.
#include "game/scene/ContentWiring.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WaitForWebRequest.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebAnswers.h"
#include "game/scene/MenuScene.h"

namespace game {

namespace {

// Sets the counts once every screen (and the group buttons that show the downloads) is awake
// and the server answers: a download that cannot start would leave the buttons waiting, and
// without the server the packed years and fresco must stay playable.
class RemoteContentCounts final : public engine::Component {
 public:
  engine::Ref<CatalogueManager> catalogue;

 protected:
  void start() override { startRoutine(setCounts()); }

 private:
  engine::Routine setCounts() {
    // The smallest answer the server gives (the seconds to the next week); the week's own check
    // belongs to the title.
    engine::WebRequest check = webGet(serverSettings().url("/nextDorvel.php"));
    if (check.valid()) co_await engine::WaitForWebRequest(check);
    if (webFailed(check)) {
      engine::logWarning("remote content: the server does not answer; the packed levels stay as they are");
      co_return;
    }
    CatalogueManager* manager = catalogue.get();
    if (manager == nullptr) co_return;
    manager->SetNumberOfYearsDifficultiesRemote(manager->numberOfYearsDifficultiesRemote);
    manager->SetNumberOfBasicGalleriesRemote(manager->numberOfBasicGalleriesRemote);
    manager->SetNumberOfYearsGalleriesRemote(manager->numberOfYearsGalleriesRemote);
    manager->SetNumberOfFrescoRemote(manager->numberOfFrescoRemote);
  }
};

}  // namespace

void wireRemoteContent(engine::Scene& pScene, const MenuScene& pMenu) {
  auto* counts = pScene.createObject("RemoteContent")->addComponent<RemoteContentCounts>();
  counts->catalogue = engine::Ref<CatalogueManager>(pMenu.catalogue);
}

}  // namespace game
