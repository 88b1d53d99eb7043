// The online item manager's routines: kit downloads, the shop and owned folders, installing kit
// pieces into the catalogue and the profile, and the news picture.
#include "game/companion/ItemManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "engine/net/WaitForWebRequest.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebAnswers.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/KatKitBundle.h"
#include "game/companion/KatKitStand.h"
#include "game/companion/MenuWebChecks.h"
#include "game/progress/SaveManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The device record lives in the save manager; null while there is no manager or no record, which
// callers must test.
LocalInfo* device() {
  SaveManager* save = SaveManager::Instance();
  return save != nullptr ? save->localInfo.get() : nullptr;
}

void saveAll() {
  if (SaveManager* save = SaveManager::Instance()) save->Save();
}

// Checks in the order the request can go wrong: no client at all, then a transport error, then a
// bad HTTP status. Meant for requests that webFailed has turned down.
std::string failure(const engine::WebRequest& pRequest) {
  if (!pRequest.valid()) return "no web client";
  if (!pRequest.error().empty()) return pRequest.error();
  return "HTTP status " + std::to_string(pRequest.responseCode());
}

// The same label names the file on the server, the file in both local folders and the kit in the
// log, so a change here also orphans files already stored.
std::string kitLabel(int pKit) { return std::string(ItemManager::KIT_FILE_PREFIX) + std::to_string(pKit); }

// The error code form does not throw. An empty path, which shopFile and ownedFile give without a
// data folder, counts as a missing file.
bool fileExists(const fs::path& pFile) {
  std::error_code ec;
  return fs::is_regular_file(pFile, ec);
}

// The equipped id of a wearable type, or null for types the cat does not wear.
const std::int32_t* equippedId(const PlayerInfo& pPlayer, ITEM_TYPE pType) {
  // The result points into the profile itself, so use it at once and do not keep it across a
  // profile change. Themes also give null; CheckKatKitPiece handles them before it asks.
  switch (pType) {
    case ITEM_TYPE::Cats: return &pPlayer.catCustoIndex;
    case ITEM_TYPE::Collars: return &pPlayer.collarCustoIndex;
    case ITEM_TYPE::Hats: return &pPlayer.hatCustoIndex;
    case ITEM_TYPE::Boxes: return &pPlayer.boxCustoIndex;
    case ITEM_TYPE::Glasses: return &pPlayer.glassesCustoIndex;
    default: return nullptr;
  }
}

// Dresses the main cat by id. Both callers do this after the piece has joined the catalogue,
// because an id means nothing to it before that.
void putOnCatById(ITEM_TYPE pType, int pId) {
  CatAvatar* cat = CatAvatar::Instance;
  if (cat == nullptr) return;
  switch (pType) {
    case ITEM_TYPE::Cats: cat->SetCustomisationCat(pId); break;
    case ITEM_TYPE::Collars: cat->SetCustomisationCollar(pId); break;
    case ITEM_TYPE::Hats: cat->SetCustomisationHat(pId); break;
    case ITEM_TYPE::Boxes: cat->SetCustomisationBox(pId); break;
    case ITEM_TYPE::Glasses: cat->SetCustomisationGlasses(pId); break;
    default: break;
  }
}

// A kit piece joins the catalogue only when its (type, id) is free: the profile keeps ownership
// by id, so a piece sharing the id of another item would hand out that item too.
bool idIsFree(const CustomisationSO& pItems, const CommonItemClass& pItem) {
  const CommonItemClass* holder = pItems.getItemById(pItem.type, pItem.id);
  if (holder == nullptr) return true;
  engine::logWarning("kit piece " + pItem.name + " not added: " + itemTypeName(pItem.type) + " id " + std::to_string(pItem.id) +
                     " belongs to " + holder->name);
  return false;
}

// The limit is checked before the push, so a list holds at most MAX_ITEMS_PER_LIST entries through
// this path.
bool listHasRoom(const CustomisationSO::ItemList& pList, const CommonItemClass& pItem) {
  if (pList.size() < CustomisationSO::MAX_ITEMS_PER_LIST) return true;
  engine::logWarning("kit piece " + pItem.name + " not added: its list is full");
  return false;
}

}  // namespace

