// Reading a kit asset out of a checked kit container.
#include "game/companion/KatKit.h"

#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "game/catalogue/SheetDataAsset.h"
#include "game/companion/KatKitBundle.h"
#include "game/companion/KatKitSprites.h"

namespace game {
namespace {

using nlohmann::json;

// Turns the entries of a kit container into one KatKit, refusing the whole kit at the first thing
// that does not fit. loadKatKitAsset parses the JSON asset and passes it through one AssetReader,
// whose steps share the container, the kit number, the caller's error text and the piece names met
// so far. Pieces come before the theme and the texts, because both of these are checked against
// them. Picture references become registered names along the way, while the pictures themselves
// are decoded last, after the cheaper checks.
bool endsWith(std::string_view pText, std::string_view pEnd) {
  return pText.size() >= pEnd.size() && pText.substr(pText.size() - pEnd.size()) == pEnd;
}

// Width and height from a PNG header, read before any decoding so that a small file that
// claims a huge picture is refused without the memory it would take.
bool pngSize(const std::vector<std::uint8_t>& pBytes, int& pWidth, int& pHeight) {
  // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the first chunk's type
  // sits at byte 12, its width at 16 and its height at 20. 24 bytes are the least that hold all of
  // these.
  if (pBytes.size() < 24 || pBytes[12] != 'I' || pBytes[13] != 'H' || pBytes[14] != 'D' || pBytes[15] != 'R') return false;
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(pBytes[at]) << 24) | (std::uint32_t(pBytes[at + 1]) << 16) | (std::uint32_t(pBytes[at + 2]) << 8) |
           std::uint32_t(pBytes[at + 3]);
  };
  const std::uint32_t w = be32(16), h = be32(20);
  // Bounding both sides at 1048576 keeps the casts to int exact; pictures() applies the much lower
  // kit limit.
  if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return false;
  pWidth = static_cast<int>(w);
  pHeight = static_cast<int>(h);
  return true;
}

// Each step returns true to go on, also when its optional part is absent, and false once a reason
// is stored. The container and the error text are held by reference, so both must outlive the
// reader.
class AssetReader {
 public:
  AssetReader(const KatKitBundle& pBundle, int pNumber, std::string& pError)
      : bundle_(pBundle), number_(pNumber), error_(pError) {}

  // The first reason wins, so a later failure cannot hide the cause. This relies on the error text
  // being empty when reading starts.
  bool fail(const std::string& pWhy) {
    if (error_.empty()) error_ = pWhy;
    return false;
  }

  // A reference to a picture of this container: "" stays "", anything else must be a PNG
  // entry's name, and becomes the name the picture is registered under.
  bool picture(const json& pObject, const char* pKey, std::string& pOut) {
    // Clearing first matters for the theme, whose sprite fields may already hold raw entry names
    // from loadFromJson.
    pOut.clear();
    if (!pObject.is_object() || !pObject.contains(pKey)) return true;
    const json& v = pObject[pKey];
    if (!v.is_string()) return fail(std::string(pKey) + " is not a picture name");
    const std::string entry = v.get<std::string>();
    if (entry.empty()) return true;
    if (!endsWith(entry, KatKitBundleFormat::PICTURE_EXTENSION) || bundle_.find(entry) == nullptr)
      return fail(std::string(pKey) + " names \"" + entry.substr(0, 64) + "\", which is not a picture of the kit");
    pOut = KatKitSprites::nameOf(number_, entry);
    return true;
  }

  // One piece: absent, null, {} or an empty "Name" give an unnamed record of the slot's type.
  template <typename T>
  bool piece(const json& pAsset, const char* pKey, ITEM_TYPE pSlotType, std::shared_ptr<T>& pOut) {
    // The record is made before any check, so the slot is never null after this call, even for an
    // absent piece.
    pOut = std::make_shared<T>();
    pOut->type = pSlotType;
    if (!pAsset.contains(pKey) || pAsset[pKey].is_null()) return true;
    const json& record = pAsset[pKey];
    if (!record.is_object()) return fail(std::string(pKey) + " is not an item record");
    std::string name;
    if (record.empty() || (SheetDataAsset::tryGetText("Name", record, name) && name.empty())) return true;
    json filled = record;
    // The slot supplies the type only when the record gives none; a Type in the record is kept and
    // read back below. The copy leaves the kit's JSON untouched.
    if (!filled.contains("Type")) filled["Type"] = itemTypeName(pSlotType);
    std::string typeText;
    SheetDataAsset::tryGetText("Type", filled, typeText);
    if (!CustomisationSO::FillCommonDataFromWeb(filled, *pOut)) return fail(std::string(pKey) + " is not a readable item record");
    if (!isKatKitName(pOut->name)) return fail(std::string(pKey) + " has a name that is not a plain text key");
    pOut->type = getItemType(typeText);
    if (!picture(record, "Sprite", pOut->sprite)) return false;
    // Only named pieces get this far, and their names become the keys texts() accepts.
    names_.insert(pOut->name);
    return true;
  }

