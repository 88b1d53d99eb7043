// Setting the remote counts from the running game.
#include "game/scene/ContentWiring.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/scene/MenuScene.h"

namespace game {

namespace {

// Sets the counts on the first frame, once every screen (and the group buttons that show the
// downloads) is awake.
class RemoteContentCounts final : public engine::Component {
 public:
  engine::Ref<CatalogueManager> catalogue;

 protected:
  void start() override {
    CatalogueManager* manager = catalogue.get();
    if (manager == nullptr) return;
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