// Clears the pointer only when it still names this object, so that a manager which has taken over
// in the meantime stays registered. onDestroy does the same.
ItemManager::~ItemManager() {
  if (instance == this) instance = nullptr;
}

void ItemManager::awake() {
  instance = this;
  registerWithWebChecks();
}

// By now other components have had their awake, so what was missing there is tried again here.
void ItemManager::start() {
  // The web checks may have been created after this component.
  registerWithWebChecks();
  // The save was read before this component existed; the bought kits follow it now.
  if (!ownedKitsStarted_ && SaveManager::Instance() != nullptr && SaveManager::Instance()->playerInfo)
    loadKatkitsFromOwnedFile();
}

// Withdraws from both places registerWithWebChecks may have used, each only if it still points
// here; otherwise they would keep a dangling pointer.
void ItemManager::onDestroy() {
  if (MenuWebChecks* checks = MenuWebChecks::Instance(); checks != nullptr && checks->itemChecks == this)
    checks->itemChecks = nullptr;
  if (&IMenuWebChecks::get() == this) IMenuWebChecks::set(nullptr);
  if (instance == this) instance = nullptr;
}

// When MenuWebChecks exists it owns the interface and this object is attached to it as itemChecks.
// Until then this object fills the interface itself, and gives it up on the first call that finds
// MenuWebChecks. Repeated calls change nothing further.
void ItemManager::registerWithWebChecks() {
  if (MenuWebChecks* checks = MenuWebChecks::Instance()) {
    checks->itemChecks = this;
    if (&IMenuWebChecks::get() == this) IMenuWebChecks::set(checks);
  } else if (&IMenuWebChecks::get() != this) {
    IMenuWebChecks::set(this);
  }
}

// assetBundleUri, when set, replaces the server address. "Android/" is joined to it directly, so
// the override must end with a slash; newsUrl below adds a missing one itself.
std::string ItemManager::kitUrl(int pKit) const {
  const std::string base = assetBundleUri.empty() ? serverSettings().url(ASSET_BUNDLE_PATH) : assetBundleUri;
  return base + "Android/" + kitLabel(pKit);
}

std::string ItemManager::newsUrl(int pEvent) const {
  std::string base = newsUri.empty() ? serverSettings().url(NEWS_PATH) : newsUri;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(NEWS_FILE_PREFIX) + std::to_string(pEvent);
}

// Root of the kit files: dataFolder when set, else the save folder, made absolute so that a later
// change of working directory does not move it. An empty result means there is no place for kits,
// and the functions built on it pass that on.
fs::path ItemManager::shopFolder() const {
  fs::path root = dataFolder;
  if (root.empty())
    if (SaveManager* save = SaveManager::Instance()) root = save->folder();
  // No data folder: no kit folders (a bare relative path would land wherever the game started).
  if (root.empty()) return {};
  std::error_code ec;
  const fs::path absolute = fs::absolute(root, ec);
  return (ec ? root : absolute) / BUNDLE_FOLDER / SHOP_FOLDER;
}

// A sibling of the shop folder, found by going one level up. Keeping the two apart matters because
// the shop folder is wiped at each new download, and bought kits must survive that.
fs::path ItemManager::ownedFolder() const {
  const fs::path shop = shopFolder();
  return shop.empty() ? shop : shop.parent_path() / OWNED_FOLDER;
}
fs::path ItemManager::shopFile(int pKit) const {
  const fs::path folder = shopFolder();
  return folder.empty() ? folder : folder / kitLabel(pKit);
}
fs::path ItemManager::ownedFile(int pKit) const {
  const fs::path folder = ownedFolder();
  return folder.empty() ? folder : folder / kitLabel(pKit);
}