  bool catLayers(const json& pAsset, CatClass& pCat) {
    // A name shows that piece() found an object under "Cat". Without that, the lookup below on a
    // const object would be undefined for a missing key.
    if (pCat.name.empty()) return true;
    const json& record = pAsset["Cat"];
    if (!record.contains("Layers")) return true;
    const json& layers = record["Layers"];
    if (!layers.is_object()) return fail("Cat Layers is not an object");
    return picture(layers, "head", pCat.cat) && picture(layers, "ear_l", pCat.ear_l) && picture(layers, "ear_r", pCat.ear_r) &&
           picture(layers, "nose", pCat.nose) && picture(layers, "body", pCat.body) && picture(layers, "paw_l", pCat.paw_l) &&
           picture(layers, "paw_r", pCat.paw_r) && picture(layers, "eye_l", pCat.eye_l) &&
           picture(layers, "eye_r", pCat.eye_r) && picture(layers, "mouth", pCat.mouth) && picture(layers, "shadow", pCat.shadow);
  }

  bool theme(const json& pAsset, KatKit& pKit) {
    if (!pAsset.contains("themeStruct") || pAsset["themeStruct"].is_null()) {
      // With no colours of its own, the kit still gets a theme entry tied to its Theme piece by
      // name and id.
      pKit.themeStruct.name = pKit.Theme->name;
      pKit.themeStruct.id = pKit.Theme->id;
      return true;
    }
    const json& t = pAsset["themeStruct"];
    if (!t.is_object()) return fail("themeStruct is not an object");
    json named = t;
    // A kit without a Theme piece falls back on its own name, so the entry is still named.
    if (!named.contains("name")) named["name"] = pKit.Theme->name.empty() ? pKit.name : pKit.Theme->name;
    ThemesSO one;
    // loadFromJson takes a list of themes, so the single one is wrapped in an array and exactly
    // one must come back.
    if (!one.loadFromJson(json::array({named})) || one.listOfThemes.size() != 1) return fail("themeStruct is not readable");
    pKit.themeStruct = one.listOfThemes.front();
    if (!pKit.Theme->name.empty() && pKit.themeStruct.name != pKit.Theme->name)
      return fail("themeStruct is named differently from the kit's theme");
    return picture(t, "headerSprite", pKit.themeStruct.headerSprite) && picture(t, "frameSprite", pKit.themeStruct.frameSprite) &&
           picture(t, "labelSprite", pKit.themeStruct.labelSprite);
  }

  // Rows for the kit's own keys only: a kit never changes a text of the game.
  bool texts(const json& pAsset, KatKit& pKit) {
    if (!pAsset.contains("Texts")) return true;
    const json& rows = pAsset["Texts"];
    if (!rows.is_array() || rows.size() > KatKitLimits::MAX_TEXT_ROWS) return fail("Texts is not a short list of rows");
    std::set<std::string> allowed = names_;
    // For a kit "moon" with a hat "moon_hat", the keys are moon_hat, moon, moon_description and
    // moon_datelimit; a row named moon_hat_description is refused.
    for (const char* suffix : {"", "_description", "_datelimit"}) allowed.insert(pKit.name + suffix);
    for (const json& row : rows) {
      if (!row.is_object()) return fail("a text row is not an object");
      LanguageStructClass text;
      std::size_t bytes = 0;
      for (auto it = row.begin(); it != row.end(); ++it) {
        // The type check must come first, since get_ref throws on a value that is not a string.
        // The sum covers every value in the row, the key and unknown columns included.
        if (!it.value().is_string()) return fail("a text row holds a value that is not text");
        bytes += it.value().get_ref<const std::string&>().size();
      }
      if (bytes > KatKitLimits::MAX_TEXT_BYTES) return fail("a text row is too long");
      SheetDataAsset::tryGetText("Name", row, text.Name);
      if (allowed.count(text.Name) == 0) return fail("text row \"" + text.Name.substr(0, 64) + "\" is not one of the kit's keys");
      SheetDataAsset::tryGetText("En", row, text.En);
      SheetDataAsset::tryGetText("Fr", row, text.Fr);
      SheetDataAsset::tryGetText("Sp", row, text.Sp);
      SheetDataAsset::tryGetText("Ge", row, text.Ge);
      SheetDataAsset::tryGetText("Du", row, text.Du);
      SheetDataAsset::tryGetText("No", row, text.No);
      pKit.texts.push_back(std::move(text));
    }
    return true;
  }

