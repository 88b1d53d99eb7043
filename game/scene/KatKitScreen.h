// Builder of the online items' objects: the item manager, the kit stand on the customisation
// page (a band under the offer, beside the back button) wired to the page's buy and select
// buttons, and the news popup with its picture and its "no more news" switch.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ItemManager;
struct SceneStyle;

struct KatKitSceneSetup {
  // The kit on offer and the news of this build (0: none); the server content carries kit 1
  // and news picture 1.
  int assetVersionNumber = 1;
  int remoteEventID = 1;
};

// Call after the shop and the popups are built. Returns the item manager.
ItemManager* buildKatKitScreens(engine::GameObject& pCanvas, const SceneStyle& pStyle, const KatKitSceneSetup& pSetup = {});

}  // namespace game