// Covers the offer, the bought kits, the copies from shop to owned folder and the news, including
// the wait for the title screen, which runs under newsRoutine_.
bool ItemManager::isBusy() const {
  if (running(shopRoutine_) || running(ownedRoutine_) || running(newsRoutine_)) return true;
  for (engine::RoutineHandle h : kitRoutines_)
    if (running(h)) return true;
  return false;
}

// ---------------------------------------------------------------- files and containers

std::optional<std::vector<std::uint8_t>> ItemManager::readKitFile(const fs::path& pFile, int pKit) {
  std::vector<std::uint8_t> bytes;
  // The size limit is handed to the read, so an oversized file comes back as TooLarge instead of
  // as bytes.
  const engine::ReadStatus status = engine::realFileOps().read(pFile.string(), KatKitBundleFormat::MAX_BUNDLE_BYTES, bytes);
  if (status == engine::ReadStatus::Ok) return bytes;
  const char* why = status == engine::ReadStatus::NotFound   ? "missing"
                    : status == engine::ReadStatus::TooLarge ? "too large"
                                                             : "unreadable";
  engine::logWarning(kitLabel(pKit) + " file " + pFile.filename().string() + " is " + why);
  return std::nullopt;
}

// Creates the folders, then writes atomically, so that an interrupted write does not leave half a
// kit under the final name. The reason for a failure is logged here and callers need just the
// result.
bool ItemManager::writeKitFile(const fs::path& pFile, std::span<const std::uint8_t> pBytes) {
  if (pFile.empty()) {
    engine::logWarning("kit file not written: no data folder");
    return false;
  }
  engine::FileOps& ops = engine::realFileOps();
  if (!ops.makeDirs(pFile.parent_path().string()) ||
      !engine::writeFileAtomic(ops, pFile.string(), pBytes.data(), pBytes.size())) {
    engine::logError("kit file not written: " + pFile.filename().string());
    return false;
  }
  return true;
}

// Goes from bytes to a usable kit in two steps, the container and then the kit asset inside it.
// Both failures are logged and give null; a kit that passes is cached by remember. pWhere serves
// the log messages alone.
std::shared_ptr<KatKit> ItemManager::openKit(std::span<const std::uint8_t> pBytes, int pKit, const std::string& pWhere) {
  std::string why;
  std::optional<KatKitBundle> bundle = readKatKitBundle(pBytes, why);
  if (!bundle) {
    engine::logWarning(kitLabel(pKit) + " from " + pWhere + " refused: " + why);
    return nullptr;
  }
  bool noAsset = false;
  std::shared_ptr<KatKit> kit = loadKatKitAsset(*bundle, pKit, why, &noAsset);
  if (!kit) {
    engine::logWarning(kitLabel(pKit) + " from " + pWhere + " has no usable kit: " + why);
    // A container without the kit's asset is simply empty; a damaged asset is worth a report.
    if (!noAsset) {
      // A reporter set from outside takes precedence, and analytics is used only when none is set,
      // so an issue is not reported twice.
      if (reportBundleIssue) reportBundleIssue(why);
      else if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->analyseBundleIssue(why);
    }
    return nullptr;
  }
  remember(kit);
  return kit;
}

// Caches the kit under its number, which lets the load routines skip disk and network for the rest
// of the run. Its pictures are registered here, before installKatKit puts records naming them into
// the catalogue.
void ItemManager::remember(const std::shared_ptr<KatKit>& pKit) {
  bundles[pKit->number] = pKit;
  pKit->registerPictures();
  if (pKit->texts.empty()) return;
  if (CatalogueManager* manager = CatalogueManager::InstanceOrNull()) {
    // The merge takes authored text and not structures, so the kit's texts are turned into the
    // JSON rows it reads. A failed merge is logged and the kit stays usable.
    nlohmann::json rows = nlohmann::json::array();
    for (const LanguageStructClass& t : pKit->texts)
      rows.push_back({{"Name", t.Name}, {"En", t.En}, {"Fr", t.Fr}, {"Sp", t.Sp}, {"Ge", t.Ge}, {"Du", t.Du}, {"No", t.No}});
    std::string why;
    if (!manager->defaultTextDataSO.mergeAuthored(rows.dump(), why)) engine::logWarning("kit texts not merged: " + why);
  }
}