  bool pictures(KatKit& pKit) {
    for (const KatKitBundleEntry& e : bundle_.entries) {
      // Every picture entry is decoded, whether or not a record refers to it; other entries are
      // passed over.
      if (!endsWith(e.name, KatKitBundleFormat::PICTURE_EXTENSION)) continue;
      int w = 0, h = 0;
      if (!pngSize(e.bytes, w, h)) return fail("picture " + e.name + " has no readable PNG header");
      if (w > KatKitLimits::MAX_PICTURE_SIDE || h > KatKitLimits::MAX_PICTURE_SIDE)
        return fail("picture " + e.name + " is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                    std::to_string(KatKitLimits::MAX_PICTURE_SIDE) + " on a side");
      auto texture = engine::render::decodePicture(e.bytes.data(), e.bytes.size(), e.name);
      // Comparing with the header ensures that the size checked above is the size actually
      // decoded.
      if (!texture || texture->width() != w || texture->height() != h) return fail("picture " + e.name + " cannot be decoded");
      auto sprite = engine::render::Sprite::whole(std::move(texture));
      // The same number and entry name as in picture() give the same result, which is how a
      // record's reference finds its sprite.
      sprite->name = KatKitSprites::nameOf(number_, e.name);
      pKit.pictures.emplace_back(sprite->name, std::move(sprite));
    }
    return true;
  }

  std::set<std::string> names_;

 private:
  const KatKitBundle& bundle_;
  int number_;
  std::string& error_;
};

// A missing price leaves the record's default of 5000 in place and counts as success.
bool readPrice(const json& pAsset, std::int32_t& pOut) {
  if (!pAsset.contains("price")) return true;
  std::string text;
  if (!SheetDataAsset::tryGetText("price", pAsset, text)) return false;
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be digits in range: "250" passes, while "2.5" stops at the dot, an empty
  // text gives an error, and 1000001 is over the limit.
  if (ec != std::errc() || end != text.data() + text.size() || v < 0 || v > KatKitLimits::MAX_PRICE) return false;
  pOut = v;
  return true;
}

}  // namespace

// Loading a kit does not do this; the decoded pictures stay in the kit until a caller registers
// them.
void KatKit::registerPictures() const {
  for (const auto& [name, sprite] : pictures) KatKitSprites::add(name, sprite);
}

bool isKatKitName(std::string_view pName) {
  if (pName.empty() || pName.size() > KatKitLimits::MAX_NAME_BYTES) return false;
  // Plain ASCII ranges keep the result independent of the locale, and bytes of accented letters
  // are refused.
  for (char c : pName)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::shared_ptr<KatKit> loadKatKitAsset(const KatKitBundle& pBundle, int pNumber, std::string& pError, bool* pNoAsset) {
  pError.clear();
  if (pNoAsset != nullptr) *pNoAsset = false;
  const KatKitBundleEntry* entry = pBundle.findKitAsset(pNumber);
  if (entry == nullptr) {
    if (pNoAsset != nullptr) *pNoAsset = true;
    pError = "the container holds no asset for katkit" + std::to_string(pNumber);
    return nullptr;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
  const json asset = json::parse(entry->bytes.begin(), entry->bytes.end(), nullptr, false);
  if (asset.is_discarded() || !asset.is_object()) {
    pError = "kit asset " + entry->name + " is not a JSON object";
    return nullptr;
  }
  auto kit = std::make_shared<KatKit>();
  kit->number = pNumber;
  AssetReader r(pBundle, pNumber, pError);
  std::string name;
  if (!SheetDataAsset::tryGetText("name", asset, name) || !isKatKitName(name)) {
    r.fail("kit asset has no plain name");
    return nullptr;
  }
  kit->name = name;
  if (!readPrice(asset, kit->price)) {
    r.fail("kit price is not a whole number from 0 to " + std::to_string(KatKitLimits::MAX_PRICE));
    return nullptr;
  }
  // The chain stops at the first failure, so dereferencing the cat is valid: piece() has already
  // created it.
  const bool ok = r.piece(asset, "Cat", ITEM_TYPE::Cats, kit->Cat) && r.catLayers(asset, *kit->Cat) &&
                  r.piece(asset, "Hat", ITEM_TYPE::Hats, kit->Hat) && r.piece(asset, "Collar", ITEM_TYPE::Collars, kit->Collar) &&
                  r.piece(asset, "Box", ITEM_TYPE::Boxes, kit->Box) && r.piece(asset, "Theme", ITEM_TYPE::Themes, kit->Theme) &&
                  r.piece(asset, "Glasses", ITEM_TYPE::Glasses, kit->Glasses) && r.picture(asset, "corner", kit->corner) &&
                  r.picture(asset, "frame", kit->frame) && r.theme(asset, *kit) && r.texts(asset, *kit) && r.pictures(*kit);
  // A partly filled kit is dropped here, and the caller finds the reason in pError.
  if (!ok) return nullptr;
  return kit;
}

}  // namespace game
