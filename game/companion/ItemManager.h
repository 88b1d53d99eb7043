// The online item manager: the cat kit on offer (downloaded into the shop folder of the data
// folder and shown on the customisation page's kit stand), the kits the player bought (kept in
// the owned folder, their pieces put back into the catalogue and the profile after every load of
// the save), and the news picture shown once per news number.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/companion/KatKit.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class Image;
}

namespace game {

class KatKitStand;
class LocalInfo;
class PlayerInfo;

class ItemManager : public engine::Component, public IMenuWebChecks {
 public:
  // Paths on the makers' server.
  static constexpr std::string_view ASSET_BUNDLE_PATH = "/gridora/AssetBundle/";
  static constexpr std::string_view NEWS_PATH = "/gridora/AssetBundle/News/";
  static constexpr std::string_view KIT_FILE_PREFIX = "katkit";
  static constexpr std::string_view NEWS_FILE_PREFIX = "newsPicture";
  // Folders under the persistent data folder.
  static constexpr std::string_view BUNDLE_FOLDER = "assetbundles";
  static constexpr std::string_view SHOP_FOLDER = "shop";
  static constexpr std::string_view OWNED_FOLDER = "owned";
  // News pictures: PNG only, bounded before decoding.
  static constexpr std::size_t MAX_NEWS_BYTES = 4u << 20;
  static constexpr int MAX_NEWS_SIDE = 2048;
  // Seconds between the save being read and the bought kits being loaded.
  static constexpr double OWNED_KITS_DELAY = 3.0;

  static ItemManager* Instance() { return instance; }

  // Base addresses; empty means the server address of the run followed by the paths above.
  std::string assetBundleUri;
  std::string newsUri;
  // Kits loaded in this run, by kit number.
  std::map<int, std::shared_ptr<KatKit>> bundles;
  // Number of the current news (0: none) and of the kit on offer (0: none); set in the scene.
  int remoteEventID = 0;
  engine::ui::Image* newsImage = nullptr;
  int assetVersionNumber = 0;
  KatKitStand* katKitStand = nullptr;
  engine::GameObject* katKitContent = nullptr;
  // What the stand area's parent becomes when the stand opens or closes: its size and the left
  // padding of its row layout.
  engine::Vec2 standRowSize{1500, 710};
  float openLeftPadding = 20.0f;
  float closedLeftPadding = 70.0f;

  // Where the kit folders live; empty means the save manager's data folder.
  std::filesystem::path dataFolder;
  // The screens this component cannot see: whether the title menu is up, and the news popup.
  std::function<bool()> isTitleMenuShown;
  std::function<void(const std::string&)> displayPopupNews;
  // Reported when a kit asset cannot be read from its container (defaults to analytics).
  std::function<void(const std::string&)> reportBundleIssue;

  ~ItemManager() override;

  // Kit on offer.
  void updateKatKit() override;
  engine::RoutineHandle LoadItemsFromWeb();
  void saveDownloadedAssettoShopFile(std::span<const std::uint8_t> pBytes);
  engine::RoutineHandle LoadItemsFromFile();
  void openShop();
  void closeShop();
  engine::RoutineHandle saveKKBytesFromShopFileToOwnedFile();
  engine::RoutineHandle saveDownloadedAssetAfterBuy() { return LoadItemsFromFile(); }

  // Bought kits.
  engine::RoutineHandle loadKatkitsFromOwnedFile();
  engine::RoutineHandle LoadKatkitFromfile(int pKit);
  engine::RoutineHandle LoadKatKitFromWeb(int pKit);
  void CheckKatKitPiece(CommonItemClass* pItem, const KatKit& pKit);
  void CheckKatKitPiece(CatClass* pCat, const KatKit& pKit);
  // The six pieces of a kit, in the order the loader takes them.
  void installKatKit(const KatKit& pKit);
  // Appends a piece the catalogue lacks to the list of its type (a theme also brings the kit's
  // theme colours). Only themes, and collars, hats, boxes and glasses with a picture, join, and
  // only under a free id; returns the catalogue's new record, or null (logged).
  static CommonItemClass* addKatKitPiece(const CommonItemClass& pItem, const KatKit& pKit);
  // The same for the kit's cat, which needs at least its head and body pictures.
  static CatClass* addKatKitCat(const CatClass& pCat);

  // News.
  void updateNews() override;
  engine::RoutineHandle LoadNewsFromWeb();
  engine::RoutineHandle waitForTitleScreen();

  unsigned onlineAssetVersion() const override {
    return assetVersionNumber > 0 ? static_cast<unsigned>(assetVersionNumber) : 0u;
  }

  // Addresses and files.
  std::string kitUrl(int pKit) const;
  std::string newsUrl(int pEvent) const;
  std::filesystem::path shopFolder() const;
  std::filesystem::path ownedFolder() const;
  std::filesystem::path shopFile(int pKit) const;
  std::filesystem::path ownedFile(int pKit) const;

  // Whether routines of the offer, the bought kits or the news are running.
  bool isBusy() const;
  bool isOfferLoading() const { return running(shopRoutine_); }
  bool isNewsLoading() const { return running(newsRoutine_); }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  engine::Routine loadItemsFromWebRoutine();
  engine::Routine loadItemsFromFileRoutine();
  engine::Routine saveShopToOwnedRoutine();
  engine::Routine dispatchKatKitLoading();
  engine::Routine loadKatkitFromFileRoutine(int pKit);
  engine::Routine loadKatKitFromWebRoutine(int pKit);
  engine::Routine loadNewsRoutine();
  engine::Routine waitForTitleRoutine();

  // A kit from its container's bytes, remembered in bundles with its pictures and texts; null
  // (logged, and asset errors reported) when the container or its asset is refused.
  std::shared_ptr<KatKit> openKit(std::span<const std::uint8_t> pBytes, int pKit, const std::string& pWhere);
  std::optional<std::vector<std::uint8_t>> readKitFile(const std::filesystem::path& pFile, int pKit);
  bool writeKitFile(const std::filesystem::path& pFile, std::span<const std::uint8_t> pBytes);
  void remember(const std::shared_ptr<KatKit>& pKit);
  void registerWithWebChecks();
  void setStandRow(float pLeftPadding);
  bool running(engine::RoutineHandle pHandle) const { return pHandle && isRoutineRunning(pHandle); }

  engine::RoutineHandle shopRoutine_;
  engine::RoutineHandle ownedRoutine_;
  engine::RoutineHandle newsRoutine_;
  std::vector<engine::RoutineHandle> kitRoutines_;
  bool ownedKitsStarted_ = false;
  inline static ItemManager* instance = nullptr;
};

}  // namespace game