// ---------------------------------------------------------------- kit on offer

void ItemManager::updateKatKit() {
  // Zero or less means that no kit is on offer, so the stand is put away.
  if (assetVersionNumber <= 0) {
    closeShop();
    return;
  }
  // One load at a time: the title screen and the customisation page may both ask.
  if (running(shopRoutine_)) return;
  LocalInfo* local = device();
  if (local == nullptr) return;
  // The device remembers the last kit it opened. With 7 on offer and 6 stored the kit is
  // downloaded; with 7 stored the local file is enough, and nothing happens if the stand already
  // shows it. closeShop sets the stored number to 0, so a failed load leads to a download at the
  // next check.
  if (static_cast<std::uint32_t>(assetVersionNumber) != local->itemVersionNumber) LoadItemsFromWeb();
  else if (katKitStand == nullptr || !katKitStand->isKatKitAvailable) LoadItemsFromFile();
}

engine::RoutineHandle ItemManager::LoadItemsFromWeb() { return shopRoutine_ = startRoutine(loadItemsFromWebRoutine()); }

engine::Routine ItemManager::loadItemsFromWebRoutine() {
  // Hands control back to the caller first, so that the handle is in shopRoutine_, where
  // updateKatKit tests it, before the work begins.
  co_await engine::WaitForNextFrame();
  const int kit = assetVersionNumber;
  engine::WebRequest request = webGet(kitUrl(kit));
  // An invalid request cannot be waited for; it goes straight to the failure branch, where it is
  // logged as "no web client".
  if (request.valid()) co_await engine::WaitForWebRequest(request);
  if (webFailed(request)) {
    engine::logWarning(kitLabel(kit) + " not downloaded: " + failure(request));
    closeShop();
    co_return;
  }
  // The answer is checked before it replaces the shop folder, so that a bad answer leaves the
  // kit already there untouched.
  std::string why;
  if (!readKatKitBundle(request.bytes(), why)) {
    engine::logWarning(kitLabel(kit) + " from the server refused: " + why);
    closeShop();
    co_return;
  }
  saveDownloadedAssettoShopFile(request.bytes());
}

// Replaces the content of the shop folder, which holds the kit on offer. The bytes belong to the
// caller's request and are used only during this call; the routine started at the end reads the
// kit back from disk.
void ItemManager::saveDownloadedAssettoShopFile(std::span<const std::uint8_t> pBytes) {
  const fs::path folder = shopFolder();
  // Without a data folder the path would be relative to wherever the game was started from.
  if (folder.empty()) {
    engine::logWarning("kit shop folder unknown: no data folder");
    closeShop();
    return;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  // Leftover files do no harm to the new kit, which has its own name, so the write goes on after
  // this warning.
  if (ec) engine::logWarning("kit shop folder not emptied: " + ec.message());
  if (!writeKitFile(shopFile(assetVersionNumber), pBytes)) {
    closeShop();
    return;
  }
  // Takes over shopRoutine_ from the download routine that is just ending, so updateKatKit still
  // sees one load in progress.
  shopRoutine_ = startRoutine(loadItemsFromFileRoutine());
}

engine::RoutineHandle ItemManager::LoadItemsFromFile() { return shopRoutine_ = startRoutine(loadItemsFromFileRoutine()); }

// Second half of both ways to an offer: a fresh download and a kit already on the device. It
// prefers the kit in memory to the file, and opens the stand only with a kit that passed openKit.
engine::Routine ItemManager::loadItemsFromFileRoutine() {
  co_await engine::WaitForNextFrame();
  const int kitNumber = assetVersionNumber;
  std::shared_ptr<KatKit> kit;
  if (auto it = bundles.find(kitNumber); it != bundles.end()) {
    kit = it->second;
  } else if (auto bytes = readKitFile(shopFile(kitNumber), kitNumber)) {
    kit = openKit(*bytes, kitNumber, "the shop folder");
  }
  if (!kit) {
    closeShop();
    co_return;
  }
  if (katKitStand != nullptr) katKitStand->currentKatKit = kit;
  // Stored only now that the kit has opened, so that a damaged file is not taken for a finished
  // download at the next start.
  if (LocalInfo* local = device()) local->itemVersionNumber = static_cast<std::uint32_t>(kitNumber);
  saveAll();
  const PlayerInfo* player = livePlayer();
  // The player bought this kit but its owned file is gone, for example on a new device: the shop
  // file is copied over, sparing a separate download.
  if (player != nullptr && player->isKatKitUnlocked(kitNumber) && !fileExists(ownedFile(kitNumber)))
    saveKKBytesFromShopFileToOwnedFile();
  openShop();
}

void ItemManager::openShop() {
  // The area is shown first, so that the preview cat the stand builds wakes at once.
  if (katKitContent != nullptr) katKitContent->setActive(true);
  if (katKitStand != nullptr) {
    katKitStand->isKatKitAvailable = true;
    katKitStand->openShop();
  }
  setStandRow(openLeftPadding);
}

void ItemManager::closeShop() {
  // Forgets the kit number, which makes the next updateKatKit download again instead of trusting
  // the file. The change is not saved here.
  if (LocalInfo* local = device()) local->itemVersionNumber = 0;
  if (katKitContent != nullptr) katKitContent->setActive(false);
  if (katKitStand != nullptr) katKitStand->isKatKitAvailable = false;
  setStandRow(closedLeftPadding);
}

// Opening and closing set the same row size and differ in the left padding alone. The row is the
// parent of the kit area, so without a parent there is nothing to adjust.
void ItemManager::setStandRow(float pLeftPadding) {
  if (katKitContent == nullptr || katKitContent->parent() == nullptr) return;
  engine::GameObject* row = katKitContent->parent();
  row->transform().sizeDelta = standRowSize;
  if (auto* layout = row->getComponent<engine::ui::HorizontalLayoutGroup>()) layout->padding.left = pLeftPadding;
}

// The handle joins kitRoutines_ so that isBusy reports the copy while it runs.
engine::RoutineHandle ItemManager::saveKKBytesFromShopFileToOwnedFile() {
  engine::RoutineHandle h = startRoutine(saveShopToOwnedRoutine());
  kitRoutines_.push_back(h);
  return h;
}

engine::Routine ItemManager::saveShopToOwnedRoutine() {
  co_await engine::WaitForNextFrame();
  const int kit = assetVersionNumber;
  auto bytes = readKitFile(shopFile(kit), kit);
  if (!bytes) co_return;
  // An owned file that is already there is kept and not overwritten.
  if (!fileExists(ownedFile(kit))) writeKitFile(ownedFile(kit), *bytes);
}

// ---------------------------------------------------------------- bought kits

engine::RoutineHandle ItemManager::loadKatkitsFromOwnedFile() {
  // Set on every call, so start does not begin a second round. While a round is waiting to start
  // its loads, a further call gets the same handle; after that a call begins a new round.
  ownedKitsStarted_ = true;
  if (running(ownedRoutine_)) return ownedRoutine_;
  return ownedRoutine_ = startRoutine(dispatchKatKitLoading());
}

// Starts one load for each bought kit. The loads run side by side and this routine does not wait
// for them; kitRoutines_ keeps their handles.
engine::Routine ItemManager::dispatchKatKitLoading() {
  co_await engine::WaitForSeconds(OWNED_KITS_DELAY);
  const PlayerInfo* player = livePlayer();
  const std::size_t length = player != nullptr ? player->katkitOwned.size() : 0;
  co_await engine::WaitForNextFrame();
  // Fetched again because the profile may have been replaced during the wait. The loop therefore
  // stops at the smaller of the old length and the current one.
  player = livePlayer();
  if (player == nullptr) co_return;
  kitRoutines_.clear();
  // The index is the kit number and 0 is not a kit: a list of 5 entries covers kits 1 to 4.
  for (std::size_t i = 1; i < length && i < player->katkitOwned.size(); ++i) {
    const int kit = static_cast<int>(i);
    if (!player->isKatKitUnlocked(kit)) continue;
    // A bought kit without its file, as after a reinstall, is fetched from the server, and that
    // path also writes the owned file.
    kitRoutines_.push_back(fileExists(ownedFile(kit)) ? LoadKatkitFromfile(kit) : LoadKatKitFromWeb(kit));
  }
}

engine::RoutineHandle ItemManager::LoadKatkitFromfile(int pKit) { return startRoutine(loadKatkitFromFileRoutine(pKit)); }

engine::Routine ItemManager::loadKatkitFromFileRoutine(int pKit) {
  co_await engine::WaitForNextFrame();
  std::shared_ptr<KatKit> kit;
  // A kit opened earlier in this run, perhaps as the one on offer, is taken from memory; the owned
  // file is read only otherwise.
  if (auto it = bundles.find(pKit); it != bundles.end()) kit = it->second;
  else if (auto bytes = readKitFile(ownedFile(pKit), pKit)) kit = openKit(*bytes, pKit, "the owned folder");
  if (kit) installKatKit(*kit);
}

engine::RoutineHandle ItemManager::LoadKatKitFromWeb(int pKit) { return startRoutine(loadKatKitFromWebRoutine(pKit)); }

// Like the file route, but with a download that is checked before it is stored. Any failure ends
// the routine and leaves the catalogue as it was.
engine::Routine ItemManager::loadKatKitFromWebRoutine(int pKit) {
  co_await engine::WaitForNextFrame();
  std::shared_ptr<KatKit> kit;
  if (auto it = bundles.find(pKit); it != bundles.end()) {
    kit = it->second;
  } else {
    engine::WebRequest request = webGet(kitUrl(pKit));
    if (request.valid()) co_await engine::WaitForWebRequest(request);
    if (webFailed(request)) {
      engine::logWarning(kitLabel(pKit) + " not downloaded: " + failure(request));
      co_return;
    }
    std::string why;
    if (!readKatKitBundle(request.bytes(), why)) {
      engine::logWarning(kitLabel(pKit) + " from the server refused: " + why);
      co_return;
    }
    // The result is not tested: if the file cannot be written the kit is still installed for this
    // run, and the missing file makes the next run download it again.
    writeKitFile(ownedFile(pKit), request.bytes());
    kit = openKit(request.bytes(), pKit, "the server");
  }
  if (kit) installKatKit(*kit);
}

// Slots a kit does not fill are null and are skipped by the check. The cat goes to the overload
// that takes a CatClass, because it needs its layers and not just the common record.
void ItemManager::installKatKit(const KatKit& pKit) {
  CheckKatKitPiece(pKit.Box.get(), pKit);
  CheckKatKitPiece(pKit.Cat.get(), pKit);
  CheckKatKitPiece(pKit.Collar.get(), pKit);
  CheckKatKitPiece(pKit.Hat.get(), pKit);
  CheckKatKitPiece(pKit.Theme.get(), pKit);
  CheckKatKitPiece(pKit.Glasses.get(), pKit);
}

// Copies a piece into the live catalogue and returns the copy, or null when it was not added. The
// name must be new to the whole catalogue, the (type, id) free and the list not full. All tests
// come before the first push, so a refused piece leaves nothing behind.
CommonItemClass* ItemManager::addKatKitPiece(const CommonItemClass& pItem, const KatKit& pKit) {
  CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  if (pItem.name.empty() || items.getItem(std::string_view(pItem.name)) != nullptr) return nullptr;
  switch (pItem.type) {
    case ITEM_TYPE::Themes: {
      if (!idIsFree(items, pItem) || !listHasRoom(items.listOfThemes, pItem)) return nullptr;
      auto record = std::make_shared<CommonItemClass>(pItem);
      items.listOfThemes.push_back(record);
      // The theme needs two entries, an item and its colours. Name and id are taken from the item,
      // because tiles look the colours up by the item's name.
      ThemeStruct theme = pKit.themeStruct;
      theme.name = record->name;
      theme.id = record->id;
      ItemCatalogues::Instance().themesSO.add(theme);
      return record.get();
    }
    case ITEM_TYPE::Collars:
    case ITEM_TYPE::Hats:
    case ITEM_TYPE::Boxes:
    case ITEM_TYPE::Glasses: {
      CustomisationSO::ItemList& list = items.listOf(pItem.type);
      if (pItem.sprite.empty()) {
        engine::logWarning("kit piece " + pItem.name + " not added: it has no picture");
        return nullptr;
      }
      if (!idIsFree(items, pItem) || !listHasRoom(list, pItem)) return nullptr;
      list.push_back(std::make_shared<CommonItemClass>(pItem));
      // The list holds shared pointers, so this address stays valid when the list grows later.
      return list.back().get();
    }
    default:
      // Cats come only through the kit's cat slot (addKatKitCat), with their layers.
      engine::logWarning("kit piece " + pItem.name + " not added: a kit does not bring " + itemTypeName(pItem.type) +
                         " in this slot");
      return nullptr;
  }
}

// Same rules as addKatKitPiece, plus the head and body pictures a cat cannot be drawn without. The
// whole CatClass is copied, so the layers come along.
CatClass* ItemManager::addKatKitCat(const CatClass& pCat) {
  CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  if (pCat.name.empty() || items.getItem(std::string_view(pCat.name)) != nullptr) return nullptr;
  if (pCat.type != ITEM_TYPE::Cats) {
    engine::logWarning("kit cat " + pCat.name + " not added: its record is not a cat");
    return nullptr;
  }
  if (pCat.cat.empty() || pCat.body.empty()) {
    engine::logWarning("kit cat " + pCat.name + " not added: it has no head or body picture");
    return nullptr;
  }
  if (!idIsFree(items, pCat) || !listHasRoom(items.listOfCats, pCat)) return nullptr;
  auto record = std::make_shared<CatClass>(pCat);
  items.listOfCats.push_back(record);
  return record.get();
}

// Brings one piece into the catalogue, shows it if the player already wears it, and marks it as
// owned. It may run again for the same piece, in which case the name is found and nothing is added
// twice.
void ItemManager::CheckKatKitPiece(CommonItemClass* pItem, const KatKit& pKit) {
  if (pItem == nullptr || pItem->name.empty()) return;
  PlayerInfo* player = livePlayer();
  CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  if (items.getItem(std::string_view(pItem->name)) != nullptr) {
    // Already in the catalogue (an earlier load in this run, or an item of the build): the look
    // and the theme the player chose are shown again, and neither is changed.
    if (CatAvatar* cat = CatAvatar::Instance) cat->SetDefaultPlayerCat(false);
    if (player != nullptr) ICompanionHooks::get().changeTheme(player->themeIndex, false);
  } else {
    if (CommonItemClass* added = addKatKitPiece(*pItem, pKit)) {
      if (player != nullptr) {
        if (added->type == ITEM_TYPE::Themes) {
          // The saved profile can name a theme or a worn item that was not in the catalogue when
          // the game started. Now that it is there, the choice is applied for real.
          if (player->themeIndex == added->id) ICompanionHooks::get().changeTheme(added->id, true);
        } else if (const std::int32_t* worn = equippedId(*player, added->type); worn != nullptr && *worn == added->id) {
          putOnCatById(added->type, added->id);
        }
        player->Unlock(*added);
      }
      refreshHeader();
    }
  }
  // Catches a piece that was in the catalogue already but is not yet owned. The live record is
  // unlocked, not the kit's copy; a refused piece is not found by name and so is not unlocked.
  if (player != nullptr && !player->IsTheItemUnlocked(pItem))
    if (const CommonItemClass* live = items.getItem(std::string_view(pItem->name))) player->Unlock(*live);
}

void ItemManager::CheckKatKitPiece(CatClass* pCat, const KatKit& /*pKit*/) {
  if (pCat == nullptr || pCat->name.empty()) return;
  CatClass* added = addKatKitCat(*pCat);
  // Null stands for a cat that was refused or is already in the catalogue; in both cases the
  // profile and the look stay as they are.
  if (added == nullptr) return;
  PlayerInfo* player = livePlayer();
  if (player != nullptr && player->catCustoIndex == added->id) putOnCatById(ITEM_TYPE::Cats, added->id);
  if (player != nullptr) player->Unlock(*added);
  refreshHeader();
}

// ---------------------------------------------------------------- news

void ItemManager::updateNews() {
  const LocalInfo* local = device();
  // An id of 0 means no news, and an id equal to the stored one means these news were shown
  // before.
  if (remoteEventID == 0 || local == nullptr || remoteEventID == local->event_id) return;
  // The news switch of the popup: the player asked for no more news.
  if (local->noNews) return;
  if (running(newsRoutine_)) return;
  LoadNewsFromWeb();
}

engine::RoutineHandle ItemManager::LoadNewsFromWeb() { return newsRoutine_ = startRoutine(loadNewsRoutine()); }

// Downloads the picture, checks it, puts it in the popup and then waits for the title screen. Any
// failure ends here without storing the event id, so a later updateNews tries again.
engine::Routine ItemManager::loadNewsRoutine() {
  co_await engine::WaitForNextFrame();
  const int event = remoteEventID;
  engine::WebRequest request = webGet(newsUrl(event));
  if (request.valid()) co_await engine::WaitForWebRequest(request);
  if (webFailed(request)) {
    engine::logWarning("news picture " + std::to_string(event) + " not downloaded: " + failure(request));
    co_return;
  }
  const auto bytes = request.bytes();
  std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
  // Bounded by bytes and by the sides its header claims before anything is decoded.
  std::string why;
  std::shared_ptr<engine::render::Texture> texture;
  if (copy.size() > MAX_NEWS_BYTES) {
    why = "larger than " + std::to_string(MAX_NEWS_BYTES) + " bytes";
  } else if (copy.size() < 24 || copy[0] != 0x89 || copy[1] != 'P' || copy[2] != 'N' || copy[3] != 'G') {
    why = "not a PNG picture";
  } else {
    // PNG numbers are big-endian: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. The casts come
    // before the shifts so that a high first byte is not shifted into the sign of an int.
    const std::uint32_t w = (std::uint32_t(copy[16]) << 24) | (std::uint32_t(copy[17]) << 16) | (std::uint32_t(copy[18]) << 8) | copy[19];
    const std::uint32_t h = (std::uint32_t(copy[20]) << 24) | (std::uint32_t(copy[21]) << 16) | (std::uint32_t(copy[22]) << 8) | copy[23];
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(MAX_NEWS_SIDE) || h > static_cast<std::uint32_t>(MAX_NEWS_SIDE))
      why = "a picture of " + std::to_string(w) + "x" + std::to_string(h);
    else if (!(texture = engine::render::decodePicture(copy.data(), copy.size(), "news picture")))
      why = "a damaged picture";
  }
  // Each refusal above leaves the texture null and sets why, so this one test covers them all.
  if (!texture) {
    engine::logWarning("news picture " + std::to_string(event) + " refused: " + why);
    co_return;
  }
  if (newsImage != nullptr) newsImage->sprite = engine::render::Sprite::whole(texture);
  waitForTitleScreen();
}

// Reuses newsRoutine_, so updateNews does not download the same picture again while the popup is
// still waiting.
engine::RoutineHandle ItemManager::waitForTitleScreen() { return newsRoutine_ = startRoutine(waitForTitleRoutine()); }

engine::Routine ItemManager::waitForTitleRoutine() {
  // Without a title screen test to ask, the wait ends at once.
  co_await engine::WaitUntil([this] { return !isTitleMenuShown || isTitleMenuShown(); });
  if (displayPopupNews) displayPopupNews("Hey_listen");
  // Stored after the popup and not after the download: if the game is closed while waiting, the
  // news come up again in the next run.
  if (LocalInfo* local = device()) local->event_id = remoteEventID;
  saveAll();
}

}  // namespace game
